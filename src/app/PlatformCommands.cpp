/*
 * Answers the system's image picker and share sheet from shell commands. pick finds the frontmost
 * image picker on screen, then either cancels it or loads an image file, limited in kind and size,
 * and hands the image to the picker; share tells the runtime's ShareService how the sheet ends.
 * Each check that can fail throws ShellError before the picker or the service is told anything.
 */
#include "app/PlatformCommands.h"

#include "app/ScreenStack.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "kit/Image.h"
#include "kit/Runtime.h"
#include "platform/ImagePickerController.h"
#include "platform/ShareService.h"

#include <filesystem>

namespace {

// 64 shifted left by 20 bits is 67,108,864 bytes (64 MiB); the message shifts right by 20 to print
// 64.
constexpr std::uintmax_t kLargestPicture = 64u << 20;

// The picker presented frontmost in the key window.
std::shared_ptr<platform::ImagePickerController> pickerOnScreen() {
    // Walks the whole chain and keeps the last picker that is on screen, so a picker presented in
    // front wins over one beneath it.
    std::shared_ptr<platform::ImagePickerController> found;
    for (const auto& screen : ScreenStack::presentationChain())
        if (auto picker = std::dynamic_pointer_cast<platform::ImagePickerController>(screen);
            picker && picker->isOnScreen())
            found = picker;
    if (!found)
        throw ShellError("no image picker is on screen");
    return found;
}

} // namespace

void PlatformCommands::pick(ShellCommand& command, std::ostream& out) {
    const std::string file = command.text("an image file (PNG or JPEG) or cancel");
    const auto picker = pickerOnScreen();
    // The word cancel always means cancelling, so a file named cancel in the working directory
    // cannot be picked.
    if (file == "cancel") {
        picker->cancel();
        out << "cancelled the image picker\n";
        return;
    }
    // A device or a pipe would be read for ever; a camera picture is a few megabytes.
    std::error_code error;
    // The error_code overloads do not throw: a missing or unreadable path makes is_regular_file
    // return false, and a failed file_size returns the largest uintmax_t, which the size test
    // below also refuses.
    if (!std::filesystem::is_regular_file(file, error))
        throw ShellError(kit::quoted(file) + " is not a file");
    if (std::filesystem::file_size(file, error) > kLargestPicture)
        throw ShellError(kit::quoted(file) + " is larger than " + std::to_string(kLargestPicture >> 20) +
                         " MB");
    const kit::ImagePtr image = kit::Image::fromFile(file);
    // A null image means the bytes could not be decoded as PNG or JPEG.
    if (!image)
        throw ShellError("cannot read " + kit::quoted(file) + " as a PNG or JPEG image");
    picker->pickImage(image);
    out << "picked " << kit::quoted(file) << " (" << image->pixelWidth() << "x" << image->pixelHeight()
        << " pixels)\n";
}

void PlatformCommands::share(ShellCommand& command, std::ostream& out) {
    const std::string outcome = command.word("how the share ends (done, failed or cancelled)");
    command.end();
    auto& service = kit::Runtime::current().singleton<platform::ShareService>();
    // The outcome is checked before the sheet, so a misspelt word is reported even when no sheet
    // is showing.
    if (outcome != "done" && outcome != "failed" && outcome != "cancelled")
        throw ShellError("share ends done, failed or cancelled, not " + kit::quoted(outcome));
    if (!service.isSheetShowing())
        throw ShellError("no share sheet is on screen");
    if (outcome == "done")
        service.finishShare();
    else if (outcome == "failed")
        service.failShare(-1, "the share failed");
    else
        service.cancelShare();
    out << "share " << outcome << "\n";
}
