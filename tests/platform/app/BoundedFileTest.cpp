#include <gtest/gtest.h>

#include "platform/app/BoundedFile.h"
#include "TempFolder.h"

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

} // namespace
