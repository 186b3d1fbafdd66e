/*
 * Starts the game manager in a test runtime and checks what it keeps on disk and how it drives a
 * level. A test prepares the save file, settings or scene objects first, adds the manager with a
 * scene number, runs frames on a virtual clock, and then compares the manager's fields with the
 * save decoded afresh from disk. Scene "0" stands for the menu and the higher numbers for levels.
 * Setup has to come before the manager is added, because loading, logging and writing the save
 * happen as it starts. Tests that open the audio device also have to take the runtime down before
 * closing it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GameCoreFixture.h"
#include "core/GameDataFormat.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioDevice.h"
#include "player/PlayerControllerScript.h"
#include "services/AudioManagerScript.h"
#include "platform/serial/AtomicFile.h"
#include "platform/render/SpriteRenderer.h"

using engine::LogLevel;

namespace {

class GameManagerTest : public GameCoreFixture {
protected:
    // Decodes the file anew on every call, so a test sees what reached the disk and not what the
    // manager holds in memory. A file that cannot be opened yields no bytes, and Decode then gets
    // an empty vector.
    GameDataScript ReadSave() const
    {
        std::ifstream in(SaveFile(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return GameDataFormat::Decode(bytes);
    }
};

TEST_F(GameManagerTest, FirstStartWritesDefaultsAndLogsTheState)
{
    // The capture has to exist before the manager, which logs its state while it starts.
    engine::LogCapture log;
    GameManagerScript* gm = AddGameManager("0");
    EXPECT_FALSE(gm->isPlayablelevel);
    GameDataScript saved = ReadSave();
    // Stops the test here when the array is absent, since the next lines dereference it.
    ASSERT_TRUE(saved.LevelsStatusArrayData());
    EXPECT_EQ(saved.LevelsStatusArrayData()->size(), 100u);
    EXPECT_EQ(saved.LevelsStatusArrayData()->at(0), 4);
    EXPECT_EQ(saved.MusicVolume(), 1.0f);
    EXPECT_FALSE(saved.WasGameRatedInGooglePlayStore());
    // The default expiry lies in the past, so a first start begins without a running bonus.
    EXPECT_LT(saved.TimestampMomentWhenAdsBonusExpires(), engine::DateTime::UtcNow());
    // Counted and not just searched for: a state dump written twice fails as surely as one left
    // out.
    for (const char* line : {"------ START -------- Stan danych zapisywanych na disk: -----------------",
                             "Data was not read from the disk",
                             "Tryb Normalny: Pobralem dane z dysku jezeli istnialy. Resetowalem jezli nie istnialy.",
                             "levelsStatusArray length = 100", "musicVolume = 1", "soundEffectsVolume = 1",
                             "wasGameRatedInGooglePlayStore = False",
                             "------ END -------- Stan danych zapisywanych na disk: -----------------"})
        EXPECT_EQ(log.Count(line), 1u) << line;
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Nie wszystkie dane z gameData udanie odczytane z pliku /GameData.dat "
                                                "dlatego dane zostaja ustawione na default"));
    // A missing save is an expected case, reported as a message, so no line may reach the error
    // level.
    for (const engine::LogLine& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << "a first start is no error: " << line.text;
}

TEST_F(GameManagerTest, LoadNormalisesVolumesAndKeepsAShorterArray)
{
    GameDataScript stored;
    // Half the length of the default array of 100, to show that loading neither pads nor replaces
    // a shorter one.
    stored.SetLevelsStatusArrayData(std::vector<int32_t>(50, 3));
    // A volume between the ends comes back as full: 0.5 loads as 1, while the 0 below stays 0.
    stored.SetMusicVolume(0.5f);
    stored.SetSoundEffectsVolume(0.0f);
    stored.SetWasGameRatedInGooglePlayStore(true);
    engine::ReplaceFileAtomically(SaveFile().string(), GameDataFormat::Encode(stored));

    GameManagerScript* gm = AddGameManager("1");
    EXPECT_EQ(gm->levelsStatusArray.size(), 50u);
    EXPECT_EQ(gm->musicVolume, 1.0f);
    EXPECT_EQ(gm->soundEffectsVolume, 0.0f);
    EXPECT_TRUE(gm->wasGameRatedInGooglePlayStore);
    // The manager may write the save back after loading, and the file still has to hold 50
    // entries.
    EXPECT_EQ(ReadSave().LevelsStatusArrayData()->size(), 50u);
}

TEST_F(GameManagerTest, TestModeMenuOverwritesTheSaveWithGeneratedProgress)
{
    // The settings are filled in before the manager is added, because it generates the test
    // progress while starting.
    settings->isTestModeActive = true;
    settings->testModeLevels = 5;
    settings->tmRangeDown = 1;
    settings->tmRangeUp = 3;
    GameDataScript stored;
    stored.SetLevelsStatusArrayData(std::vector<int32_t>(100, 0));
    stored.SetWasGameRatedInGooglePlayStore(true);
    engine::ReplaceFileAtomically(SaveFile().string(), GameDataFormat::Encode(stored));
    engine::LogCapture log;
    AddGameManager("0");
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Tryb Testowy: Wygenerowalem zadane date testowe i zapisalem na dysk"));
    GameDataScript saved = ReadSave();
    // Index 4 is the fifth of the five test levels. It holds 4, which lies outside the range of 1
    // to 3 set above.
    EXPECT_EQ(saved.LevelsStatusArrayData()->at(4), 4);
    // The stored save said true, so false shows that the old save was replaced as a whole and not
    // merged.
    EXPECT_FALSE(saved.WasGameRatedInGooglePlayStore());
}

TEST_F(GameManagerTest, NotSuccededGivesNoPointsAndLeavesProgress)
{
    engine::GameObject* container = runtime->CreateGameObject("Enemy Container U 1");
    engine::GameObject* enemy = runtime->CreateGameObject("Enemy Body", &container->GetTransform());
    enemy->tag = "Enemy";
    GameManagerScript* gm = AddGameManager("3");
    Frames(2);
    // The call below acts on the current status, so the status has to be set first.
    gm->gameStatus = gameStatusEnum::NotSucceded;
    gm->SetGameElementsAccordinglyToGameStatus();
    EXPECT_EQ(gm->levelPointsAmount, 0);
    // No frame has run since the call: a failed level hides the enemies at once, where a success
    // waits. It is the container that goes, not just the body.
    EXPECT_FALSE(container->GetActiveSelf());
    EXPECT_EQ(ReadSave().LevelsStatusArrayData()->at(0), 4);
}

TEST_F(GameManagerTest, SuccessUpdatesProgressAfterTheDelayAndWaitsWhilePaused)
{
    GameManagerScript* gm = AddGameManager("1");
    Frames(2);
    // Two awards are what turns the entry of level 1 into 2 further down.
    gm->AddOneAward();
    gm->AddOneAward();
    gm->gameStatus = gameStatusEnum::Succeded;
    gm->SetGameElementsAccordinglyToGameStatus();
    // With the time scale at 0 the delay must not run down, so after 60 frames the entry still has
    // its default of 4.
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(gm->levelsStatusArray[0], 4);
    engine::Time::SetTimeScale(1.0f);
    Frames(20);
    // Level n is kept at index n - 1: level 1 takes the 2 awards, and the entry of level 2 becomes
    // 4.
    EXPECT_EQ(gm->levelsStatusArray[0], 2);
    EXPECT_EQ(gm->levelsStatusArray[1], 4);
    EXPECT_EQ(gm->levelPointsAmount, 65);
    EXPECT_EQ(ReadSave().LevelsStatusArrayData()->at(0), 2);
}

TEST_F(GameManagerTest, SuccessStopsTheVehicleAtOnceAndTheEnemiesAndEffectsAfterTheDelay)
{
    // The device reads the engine's time, so whether a sound is still playing depends on the
    // frames run and not on the speed of the machine.
    engine::AudioDevice::Open({true, [] { return engine::Time::RealtimeSinceStartup(); }});
    runtime->Instantiate(*engine::Resources::LoadTemplate("Prefabs/_Managers/Audio Manager"));
    AudioManagerScript* audio = AudioManagerScript::currentInstance.Get();
    ASSERT_NE(audio, nullptr);
    engine::GameObject* container = runtime->CreateGameObject("Enemy Container U 1");
    engine::GameObject* enemy = runtime->CreateGameObject("Enemy Body", &container->GetTransform());
    enemy->tag = "Enemy";
    auto* player = runtime->CreateGameObject("Player")->AddComponent<PlayerControllerScript>();
    GameManagerScript* gm = AddGameManager("1");
    Frames(2);
    // Switched on by hand, so that the false expected below can only come from the success.
    player->canPlayerMove = true;
    audio->PlaySound("FX Player - Hit");
    ASSERT_TRUE(audio->IsPlaying("FX Player - Hit"));

    gm->gameStatus = gameStatusEnum::Succeded;
    gm->SetGameElementsAccordinglyToGameStatus();
    // Checked before any frame runs: the vehicle stops within the call, while the enemies are
    // still there.
    EXPECT_FALSE(player->canPlayerMove);
    EXPECT_TRUE(container->GetActiveSelf());
    Frames(20);
    EXPECT_FALSE(container->GetActiveSelf());
    EXPECT_FALSE(audio->IsPlaying("FX Player - Hit"));

    // The objects that use the device go first, then the static reference, which outlives the
    // runtime and would reach into the next test, and the device last.
    runtime.reset();
    AudioManagerScript::currentInstance = nullptr;
    engine::AudioDevice::Close();
}

TEST_F(GameManagerTest, PlayedTimeAndSweepOnlyInALevel)
{
    GameManagerScript* menu = AddGameManager("0");
    Frames(10);
    EXPECT_EQ(menu->playedTime, 0.0f);
    runtime->Destroy(&menu->GetGameObject());
    // Destruction is carried out by a frame, so the menu's manager is gone before the level's
    // manager is added.
    Frames(1);

    GameManagerScript* gm = AddGameManager("2");
    engine::GameObject* leftover = runtime->CreateGameObject();
    leftover->SetActive(false);
    // A Ref turns false once its object is destroyed, where the raw pointer would dangle.
    engine::Ref<engine::GameObject> ref(leftover);
    engine::GameObject* kept = runtime->CreateGameObject("Direction Stamp");
    engine::Ref<engine::GameObject> keptRef(kept);
    Frames(2);
    // Both counters restart here, after the starting frames, so that the sums below are exact.
    gm->cleanerCounter = 0.0f;
    gm->playedTime = 0.0f;
    // A sixteenth of a second adds up exactly: 960 frames are 60 s to the bit.
    virtualClock->SetStep(0.0625);
    Frames(960);
    EXPECT_EQ(gm->cleanerCounter, 60.0f);
    EXPECT_TRUE(ref) << "60 s exactly: not yet";
    // Frame 961 brings the counter to 60.0625. The sweep needs more than 60, so this is the first
    // frame that may remove the leftover.
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(keptRef);
    // The sweep leaves the played time alone: 961 frames of 0.0625 s make 60.0625 s.
    EXPECT_EQ(gm->playedTime, 60.0625f);
}

TEST_F(GameManagerTest, FinishIndicatorTurnsGreenWithTheFirstAward)
{
    engine::GameObject* finish = runtime->CreateGameObject("Finish Position(Clone)");
    engine::GameObject* main = runtime->CreateGameObject("Main Sprite", &finish->GetTransform());
    auto* renderer = main->AddComponent<engine::SpriteRenderer>();
    GameManagerScript* gm = AddGameManager("4");
    Frames(2);
    EXPECT_EQ(renderer->GetSprite(), nullptr); // 0.2 s of real time first
    Frames(12);
    ASSERT_NE(renderer->GetSprite(), nullptr);
    const engine::Sprite* red = renderer->GetSprite();
    gm->AddOneAward();
    gm->SetFinishPositionStatus(3.0f);
    EXPECT_NE(renderer->GetSprite(), red);
    const engine::Sprite* green = renderer->GetSprite();
    gm->AddOneAward();
    gm->SetFinishPositionStatus(0.0f);
    // Sprites are compared by address: the second award keeps the very sprite the first one set.
    EXPECT_EQ(renderer->GetSprite(), green);

    engine::LogCapture log;
    runtime->Destroy(finish);
    Frames(1);
    // With the object destroyed and the kept sprite cleared, the call has nothing to show and must
    // answer with a log message.
    gm->indicatorFinishPositionSprite = nullptr;
    gm->SetFinishPositionStatus(0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message,
                             "Nie znaleziono sprite <_finish_point_indicator_green> w Resources: "
                             "Art/_Mandatory Elements/_Indicators/"));
}

TEST_F(GameManagerTest, ThemeMusicStartsThreeSecondsAfterTheFirstFrame)
{
    engine::AudioDevice::Open({true, [] { return engine::Time::RealtimeSinceStartup(); }});
    runtime->Instantiate(*engine::Resources::LoadTemplate("Prefabs/_Managers/Audio Manager"));
    AudioManagerScript* audio = AudioManagerScript::currentInstance.Get();
    ASSERT_NE(audio, nullptr);
    GameManagerScript* gm = AddGameManager("0");
    gm->musicVolume = 0.0f;
    // The two runs bracket the start: at sixty frames a second, 170 frames are 2.83 s and 185 are
    // 3.08 s.
    Frames(170);
    EXPECT_FALSE(audio->IsPlaying("_Theme Music Start Panel"));
    Frames(15);
    EXPECT_TRUE(audio->IsPlaying("_Theme Music Start Panel"));
    // The music volume of 0 reaches the theme but not the effect, which keeps its own volume of 1.
    EXPECT_EQ(audio->FindSound("_Theme Music A")->volume, 0.0f);
    EXPECT_EQ(audio->FindSound("FX Player - Hit")->volume, 1.0f);
    runtime.reset();
    AudioManagerScript::currentInstance = nullptr;
    engine::AudioDevice::Close();
}

} // namespace
