/*
 * Draws a sprite or a plain coloured box into an element's rectangle, whole or partly filled.
 * Paint settles the colour, then the texture, then the area, and leaves early when one of them
 * gives nothing to draw. Fills are cut from the area already fitted to the sprite's aspect ratio,
 * so the fill amount is a share of the visible picture.
 */
#include "platform/ui/Image.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/UIRect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::Reflect(FieldVisitor& v)
{
    Graphic::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("imageType", imageType);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillAmount", fillAmount);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
}

// Shortens one side only, so the result stays within the area, and shares out the spare length by
// the pivot. A 50x50 sprite in a 200x100 area becomes 100x100, and a pivot.x of 0.5 moves it right
// by 50. A region without height returns early, before the aspect would divide by zero.
ScreenRect Image::FitAspect(const ScreenRect& area, const SpriteTexture& texture, Vector2 pivot) const
{
    if (texture.region.w <= 0 || texture.region.h <= 0 || area.IsEmpty()) return area;
    float spriteAspect = static_cast<float>(texture.region.w) / static_cast<float>(texture.region.h);
    ScreenRect fitted = area;
    if (area.width / area.height > spriteAspect) fitted.width = area.height * spriteAspect;
    else fitted.height = area.width / spriteAspect;
    fitted.x += (area.width - fitted.width) * pivot.x;
    fitted.y += (area.height - fitted.height) * pivot.y;
    return fitted;
}

void Image::Paint(CanvasPainter& painter, const UIRect& rect)
{
    Color colour = GetDrawColor();
    if (colour.a <= 0.0f) return;
    std::optional<SpriteTexture> texture;
    if (const Sprite* s = sprite.Get()) texture = GetRuntime().GetSystem<CanvasSystem>().FindSprite(*s, rect.GetScreenRect().Size());
    // Its pixels are on their way: nothing for a frame or two rather than a plain box.
    if (texture && !texture->texture) return;
    ScreenRect area = texture && preserveAspect ? FitAspect(rect.GetScreenRect(), *texture, rect.pivot) : rect.GetScreenRect();
    if (area.IsEmpty()) return;

    ImageFill::Part part{area, {0.0f, 0.0f, 1.0f, 1.0f}};
    if (imageType == ImageType::Filled) {
        if (fillAmount <= 0.0f) return;
        bool radial = fillMethod != ImageFillMethod::Horizontal && fillMethod != ImageFillMethod::Vertical;
        // A full radial fill needs no fan and falls through to the plain rectangle below.
        if (radial && fillAmount < 1.0f) {
            auto triangles = ImageFill::Radial(area, fillMethod, fillOrigin, fillAmount, fillClockwise);
            painter.DrawTriangles(texture ? &*texture : nullptr, triangles, colour);
            return;
        }
        if (!radial) part = ImageFill::Linear(area, fillMethod, fillOrigin, fillAmount);
    }
    if (texture) painter.DrawSprite(*texture, part.uv, part.area, colour);
    else painter.FillRect(part.area, colour);
}

} // namespace engine
