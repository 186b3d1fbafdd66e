/*
 * Reshapes a copy's destination and source rectangles before the software renderer draws them,
 * keeping no state of its own. Snapping drops a size difference of under a pixel. Clipping works
 * on each axis separately and joins the two results, giving up as soon as one axis shows nothing.
 */
#include "platform/render/SoftwareCopy.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Span {
    float start;
    float length;
    int sourceStart;
    int sourceLength;
};

// One axis of ClipToOutput.
std::optional<Span> ClipAxis(float start, float length, int sourceStart, int sourceLength, bool flip, int output)
{
    // The whole pixels the software renderer covers.
    const int first = static_cast<int>(start);
    const int count = static_cast<int>(length);
    if (count <= 0 || sourceLength <= 0) return std::nullopt;
    const int shownFirst = std::max(first, 0);
    const int shownEnd = std::min(first + count, output);
    if (shownFirst >= shownEnd) return std::nullopt;
    if (shownFirst == first && shownEnd == first + count) return Span{start, length, sourceStart, sourceLength};
    // With start -10, length 30, 4 texels and no flip, a texel is 7.5 pixels wide and the visible
    // part begins at texel 1.33. Texels 1 to 4 are kept, and the span becomes start -3, length 23.
    const double texelsPerPixel = static_cast<double>(sourceLength) / count;
    double low = (shownFirst - first) * texelsPerPixel;
    double high = (shownEnd - first) * texelsPerPixel;
    // Mirrored, the low end of the output shows the high end of the source, so the range is
    // reflected before it is rounded to texels.
    if (flip) std::tie(low, high) = std::pair{sourceLength - high, sourceLength - low};
    const int texelLow = std::clamp(static_cast<int>(std::floor(low)), 0, sourceLength);
    const int texelHigh = std::clamp(static_cast<int>(std::ceil(high)), texelLow, sourceLength);
    // Where those texels land, in pixels from `first`.
    double from = (flip ? sourceLength - texelHigh : texelLow) / texelsPerPixel;
    double to = (flip ? sourceLength - texelLow : texelHigh) / texelsPerPixel;
    // A cut edge is rounded outwards, so it may still overhang the output by part of a texel.
    const double newFirst = shownFirst == first ? first : std::floor(first + from);
    const double newEnd = shownEnd == first + count ? first + count : std::ceil(first + to);
    return Span{static_cast<float>(newFirst), static_cast<float>(newEnd - newFirst), sourceStart + texelLow,
                texelHigh - texelLow};
}

} // namespace

SoftwareCopy SoftwareCopy::SnapToSource(const SDL_FRect& d, const SDL_Rect& source)
{
    const float w = static_cast<float>(source.w);
    const float h = static_cast<float>(source.h);
    // Both axes must be within a pixel; otherwise the copy really scales and is left alone.
    if (std::fabs(d.w - w) >= 1.0f || std::fabs(d.h - h) >= 1.0f) return {d, source};
    return {{std::round(d.x + (d.w - w) * 0.5f), std::round(d.y + (d.h - h) * 0.5f), w, h}, source};
}

std::optional<SoftwareCopy> SoftwareCopy::ClipToOutput(const SDL_FRect& d, const SDL_Rect& source, bool flipX, bool flipY,
                                                       PixelSize output)
{
    std::optional<Span> x = ClipAxis(d.x, d.w, source.x, source.w, flipX, output.width);
    if (!x) return std::nullopt;
    std::optional<Span> y = ClipAxis(d.y, d.h, source.y, source.h, flipY, output.height);
    if (!y) return std::nullopt;
    return SoftwareCopy{{x->start, y->start, x->length, y->length}, {x->sourceStart, y->sourceStart, x->sourceLength, y->sourceLength}};
}

} // namespace engine
