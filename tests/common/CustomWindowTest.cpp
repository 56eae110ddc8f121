/*
 * Tests that CustomWindow posts a kScreenTouch notification for each touch before passing that
 * touch on to the view hierarchy. It also tests that CustomWindow::touchEvent recovers the touch
 * from such a notification and returns none when the info lacks one. A shared log records
 * notifications and view callbacks in one sequence, so the order between them can be checked.
 */
#include "common/CustomWindow.h"

#include "kit/Application.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class CustomWindowTest : public support::ManualRuntimeTest {};

// A view that notes the touches delivered to it in the same log as the notification.
class TouchedView : public kit::View {
public:
    // The log is held by reference, so it must outlive the view; the window holding the view is
    // destroyed before the log.
    TouchedView(kit::Rect frame, Strings& log) : kit::View(frame), m_log(log) {}
    void touchesBegan(const kit::TouchEvent&) override { m_log.push_back("began"); }
    void touchesEnded(const kit::TouchEvent&) override { m_log.push_back("ended"); }

private:
    Strings& m_log;
};

TEST_F(CustomWindowTest, EveryTouchIsAnnouncedBeforeItIsDelivered) {
    Strings log;
    std::vector<kit::TouchEvent> announced;
    auto window = std::make_shared<CustomWindow>(kit::Application::shared().mainScreenBounds());
    window->addSubview(std::make_shared<TouchedView>(kit::Rect{0, 0, 100, 100}, log));
    window->makeKeyAndVisible();
    const auto token = runtime.notificationCenter().addObserver(
        CustomWindow::kScreenTouch, [&](const kit::Notification& note) {
            log.push_back("nScreenTouch");
            // The window posts with no sender object; the touch travels only in the notification's
            // info.
            EXPECT_TRUE(note.object.is_null());
            const auto event = CustomWindow::touchEvent(note);
            ASSERT_TRUE(event.has_value());
            announced.push_back(*event);
        });

    const kit::TouchEvent began{kit::TouchEvent::Phase::Began, {10, 20}, {10, 20}};
    // Each event carries its previous location, which the announced copy must keep unchanged.
    const kit::TouchEvent moved{kit::TouchEvent::Phase::Moved, {300, 400}, {10, 20}};
    const kit::TouchEvent ended{kit::TouchEvent::Phase::Ended, {12, 22}, {300, 400}};
    for (const auto& event : {began, moved, ended})
        window->sendEvent(event);

    // The move outside the view still goes to the view the touch began in, which ignores moves.
    EXPECT_EQ(log, (Strings{"nScreenTouch", "began", "nScreenTouch", "nScreenTouch", "ended"}));
    // There is one announcement per sent event, including the move that no view logs.
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[1].phase, kit::TouchEvent::Phase::Moved);
    EXPECT_EQ(announced[1].location, (kit::Point{300, 400}));
    EXPECT_EQ(announced[1].previousLocation, (kit::Point{10, 20}));
    EXPECT_EQ(announced[2].phase, kit::TouchEvent::Phase::Ended);
}

TEST_F(CustomWindowTest, NotificationsWithoutATouchReadAsNone) {
    // Each entry lacks a usable touch: there is no info, data that is not an object, a phase with
    // no locations, and an unknown phase name with full locations.
    const kit::Json infos[] = {nullptr,
                               {{"data", "x"}},
                               {{"data", {{"phase", "began"}}}},
                               {{"data",
                                 {{"phase", "lifted"},
                                  {"location", {{"x", 1}, {"y", 2}}},
                                  {"previousLocation", {{"x", 1}, {"y", 2}}}}}}};
    // Every entry must give an empty optional rather than a partly filled event.
    for (const auto& info : infos)
        EXPECT_FALSE(CustomWindow::touchEvent({CustomWindow::kScreenTouch, nullptr, info}).has_value())
            << info.dump();
}

} // namespace
