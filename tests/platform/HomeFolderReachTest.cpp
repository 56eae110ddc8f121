/*
 * Checks HomeFolderReach against a temporary home holding folders, a plain file and two folder
 * links, one leading outside the home and one to a folder inside it. reaches answers whether a
 * path is an existing folder under the home that is reached through real folders alone.
 * makeAndReach keeps the same rules but may also create missing folders. Each table row checks
 * both calls on one relative path.
 */
#include "platform/HomeFolderReach.h"

#include "support/TemporaryHome.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// home/ holds: a/b (folders), file (a file), out (a link to a folder outside the home), in (a link to a/).
class HomeFolderReachTest : public ::testing::Test {
protected:
    HomeFolderReachTest() {
        fs::create_directories(home() / "a" / "b");
        fs::create_directories(temporary.path() / "outside" / "c");
        std::ofstream(home() / "file") << "x";
        fs::create_directory_symlink(temporary.path() / "outside", home() / "out");
        fs::create_directory_symlink(home() / "a", home() / "in");
    }
    fs::path home() const { return temporary.path() / "home"; }

    support::TemporaryHome temporary;
};

TEST_F(HomeFolderReachTest, OnlyFoldersUnderTheHomeReachedThroughFoldersAlone) {
    struct Case {
        const char* below;
        bool reached;
        bool madeAndReached;
    };
    const Case cases[]{{"a", true, true},
                       {"a/b", true, true},
                       {"a/new/newer", false, true},
                       {"out/c", false, false},
                       {"out/c/new", false, false},
                       {"in/b", false, false},
                       {"in", false, false},
                       {"file", false, false},
                       {"file/new", false, false},
                       {"a/../../outside/c", false, false},
                       {"", false, false}};
    const platform::HomeFolderReach reach(home());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        EXPECT_EQ(reach.reaches(home() / c.below), c.reached);
        EXPECT_EQ(reach.makeAndReach(home() / c.below), c.madeAndReached);
    }
    EXPECT_FALSE(reach.reaches(temporary.path() / "outside" / "c"));
    // The refused makeAndReach through the outward link created nothing outside the home.
    EXPECT_FALSE(fs::exists(temporary.path() / "outside" / "c" / "new"));
}

} // namespace
