/*
 * Works out a level number from object names, draws the level's state from the game manager's
 * status array and starts the level on a click. Awake() finds the game manager and the canvas and
 * fixes the number, which RefreshStatus() needs each time the icon is enabled, so Awake() has to
 * come first. The label's text does double duty: it is the number shown and also the key compared
 * with currentLevelName and passed on when loading.
 */
#include "ui/LevelIconButtonScript.h"

#include <algorithm>
#include <regex>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/AudioManagerScript.h"
#include "ui/CanvasUI_Script.h"

ENGINE_REGISTER_COMPONENT(LevelIconButtonScript);

void LevelIconButtonScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("levelIconButtonLabel", levelIconButtonLabel);
    v.Field("IconAwardImage1", IconAwardImage1);
    v.Field("IconAwardImage2", IconAwardImage2);
    v.Field("IconAwardImage3", IconAwardImage3);
    v.Field("IconLocker", IconLocker);
    v.Field("iconPlayerFace", iconPlayerFace);
    // The bytes pass through int locals so that they can be clamped before they are narrowed: 300
    // becomes 255, where a bare cast would wrap it to 44.
    int alpha = ha, grey = gc;
    v.Field("ha", alpha);
    v.Field("gc", grey);
    ha = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
    gc = static_cast<std::uint8_t>(std::clamp(grey, 0, 255));
    v.Operation("LoadLevelIconButtonScene", [this] { LoadLevelIconButtonScene(); });
}

// Gives the first run of digits as a number, so "Level 12 b3" yields 12. No digits, or a run
// longer than six, yields 0, which Awake() treats as "no number"; the length limit also keeps
// std::stoi from throwing on overflow.
int LevelIconButtonScript::FirstNumberIn(const std::string& text)
{
    static const std::regex digits("\\d+");
    std::smatch match;
    if (!std::regex_search(text, match, digits)) return 0;
    // Names are short, but a run of digits may still be too long for an int.
    return match.length() > 6 ? 0 : std::stoi(match.str());
}

void LevelIconButtonScript::Awake()
{
    engine::Runtime& runtime = GetRuntime();
    gameManagerScriptRef = runtime.FindObjectOfType<GameManagerScript>();
    if (engine::GameObject* canvas = runtime.Find("Canvas UI", true)) CanvasUI_ScriptRef = canvas->GetComponent<CanvasUI_Script>();

    int n = FirstNumberIn(GetGameObject().name);
    // The page is the icon's grandparent, so putting another layer between them would make the
    // episode come from the wrong object.
    engine::Transform* parent = GetTransform().GetParent();
    engine::Transform* page = parent ? parent->GetParent() : nullptr;
    int e = page ? FirstNumberIn(page->GetGameObject().name) : 0;
    if (n == 0 || e == 0)
        engine::Log::Error("Level icon '" + GetGameObject().name + "' or its page has no number in its name");
    auto* settings = runtime.FindObjectOfType<ApplicationBuildSettingsScript>();
    // Turns the position on the page into a number counted across episodes. If levelsPerEpisode
    // were 20, icon 5 on page 3 would become 5 + 20 * 2 = 45; page 1 needs no offset.
    if (e > 1 && settings) n += settings->levelsPerEpisode * (e - 1);
    _levelNumber = n;
    if (levelIconButtonLabel) levelIconButtonLabel->text = std::to_string(n);
}

void LevelIconButtonScript::OnEnable() { RefreshStatus(); }

namespace {
void SetActive(const engine::Ref<engine::GameObject>& o, bool active)
{
    if (o) o->SetActive(active);
}

void Tint(const engine::Ref<engine::GameObject>& o, engine::Color colour)
{
    if (!o) return;
    if (auto* image = o->GetComponent<engine::Image>()) image->color = colour;
}
} // namespace

void LevelIconButtonScript::RefreshStatus()
{
    const engine::Ref<engine::GameObject>* marks[] = {&IconAwardImage1, &IconAwardImage2, &IconAwardImage3};
    // Everything is switched on first, so hiding done at an earlier showing is undone before the
    // branches below take away what the status does not call for.
    SetActive(iconPlayerFace, true);
    SetActive(IconLocker, true);
    if (levelIconButtonLabel) levelIconButtonLabel->GetGameObject().SetActive(true);
    for (auto* m : marks) SetActive(*m, true);
    auto* button = GetGameObject().GetComponent<engine::Button>();
    if (button) button->interactable = true;

    GameManagerScript* gm = gameManagerScriptRef.Get();
    if (!gm || _levelNumber < 1 || _levelNumber > static_cast<int>(gm->levelsStatusArray.size())) return;
    // Levels count from 1 and the array from 0; the range check above keeps this index valid.
    int s = gm->levelsStatusArray[static_cast<size_t>(_levelNumber - 1)];
    const engine::Color earned{1.0f, 1.0f, 225.0f / 255.0f, 1.0f};
    const engine::Color unearned{gc / 255.0f, gc / 255.0f, gc / 255.0f, ha / 255.0f};
    if (s == 0) {
        if (button) button->interactable = false;
        SetActive(iconPlayerFace, false);
        SetActive(IconLocker, true);
        for (auto* m : marks) SetActive(*m, false);
    } else if (s >= 1 && s <= 4) {
        SetActive(iconPlayerFace, false);
        SetActive(IconLocker, false);
        // Statuses 1 to 3 are the number of earned marks, and 4 is an open level with none. Status
        // 2 tints the first two marks as earned and the third as unearned.
        int earnedMarks = s == 4 ? 0 : s;
        for (int i = 0; i < 3; ++i) Tint(*marks[i], i < earnedMarks ? earned : unearned);
    }
    // Has to run after the status branches, because they hide the face. On the level being played
    // the face takes the place of the number.
    if (levelIconButtonLabel && levelIconButtonLabel->text == gm->currentLevelName) {
        levelIconButtonLabel->GetGameObject().SetActive(false);
        SetActive(iconPlayerFace, true);
    }
}

void LevelIconButtonScript::LoadLevelIconButtonScene()
{
    if (AudioManagerScript* audio = AudioManagerScript::currentInstance.Get()) audio->PlaySound("FX UI - Button - Default");
    if (!CanvasUI_ScriptRef || !levelIconButtonLabel) return;
    const std::string& number = levelIconButtonLabel->text;
    // The level already being played is not loaded again; its icon goes back from the levels menu
    // instead.
    if (gameManagerScriptRef && number == gameManagerScriptRef->currentLevelName)
        CanvasUI_ScriptRef->BackFromLevelsMenu();
    else
        CanvasUI_ScriptRef->SetStaticVariableThenLoadScene(number, true);
}
