/*
 * Keeps ready-made mirrored or turned images of texture parts, so that a repeated draw costs a
 * lookup instead of a transform. Get and GetTurned both reduce to a pose; Find looks it up in the
 * source texture's list and calls Make on a miss. EndFrame belongs after a frame's draws: it trims
 * to the pixel budget, advances the frame counter that marks use, and at intervals sweeps out old
 * copies. The cache owns the textures it returns and a later EndFrame may destroy them, so ask
 * again each frame rather than holding one.
 */
#include "platform/render/MirrorCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/LockedPart.h"
#include "platform/render/ReadableTexture.h"
#include "platform/render/TurnedBlit.h"

namespace engine {

// Has to run while the renderer still exists, because SDL frees a renderer's textures along with
// it.
MirrorCache::~MirrorCache()
{
    for (auto& [id, copies] : _copies)
        for (Copy& c : copies)
            if (c.image.texture) SDL_DestroyTexture(c.image.texture);
}

size_t MirrorCache::GetCount() const
{
    size_t count = 0;
    for (auto& [id, copies] : _copies) count += copies.size();
    return count;
}

namespace {
int Flip(bool flipX, bool flipY) { return (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0); }
} // namespace

// Without a flip there is nothing to copy and the result is null. Otherwise angle 0 and the part's
// own size give a copy of exactly w by h with offset 0, so the texture alone is enough.
SDL_Texture* MirrorCache::Get(SDL_Texture* texture, const SDL_Rect& part, bool flipX, bool flipY)
{
    const int flip = Flip(flipX, flipY);
    if (!flip) return nullptr;
    return Find(texture, {part, flip, {part.w, part.h}, 0.0, {0.0f, 0.0f}}).texture;
}

MirrorCache::Turned MirrorCache::GetTurned(SDL_Texture* texture, const SDL_Rect& part, SDL_Point size, double angle,
                                           SDL_FPoint centre, bool flipX, bool flipY)
{
    return Find(texture, {part, Flip(flipX, flipY), size, angle, centre});
}

MirrorCache::Turned MirrorCache::Find(SDL_Texture* texture, const Pose& pose)
{
    // A copy larger than a good share of the budget would push out all the others.
    if (!texture || pose.part.w <= 0 || pose.part.h <= 0 || pose.size.x <= 0 || pose.size.y <= 0 ||
        static_cast<int64_t>(pose.size.x) * pose.size.y > MAX_PIXELS / 4)
        return {};
    auto id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    // Id 0 means the user data was never set, as ids start at 1. An id whose list has been evicted
    // is not found either, and the texture then gets a new one. The user data must hold nothing
    // else.
    auto found = id ? _copies.find(id) : _copies.end();
    if (found == _copies.end()) {
        id = _nextId++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(id));
        found = _copies.try_emplace(id).first;
    }
    for (Copy& c : found->second) {
        if (c.pose == pose) {
            c.lastUsed = _frame;
            return c.image;
        }
    }
    // A failure is kept too, so it is not retried every frame.
    Turned image = Make(texture, pose);
    found->second.push_back({pose, image, _frame});
    return image;
}

MirrorCache::Turned MirrorCache::Make(SDL_Texture* texture, const Pose& pose) const
{
    // The turned destination's box.
    double low[2] = {0, 0}, high[2] = {0, 0};
    const double radians = pose.angle * M_PI / 180.0, c = std::cos(radians), s = std::sin(radians);
    bool first = true;
    // Turns the four corners about the centre and keeps their extremes: a 4 by 2 destination
    // turned 90 degrees about (2, 1) spans about x 1 to 3 and y -1 to 3.
    for (double x : {0.0, static_cast<double>(pose.size.x)}) {
        for (double y : {0.0, static_cast<double>(pose.size.y)}) {
            // Clockwise on screen, y down.
            double dx = x - pose.centre.x, dy = y - pose.centre.y;
            double p[2] = {pose.centre.x + dx * c - dy * s, pose.centre.y + dx * s + dy * c};
            for (int i = 0; i < 2; ++i) {
                low[i] = first ? p[i] : std::min(low[i], p[i]);
                high[i] = first ? p[i] : std::max(high[i], p[i]);
            }
            first = false;
        }
    }
    // A mirrored copy is the part itself; a turned one gets a pixel more all round.
    const int margin = pose.angle == 0.0 ? 0 : 1;
    // Rounds outward to whole pixels: a span of 2.3 to 7.6 with a margin of 1 gives offset 1 and
    // width 8 + 1 - 1 = 8.
    const SDL_Point offset{static_cast<int>(std::floor(low[0])) - margin, static_cast<int>(std::floor(low[1])) - margin};
    const int width = static_cast<int>(std::ceil(high[0])) + margin - offset.x;
    const int height = static_cast<int>(std::ceil(high[1])) + margin - offset.y;

    // Drawn by the same turn as a sprite drawn straight into the frame, stored as it is,
    // alpha included, whatever the texture's tint; the corners stay clear.
    const LockedPart locked(texture, pose.part);
    if (!locked) return {};
    const TurnedBlit::Turn turn{-offset.x, -offset.y, pose.size.x, pose.size.y, pose.angle, pose.centre.x, pose.centre.y,
                                (pose.flip & SDL_FLIP_HORIZONTAL) != 0, (pose.flip & SDL_FLIP_VERTICAL) != 0, locked.Smooth()};
    SDL_Texture* copy = ReadableTexture::Make(_renderer, true, width, height, [&](SDL_Surface& into) {
        return SDL_FillRect(&into, nullptr, 0) == 0 &&
               TurnedBlit::Copy(locked.Rows(), pose.part.w, pose.part.h, {static_cast<uint8_t*>(into.pixels), into.pitch}, width,
                                height, turn, {}, false);
    });
    if (!copy) return {};
    if (!locked.Smooth()) SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    return {copy, offset};
}

void MirrorCache::KeepWithinBudget()
{
    struct Idle {
        uintptr_t id;
        size_t index;
        uint64_t lastUsed;
        int64_t pixels;
    };
    int64_t pixels = 0;
    std::vector<Idle> idle;
    for (auto& [id, copies] : _copies)
        for (size_t i = 0; i < copies.size(); ++i) {
            int w = 0, h = 0;
            if (copies[i].image.texture) SDL_QueryTexture(copies[i].image.texture, nullptr, nullptr, &w, &h);
            const int64_t size = static_cast<int64_t>(w) * h;
            pixels += size;
            // Remembered failures have size 0 and are passed over, since dropping them would free
            // no pixels.
            if (size && copies[i].lastUsed < _frame) idle.push_back({id, i, copies[i].lastUsed, size});
        }
    if (pixels <= MAX_PIXELS) return;
    std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) { return a.lastUsed < b.lastUsed; });
    for (const Idle& i : idle) {
        if (pixels <= MAX_PIXELS) break;
        Copy& c = _copies[i.id][i.index];
        SDL_DestroyTexture(c.image.texture);
        c.image.texture = nullptr;
        // Only marked here, because erasing at once would shift the indices that other idle
        // entries hold.
        c.lastUsed = 0; // dropped below
        pixels -= i.pixels;
    }
    for (auto it = _copies.begin(); it != _copies.end();) {
        std::erase_if(it->second, [](const Copy& c) { return !c.image.texture && c.lastUsed == 0; });
        it = it->second.empty() ? _copies.erase(it) : std::next(it);
    }
}

void MirrorCache::EndFrame()
{
    // Runs before the counter moves on, while lastUsed == _frame still means drawn in this frame.
    KeepWithinBudget();
    ++_frame;
    // The sweep comes every 60th frame: a copy last used in frame 10 survives the one at 300,
    // being 290 frames old, and goes at 360.
    if (_frame % 60 != 0) return;
    for (auto it = _copies.begin(); it != _copies.end();) {
        std::erase_if(it->second, [&](const Copy& c) {
            if (_frame - c.lastUsed < EVICT_AFTER_FRAMES) return false;
            if (c.image.texture) SDL_DestroyTexture(c.image.texture);
            return true;
        });
        it = it->second.empty() ? _copies.erase(it) : std::next(it);
    }
}

} // namespace engine
