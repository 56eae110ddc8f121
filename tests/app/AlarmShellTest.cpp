/*
 * Runs the whole application from a shell script and checks that switching an alarm slot on and
 * then off schedules a repeating local notification and then cancels it. A first Runtime over a
 * temporary home stores a signed-in user and one watch. It is destroyed before WatchApp opens the
 * same home, so the app starts signed in. The UTC zone and the virtual clock keep the scheduled
 * time in the transcript fixed.
 */
#include "app/WatchApp.h"
#include "kit/Runtime.h"
#include "support/ScopedTimeZone.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <gmock/gmock.h>
#include <sstream>

namespace {

using ::testing::HasSubstr;

// The older alarm screen driven from the shell: the reminders it hands the phone show as event lines.
TEST(AlarmShellTest, SwitchingASlotOnAndOffShowsTheReminderScheduledAndCancelled) {
    support::ScopedTimeZone zone("UTC0");
    support::TestApiServer server;
    support::TemporaryHome home;
    {
        kit::Runtime before({home.path(), true});
        before.userDefaults().set("user", {{"userid", "7"}, {"mobilenumber", "13800000000"}});
        before.userDefaults().set("userWatchs0", {{"sn", "SN-1"}, {"usertype", "1"}});
    }
    WatchApp app(CommandLine::parse(
        {"--home", home.path().string(), "--virtual-clock", "--api", server.root() + "/vlo2/"}, "/unused"));
    // Taps control 50001 twice, on then off, then prints the SecondBOOL default.
    std::istringstream script("open AlarmVC\ntap #50001\ntap #50001\ndefaults SecondBOOL\n");
    std::ostringstream out;
    app.run(script, out);
    const std::string transcript = out.str();
    EXPECT_THAT(transcript,
                HasSubstr("\nevent: local notification scheduled at 2026-12-12 12:00:00 UTC (local "
                          "time) \"推送\" repeating (unit 16)\n"))
        << transcript;
    EXPECT_THAT(transcript, HasSubstr("\nevent: local notifications cancelled: 1\n")) << transcript;
    EXPECT_THAT(transcript, HasSubstr("set0")) << transcript;
}

} // namespace
