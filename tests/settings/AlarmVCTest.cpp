/*
 * Tests AlarmVC, a screen of kSlotCount reminder slots. Each slot's value is kept in user defaults
 * under keyOf(slot): an "HH:mm" time means on, anything else means off. A slot's switch stores or
 * clears that time and schedules or cancels a daily local notification for the slot. Leaving the
 * screen, by the back button or by a swipe, sends one command holding each slot's on flag and
 * time. The helpers read the shared scheduler and the defaults directly, the test clock starts at
 * utc(0), and the zone is pinned to CST-8 so Beijing times map to fixed UTC hours.
 */
#include "settings/AlarmVC.h"

#include "SettingsScreenTest.h"
#include "kit/GestureRecognizer.h"
#include "kit/Label.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "platform/LocalNotificationScheduler.h"
#include "support/CapturedStderr.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

using Form = std::multimap<std::string, std::string>;

// Text colour of a slot that is on; kGrey is the colour of a slot that is off.
const kit::Color kDark = kit::Color::rgb(55, 55, 55);
const kit::Color kGrey = kit::Color::rgb(155, 155, 155);

// 2026-12-12 08:00:00 UTC, where the test clock starts; 16:00 in Beijing.
kit::TimePoint utc(int hoursLater) {
    // Each hour adds 3600 seconds. For example, utc(20) is 20 hours after 16:00 Beijing time,
    // which is the next day's noon there.
    return kit::TimePoint(std::chrono::seconds(1797062400 + hoursLater * 3600));
}

class AlarmVCTest : public support::SettingsScreenTest {
protected:
    std::shared_ptr<AlarmVC> openAlarms() {
        // Kept in screen so that pickTime and leave can reach it.
        screen = open<AlarmVC>("AlarmVC");
        return screen;
    }
    const std::vector<platform::LocalNotification>& scheduled() {
        return platform::LocalNotificationScheduler::shared().scheduledLocalNotifications();
    }
    // dump() gives JSON text, so a stored string reads with its quotes, as in "\"12:00\"", and a
    // missing key reads as "null".
    std::string stored(int slot) { return FuncPublic::GetDefaultInfo(AlarmVC::keyOf(slot)).dump(); }
    void pickTime(int slot, const std::string& time) {
        // The slot index is the row index in section 0.
        screen->table().selectRow({0, slot});
        setPickerTime(*screen, time);
        screen->PressDone();
    }
    // Leaves the screen and returns what the command carried.
    Form leave() {
        screen->PressBack(*std::make_shared<kit::Control>());
        // Waits for one request more than had been sent, and checks that it went to kAlarmsAction
        // before returning its form.
        settle(server.requestCount() + 1);
        EXPECT_EQ(server.lastRequest().action, AlarmVC::kAlarmsAction);
        return server.lastRequest().form();
    }
    // openNext has one character per slot, "1" when that slot is on. times lists every slot's time
    // without its colon, in slot order: command("100", "0715,1200,2000") means only slot 0, at
    // 07:15, is on.
    Form command(const std::string& openNext, const std::string& times) {
        return {{"equipmentId", "SN-1"},
                {"mobilenumber", "13800000000"},
                {"openNext", openNext},
                {"times", times}};
    }

    support::ScopedTimeZone zone{"CST-8"};
    std::shared_ptr<AlarmVC> screen;
};

TEST_F(AlarmVCTest, AFirstVisitShowsTheDefaultsOffAndSendsThemOff) {
    // kOffValue in every slot makes the screen show each default time in grey with its switch off.
    for (int slot = 0; slot < AlarmVC::kSlotCount; ++slot)
        FuncPublic::SaveDefaultInfo(AlarmVC::kOffValue, AlarmVC::keyOf(slot));
    openAlarms();
    for (int slot = 0; slot < AlarmVC::kSlotCount; ++slot) {
        EXPECT_EQ(screen->timeLabel(slot).text(), AlarmVC::defaultTimeOf(slot));
        EXPECT_EQ(screen->timeLabel(slot).textColor(), kGrey);
        EXPECT_FALSE(screen->slotSwitch(slot).isOn());
        // Tag kFirstLabelTag + slot must find each slot's label in the view.
        EXPECT_EQ(screen->view()->viewWithTag(AlarmVC::kFirstLabelTag + slot).get(),
                  &screen->timeLabel(slot));
    }
    // With every slot off, leaving sends "000" with the default times, pops at once and leaves
    // nothing scheduled.
    EXPECT_EQ(leave(), command("000", "0800,1200,2000"));
    EXPECT_EQ(top(), root) << "gone at once";
    EXPECT_TRUE(scheduled().empty());
}

// Anything but an "HH:mm" time is off; a stored time shows dark with its switch on, and leaving sends
// it back as it was instead of switching the watch's alarm off.
TEST_F(AlarmVCTest, SlotsStoredOnOpenSwitchedOn) {
    // The keys "FirstBOOL", "SecondBOOL" and "ThirdBOOL" hold slots 0, 1 and 2, as the assertions
    // show. The number 1200 and the one-digit hour "9:30" are both read as off.
    FuncPublic::SaveDefaultInfo("07:15", "FirstBOOL");
    FuncPublic::SaveDefaultInfo(1200, "SecondBOOL");
    FuncPublic::SaveDefaultInfo("9:30", "ThirdBOOL");
    openAlarms();
    EXPECT_EQ(screen->timeLabel(0).text(), "07:15");
    EXPECT_EQ(screen->timeLabel(0).textColor(), kDark);
    EXPECT_TRUE(screen->slotSwitch(0).isOn());
    for (int slot : {1, 2}) {
        EXPECT_EQ(screen->timeLabel(slot).text(), AlarmVC::defaultTimeOf(slot));
        EXPECT_FALSE(screen->slotSwitch(slot).isOn());
    }
    EXPECT_EQ(leave(), command("100", "0715,1200,2000"));
}

TEST_F(AlarmVCTest, SwitchingASlotStoresItAndRemindsDailyAtTheNextTime) {
    openAlarms();
    // Turning a slot on stores its shown time and schedules one daily reminder. The reminder's
    // userInfo Id is slot + 1 as a string.
    screen->slotSwitch(1).tap();
    EXPECT_EQ(stored(1), "\"12:00\"");
    EXPECT_EQ(screen->timeLabel(1).textColor(), kDark);
    ASSERT_EQ(scheduled().size(), 1u);
    const platform::LocalNotification& reminder = scheduled().front();
    EXPECT_EQ(reminder.fireDate, utc(20)) << "16:00 in Beijing: tomorrow's noon";
    EXPECT_TRUE(reminder.inDefaultTimeZone);
    EXPECT_EQ(reminder.repeatInterval, 16);
    EXPECT_EQ(reminder.alertBody, "推送");
    EXPECT_EQ(reminder.alertAction, "OK");
    EXPECT_TRUE(reminder.hasAction);
    EXPECT_EQ(reminder.userInfo, (kit::Json{{"Id", "1"}}));

    screen->slotSwitch(2).tap();
    // Reminders fire at the next occurrence of the time: 20:00 is still ahead of the 16:00 start,
    // so it fires today at utc(4).
    EXPECT_EQ(scheduled().back().fireDate, utc(4)) << "20:00 in Beijing is still to come today";
    // Turning a slot off stores "set0" and cancels only that slot's reminder, leaving slot 2's.
    screen->slotSwitch(1).tap();
    EXPECT_EQ(stored(1), "\"set0\"");
    EXPECT_EQ(screen->timeLabel(1).textColor(), kGrey);
    ASSERT_EQ(scheduled().size(), 1u);
    EXPECT_EQ(scheduled().front().userInfo, (kit::Json{{"Id", "2"}}));
    EXPECT_EQ(leave(), command("001", "0800,1200,2000"));
}

TEST_F(AlarmVCTest, ANewTimeIsStoredAndRescheduledOnlyForASlotThatIsOn) {
    // Someone else's reminder, without a slot, is never cancelled by one.
    platform::LocalNotification other;
    other.fireDate = utc(1);
    platform::LocalNotificationScheduler::shared().scheduleLocalNotification(other);
    FuncPublic::SaveDefaultInfo("07:00", "FirstBOOL");
    openAlarms();
    // A new time for a slot that is off only changes its label: nothing is stored, and the
    // unrelated reminder stays the only one scheduled.
    pickTime(2, "21:45");
    EXPECT_EQ(screen->timeLabel(2).text(), "21:45");
    EXPECT_EQ(stored(2), "null");
    EXPECT_EQ(scheduled().size(), 1u);

    // Slot 0 opens on from its stored 07:00. The two taps turn it off and then on again, which
    // schedules its reminder next to the unrelated one.
    screen->slotSwitch(0).tap();
    screen->slotSwitch(0).tap();
    ASSERT_EQ(scheduled().size(), 2u);
    // A new time for a slot that is on stores it and replaces that slot's reminder, so the count
    // stays at 2.
    pickTime(0, "06:00");
    EXPECT_EQ(stored(0), "\"06:00\"");
    ASSERT_EQ(scheduled().size(), 2u) << "the old reminder cancelled";
    EXPECT_EQ(scheduled().back().fireDate, utc(14)) << "06:00 tomorrow in Beijing";
    EXPECT_EQ(leave(), command("100", "0600,1200,2145"));
}

TEST_F(AlarmVCTest, ASwipeToTheRightSendsAndGoesBack) {
    openAlarms();
    screen->slotSwitch(0).tap();
    // Fires every recognizer on the view. The swipe to the right among them sends the command and
    // pops.
    for (const auto& recognizer : screen->view()->gestureRecognizers())
        recognizer->fire();
    settle(1);
    EXPECT_EQ(server.lastRequest().form(), command("100", "0800,1200,2000"));
    EXPECT_EQ(top(), root);
}

// A slide of a slot's switch to the right turns it on, not the swipe back: the screen stays, and leaving
// later sends the slot on.
TEST_F(AlarmVCTest, ASlideOfASwitchTurnsItOnAndTheScreenStays) {
    openAlarms();
    // The slide turns the switch on without being taken as the swipe back.
    slideAcross(screen->slotSwitch(1), 55);
    EXPECT_EQ(top(), screen);
    EXPECT_TRUE(screen->slotSwitch(1).isOn());
    EXPECT_EQ(leave(), command("010", "0800,1200,2000"));
}

TEST_F(AlarmVCTest, WithoutACurrentWatchNothingIsSent) {
    // With no current watch, the back button still pops but sends nothing.
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kCurrentWatch);
    openAlarms();
    support::captureStderr();
    screen->PressBack(*std::make_shared<kit::Control>());
    runPending();
    support::capturedStderr();
    EXPECT_EQ(top(), root);
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
