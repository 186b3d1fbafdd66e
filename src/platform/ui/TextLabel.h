#pragma once
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextImage.h"

namespace engine {

// Text in the bundled font over the element's rectangle. fontSize is in canvas units;
// the text is rendered at the pixel size it has on screen and kept until the text, the
// size, the wrap width, the alignment or the weight changes (colour changes are free).
// Unlike images, labels do not catch pointers unless asked.
class TextLabel final : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Breaks lines at the rectangle's width; without it only at line breaks.
    bool wrap = true;
    bool bold = false;

    TextLabel() { raycastTarget = false; }
    void Reflect(FieldVisitor& v) override;
    void Paint(CanvasPainter& painter, const UIRect& rect) override;

private:
    struct RenderKey {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int column = 0;
        bool bold = false;
        bool operator==(const RenderKey&) const = default;
    };
    const TextImage* Rendered(const RenderKey& key);

    RenderKey _renderedKey;
    std::unique_ptr<TextImage> _image;
    bool _rendered = false;
};

} // namespace engine
