/*
 * Checks that CredentialStore keeps its folder and file readable only by their owner, whatever the
 * umask or the folder's earlier mode. It also checks that entries and removals persist to a second
 * instance. A damaged file must be set aside without its contents reaching the log. Each test gets
 * a fresh home from TemporaryHome, and the store's file sits two folders below it.
 */
#include "kit/CredentialStore.h"

#include "support/CapturedStderr.h"
#include "support/TemporaryHome.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class CredentialStoreTest : public ::testing::Test {
protected:
    support::TemporaryHome home;
    // Members initialise in declaration order, so home exists before folder and file are built
    // from its path; declaring them above home would read it unbuilt.
    fs::path folder = home.path() / "Library" / "Keychain";
    fs::path file = folder / "credentials.json";
};

// Keeps only the permission bits, so results compare directly with values such as owner_all.
fs::perms permissionsOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

TEST_F(CredentialStoreTest, FolderAndFileAreOwnerOnlyWhateverTheUmask) {
    // With a zero umask nothing narrows new files, so 0700 on the folder and 0600 on the file must
    // come from the store itself; the old umask is restored once the store's scope has ended.
    mode_t previous = ::umask(0);
    {
        kit::CredentialStore store(file);
        store.set("password", "s3cret");
    }
    ::umask(previous);
    EXPECT_EQ(permissionsOf(folder), fs::perms::owner_all);
    EXPECT_EQ(permissionsOf(file), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CredentialStoreTest, ExistingOpenFolderIsNarrowedAtTheNextWrite) {
    fs::create_directories(folder);
    // The folder already exists and is open to everyone; creating the store alone is not asserted,
    // only that the write narrows it to the owner.
    fs::permissions(folder, fs::perms::all);
    kit::CredentialStore store(file);
    store.set("password", "s3cret");
    EXPECT_EQ(permissionsOf(folder), fs::perms::owner_all);
}

TEST_F(CredentialStoreTest, TextsReadBackFromASecondInstance) {
    {
        kit::CredentialStore store(file);
        store.set("password", "密码 1");
        store.set("other", "x");
        // The removed key must read back as nullopt from the reloaded instance, while the kept one
        // keeps its UTF-8 text.
        store.remove("other");
    }
    kit::CredentialStore reloaded(file);
    EXPECT_EQ(reloaded.get("password"), "密码 1");
    EXPECT_EQ(reloaded.get("other"), std::nullopt);
}

TEST_F(CredentialStoreTest, DamagedFileIsKeptAsideAndItsContentsAreNotLogged) {
    fs::create_directories(folder);
    // Writes a JSON object whose string is never closed, so the file cannot be parsed.
    std::ofstream(file) << R"({"password": "hunter2)";

    support::captureStderr();
    kit::CredentialStore store(file);
    std::string log = support::capturedStderr();

    EXPECT_EQ(store.get("password"), std::nullopt);
    fs::path aside = file;
    aside += ".damaged";
    EXPECT_TRUE(fs::exists(aside));
    // The log names the path of the .damaged copy but must not contain any part of the secret.
    EXPECT_NE(log.find(aside.string()), std::string::npos) << log;
    EXPECT_EQ(log.find("hunter"), std::string::npos) << log;
}

} // namespace
