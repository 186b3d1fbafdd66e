#pragma once
#include "platform/render/SpriteAsset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFillMethod.h"

namespace engine {

struct ScreenRect;
struct SpriteTexture;

enum class ImageType { Simple, Filled };

// A sprite (tinted by the colour), or the plain colour where there is no sprite or it
// cannot be drawn, over the element's rectangle.
// A filled image shows only fillAmount (0..1) of itself, cut as fillMethod says.
class Image final : public Graphic {
public:
    SpriteAsset sprite;
    // Not "type": data files use that key for the component type.
    ImageType imageType = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Shrinks the drawn sprite to its own aspect ratio, about the pivot.
    bool preserveAspect = false;

    void Reflect(FieldVisitor& v) override;
    void Paint(CanvasPainter& painter, const UIRect& rect) override;

private:
    ScreenRect FitAspect(const ScreenRect& area, const SpriteTexture& texture, Vector2 pivot) const;
};

} // namespace engine
