#include "platform/WebImageDiskCache.h"

#include "support/FileContents.h"
#include "support/TemporaryHome.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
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
    const platform::WebImageDiskCache cache(folder());
    const auto behind = elsewhere / cache.pathFor("http://a/1.png").filename();
    writeFile(behind, "theirs");

    EXPECT_THROW(cache.write("http://a/2.png", "mine"), std::system_error);
    EXPECT_EQ(cache.read("http://a/1.png"), std::nullopt);
    EXPECT_THROW(cache.remove("http://a/1.png"), std::filesystem::filesystem_error);
    EXPECT_EQ(support::fileContents(behind), "theirs");
    EXPECT_FALSE(std::filesystem::exists(elsewhere / cache.pathFor("http://a/2.png").filename()));
}

// Past the limit the oldest stored files go, and only files the cache named: not a link that looks like
// one of its files (nor what it points at), nor anything else in the folder.
TEST_F(WebImageDiskCacheTest, PastItsLimitOnlyItsOwnOldestFilesGo) {
    const platform::WebImageDiskCache cache(folder(), 250);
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
