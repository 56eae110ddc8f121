/*
 * Tests kit::Runtime's per-type objects. singleton<T> creates one T on first use and returns the
 * same one afterwards, and Runtime::current() reaches the live runtime. Destroying the runtime
 * destroys its objects in reverse creation order and leaves none current. install supplies an
 * object that singleton then returns instead of creating one.
 */
#include "support/ManualRuntime.h"

#include <string>
#include <vector>

namespace {

// The destructors below write here; each test points it at its own vector before any instance can
// be destroyed.
std::vector<std::string>* g_destroyed = nullptr;

struct First {
    ~First() { g_destroyed->push_back("first"); }
};
struct Second {
    ~Second() { g_destroyed->push_back("second"); }
    int value = 0;
};

TEST(RuntimeTest, SingletonsAreCreatedOnceAndDestroyedInReverseOrderWithTheRuntime) {
    std::vector<std::string> destroyed;
    g_destroyed = &destroyed;
    {
        support::TemporaryHome home;
        kit::Runtime runtime({home.path(), true});
        runtime.singleton<First>();
        // Second is created after First, so it is destroyed first when the runtime leaves scope.
        runtime.singleton<Second>().value = 7;
        EXPECT_EQ(kit::Runtime::current().singleton<Second>().value, 7);
        EXPECT_TRUE(destroyed.empty());
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"second", "first"}));
    EXPECT_FALSE(kit::Runtime::exists());
}

TEST(RuntimeTest, InstalledObjectReplacesTheDefaultOne) {
    std::vector<std::string> destroyed;
    g_destroyed = &destroyed;
    support::TemporaryHome home;
    kit::Runtime runtime({home.path(), true});
    auto installed = std::make_shared<Second>();
    installed->value = 42;
    // install must happen before the first singleton<Second> call for that call to return the
    // installed object carrying 42.
    runtime.install(installed);
    EXPECT_EQ(runtime.singleton<Second>().value, 42);
}

} // namespace
