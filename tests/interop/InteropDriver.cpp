// Our side of the interoperability tests, through the same store the game uses.
//   interop_driver write FOLDER PROGRESS RATED TICKS KIND MUSIC EFFECTS
//   interop_driver read FOLDER
// Arguments and output as the peer's (TankRaidPeer.cs).
#include "core/GameDataStore.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {

using engine::DateTimeKind;

// By kind number; the ambiguous-daylight-saving form of local time reads as local.
const char* KIND_NAMES[] = {"Unspecified", "Utc", "Local", "Local"};

// Keeps three states apart: "null" is no array, "empty" an array without entries, and "3,0,1" the
// entries 3, 0 and 1. An entry that does not start with a number makes std::stoi throw.
std::optional<std::vector<int32_t>> ParseProgress(const std::string& text)
{
    if (text == "null") {
        return std::nullopt;
    }
    std::vector<int32_t> progress;
    if (text != "empty") {
        std::stringstream parts(text);
        for (std::string part; std::getline(parts, part, ',');) {
            progress.push_back(std::stoi(part));
        }
    }
    return progress;
}

// The position in the table is the kind's number. The first match wins, so "Local" gives 2 and
// never 3. Case matters, and an unknown name throws.
DateTimeKind ParseKind(const std::string& name)
{
    for (size_t i = 0; i < std::size(KIND_NAMES); ++i) {
        if (name == KIND_NAMES[i]) {
            return static_cast<DateTimeKind>(i);
        }
    }
    throw std::invalid_argument("unknown date kind " + name);
}

// Gives the fewest digits that read back as the same float, so 0.1f prints as 0.1 and no precision
// is lost in the text. std::to_chars writes no terminating zero, hence the string is built from
// the end pointer.
std::string Shortest(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Writes the progress in the form ParseProgress accepts, so "null" and "empty" stay distinct in
// the output as well.
void Print(const GameDataScript& data)
{
    std::string progress = "null";
    if (const auto& entries = data.LevelsStatusArrayData()) {
        progress = entries->empty() ? "empty" : "";
        for (size_t i = 0; i < entries->size(); ++i) {
            progress += (i ? "," : "") + std::to_string((*entries)[i]);
        }
    }
    const auto moment = data.TimestampMomentWhenAdsBonusExpires();
    std::printf("levelsStatusArrayData=%s\n", progress.c_str());
    std::printf("wasGameRatedInGooglePlayStore=%s\n", data.WasGameRatedInGooglePlayStore() ? "true" : "false");
    std::printf("timestampMomentWhenAdsBonusExpires=%lld %s\n", static_cast<long long>(moment.Ticks()),
        KIND_NAMES[static_cast<size_t>(moment.Kind())]);
    std::printf("musicVolume=%s\n", Shortest(data.MusicVolume()).c_str());
    std::printf("soundEffectsVolume=%s\n", Shortest(data.SoundEffectsVolume()).c_str());
}

} // namespace

// Exits with 0 on success, 1 when the store cannot save or load, and 2 on wrong usage. Writing
// needs exactly nine arguments: the program, the mode, the folder and six values.
int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "write") == 0 && argc != 9)) {
        std::fprintf(stderr, "usage: %s write FOLDER PROGRESS RATED TICKS KIND MUSIC EFFECTS | read FOLDER\n", argv[0]);
        return 2;
    }
    GameDataStore store(argv[2], "/GameData.dat");
    if (std::strcmp(argv[1], "write") == 0) {
        GameDataScript data;
        data.SetLevelsStatusArrayData(ParseProgress(argv[3]));
        // Only the exact word "true" sets the flag; other text counts as false.
        data.SetWasGameRatedInGooglePlayStore(std::strcmp(argv[4], "true") == 0);
        data.SetTimestampMomentWhenAdsBonusExpires(engine::DateTime(std::stoll(argv[5]), ParseKind(argv[6])));
        data.SetMusicVolume(std::stof(argv[7]));
        data.SetSoundEffectsVolume(std::stof(argv[8]));
        return store.Save(data) ? 0 : 1;
    }
    const auto data = store.Load();
    if (!data) {
        return 1;
    }
    Print(*data);
    return 0;
}
