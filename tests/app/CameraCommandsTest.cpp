/*
 * Tests the shell's scan command, which reads a PNG from disk and hands the codes it finds to the
 * running capture session. writePicture encodes an image as PNG into the test home and returns its
 * path. Before the session runs, the command reports that no reader is running. Once it runs, a QR
 * picture yields one code, a blank picture no code, and a missing file an error. Only the one code
 * reaches the metadata handler.
 */
#include "app/Shell.h"
#include "platform/CaptureSession.h"
#include "platform/QRCodeGenerator.h"
#include "support/ManualRuntime.h"
#include "support/ShellScript.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CameraCommandsTest : public support::ManualRuntimeTest {
protected:
    std::string run(const std::string& script) { return support::runShell(script); }

    std::string writePicture(const std::string& name, const kit::ImagePtr& image) {
        const auto path = (home.path() / name).string();
        const auto png = image->encodePng();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return path;
    }
};

TEST_F(CameraCommandsTest, ScanHandsThePictureToTheRunningReader) {
    auto session = std::make_shared<platform::CaptureSession>();
    std::vector<std::string> handled;
    session->setMetadataHandler([&](const std::vector<std::string>& codes) { handled = codes; });
    const std::string code =
        writePicture("code.png", platform::QRCodeGenerator::qrImageForString("宝贝 \"1\"", 160));
    const std::string blank = writePicture("blank.png", kit::Image::filled(kit::Color::white(), {50, 50}));

    EXPECT_EQ(run("scan " + code + "\n"), "error: no QR reader is running\n");
    session->startRunning();
    // The code is printed in quotes, with its own quotes escaped.
    EXPECT_EQ(run("scan " + code + "\nscan " + blank + "\nscan /nowhere.png\n"),
              "read 1 code: \"宝贝 \\\"1\\\"\"\nread no code\n"
              "error: cannot read the picture /nowhere.png (PNG or JPEG expected)\n");
    EXPECT_EQ(handled, std::vector<std::string>{"宝贝 \"1\""});
}

} // namespace
