/*
 * Tests ScanView by pushing it onto a navigation stack and feeding frames through the shared
 * camera. The feed helper turns an empty text into a plain white frame with no code, and any other
 * text into a generated QR image of that text. Results are checked in three places: the recording
 * delegate, a counter of GetScanResult posts, and the stored default. Run-loop work and virtual
 * time only move when the NavigationSceneTest base is told to, so each step that should take
 * effect is followed by runPending or advance.
 */
#include "account/ScanView.h"

#include "common/FuncPublic.h"
#include "kit/Runtime.h"
#include "platform/Camera.h"
#include "platform/QRCodeGenerator.h"
#include "support/NavigationScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Keeps every handed-on text in order, so one callback can be told apart from several.
struct RecordingScanDelegate : ScanDelegate {
    void imagePickerController(ScanView& /*reader*/, const std::string& text) override {
        texts.push_back(text);
    }
    std::vector<std::string> texts;
};

class ScanViewTest : public support::NavigationSceneTest {
protected:
    ScanViewTest() {
        show({"Home"});
        token = runtime.notificationCenter().addObserver("GetScanResult", [this](const auto&) { ++posts; });
    }

    std::shared_ptr<ScanView> openReader() {
        reader = std::make_shared<ScanView>();
        reader->setDelegate(delegate);
        nav->pushViewController(reader, false);
        runPending();
        return reader;
    }

    // An engaged result means a running session took the frame, even one with no code. An empty
    // optional means no session took it, as the leaving and no-camera tests expect.
    static std::optional<std::vector<std::string>> feed(const std::string& text) {
        return platform::Camera::shared().feed(text.empty()
                                                   ? kit::Image::filled(kit::Color::white(), {120, 120})
                                                   : platform::QRCodeGenerator::qrImageForString(text, 200));
    }

    std::shared_ptr<RecordingScanDelegate> delegate = std::make_shared<RecordingScanDelegate>();
    std::shared_ptr<ScanView> reader;
    int posts = 0;
    kit::ObserverToken token;
};

TEST_F(ScanViewTest, OnlyTheFirstCodeIsHandedOnStoredAndPosted) {
    openReader();
    ASSERT_TRUE(feed(""));
    runPending();
    EXPECT_TRUE(delegate->texts.empty()) << "a frame without a code is no callback";

    ASSERT_TRUE(feed("甲-1"));
    // The delegate is called from the run loop, so nothing is recorded until runPending runs.
    EXPECT_TRUE(delegate->texts.empty()) << "handed on by the run loop";
    runPending();
    // A second code after the first was handed on is ignored: the delegate list, the stored value
    // and the post count all stay at one.
    ASSERT_TRUE(feed("乙-2"));
    runPending();
    EXPECT_EQ(delegate->texts, std::vector<std::string>{"甲-1"});
    EXPECT_EQ(FuncPublic::GetDefaultInfo("GetScanResult"), "甲-1");
    EXPECT_EQ(posts, 1);
}

TEST_F(ScanViewTest, TheLineMovesDownTheBoxAndStartsAgainAtItsTop) {
    openReader();
    const double boxHeight = reader->readingBox()->frame().height;
    const kit::Rect preview = reader->readingBox()->superview()->bounds();
    // The box is inset by 20% of the preview on each side, so it spans 60% of the preview's width
    // and height.
    EXPECT_EQ(reader->readingBox()->frame(),
              (kit::Rect{0.2 * preview.width, 0.2 * preview.height, preview.width - 0.4 * preview.width,
                         preview.height - 0.4 * preview.height}));
    // On a 320-wide preview the line is 320 - 0.4*320 = 192 wide and 1 high. It is already at y 5,
    // and the next step moves it to 10.
    EXPECT_EQ(reader->scanLine()->frame(), (kit::Rect{0, 5, 320 - 0.4 * 320, 1})) << "one step at once";
    std::vector<double> tops;
    // Steps until the line wraps to 0. The 200-step bound ends the loop if the line never wraps.
    for (int step = 0; step < 200 && (tops.empty() || tops.back() != 0); ++step) {
        advance(ScanView::kLineStepSeconds);
        tops.push_back(reader->scanLine()->frame().y);
    }
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.back(), 0);
    ASSERT_GE(tops.size(), 2u);
    // The top just before the wrap is the lowest point, which must lie past the box height by at
    // most one step.
    const double lowest = tops[tops.size() - 2];
    EXPECT_GT(lowest, boxHeight);
    EXPECT_LE(lowest, boxHeight + ScanView::kLineStep);
    EXPECT_EQ(tops.front(), 10);
}

TEST_F(ScanViewTest, LeavingTheScreenStopsTheCameraAndTheLine) {
    openReader();
    const auto session = reader->session();
    ASSERT_TRUE(session && session->isRunning());
    EXPECT_TRUE(reader->isMovingLine());
    // The session pointer was taken before popping, so it can still be checked after the reader
    // leaves.
    nav->popViewController(false);
    runPending();
    EXPECT_FALSE(session->isRunning());
    EXPECT_FALSE(reader->isMovingLine());
    EXPECT_FALSE(feed("甲-1")) << "no session reads any more";
}

TEST_F(ScanViewTest, WithoutACameraTheScreenShowsNoReader) {
    platform::Camera::shared().setPresent(false);
    openReader();
    EXPECT_FALSE(reader->session());
    EXPECT_FALSE(reader->readingBox());
    EXPECT_FALSE(reader->isMovingLine());
    EXPECT_FALSE(feed("甲-1"));
}

} // namespace
