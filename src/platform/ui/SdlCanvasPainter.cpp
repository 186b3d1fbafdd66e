#include "platform/ui/SdlCanvasPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/Log.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/TextImage.h"

namespace engine {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

SdlCanvasPainter::SdlCanvasPainter(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlCanvasPainter::~SdlCanvasPainter()
{
    for (auto& [serial, text] : _texts) SDL_DestroyTexture(text.texture);
}

void SdlCanvasPainter::BeginFrame(RenderContext& context)
{
    _context = &context;
    int width = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &_outputHeight);
    for (auto& [serial, text] : _texts) text.used = false;
}

void SdlCanvasPainter::EndFrame()
{
    _context = nullptr;
    std::erase_if(_texts, [](auto& entry) {
        if (entry.second.used) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void SdlCanvasPainter::FillRect(const ScreenRect& area, Color colour)
{
    if (!_context) return Quad(nullptr, {0, 0, 1, 1}, area, colour);
    _context->FillRect({area.x, static_cast<float>(_outputHeight) - area.y - area.height, area.width, area.height}, colour);
}

void SdlCanvasPainter::DrawSprite(const SpriteTexture& sprite, const ScreenRect& part, const ScreenRect& area, Color tint)
{
    Quad(&sprite, part, area, tint);
}

void SdlCanvasPainter::Quad(const SpriteTexture* sprite, const ScreenRect& part, const ScreenRect& area, Color tint)
{
    if (_context && sprite && area.width > 0.0f && area.height > 0.0f) {
        // Sprite coordinates run up from the bottom of the region, texture ones down.
        const SDL_Rect& r = sprite->region;
        float x = r.x + part.x * r.w, w = part.width * r.w;
        float y = r.y + (1.0f - part.y - part.height) * r.h, h = part.height * r.h;
        SDL_Rect source{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
                        static_cast<int>(std::lround(h))};
        auto whole = [](float v, int i) { return std::fabs(v - static_cast<float>(i)) < 1e-3f; };
        if (whole(x, source.x) && whole(y, source.y) && whole(w, source.w) && whole(h, source.h) && source.w > 0 && source.h > 0) {
            DrawParams params;
            params.destination = {area.x, static_cast<float>(_outputHeight) - area.y - area.height, area.width, area.height};
            params.color = tint;
            _context->DrawTexture(sprite->texture, &source, params);
            return;
        }
    }
    auto corner = [&](float u, float v) {
        return CanvasVertex{{area.x + area.width * u, area.y + area.height * v}, {part.x + part.width * u, part.y + part.height * v}};
    };
    const CanvasVertex quad[] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 0), corner(1, 1), corner(0, 1)};
    DrawTriangles(sprite, quad, tint);
}

void SdlCanvasPainter::DrawTriangles(const SpriteTexture* sprite, std::span<const CanvasVertex> vertices, Color tint)
{
    if (vertices.empty()) return;
    SDL_Color colour{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    // Sprite coordinates run up from the bottom of the sprite's region; texture ones down
    // from the top of the texture.
    float u0 = 0, v0 = 0, uSpan = 1, vSpan = 1;
    SDL_Texture* texture = sprite ? sprite->texture : nullptr;
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w <= 0 || h <= 0) return;
        u0 = static_cast<float>(sprite->region.x) / static_cast<float>(w);
        v0 = static_cast<float>(sprite->region.y) / static_cast<float>(h);
        uSpan = static_cast<float>(sprite->region.w) / static_cast<float>(w);
        vSpan = static_cast<float>(sprite->region.h) / static_cast<float>(h);
    }
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    // A region that ends at the texture's edge may round a hair past it, which SDL refuses.
    for (const CanvasVertex& v : vertices)
        out.push_back({{v.position.x, static_cast<float>(_outputHeight) - v.position.y}, colour,
                       {std::clamp(u0 + v.uv.x * uSpan, 0.0f, 1.0f), std::clamp(v0 + (1.0f - v.uv.y) * vSpan, 0.0f, 1.0f)}});
    if (_context) _context->GetStats().CountDraw(texture);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(_renderer, texture, out.data(), static_cast<int>(out.size()), nullptr, 0) != 0)
        Log::Warning(std::string("Canvas drawing failed: ") + SDL_GetError());
}

void SdlCanvasPainter::DrawText(const TextImage& text, const ScreenRect& area, Color tint)
{
    auto it = _texts.find(text.GetSerial());
    if (it == _texts.end()) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, text.GetSurface());
        if (!texture) {
            Log::Warning(std::string("Text texture not made: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = _texts.emplace(text.GetSerial(), CachedText{texture, false}).first;
    }
    it->second.used = true;
    SpriteTexture whole{it->second.texture, {0, 0, text.GetWidth(), text.GetHeight()}};
    Quad(&whole, {0, 0, 1, 1}, area, tint);
}

} // namespace engine
