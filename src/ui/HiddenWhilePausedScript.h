#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Graphic;
}
class CanvasUI_Script;

// Keeps what its object shows out of sight while the game is paused, without touching what
// the object's animations switch on and off: a guide must not talk over the pause panel.
class HiddenWhilePausedScript final : public engine::Component {
public:
    void Start() override;
    void Update() override;

    bool IsHidden() const { return _isHidden; }

private:
    void Collect(engine::GameObject& object);

    engine::Ref<CanvasUI_Script> _canvasUIScriptRef;
    std::vector<engine::Ref<engine::Graphic>> _graphics;
    bool _isHidden = false;
};
