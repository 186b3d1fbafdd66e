#include <gtest/gtest.h>

#include "platform/app/BoundedFile.h"
#include "TempFolder.h"

#include <sys/stat.h>

namespace {

// Sizes around the limit and around the reader's 64 KiB chunks: whole files come back
// byte for byte, one byte over the limit is refused.
TEST(BoundedFileTest, ReadsWholeFilesUpToTheLimitAndRefusesLarger)
{
    struct Case {
        size_t size;
        size_t limit;
        bool read;
    };
    const Case cases[] = {
        {0, 10, true},           {10, 10, true},          {11, 10, false},
        {65535, 200000, true},   {65536, 200000, true},   {65537, 200000, true},
        {200000, 200000, true},  {200001, 200000, false}, {300000, 65536, false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        std::string content(c.size, '\0');
        for (size_t i = 0; i < c.size; ++i) content[i] = char('a' + i % 23);
        const auto file = folder.Write("f" + std::to_string(c.size), content);
        const engine::BoundedFile::Result result = engine::BoundedFile::Read(file, c.limit);
        ASSERT_EQ(result.bytes.has_value(), c.read) << c.size << " of " << c.limit << ": " << result.error;
        if (c.read) EXPECT_TRUE(*result.bytes == content) << c.size;
        else EXPECT_NE(result.error.find("larger than"), std::string::npos) << result.error;
    }
}

// Only a regular file is read: a FIFO without a writer never blocks the reader, a device
// or a folder is not taken for data, and a link is followed only where that is allowed.
TEST(BoundedFileTest, ReadsOnlyRegularFilesAndNeverBlocks)
{
    using Links = engine::RegularFile::Links;
    TempFolder folder;
    const auto file = folder.Write("file", "data");
    const auto fifo = folder.Path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path() / "folder");
    std::filesystem::create_symlink(file, folder.Path() / "link");
    std::filesystem::create_symlink(fifo, folder.Path() / "link-to-fifo");
    struct Case {
        std::filesystem::path path;
        Links links;
        const char* error; // nullptr: read
    };
    const Case cases[] = {
        {file, Links::Refuse, nullptr},
        {folder.Path() / "link", Links::Follow, nullptr},
        {folder.Path() / "link", Links::Refuse, "a symbolic link, not a regular file"},
        {fifo, Links::Follow, "not a regular file"},
        {folder.Path() / "link-to-fifo", Links::Follow, "not a regular file"},
        {folder.Path() / "link-to-fifo", Links::Refuse, "a symbolic link, not a regular file"},
        {folder.Path() / "folder", Links::Follow, "not a regular file"},
        {"/dev/zero", Links::Follow, "not a regular file"},
    };
    for (const Case& c : cases) {
        const engine::BoundedFile::Result result = engine::BoundedFile::Read(c.path, 100, c.links);
        if (!c.error) {
            EXPECT_EQ(result.bytes, std::optional<std::string>("data")) << c.path << ": " << result.error;
        } else {
            EXPECT_FALSE(result.bytes.has_value()) << c.path;
            EXPECT_EQ(result.error, c.path.string() + ": " + c.error);
        }
    }
}

} // namespace
