#include "kit/UserDefaults.h"
#include "support/CapturedStderr.h"
#include "support/TemporaryHome.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A record whose parts all derive from its counter, so a mix of two writes shows.
kit::Json recordFor(long long counter) {
    return {{"counter", counter},
            {"payload", std::string(1000 + counter % 4000, static_cast<char>('a' + counter % 26))},
            {"even", counter % 2 == 0},
            {"check", {{"counter", std::to_string(counter)}}}};
}

bool isComplete(const kit::Json& record) {
    if (!record.is_object() || !record["counter"].is_number_integer())
        return false;
    return record == recordFor(record["counter"].get<long long>());
}

[[noreturn]] void writeForever(const std::filesystem::path& file) {
    kit::UserDefaults defaults(file);
    kit::Json last = defaults.value("record");
    long long counter = last.is_null() ? 0 : last["counter"].get<long long>() + 1;
    // Bounded in case the parent never kills it.
    for (int i = 0; i < 100000; ++i, ++counter)
        defaults.set("record", recordFor(counter));
    _exit(0);
}

void waitForFile(const std::filesystem::path& file) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(UserDefaultsCrashTest, WriterKilledAtRandomMomentsAlwaysLeavesACompleteEarlierValue) {
    support::TemporaryHome home;
    const std::filesystem::path file = home.path() / "Library" / "Preferences" / "user-defaults.json";
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(500, 20000);
    SCOPED_TRACE("seed " + std::to_string(seed));

    long long lastCounter = -1;
    for (int round = 0; round < 30; ++round) {
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
            writeForever(file);
        // Real waits: the point is to let the other process get somewhere before it dies. The first
        // round waits for a first write, so that a slow start cannot leave the test without one.
        if (round == 0)
            waitForFile(file);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended before the kill";

        support::captureStderr();
        kit::UserDefaults reloaded(file);
        std::string log = support::capturedStderr();
        ASSERT_EQ(log, "") << "round " << round;

        kit::Json record = reloaded.value("record");
        ASSERT_TRUE(isComplete(record)) << "round " << round;
        long long counter = record["counter"].get<long long>();
        EXPECT_GE(counter, lastCounter) << "round " << round << ": a finished write was lost";
        lastCounter = counter;
    }
    std::filesystem::path aside = file;
    aside += ".damaged";
    EXPECT_FALSE(std::filesystem::exists(aside));
}

} // namespace
