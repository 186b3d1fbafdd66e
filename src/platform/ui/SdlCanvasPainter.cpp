#include "platform/ui/SdlCanvasPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/Log.h"
#include "platform/render/ReadableTexture.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/TextImage.h"

namespace engine {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// SDL's software renderer maps a texture over a triangle with integer sums that run over
// on big triangles: part-way across, the lookup jumps to the texture's other edge and a
// seam shows (a 1400-pixel panel broke at two thirds of its width). Triangles are drawn
// in pieces no longer than this on a side.
constexpr float MAX_PIECE_SIDE = 256.0f;

float Distance(const SDL_FPoint& a, const SDL_FPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// One count for every triangle of a call, so that neighbours cut a shared edge at the
// same points.
int PiecesPerSide(const std::vector<SDL_Vertex>& triangles)
{
    float longest = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        for (int e = 0; e < 3; ++e)
            longest = std::max(longest, Distance(triangles[i + e].position, triangles[i + (e + 1) % 3].position));
    return std::max(1, static_cast<int>(std::ceil(longest / MAX_PIECE_SIDE)));
}

SDL_FPoint Along(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, float s, float t)
{
    // Evaluated from `a` in this order, an edge starting at `a` gets the same points in
    // both triangles that share it.
    return {a.x + (b.x - a.x) * s + (c.x - a.x) * t, a.y + (b.y - a.y) * s + (c.y - a.y) * t};
}

// Each triangle cut into n * n like triangles, winding kept.
std::vector<SDL_Vertex> Subdivided(const std::vector<SDL_Vertex>& triangles, int n)
{
    if (n <= 1) return triangles;
    std::vector<SDL_Vertex> out;
    out.reserve(triangles.size() / 3 * static_cast<size_t>(n * n) * 3);
    const float step = 1.0f / static_cast<float>(n);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const SDL_Vertex& a = triangles[i];
        const SDL_Vertex& b = triangles[i + 1];
        const SDL_Vertex& c = triangles[i + 2];
        auto at = [&](int u, int v) {
            const float s = static_cast<float>(u) * step, t = static_cast<float>(v) * step;
            return SDL_Vertex{Along(a.position, b.position, c.position, s, t), a.color,
                              Along(a.tex_coord, b.tex_coord, c.tex_coord, s, t)};
        };
        for (int v = 0; v < n; ++v)
            for (int u = 0; u + v < n; ++u) {
                out.insert(out.end(), {at(u, v), at(u + 1, v), at(u, v + 1)});
                if (u + v + 1 < n) out.insert(out.end(), {at(u + 1, v), at(u + 1, v + 1), at(u, v + 1)});
            }
    }
    return out;
}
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
    for (const CanvasVertex& v : vertices)
        out.push_back({{v.position.x, static_cast<float>(_outputHeight) - v.position.y}, colour,
                       {u0 + v.uv.x * uSpan, v0 + (1.0f - v.uv.y) * vSpan}});
    out = Subdivided(out, PiecesPerSide(out));
    // A point on the texture's edge may round a hair past it, which SDL refuses.
    for (SDL_Vertex& v : out)
        v.tex_coord = {std::clamp(v.tex_coord.x, 0.0f, 1.0f), std::clamp(v.tex_coord.y, 0.0f, 1.0f)};
    if (_context) _context->GetStats().CountDraw(texture);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(_renderer, texture, out.data(), static_cast<int>(out.size()), nullptr, 0) != 0)
        Log::Warning(std::string("Canvas drawing failed: ") + SDL_GetError());
}

void SdlCanvasPainter::DrawText(const TextImage& text, const ScreenRect& area, Color tint)
{
    auto it = _texts.find(text.GetSerial());
    if (it == _texts.end()) {
        SDL_Texture* texture = ReadableTexture::Make(_renderer, RenderContext::RendersInSoftware(_renderer), text.GetWidth(),
                                                     text.GetHeight(), [&](SDL_Surface& into) { return text.Write(into); });
        if (!texture) {
            Log::Warning(std::string("Text texture not made: ") + SDL_GetError());
            return;
        }
        it = _texts.emplace(text.GetSerial(), CachedText{texture, false}).first;
    }
    it->second.used = true;
    SpriteTexture whole{it->second.texture, {0, 0, text.GetWidth(), text.GetHeight()}};
    Quad(&whole, {0, 0, 1, 1}, area, tint);
}

} // namespace engine
