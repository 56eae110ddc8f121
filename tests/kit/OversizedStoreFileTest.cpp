#include "kit/CredentialStore.h"
#include "kit/UserDefaults.h"
#include "support/CapturedStderr.h"
#include "support/PeakMemory.h"
#include "support/TemporaryHome.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

// A store of the file's kind loaded from `file`: whether it holds the key "k".
struct StoreKind {
    const char* file;
    // The largest file size, in bytes, that the store is expected to load.
    std::uintmax_t maxBytes;
    // Each call builds a new store, so every call loads the file from disk again.
    std::function<bool(const fs::path&)> loadHoldsKey;
};

const StoreKind kStores[]{
    {"user-defaults.json", kit::UserDefaults::kMaxFileBytes,
     [](const fs::path& file) { return kit::UserDefaults(file).contains("k"); }},
    {"credentials.json", kit::CredentialStore::kMaxFileBytes,
     [](const fs::path& file) { return kit::CredentialStore(file).get("k").has_value(); }},
};

// {"k":"v"} padded with blanks to `size` bytes.
void writeObjectOfSize(const fs::path& file, std::uintmax_t size) {
    const std::string object = R"({"k":"v"})";
    // `size` must be at least the 9 bytes of the object, or the padding length wraps around;
    // opening with ofstream truncates whatever file was there.
    std::ofstream(file, std::ios::binary) << object << std::string(size - object.size(), ' ');
}

TEST(OversizedStoreFileTest, AFileUpToTheLimitIsReadAndALongerOneIsMovedAsideUnread) {
    support::TemporaryHome home;
    for (const StoreKind& store : kStores) {
        SCOPED_TRACE(store.file);
        const fs::path file = home.path() / store.file;
        fs::path aside = file;
        aside += ".damaged";

        // Exactly at the limit: loaded, and nothing is moved aside.
        writeObjectOfSize(file, store.maxBytes);
        EXPECT_TRUE(store.loadHoldsKey(file));
        EXPECT_FALSE(fs::exists(aside));

        // Rewrites the same path one byte over the limit, so the only difference from the first
        // check is that single byte.
        writeObjectOfSize(file, store.maxBytes + 1);
        // Capture starts before the load so that the warning can be searched afterwards.
        support::captureStderr();
        EXPECT_FALSE(store.loadHoldsKey(file));
        EXPECT_NE(support::capturedStderr().find("longer than"), std::string::npos);
        // The aside file still has all maxBytes + 1 bytes, so the file was renamed unchanged
        // rather than rewritten.
        EXPECT_EQ(fs::file_size(aside), store.maxBytes + 1);
        fs::remove(aside);
    }
}

// Files of gigabytes with no bytes on the disk: read, they would take as much memory and tens of seconds.
TEST(OversizedStoreFileTest, AHugeSparseFileCostsNeitherMemoryNorTime) {
    support::TemporaryHome home;
    // 2 << 30 is 2147483648 bytes, 2 GiB.
    constexpr std::uintmax_t kHuge = std::uintmax_t(2) << 30;
    for (const StoreKind& store : kStores) {
        SCOPED_TRACE(store.file);
        const fs::path file = home.path() / store.file;
        { std::ofstream(file, std::ios::binary) << R"({"k":"v"})"; }
        // Extending the small file with resize_file adds zero bytes that the filesystem need not
        // store, so the file is huge without taking disk space.
        fs::resize_file(file, kHuge);

        const auto peakBefore = support::peakResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        support::captureStderr();
        EXPECT_FALSE(store.loadHoldsKey(file));
        // Read only to end the capture; the message is not checked here.
        support::capturedStderr();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        // 64u << 20 is 64 MiB.
        EXPECT_LT(support::peakResidentBytes() - peakBefore, 64u << 20);
        fs::path aside = file;
        aside += ".damaged";
        EXPECT_EQ(fs::file_size(aside), kHuge);
    }
}

} // namespace
