#include "platform/WebImageDiskCache.h"

#include "support/CapturedStderr.h"
#include "support/FileContents.h"
#include "support/TemporaryHome.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <system_error>

namespace {

class WebImageDiskCacheTest : public ::testing::Test {
protected:
    std::filesystem::path folder() const { return home.path() / "WebImages"; }
    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Makes the stored file of the address look written that many hours ago.
    void age(const platform::WebImageDiskCache& cache, const std::string& url, int hours) {
        std::filesystem::last_write_time(cache.pathFor(url), std::filesystem::file_time_type::clock::now() -
                                                                 std::chrono::hours(hours));
    }

    support::TemporaryHome home;
};

// Another user's or program's files may sit behind a link: nothing is written, read or deleted through it.
TEST_F(WebImageDiskCacheTest, AFolderThatIsALinkIsNeverUsed) {
    const auto elsewhere = home.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directory_symlink(elsewhere, folder());
    const platform::WebImageDiskCache cache(home.path(), folder());
    const auto behind = elsewhere / cache.pathFor("http://a/1.png").filename();
    writeFile(behind, "theirs");

    EXPECT_THROW(cache.write("http://a/2.png", "mine"), std::system_error);
    EXPECT_EQ(cache.read("http://a/1.png"), std::nullopt);
    EXPECT_THROW(cache.remove("http://a/1.png"), std::filesystem::filesystem_error);
    EXPECT_EQ(support::fileContents(behind), "theirs");
    EXPECT_FALSE(std::filesystem::exists(elsewhere / cache.pathFor("http://a/2.png").filename()));
}

// The cache's folder under Library/Caches, with a folder on the way a link to another place that has a
// WebImages folder full of files named as the cache names its own: nothing is written there, read from
// there, or trimmed or removed there.
TEST_F(WebImageDiskCacheTest, AFolderReachedThroughALinkedFolderIsNeverUsed) {
    struct Case {
        const char* name;
        const char* linked; // under the home
        const char* target; // where the link leads, under the home's "elsewhere"
    };
    const Case cases[]{{"Library/Caches a link", "Library/Caches", "caches"},
                       {"Library a link", "Library", "library"},
                       {"WebImages a link", "Library/Caches/WebImages", "images"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::TemporaryHome fresh;
        const auto home = fresh.path() / "home";
        const auto folder = home / "Library" / "Caches" / "WebImages";
        const auto elsewhere = fresh.path() / "elsewhere" / c.target;
        const auto theirs = elsewhere / folder.lexically_relative(home / c.linked);
        std::filesystem::create_directories(theirs);
        std::filesystem::create_directories((home / c.linked).parent_path());
        std::filesystem::create_directory_symlink(elsewhere, home / c.linked);
        const platform::WebImageDiskCache cache(home, folder, 250);
        for (int i = 0; i < 40; ++i)
            writeFile(theirs / cache.pathFor("http://a/" + std::to_string(i)).filename(),
                      std::string(100, 't'));
        const auto stored = theirs / cache.pathFor("http://a/0").filename();

        EXPECT_THROW(cache.write("http://a/new.png", "mine"), std::system_error);
        EXPECT_EQ(cache.read("http://a/0"), std::nullopt);
        EXPECT_THROW(cache.remove("http://a/0"), std::filesystem::filesystem_error);
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(theirs), std::filesystem::directory_iterator()),
            40);
        EXPECT_EQ(support::fileContents(stored), std::string(100, 't'));
    }
}

// A stored file longer than any download is no picture: it is not read, and it goes.
TEST_F(WebImageDiskCacheTest, AFileLongerThanAnyDownloadIsRemovedUnread) {
    const platform::WebImageDiskCache cache(home.path(), folder());
    cache.write("http://a/1.png", "picture");
    std::filesystem::resize_file(cache.pathFor("http://a/1.png"),
                                 platform::WebImageDiskCache::kMaxFileBytes + 1);
    support::captureStderr();
    EXPECT_EQ(cache.read("http://a/1.png"), std::nullopt);
    EXPECT_NE(support::capturedStderr().find("no picture, removed"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(cache.pathFor("http://a/1.png")));
    EXPECT_THROW(
        cache.write("http://a/2.png", std::string(platform::WebImageDiskCache::kMaxFileBytes + 1, 'x')),
        std::system_error);
    EXPECT_FALSE(std::filesystem::exists(cache.pathFor("http://a/2.png")));
}

// Past the limit the oldest stored files go, and only files the cache named: not a link that looks like
// one of its files (nor what it points at), nor anything else in the folder.
TEST_F(WebImageDiskCacheTest, PastItsLimitOnlyItsOwnOldestFilesGo) {
    const platform::WebImageDiskCache cache(home.path(), folder(), 250);
    cache.write("http://a/old.png", std::string(100, 'o'));
    age(cache, "http://a/old.png", 3);
    cache.write("http://a/middle.png", std::string(100, 'm'));
    age(cache, "http://a/middle.png", 2);
    const auto outside = home.path() / "outside";
    writeFile(outside, std::string(1000, 'x'));
    const auto link = cache.pathFor("http://a/link.png");
    std::filesystem::create_symlink(outside, link);
    const auto note = folder() / "notes.txt";
    writeFile(note, std::string(1000, 'n'));

    cache.write("http://a/new.png", std::string(100, 'n'));
    EXPECT_FALSE(std::filesystem::exists(cache.pathFor("http://a/old.png")));
    EXPECT_TRUE(std::filesystem::exists(cache.pathFor("http://a/middle.png")));
    EXPECT_TRUE(std::filesystem::exists(cache.pathFor("http://a/new.png")));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::file_size(outside), 1000u);
    EXPECT_TRUE(std::filesystem::exists(note));

    // Removing the address of the link leaves the link and what it points at.
    EXPECT_THROW(cache.remove("http://a/link.png"), std::filesystem::filesystem_error);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

} // namespace
