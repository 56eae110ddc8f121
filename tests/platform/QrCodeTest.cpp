/*
 * Runs QR codes end to end. The generator draws text into an image, the shared camera feeds that
 * image to the running capture session, and the session's metadata handler receives the decoded
 * strings. `feed` returns the decoded codes at once, or nothing when no session is running. The
 * handler is only called once `runPending` drains the run loop. Other tests check the generator's
 * module geometry, the inputs it refuses, and the camera's absent-device error.
 */
#include "platform/Camera.h"
#include "platform/CaptureSession.h"
#include "platform/QRCodeGenerator.h"
#include "platform/QrCodeReader.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>
#include <qrencode.h>
#include <string>
#include <vector>

namespace {

using platform::Camera;
using platform::CaptureSession;
using platform::QRCodeGenerator;

class QrCodeTest : public support::ManualRuntimeTest {
protected:
    // A running session whose handler records what it gets.
    std::shared_ptr<CaptureSession> runningSession() {
        // Each session records every batch of codes it is handed in `handled`, and must be running
        // before the camera delivers frames to it.
        auto session = std::make_shared<CaptureSession>();
        session->setMetadataHandler(
            [this](const std::vector<std::string>& codes) { handled.push_back(codes); });
        session->startRunning();
        return session;
    }

    // One inner vector for each frame that produced codes.
    std::vector<std::vector<std::string>> handled;
};

TEST_F(QrCodeTest, DrawnCodesTravelThroughTheCameraToTheHandler) {
    // The texts cover plain ASCII, a query string with a space, non-ASCII characters with a
    // symbol, and a URL with a percent escape, so each must survive the encode and decode
    // unchanged.
    const std::string texts[] = {"W123456789", "sn=12&user=a b", "宝贝的手表 ①",
                                 "https://example.com/?a=1&b=%41"};
    const auto session = runningSession();
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        handled.clear();
        const auto image = QRCodeGenerator::qrImageForString(text, 180);
        ASSERT_TRUE(image);
        const auto read = Camera::shared().feed(image);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, std::vector<std::string>{text});
        EXPECT_TRUE(handled.empty()) << "the handler runs later, on the run loop";
        runPending();
        EXPECT_EQ(handled, std::vector<std::vector<std::string>>{{text}});
    }
}

TEST_F(QrCodeTest, BlankFrameReportsNothing) {
    const auto session = runningSession();
    // A plain white frame still yields an engaged result, but an empty one, and an empty result
    // never reaches the handler.
    const auto read = Camera::shared().feed(kit::Image::filled(kit::Color::white(), {200, 200}));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
    runPending();
    EXPECT_TRUE(handled.empty());
}

TEST_F(QrCodeTest, FramesReachOnlyARunningSession) {
    const auto image = QRCodeGenerator::qrImageForString("abc", 120);
    // With no session, `feed` returns nothing at all, which is different from an empty list.
    EXPECT_FALSE(Camera::shared().feed(image)) << "no session";
    const auto session = runningSession();
    session->stopRunning();
    EXPECT_FALSE(Camera::shared().feed(image)) << "stopped";
    // Capturing directly on a stopped session decodes nothing.
    EXPECT_TRUE(session->captureFrame(image).empty());
    session->startRunning();
    EXPECT_EQ(*Camera::shared().feed(image), std::vector<std::string>{"abc"});
}

TEST_F(QrCodeTest, ModulesFollowTheDrawingRule) {
    // "A1" fits version 1: 21 modules; m = 180 / 27, so the symbol spans 20 … 160 with a clear margin.
    const auto image = QRCodeGenerator::qrImageForString("A1", 180);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixelWidth(), 180);
    ASSERT_EQ(image->pixelHeight(), 180);
    for (int i = 0; i < 180; i += 3) {
        for (const auto& [x, y] : {std::pair{i, 10}, std::pair{10, i}, std::pair{i, 170}, std::pair{170, i}})
            ASSERT_EQ(image->pixelAt(x, y).alpha, 0) << x << "," << y << " lies in the quiet zone";
    }
    // The finder pattern's dark outer ring at the top left corner, and its light inner ring.
    EXPECT_EQ(image->pixelAt(23, 23), kit::Color::black());
    // At about 6.67 pixels per module, 156 falls in the last module column, which holds the
    // top-right finder's outer ring. Likewise, 23 falls in the first module.
    EXPECT_EQ(image->pixelAt(156, 23), kit::Color::black());
    EXPECT_EQ(image->pixelAt(23, 156), kit::Color::black());
    // Pixel 30 lies in the second module (about 26.7 to 33.3), which belongs to the finder's light
    // ring.
    EXPECT_EQ(image->pixelAt(30, 30).alpha, 0);
}

TEST_F(QrCodeTest, NothingToDraw) {
    // An empty string and a size of 0.5 both give no image.
    EXPECT_FALSE(QRCodeGenerator::qrImageForString("", 180));
    EXPECT_FALSE(QRCodeGenerator::qrImageForString("abc", 0.5));
    // Beyond what version 40 at level L holds in 8-bit mode.
    EXPECT_FALSE(QRCodeGenerator::qrImageForString(std::string(3000, '\xAB'), 180));
}

TEST_F(QrCodeTest, AbsentCameraCannotBeOpened) {
    // `openDefaultVideoDevice` returns an empty result on success and the error text on failure.
    // `setPresent(false)` makes the device count as absent.
    EXPECT_FALSE(Camera::shared().openDefaultVideoDevice());
    Camera::shared().setPresent(false);
    EXPECT_EQ(Camera::shared().openDefaultVideoDevice(), std::string(Camera::kNoCameraError));
}

} // namespace
