#pragma once

#include <span>

namespace fuzzing {

class FuzzApplication;

// One way to make a screen ask the server: shell commands run from the home screen of a signed-in user
// whose one watch ("SN-1") is current and administered, or, for what no screen opens on its own, a
// function. Every request it sends, and every request their replies send, gets the same reply.
struct ScreenDrive {
    const char* name;
    const char* script;
    void (*start)(FuzzApplication&) = nullptr;
};

// The screens that read replies of the form-POST gateway, and of the block client.
std::span<const ScreenDrive> gatewayDrives();
std::span<const ScreenDrive> blockDrives();

// Runs the drive and its replies; a drive that sends nothing is a fault of the drive (the run ends).
void runDrive(FuzzApplication& application, const ScreenDrive& drive);

} // namespace fuzzing
