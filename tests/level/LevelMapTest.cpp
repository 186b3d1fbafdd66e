#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/LevelColorMatcher.h"
#include "platform/assets/DataError.h"

namespace {

// The range constructor converts each char to uint8_t, so bytes above 127 keep their bit pattern
// even where char is signed.
std::vector<uint8_t> Bytes(const std::filesystem::path& file)
{
    std::string text = TempFolder::Read(file);
    return {text.begin(), text.end()};
}

// A PNG signature and header chunk claiming the given sides, and nothing after it.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores its numbers with the highest byte first, hence the shifts from 24 down to 0:
    // 100000 becomes 00 01 86 A0.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
    for (uint8_t rest : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(rest);
    return b;
}

// Gives the message of the refusal, or an empty string if the bytes were accepted. An exception of
// another type is not caught and fails the calling test.
std::string DecodeError(const std::vector<uint8_t>& bytes)
{
    try {
        LevelMap::Decode(bytes, "7.png");
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "";
}

using LevelMapTest = LevelFixture;

// Map rows count from the bottom while picture rows count from the top. With a height of 2, y = 1
// is therefore the picture's first row, and the pixel painted at (0, 1) is its top-left.
TEST_F(LevelMapTest, DecodesBottomUpWithChannelsAsTheEngineReadsThem)
{
    WriteMap("m", 3, 2, {{0, 1, LevelMap::Pack(255, 0, 0, 255)}, {2, 0, LevelMap::Pack(1, 2, 3, 128)}});
    LevelMap map = LevelMap::Load(content.Path() / "m.png");
    ASSERT_EQ(map.GetWidth(), 3);
    ASSERT_EQ(map.GetHeight(), 2);
    EXPECT_EQ(map.GetRgba(0, 1), LevelMap::Pack(255, 0, 0, 255)); // the picture's top-left
    EXPECT_EQ(map.GetRgba(2, 0), LevelMap::Pack(1, 2, 3, 128));   // its bottom-right
    EXPECT_EQ(map.GetRgba(1, 1), 0u);
    // The outer parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(map.GetPixel(2, 0), (engine::Color{1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 128 / 255.0f}));
    // Valid x values are 0 to 2, so 3 is the first one outside; reading beyond an edge gives a
    // clear colour instead of failing.
    EXPECT_EQ(map.GetPixel(3, 0), engine::Color::Clear());
    EXPECT_EQ(map.GetPixel(0, -1), engine::Color::Clear());
}

TEST_F(LevelMapTest, RefusesWhatIsNotASmallPng)
{
    WriteMap("wide", LevelMap::MAX_SIDE + 1, 1, {});
    WriteMap("edge", LevelMap::MAX_SIDE, 1, {});
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SaveBMP(bmp, (content.Path() / "m.bmp").string().c_str());
    SDL_FreeSurface(bmp);
    std::vector<uint8_t> truncated = Bytes(content.Path() / "edge.png");
    truncated.resize(truncated.size() / 2);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* problem;
    } cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG image"},
        {"empty", {}, "not a PNG image"},
        {"another format", Bytes(content.Path() / "m.bmp"), "not a PNG image"},
        {"too wide", Bytes(content.Path() / "wide.png"), "more than 256 on a side"},
        {"claims to be huge", PngHeader(100000, 100000), "more than 256 on a side"},
        {"no pixels", PngHeader(0, 5), "the map has no pixels"},
        {"header only", PngHeader(4, 4), "not a readable PNG image"},
        {"cut short", truncated, "not a readable PNG image"},
    };
    for (const Case& c : cases) {
        std::string error = DecodeError(c.bytes);
        EXPECT_NE(error.find("7.png: "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_EQ(LevelMap::Load(content.Path() / "edge.png").GetWidth(), LevelMap::MAX_SIDE);
    EXPECT_THROW(LevelMap::Load(content.Path() / "absent.png"), std::runtime_error);
}

// The colours looked up have alpha 0 and still match, so the matcher ignores a pixel's opacity; it
// is the row's own alpha that must be 255.
TEST(LevelColorMatcherTest, MatchesExactColoursOfOpaqueRowsFirstRowFirst)
{
    std::vector<ColorToPrefabScript> rows(6);
    rows[0].color = engine::Color::FromBytes(10, 20, 30);
    rows[1].color = engine::Color::FromBytes(10, 20, 30); // shadowed by row 0
    rows[2].color = {0.5f, 0.5f, 0.5f, 1.0f};             // no byte reads as 0.5
    rows[3].color = engine::Color::FromBytes(40, 50, 60, 254);
    rows[4].color = engine::Color::FromBytes(1, 1, 1);
    rows[4].prefabNameToInitiate = "Camera Limit Bottom-Right";
    rows[5].color = engine::Color::FromBytes(1, 1, 1);
    rows[5].prefabNameToInitiate = "Camera Limit Top-Left";
    LevelColorMatcher matcher(rows);

    EXPECT_EQ(matcher.FirstRow(LevelMap::Pack(10, 20, 30, 0)), 0);
    EXPECT_EQ(matcher.FirstRow(LevelMap::Pack(11, 20, 30, 0)), LevelColorMatcher::NO_ROW);
    EXPECT_EQ(matcher.FirstRow(LevelMap::Pack(10, 20, 31, 0)), LevelColorMatcher::NO_ROW);
    // Row 2 would need the byte 0.5 x 255 = 127.5, so neither neighbour, 127 or 128, may match it.
    EXPECT_EQ(matcher.FirstRow(LevelMap::Pack(127, 127, 127, 0)), LevelColorMatcher::NO_ROW);
    EXPECT_EQ(matcher.FirstRow(LevelMap::Pack(128, 128, 128, 0)), LevelColorMatcher::NO_ROW);
    EXPECT_EQ(matcher.FirstRow(LevelMap::Pack(40, 50, 60, 0)), LevelColorMatcher::NO_ROW);
    EXPECT_EQ(matcher.FirstRow(LevelMap::Pack(1, 1, 1, 0)), 4);
    // Rows 4 and 5 share a colour and name different corners; the earlier row decides.
    EXPECT_EQ(matcher.Corner(LevelMap::Pack(1, 1, 1, 0)), LevelColorMatcher::cornerEnum::BottomRight);
    EXPECT_EQ(matcher.Corner(LevelMap::Pack(10, 20, 30, 0)), LevelColorMatcher::cornerEnum::None);
    // A shadowed row still has its kind, although no colour lookup leads to it.
    EXPECT_EQ(matcher.KindOfRow(5), levelKindEnum::CameraLimitTopLeft);
}

// One colour can give two answers: FirstRow returns the wall in row 0, while Corner goes on to row
// 1 and finds the top-left limit.
TEST(LevelColorMatcherTest, TheFirstPassLooksPastMatchingRowsThatNameNoCorner)
{
    std::vector<ColorToPrefabScript> rows(2);
    rows[0].color = rows[1].color = engine::Color::FromBytes(1, 2, 3);
    rows[0].prefabNameToInitiate = "Wall Set";
    rows[1].prefabNameToInitiate = "Camera Limit Top-Left";
    LevelColorMatcher matcher(rows);
    EXPECT_EQ(matcher.FirstRow(LevelMap::Pack(1, 2, 3, 0)), 0);
    EXPECT_EQ(matcher.Corner(LevelMap::Pack(1, 2, 3, 0)), LevelColorMatcher::cornerEnum::TopLeft);
}

TEST(ColorTableFileTest, ReadsRowsAndRefusesMalformedOnes)
{
    auto rows = ColorTableFile::Parse(
        R"({"colorToPrefabMappingArray": [{"prefabNameToInitiate": "Limit Wall", "color": [0, 128, 255, 255],
            "prefabsArray": ["Prefabs/Limit Wall"]}]})",
        "t.json");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].prefabNameToInitiate, "Limit Wall");
    EXPECT_EQ(rows[0].color, engine::Color::FromBytes(0, 128, 255, 255));
    ASSERT_EQ(rows[0].prefabsArray.size(), 1u);
    EXPECT_EQ(rows[0].prefabsArray[0].path, "Prefabs/Limit Wall");

    // Wraps the given members into a table with a single row, so the reported path begins with
    // index 0.
    auto row = [](const std::string& members) {
        return R"({"colorToPrefabMappingArray": [{)" + members + "}]}";
    };
    // Ends with a comma because each user appends at least a colour.
    const std::string good = R"("prefabNameToInitiate": "A", "prefabsArray": [], )";
    // The field is the path the error must name. An empty one means the document fails as a whole,
    // and only the file name is required at the start.
    struct Case {
        std::string text;
        const char* field;
    } cases[] = {
        {"[]", ""},
        {"{", ""},
        {R"({"rows": []})", "rows"},
        {row(good + R"("color": [0, 0, 0, 256])"), "colorToPrefabMappingArray[0].color"},
        {row(good + R"("color": [0.5, 0, 0, 255])"), "colorToPrefabMappingArray[0].color"},
        {row(good + R"("color": [0, 0, 255])"), "colorToPrefabMappingArray[0].color"},
        {row(R"("prefabNameToInitiate": "A", "color": [0, 0, 0, 255])"), "colorToPrefabMappingArray[0].prefabsArray"},
        {row(good + R"("color": [0, 0, 0, 255], "extra": 1)"), "colorToPrefabMappingArray[0].extra"},
        {row(R"("prefabNameToInitiate": "A", "color": [0, 0, 0, 255], "prefabsArray": ["../secret"])"),
         "colorToPrefabMappingArray[0].prefabsArray[0]"},
    };
    for (const Case& c : cases) {
        try {
            ColorTableFile::Parse(c.text, "t.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::DataError& e) {
            // With a field the message must start with "t.json: field '", without one just with
            // "t.json". Searching from position 0 and expecting 0 tests for a prefix.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("t.json") + (*c.field ? ": field '" : ""), 0), 0u)
                << e.what();
            // An empty field is found in any text, so this line matters only for the cases that
            // name one.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

} // namespace
