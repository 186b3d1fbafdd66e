#pragma once
#include <optional>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

class CanvasPainter;
class UIRect;

// Something a canvas draws in the rectangle of its object's UIRect (objects without one
// are not drawn). Its drawn colour is the colour times a tint (buttons set it) with the
// alpha further multiplied by a fade alpha that CrossFadeAlpha animates.
class Graphic : public Component {
public:
    Color color;
    // Whether it catches pointers; a transparent raycast target still does.
    bool raycastTarget = true;

    void Reflect(FieldVisitor& v) override;
    // A running fade stops where it is.
    void OnDisable() override;

    // Fades the fade alpha from its current value to the given one over the duration,
    // in unscaled time when asked (so it runs at time scale 0). Immediate when the
    // duration is not positive or the object is inactive.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float GetAlpha() const { return _alpha; }
    // Sets the fade alpha at once and stops a running fade.
    void SetAlpha(float alpha);
    void SetTint(Color tint) { _tint = tint; }
    Color GetTint() const { return _tint; }
    Color GetDrawColor() const;

    virtual void Paint(CanvasPainter& painter, const UIRect& rect) = 0;
    // One frame of a running fade; false when none runs any more.
    bool StepFade();

private:
    struct Fade {
        float from;
        float to;
        float duration;
        float elapsed;
        bool unscaled;
    };
    std::optional<Fade> _fade;
    float _alpha = 1.0f;
    Color _tint;
};

} // namespace engine
