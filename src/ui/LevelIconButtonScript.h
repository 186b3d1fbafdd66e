#pragma once
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class TextLabel;
}
class CanvasUI_Script;
class GameManagerScript;

// One level icon of a level-selection page. Its number comes from its own name (the
// position on the page) and its page's name (the episode); it shows the level's status
// (lock, earned awards, the player's face on the level being played) whenever its page
// is shown, and loads its level when clicked.
class LevelIconButtonScript : public engine::Component {
public:
    engine::Ref<engine::TextLabel> levelIconButtonLabel;
    engine::Ref<CanvasUI_Script> CanvasUI_ScriptRef;
    engine::Ref<GameManagerScript> gameManagerScriptRef;
    engine::Ref<engine::GameObject> IconAwardImage1;
    engine::Ref<engine::GameObject> IconAwardImage2;
    engine::Ref<engine::GameObject> IconAwardImage3;
    engine::Ref<engine::GameObject> IconLocker;
    engine::Ref<engine::GameObject> iconPlayerFace;
    // Alpha and grey level (out of 255) of an award mark not earned.
    std::uint8_t ha = 100;
    std::uint8_t gc = 10;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    void LoadLevelIconButtonScene();
    // 0 until the number is known.
    int GetLevelNumber() const { return _levelNumber; }

private:
    void RefreshStatus();
    static int FirstNumberIn(const std::string& text);

    int _levelNumber = 0;
};
