/*
 * Checks the save record's byte format against a fixed file, then checks how strictly Decode
 * treats the layout. PeerRecord and PEER_FILE are the same record as an object and as bytes, so
 * encoding and decoding are each tested alone, and an error made alike in both cannot cancel out.
 * The layout cases take GameDataFormat::Layout(), alter it and write it with the general
 * NrbfWriter, which gives files that Encode itself would not produce.
 */
#include "core/GameDataFormat.h"

#include "platform/serial/NrbfError.h"
#include "platform/serial/NrbfWriter.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

using namespace engine;

namespace {

// Reads two digits per byte, so "0c02" gives 12 and 2. The condition i + 1 < size drops a single
// digit left at the end, and empty text gives no bytes.
std::vector<uint8_t> FromHex(std::string_view hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Written by the reference serializer for a class GameDataScript in an assembly TankRaid
// 0.0.0.0: progress 3,2,4,0, rated, 2024-01-02 03:04:05 UTC, music 1, effects 0.5.
const std::vector<uint8_t> PEER_FILE = FromHex(
    "0001000000ffffffff01000000000000000c020000003f54616e6b526169642c2056657273696f6e3d302e302e302e302c2043756c74"
    "7572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c05010000000e47616d654461746153637269707406"
    "000000165f6c6576656c735374617475734172726179446174611e5f77617347616d655261746564496e476f6f676c65506c617953"
    "746f72650d5f7265736572766564466c6167235f74696d657374616d704d6f6d656e745768656e416473426f6e7573457870697265"
    "730c5f6d75736963566f6c756d65135f736f756e6445666665637473566f6c756d650700000000000801010d0b0b02000000090300"
    "0000010080c0bf7a3f0bdc480000803f0000003f0f030000000400000008030000000200000004000000000000000b");

// A tick is 100 ns, so the time of day 03:04:05 makes up 11,045 seconds, or 110,450,000,000 ticks,
// of this number.
const DateTime PEER_MOMENT(638'397'614'450'000'000, DateTimeKind::Utc);

GameDataScript PeerRecord()
{
    GameDataScript data;
    data.SetLevelsStatusArrayData(std::vector<int32_t>{3, 2, 4, 0});
    data.SetWasGameRatedInGooglePlayStore(true);
    data.SetTimestampMomentWhenAdsBonusExpires(PEER_MOMENT);
    data.SetMusicVolume(1.0f);
    data.SetSoundEffectsVolume(0.5f);
    return data;
}

// Compares field by field, so a failure shows which field differs. A field added to the record
// needs its own line here, or a difference in it goes unnoticed.
void ExpectSameRecord(const GameDataScript& actual, const GameDataScript& expected)
{
    EXPECT_EQ(actual.LevelsStatusArrayData(), expected.LevelsStatusArrayData());
    EXPECT_EQ(actual.WasGameRatedInGooglePlayStore(), expected.WasGameRatedInGooglePlayStore());
    EXPECT_EQ(actual.TimestampMomentWhenAdsBonusExpires(), expected.TimestampMomentWhenAdsBonusExpires());
    EXPECT_EQ(actual.MusicVolume(), expected.MusicVolume());
    EXPECT_EQ(actual.SoundEffectsVolume(), expected.SoundEffectsVolume());
}

TEST(GameDataFormat, WritesExactlyWhatTheReferenceSerializerWrites)
{
    EXPECT_EQ(GameDataFormat::Encode(PeerRecord()), PEER_FILE);
}

TEST(GameDataFormat, ReadsTheReferenceSerializersFile)
{
    ExpectSameRecord(GameDataFormat::Decode(PEER_FILE), PeerRecord());
}

TEST(GameDataFormat, KeepsAnAbsentArrayApartFromAnEmptyOne)
{
    GameDataScript data = PeerRecord();
    // An optional without a value is not equal to one holding an empty vector, so reading either
    // back as the other fails the comparison.
    for (const auto& progress : {std::optional<std::vector<int32_t>>{}, std::optional(std::vector<int32_t>{})}) {
        data.SetLevelsStatusArrayData(progress);
        ExpectSameRecord(GameDataFormat::Decode(GameDataFormat::Encode(data)), data);
    }
}

// The record's layout, written by the generic writer after one change.
struct LayoutCase {
    const char* name;
    // Gets the members and the values together because they match by position: a case that adds,
    // removes or retypes a member must do the same to its value.
    std::function<void(NrbfClassInfo&, std::vector<NrbfValue>&)> change;
    const char* messagePart;
};

void PrintTo(const LayoutCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}


std::vector<uint8_t> RecordWith(const LayoutCase& layoutCase)
{
    // A local copy, so a change made for one case does not reach the next. The values below follow
    // the order of the layout's members.
    NrbfClassInfo info = GameDataFormat::Layout();
    std::vector<NrbfValue> values{NrbfNull{}, NrbfPrimitive{true}, NrbfPrimitive{false}, NrbfPrimitive{PEER_MOMENT},
        NrbfPrimitive{1.0f}, NrbfPrimitive{0.0f}};
    layoutCase.change(info, values);
    NrbfDocument document;
    document.nodes.emplace(1, NrbfObject{std::make_shared<const NrbfClassInfo>(std::move(info)), std::move(values)});
    return NrbfWriter::Write(document);
}

// An empty messagePart means the file must be accepted; otherwise it is a piece of text the error
// must contain. The unchanged case shows that RecordWith builds an acceptable file, so the other
// refusals come from the change alone.
const LayoutCase LAYOUT_CASES[] = {
    {"unchanged", [](auto&, auto&) {}, ""},
    {"another class", [](auto& info, auto&) { info.name = "Other"; }, "expected class 'GameDataScript'"},
    {"namespaced class", [](auto& info, auto&) { info.name = "Game.GameDataScript"; }, "found class 'Game.GameDataScript'"},
    {"another library", [](auto& info, auto&) { info.libraryName = "TankRaid, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"; },
        "comes from library"},
    {"renamed member", [](auto& info, auto&) { info.members[2].name = "_flag"; }, "member 3 is '_flag'"},
    {"member of another type",
        [](auto& info, auto& values) {
            // The messages count members from one, so members[4] is reported as member 5.
            info.members[4].primitiveType = NrbfPrimitiveType::Double;
            values[4] = NrbfPrimitive{1.0};
        },
        "member 5 is '_musicVolume' (Double), expected '_musicVolume' (Single)"},
    {"members swapped",
        [](auto& info, auto& values) {
            // Both members are floats, so only their names reveal the swap; a reader going by type
            // and position would exchange the two volumes.
            std::swap(info.members[4], info.members[5]);
            std::swap(values[4], values[5]);
        },
        "member 5 is '_soundEffectsVolume'"},
    {"member missing",
        [](auto& info, auto& values) {
            info.members.pop_back();
            values.pop_back();
        },
        "has 5 members, expected 6"},
    {"extra member",
        [](auto& info, auto& values) {
            info.members.push_back(NrbfMemberInfo::Primitive("_extra", NrbfPrimitiveType::Int32));
            values.push_back(NrbfPrimitive{int32_t{0}});
        },
        "has 7 members, expected 6"},
};

class GameDataLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(GameDataLayout, OnlyTheExactLayoutIsAccepted)
{
    const std::string expected = GetParam().messagePart;
    try {
        GameDataFormat::Decode(RecordWith(GetParam()));
        // Reached only when Decode accepts the file, which is right for the unchanged case alone.
        // An exception of a type other than NrbfError is not caught below and fails the test.
        EXPECT_TRUE(expected.empty()) << "accepted";
    } catch (const NrbfError& error) {
        EXPECT_FALSE(expected.empty()) << error.what();
        EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDataLayout, testing::ValuesIn(LAYOUT_CASES), [](const auto& info) {
    std::string name = info.param.name;
    // Spaces are not allowed in GoogleTest names, so "another class" becomes "another_class".
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(GameDataFormat, RefusesARootThatIsNotARecord)
{
    NrbfDocument document;
    // The string has the same text as the class name, so the refusal must rest on the kind of node
    // and not on its text.
    document.nodes.emplace(1, std::string("GameDataScript"));
    EXPECT_THROW(GameDataFormat::Decode(NrbfWriter::Write(document)), NrbfError);
}

} // namespace
