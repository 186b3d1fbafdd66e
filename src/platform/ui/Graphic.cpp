/*
 * Holds the colour, tint and fade alpha of a canvas element. CrossFadeAlpha starts a fade and
 * hands the graphic to the canvas system, which steps it until StepFade returns false.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/CanvasSystem.h"

namespace engine {

void Graphic::Reflect(FieldVisitor& v)
{
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

void Graphic::OnDisable() { _fade.reset(); }

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    alpha = Mathf::Clamp01(alpha);
    if (alpha == _alpha || duration <= 0.0f || !IsActiveAndEnabled()) {
        SetAlpha(alpha);
        return;
    }
    // Starts from the present alpha, so replacing a fade midway causes no jump.
    _fade = Fade{_alpha, alpha, duration, 0.0f, ignoreTimeScale};
    GetRuntime().GetSystem<CanvasSystem>().TrackFade(*this);
}

void Graphic::SetAlpha(float alpha)
{
    _alpha = Mathf::Clamp01(alpha);
    _fade.reset();
}

Color Graphic::GetDrawColor() const
{
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * _alpha};
}

bool Graphic::StepFade()
{
    if (!_fade) return false;
    _fade->elapsed += _fade->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    float t = Mathf::Clamp01(_fade->elapsed / _fade->duration);
    // Fading from 1 to 0 over 0.5 seconds, 0.1 seconds elapsed gives t = 0.2 and alpha 0.8.
    _alpha = Mathf::Lerp(_fade->from, _fade->to, t);
    if (t >= 1.0f) _fade.reset();
    return _fade.has_value();
}

} // namespace engine
