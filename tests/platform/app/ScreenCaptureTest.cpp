/*
 * Checks that pixels saved as a PNG read back unchanged, and that a failed save gives a reason and
 * leaves no partial file behind. Pixels are passed as rows of four bytes, from the top down,
 * without padding.
 */
#include "TempFolder.h"
#include "platform/app/ScreenCapture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using namespace engine;

TEST(ScreenCapture, WritesPixelsThatReadBackTheSame)
{
    TempFolder folder;
    const auto file = folder.Path() / "Screen Shot img.png";
    // The last pixel is fully transparent but has a colour, which must survive the save.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 10, 20, 30, 0};
    std::string error;
    ASSERT_TRUE(ScreenCapture::SavePng(file, 2, 2, pixels, &error)) << error;

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, so they can be
    // compared directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 2);
    EXPECT_EQ(rgba->h, 2);
    const auto* row0 = static_cast<const uint8_t*>(rgba->pixels);
    // Steps by the pitch because a surface may pad its rows beyond 8 bytes.
    const auto* row1 = row0 + rgba->pitch;
    EXPECT_EQ(std::vector<uint8_t>(row0, row0 + 8), std::vector<uint8_t>(pixels.begin(), pixels.begin() + 8));
    EXPECT_EQ(std::vector<uint8_t>(row1, row1 + 8), std::vector<uint8_t>(pixels.begin() + 8, pixels.end()));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST(ScreenCapture, RefusesBadInputWithAReason)
{
    TempFolder folder;
    const std::vector<uint8_t> pixels(16, 0);
    struct Case {
        std::filesystem::path file;
        int width, height;
        size_t bytes;
    };
    // The sizes are chosen so that the byte count alone does not catch them all: -2 * -2 * 4 is
    // 16, just what is passed, so the sign needs its own check. The first case is 4 bytes short,
    // and the last one names a folder that does not exist.
    for (const Case& c : {Case{folder.Path() / "a.png", 2, 2, 12}, Case{folder.Path() / "b.png", 0, 4, 0},
             Case{folder.Path() / "c.png", -2, -2, 16}, Case{folder.Path() / "missing" / "d.png", 2, 2, 16}}) {
        std::string error;
        EXPECT_FALSE(ScreenCapture::SavePng(c.file, c.width, c.height, std::span(pixels.data(), c.bytes), &error))
            << c.file;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

TEST(ScreenCapture, AFullDiskIsAFailure)
{
    // Linux offers this device, on which every write fails as if the disk were full.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    const std::vector<uint8_t> pixels(64 * 64 * 4, 7);
    std::string error;
    EXPECT_FALSE(ScreenCapture::SavePng("/dev/full", 64, 64, pixels, &error));
    EXPECT_NE(error.find("No space"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is never removed";
}
