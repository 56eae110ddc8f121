#include "kit/UserDefaults.h"
#include "support/CapturedStderr.h"
#include "support/TemporaryHome.h"

#include <chrono>
#include <csignal>
#include <functional>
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

// Bounded in case the parent never kills it.
constexpr int kWrites = 100000;

void writeForever(const std::filesystem::path& file) {
    kit::UserDefaults defaults(file);
    kit::Json last = defaults.value("record");
    long long counter = last.is_null() ? 0 : last["counter"].get<long long>() + 1;
    for (int i = 0; i < kWrites; ++i, ++counter)
        defaults.set("record", recordFor(counter));
}

constexpr std::size_t kListLength = 300;

std::string listKey(std::size_t i) {
    return "item" + std::to_string(i);
}

// Stores the whole list with its count, then removes both, over and over, beside a key that stays.
void storeAndRemoveListForever(const std::filesystem::path& file) {
    kit::UserDefaults defaults(file);
    defaults.set("kept", "stays");
    for (int i = 0; i < kWrites; ++i) {
        const bool storing = i % 2 == 0;
        kit::UserDefaultsChanges changes;
        for (std::size_t item = 0; item < kListLength; ++item)
            changes.set(listKey(item), storing ? recordFor(static_cast<long long>(item)) : kit::Json());
        changes.set("count", storing ? kit::Json(std::to_string(kListLength)) : kit::Json());
        defaults.apply(changes);
    }
}

void waitForFile(const std::filesystem::path& file) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Starts `writer` in a child process and kills it at a random moment, round after round; after each kill
// `check` gets the store as the next launch reads it. No round may find the file damaged.
void killWriterAtRandomMoments(const std::filesystem::path& file,
                               void (*writer)(const std::filesystem::path&),
                               const std::function<void(const kit::UserDefaults&, int round)>& check) {
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(500, 20000);
    SCOPED_TRACE("seed " + std::to_string(seed));

    for (int round = 0; round < 30; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writer(file);
            _exit(0);
        }
        // Real waits: the point is to let the other process get somewhere before it dies. The first
        // round waits for a first write, so that a slow start cannot leave the test without one.
        if (round == 0)
            waitForFile(file);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended before the kill";

        support::captureStderr();
        kit::UserDefaults reloaded(file);
        std::string log = support::capturedStderr();
        ASSERT_EQ(log, "") << "round " << round;
        check(reloaded, round);
    }
    std::filesystem::path aside = file;
    aside += ".damaged";
    EXPECT_FALSE(std::filesystem::exists(aside));
}

class UserDefaultsCrashTest : public ::testing::Test {
protected:
    support::TemporaryHome home;
    std::filesystem::path file = home.path() / "Library" / "Preferences" / "user-defaults.json";
};

TEST_F(UserDefaultsCrashTest, WriterKilledAtRandomMomentsAlwaysLeavesACompleteEarlierValue) {
    long long lastCounter = -1;
    killWriterAtRandomMoments(file, writeForever, [&](const kit::UserDefaults& reloaded, int round) {
        kit::Json record = reloaded.value("record");
        ASSERT_TRUE(isComplete(record)) << "round " << round;
        long long counter = record["counter"].get<long long>();
        EXPECT_GE(counter, lastCounter) << "round " << round << ": a finished write was lost";
        lastCounter = counter;
    });
}

// As a sign-in stores a list of records and a sign-out removes it.
TEST_F(UserDefaultsCrashTest, AListStoredOrRemovedAtOnceIsFoundWholeOrNotAtAll) {
    killWriterAtRandomMoments(
        file, storeAndRemoveListForever, [](const kit::UserDefaults& reloaded, int round) {
            std::size_t stored = 0;
            for (std::size_t i = 0; i < kListLength; ++i)
                stored += reloaded.contains(listKey(i)) ? 1 : 0;
            EXPECT_TRUE(stored == 0 || stored == kListLength)
                << "round " << round << ": " << stored << " records";
            EXPECT_EQ(reloaded.integerValue("count"), static_cast<long long>(stored)) << "round " << round;
            EXPECT_EQ(reloaded.value("kept"), "stays") << "round " << round;
        });
}

} // namespace
