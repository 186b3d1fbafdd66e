// The player's save file written and read back: through the game manager (encoding, the
// crash-safe replace, the bounded read, decoding and the checks), against the same bytes
// written and read with plain file calls, once as a plain write and once with the same
// flush and rename the crash-safe replace makes. Wall time: the flushes wait for the disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameDataFormat.h"
#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

namespace {

constexpr int LEVELS = 100;

// A data folder of its own and a game manager whose progress is a finished game: every
// level has a status, so the save is as large as it gets.
class SaveBenchScene {
public:
    SaveBenchScene()
        : _runtime(std::make_unique<engine::VirtualClock>(1.0 / 60.0)),
          _folder(std::filesystem::temp_directory_path() / ("tankraid-bench-save-" + std::to_string(::getpid())))
    {
        engine::Log::SetEchoToStandardError(false);
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        engine::Application::SetPersistentDataPath(_folder);
        auto* settings = _runtime.CreateGameObject("Build Settings")->AddComponent<ApplicationBuildSettingsScript>();
        settings->levelsAmountInGame = LEVELS;
        GameManagerScript::staticSelectedCurrentScene = "0";
        gm = _runtime.CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
        for (size_t i = 0; i < gm->levelsStatusArray.size(); ++i) gm->levelsStatusArray[i] = 2 + static_cast<int>(i % 3);
    }
    ~SaveBenchScene()
    {
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(_folder);
        engine::Log::SetEchoToStandardError(true);
    }
    std::filesystem::path SaveFile() const { return _folder.string() + LocalizationScript::GAME_DATA_FILE_NAME; }
    std::vector<uint8_t> SaveBytes() const { return GameDataFormat::Encode(gm->BuildGameData()); }

    GameManagerScript* gm = nullptr;

private:
    engine::Runtime _runtime;
    std::filesystem::path _folder;
};

void CountBytes(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes * 2));
    state.counters["fileBytes"] = static_cast<double>(bytes);
}

void BM_SaveRoundTrip(benchmark::State& state)
{
    SaveBenchScene scene;
    for (auto _ : state) {
        scene.gm->SaveGameDataToFile();
        scene.gm->levelsStatusArray.assign(scene.gm->levelsStatusArray.size(), 0);
        scene.gm->LoadGameDataFromFile();
        if (scene.gm->levelsStatusArray.front() != 2) state.SkipWithError("the save did not read back");
    }
    CountBytes(state, std::filesystem::file_size(scene.SaveFile()));
}
BENCHMARK(BM_SaveRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveRoundTripPlainFile(benchmark::State& state)
{
    SaveBenchScene scene;
    const std::vector<uint8_t> bytes = scene.SaveBytes();
    const std::filesystem::path file = scene.SaveFile();
    for (auto _ : state) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(file, std::ios::binary);
        const std::string read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(read.data());
        if (read.size() != bytes.size()) state.SkipWithError("short read");
    }
    CountBytes(state, bytes.size());
}
BENCHMARK(BM_SaveRoundTripPlainFile)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What any crash-safe write must pay: a flushed temporary file renamed over the old one and
// the folder flushed, then the file read back.
void BM_SaveRoundTripPlainFlushedRename(benchmark::State& state)
{
    SaveBenchScene scene;
    const std::vector<uint8_t> bytes = scene.SaveBytes();
    const std::string file = scene.SaveFile().string();
    const std::string temporary = file + ".tmp";
    const std::string folder = scene.SaveFile().parent_path().string();
    std::vector<char> read(bytes.size() + 1);
    for (auto _ : state) {
        const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool written = out >= 0 && ::write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            ::fsync(out) == 0;
        if (out >= 0) ::close(out);
        if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) state.SkipWithError("plain write failed");
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = in >= 0 ? ::read(in, read.data(), read.size()) : -1;
        if (in >= 0) ::close(in);
        if (got != static_cast<ssize_t>(bytes.size())) state.SkipWithError("short read");
    }
    CountBytes(state, bytes.size());
}
BENCHMARK(BM_SaveRoundTripPlainFlushedRename)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
