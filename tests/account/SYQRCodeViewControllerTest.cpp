/*
 * Checks the QR scanner screen on a 320 by 568 screen: the dark overlay around a 200-point reading
 * window, the scan line that sweeps it, the camera session's region of interest, and how a code,
 * an empty reading or a back control ends reading. openScanner wires all three handlers to append
 * an event tagged with whether reading and the camera session had already stopped, so each test
 * can see that stopping comes before the handler runs. Without a camera the overlay and back
 * controls still work, and the scan line stays hidden and still.
 */
#include "account/SYQRCodeViewController.h"

#include "kit/Button.h"
#include "kit/Label.h"
#include "platform/Camera.h"
#include "platform/QRCodeGenerator.h"
#include "support/NavigationScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class ScannerTest : public support::NavigationSceneTest {
protected:
    // A scanner on screen whose handlers write what they get, and whether reading had stopped by then.
    std::shared_ptr<SYQRCodeViewController> openScanner() {
        // Tests that open several scanners reuse one navigation scene.
        if (!nav)
            show({"Home"});
        scanner = std::make_shared<SYQRCodeViewController>();
        scanner->SYQRCodeSuncessBlock = [this](SYQRCodeViewController& s, const std::string& text) {
            events.push_back("success " + text + stoppedNote(s));
        };
        scanner->SYQRCodeFailBlock = [this](SYQRCodeViewController& s) {
            events.push_back("fail" + stoppedNote(s));
        };
        scanner->SYQRCodeCancleBlock = [this](SYQRCodeViewController& s) {
            events.push_back("cancel" + stoppedNote(s));
        };
        nav->pushViewController(scanner, false);
        runPending();
        return scanner;
    }

    static std::string stoppedNote(const SYQRCodeViewController& s) {
        const bool cameraStopped = !s.session() || !s.session()->isRunning();
        // Stopped needs both: the screen no longer reading, and either no session or a session
        // that is no longer running.
        return !s.isReading() && cameraStopped ? " (stopped)" : " (still reading)";
    }

    std::vector<kit::Rect> maskFrames() const {
        std::vector<kit::Rect> frames;
        for (const auto& subview : scanner->view()->subviews()) {
            // Overlay pieces are found by their 0.3 alpha black look and listed in subview order.
            if (subview->alpha() == 0.3 && subview->backgroundColor() == kit::Color::black())
                frames.push_back(subview->frame());
        }
        return frames;
    }

    std::shared_ptr<SYQRCodeViewController> scanner;
    std::vector<std::string> events;
};

TEST_F(ScannerTest, OverlayFramesTheReaderWindowOnATallScreen) {
    openScanner();
    const std::vector<kit::Rect> expected{
        {0, 0, 320, 185}, {0, 185, 60, 200}, {260, 185, 60, 200}, {0, 385, 320, 183}};
    EXPECT_EQ(maskFrames(), expected);
    EXPECT_EQ(scanner->scanLine()->frame(), (kit::Rect{10, 185, 300, 11.25}));
    const kit::Rect interest = scanner->session()->rectOfInterest();
    // The region of interest has its axes swapped: x is the window's top, 185, over the screen
    // height 568, and y is its left, 60, over the width 320.
    EXPECT_DOUBLE_EQ(interest.x, 185.0 / 568);
    EXPECT_DOUBLE_EQ(interest.y, 60.0 / 320);
    EXPECT_DOUBLE_EQ(interest.width, 200.0 / 568);
    EXPECT_DOUBLE_EQ(interest.height, 200.0 / 320);
    auto arrow = std::dynamic_pointer_cast<kit::Button>(scanner->view()->viewWithTag(2041));
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->frame(), (kit::Rect{0, 20, 44, 44}));
}

TEST_F(ScannerTest, ScanLineWalksDownTheWindowAndJumpsBack) {
    openScanner();
    std::vector<double> positions;
    for (int step = 0; step < 80; ++step) {
        advance(SYQRCodeViewController::kLineStepSeconds);
        positions.push_back(scanner->scanLine()->frame().y);
    }
    EXPECT_EQ(positions[0], 190);
    EXPECT_EQ(positions[1], 195);
    for (double y : positions) {
        ASSERT_GE(y, 185);
        ASSERT_LE(y, 375);
    }
    // 190 … 375 in 5-point steps is 38 steps; then the jump to 185 and a new sweep from 190.
    EXPECT_EQ(positions[37], 375);
    // Past 375 the next step returns the line to the window's top.
    EXPECT_EQ(positions[38], 185);
    EXPECT_EQ(positions[39], 190);
}

TEST_F(ScannerTest, FirstCodeIsReportedOnceAndStopsReading) {
    openScanner();
    const auto card = platform::QRCodeGenerator::qrImageForString("SN-0042", 180);
    // Two frames before the loop runs: the second callback is already queued when the first stops.
    ASSERT_EQ(*platform::Camera::shared().feed(card), std::vector<std::string>{"SN-0042"});
    ASSERT_EQ(*platform::Camera::shared().feed(card), std::vector<std::string>{"SN-0042"});
    runPending();
    // One success despite two queued callbacks, and reading had stopped before the handler ran.
    EXPECT_EQ(events, std::vector<std::string>{"success SN-0042 (stopped)"});
    const double lineY = scanner->scanLine()->frame().y;
    advance(1);
    EXPECT_EQ(scanner->scanLine()->frame().y, lineY) << "the scan line stopped with the reading";
    EXPECT_FALSE(platform::Camera::shared().feed(card)) << "no session runs any more";
}

TEST_F(ScannerTest, ReadingWithoutTextStopsBeforeTheFailureHandler) {
    for (const std::vector<std::string>& objects :
         {std::vector<std::string>{}, std::vector<std::string>{""}}) {
        events.clear();
        openScanner();
        // Called directly with no object, then with one empty text.
        scanner->captureOutput(objects);
        EXPECT_EQ(events, std::vector<std::string>{"fail (stopped)"});
    }
}

TEST_F(ScannerTest, BothBackControlsStopReadingBeforeCancelling) {
    // Checks both the arrow and the bar's back button.
    for (int tag : {SYQRCodeViewController::kArrowButtonTag, SYQRCodeViewController::kBarBackButtonTag}) {
        SCOPED_TRACE(tag);
        events.clear();
        openScanner();
        auto button = std::dynamic_pointer_cast<kit::Button>(scanner->view()->viewWithTag(tag));
        ASSERT_TRUE(button);
        button->tap();
        EXPECT_EQ(events, std::vector<std::string>{"cancel (stopped)"});
    }
}

TEST_F(ScannerTest, WithoutCameraTheOverlayShowsAndTheBackControlsWork) {
    platform::Camera::shared().setPresent(false);
    openScanner();
    EXPECT_FALSE(scanner->session());
    EXPECT_EQ(maskFrames().size(), 4u);
    EXPECT_FALSE(platform::Camera::shared().feed(kit::Image::filled(kit::Color::white(), {10, 10})));
    // It says so where the picture would be, and no scan line pretends to read.
    std::shared_ptr<kit::Label> notice;
    for (const auto& view : scanner->view()->subviews())
        if (auto label = std::dynamic_pointer_cast<kit::Label>(view);
            label && label->text() == SYQRCodeViewController::kNoCameraNotice)
            notice = label;
    ASSERT_TRUE(notice);
    // The notice fills the window less 10 points on each side.
    EXPECT_EQ(notice->frame(), (kit::Rect{70, 185, 180, 200}));
    EXPECT_TRUE(scanner->scanLine()->isHidden());
    const kit::Rect line = scanner->scanLine()->frame();
    advance(1);
    // The hidden line does not move.
    EXPECT_EQ(scanner->scanLine()->frame(), line);
    std::dynamic_pointer_cast<kit::Button>(scanner->view()->viewWithTag(2042))->tap();
    EXPECT_EQ(events, std::vector<std::string>{"cancel (stopped)"});
}

} // namespace
