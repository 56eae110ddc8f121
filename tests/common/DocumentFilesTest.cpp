/*
 * Tests DocumentFiles path building under ManualRuntimeTest's home folder, and its file-size
 * reading. That reading gives -1 for a missing path or a folder and the exact 64-bit size for a
 * file.
 */
#include "common/DocumentFiles.h"

#include "support/ManualRuntime.h"

#include <fstream>

namespace {

class DocumentFilesTest : public support::ManualRuntimeTest {};

TEST_F(DocumentFilesTest, PathIsInTheDocumentsFolderAndNotEscaped) {
    EXPECT_EQ(DocumentFiles::GetPathByFileName("我的 照片", "png"),
              home.path() / "Documents" / "我的 照片.png");
}

TEST_F(DocumentFilesTest, NameStartingWithSlashStaysInTheDocumentsFolder) {
    // Normalising the path shows that a leading slash does not escape the Documents folder.
    EXPECT_EQ(DocumentFiles::GetPathByFileName("/etc/hosts", "txt").lexically_normal(),
              home.path() / "Documents" / "etc" / "hosts.txt");
}

TEST_F(DocumentFilesTest, SizeOfMissingFileOrFolderIsMinusOne) {
    EXPECT_EQ(DocumentFiles::getFileSize(home.path() / "nothing.amr"), -1);
    EXPECT_EQ(DocumentFiles::getFileSize(home.path()), -1);
}

TEST_F(DocumentFilesTest, SizeOfFilesAtAndPast32Bits) {
    const auto path = home.path() / "voice.amr";
    std::ofstream(path) << "#!AMR\n";
    EXPECT_EQ(DocumentFiles::getFileSize(path), 6);

    // Sparse: takes no disk space.
    for (std::uintmax_t size : {std::uintmax_t{0}, std::uintmax_t{1} << 31, (std::uintmax_t{5} << 30) + 7}) {
        // resize_file changes the same file in place, so each size replaces the last one.
        std::filesystem::resize_file(path, size);
        EXPECT_EQ(DocumentFiles::getFileSize(path), static_cast<std::int64_t>(size));
    }
}

} // namespace
