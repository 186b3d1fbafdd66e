/*
 * Draws a string inside a laid-out rectangle, rendering it again only when something that shapes
 * its pixels has changed. Paint builds a key from the text, the on-screen size and the alignment,
 * Rendered compares it with the last key and returns the kept or a new image, and Paint then
 * places that image and hands it to the painter with the colour.
 */
#include "platform/ui/TextLabel.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UIRect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextLabel);

void TextLabel::Reflect(FieldVisitor& v)
{
    Graphic::Reflect(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("wrap", wrap);
    v.Field("bold", bold);
}

// The label owns the returned image, which lives until the key changes. A failure is kept as well:
// a missing font or failed rendering gives null for this key without another try each frame.
const TextImage* TextLabel::Rendered(const RenderKey& key)
{
    if (_rendered && key == _renderedKey) return _image.get();
    _image.reset();
    _renderedKey = key;
    _rendered = true;
    TTF_Font* font = FontLibrary::Get(key.bold, key.pixelSize);
    if (!font) return nullptr;
    const int lineAlignment[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // Alignment is a setting of the font, not an argument of the rendering, so it is set before
    // each one.
    TTF_SetFontWrappedAlign(font, lineAlignment[key.column]);
    _image = TextImage::Render(font, key.text, key.wrapWidth);
    return _image.get();
}

void TextLabel::Paint(CanvasPainter& painter, const UIRect& rect)
{
    Color colour = GetDrawColor();
    if (text.empty() || colour.a <= 0.0f) return;
    const ScreenRect& area = rect.GetScreenRect();
    // Data may hold any number here.
    int anchor = std::clamp(static_cast<int>(alignment), 0, 8);
    // MiddleRight is 5, which gives column 2 and row 1.
    int column = anchor % 3;
    int row = anchor / 3;
    float pixelsPerUnit = GetTransform().GetLossyScale().y;
    // A fontSize of 14 at scale 1.5 is rendered at 21 pixels. A wrapping label keeps a width of at
    // least 1, because 0 would switch wrapping off.
    RenderKey key{text, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit)),
                  wrap ? std::max(1, static_cast<int>(area.width)) : 0, column, bold};
    const TextImage* image = Rendered(key);
    if (!image) return;

    float w = static_cast<float>(image->GetWidth());
    float h = static_cast<float>(image->GetHeight());
    // Whole pixels keep the glyphs sharp.
    float x = std::round(area.x + (area.width - w) * static_cast<float>(column) / 2.0f);
    // Screen y grows upwards, so the upper row gets all the spare height: a text 20 high in an
    // area of 100 is raised by 80, 40 or 0.
    float y = std::round(area.y + (area.height - h) * static_cast<float>(2 - row) / 2.0f);
    painter.DrawText(*image, {x, y, w, h}, colour);
}

} // namespace engine
