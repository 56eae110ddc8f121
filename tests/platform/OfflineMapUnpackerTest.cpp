/*
 * Runs OfflineMapUnpacker::unpack on a .part zip inside a temporary home, unpacking into a folder
 * beside it. A good archive comes out with plain file modes and no scratch left in the maps
 * folder, and a second unpack replaces the former install whole. An archive with a climbing or
 * absolute path, a symlink, too much content, too many entries or no zip at all is refused with a
 * problem. A refused archive leaves only the .part in the maps folder and nothing in the sibling
 * outside folder.
 */
#include "platform/OfflineMapUnpacker.h"

#include "support/FileContents.h"
#include "support/TemporaryHome.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;
using platform::OfflineMapUnpacker;

class OfflineMapUnpackerTest : public ::testing::Test {
protected:
    OfflineMapUnpackerTest() {
        // The outside folder is a sibling of maps; it stays empty unless something written by an
        // archive escapes into it.
        fs::create_directories(maps);
        fs::create_directories(outside);
    }

    OfflineMapUnpacker::Result unpack(const support::ZipBuilder& zip) {
        // The zip overwrites the same 110000.part each time, and the unpack goes into 110000
        // beside it.
        zip.write(archive);
        return OfflineMapUnpacker::unpack(archive, target);
    }

    // Everything under the folder, as paths relative to it.
    static std::set<std::string> tree(const fs::path& folder) {
        std::set<std::string> found;
        // Entries are listed recursively, so folders show as well as files, for example "tiles"
        // and "tiles/15".
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            found.insert(fs::relative(entry.path(), folder).string());
        return found;
    }

    support::TemporaryHome home;
    fs::path maps = home.path() / "offlinemap";
    fs::path outside = home.path() / "outside";
    fs::path archive = maps / "110000.part";
    fs::path target = maps / "110000";
};

TEST_F(OfflineMapUnpackerTest, UnpacksFilesAndFoldersWithPlainModesAndLeavesNoScratch) {
    support::ZipBuilder zip;
    zip.folder("tiles/").file("tiles/15/1/2.png", "png").file("README", "hello");

    const auto result = unpack(zip);

    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(tree(target),
              (std::set<std::string>{"README", "tiles", "tiles/15", "tiles/15/1", "tiles/15/1/2.png"}));
    EXPECT_EQ(support::fileContents(target / "tiles/15/1/2.png"), "png");
    // Masking with perms::all compares only the read, write and execute bits, which must be 0644.
    EXPECT_EQ(fs::status(target / "README").permissions() & fs::perms::all, fs::perms(0644));
    // The maps folder holds only the part and the install, which shows that the unpacker left no
    // scratch folder behind.
    EXPECT_EQ(tree(maps),
              (std::set<std::string>{"110000.part", "110000", "110000/README", "110000/tiles",
                                     "110000/tiles/15", "110000/tiles/15/1", "110000/tiles/15/1/2.png"}));
}

TEST_F(OfflineMapUnpackerTest, ANewPackageReplacesTheFormerInstallWhole) {
    ASSERT_TRUE(unpack(support::ZipBuilder().file("old.txt", "old")).ok);
    ASSERT_TRUE(unpack(support::ZipBuilder().file("new.txt", "new")).ok);
    EXPECT_EQ(tree(target), (std::set<std::string>{"new.txt"}));
}

TEST_F(OfflineMapUnpackerTest, RefusesTheWholePackageAndKeepsNothingOfIt) {
    // Resolved from target (maps/110000), this lands in maps/outside, which the check on maps'
    // tree catches.
    const std::string escape = "../outside/escaped";
    struct Case {
        const char* why;
        support::ZipBuilder zip;
    };
    std::vector<Case> cases;
    // The good entry comes first, so the refusal must also take back a file already written.
    cases.push_back({"climbs out", support::ZipBuilder().file("good", "1").file(escape, "x")});
    cases.push_back({"climbs out further in", support::ZipBuilder().file("a/../../outside/escaped", "x")});
    cases.push_back({"absolute", support::ZipBuilder().file((outside / "escaped").string(), "x")});
    cases.push_back({"symbolic link", support::ZipBuilder().symlink("link", outside.string())});
    cases.push_back({"writes through a link",
                     support::ZipBuilder().symlink("link", outside.string()).file("link/escaped", "x")});
    // 8 MiB of zeros in one entry must be refused as a zip bomb.
    cases.push_back({"zip bomb", support::ZipBuilder().file("zeros", std::string(8 * 1024 * 1024, '\0'))});
    support::ZipBuilder many;
    // The bound i <= kMaxEntries makes kMaxEntries + 1 entries, one more than allowed.
    for (std::size_t i = 0; i <= OfflineMapUnpacker::kMaxEntries; ++i)
        many.file("f" + std::to_string(i), "");
    cases.push_back({"too many entries", many});
    cases.push_back({"not a zip", support::ZipBuilder()});

    for (auto& [why, zip] : cases) {
        SCOPED_TRACE(why);
        if (std::string(why) == "not a zip") {
            // The empty builder is not used; plain text written to the part takes its place, so
            // the archive is no zip at all.
            std::ofstream(archive) << "no archive at all";
            EXPECT_FALSE(OfflineMapUnpacker::unpack(archive, target).ok);
        } else {
            const auto result = unpack(zip);
            EXPECT_FALSE(result.ok);
            EXPECT_FALSE(result.problem.empty());
        }
        // Checked after every case, so no case may leave a target folder or scratch behind.
        EXPECT_EQ(tree(maps), (std::set<std::string>{"110000.part"}));
        EXPECT_TRUE(tree(outside).empty());
    }
}

// The count comes from the archive's directory: a package of too many entries is refused before its first
// entry (here one that would be refused for itself) is looked at, let alone unpacked.
TEST_F(OfflineMapUnpackerTest, TooManyEntriesAreRefusedBeforeAnyIsUnpacked) {
    support::ZipBuilder many;
    many.symlink("link", outside.string());
    // One symlink plus kMaxEntries files makes kMaxEntries + 1 entries. The problem must be the
    // count, not the symlink, which shows that the count is checked first.
    for (std::size_t i = 0; i < OfflineMapUnpacker::kMaxEntries; ++i)
        many.file("f" + std::to_string(i), "");

    const auto result = unpack(many);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.problem, "more than " + std::to_string(OfflineMapUnpacker::kMaxEntries) + " entries");
    EXPECT_EQ(tree(maps), (std::set<std::string>{"110000.part"}));
}

} // namespace
