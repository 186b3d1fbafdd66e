#include "platform/render/TurnedBlit.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Where the samples of one destination row run through the source, in 16.16 fixed point
// from the top left pixel's centre, kept within the outer pixel centres.
struct SampleRun {
    int64_t x, y;
    int64_t stepX, stepY;
    int64_t maxX, maxY;
    void Next(int count = 1)
    {
        x += stepX * count;
        y += stepY * count;
    }
};

// p * (256 - w) + q * w, over 256, for each 8-bit channel.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t w)
{
    const uint32_t v = 256 - w;
    const uint32_t redBlue = (((p & 0x00ff00ffu) * v + (q & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t alphaGreen = (((p >> 8 & 0x00ff00ffu) * v + (q >> 8 & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    return alphaGreen << 8 | redBlue;
}

inline const uint32_t* RowAt(ConstPixelRows source, int64_t y)
{
    return reinterpret_cast<const uint32_t*>(source.pixels + static_cast<ptrdiff_t>(y >> 16) * source.pitch);
}

// A sample anywhere within the outer pixel centres: the last column and row have no
// neighbour beyond them, and weigh nothing there.
inline uint32_t EdgeSample(ConstPixelRows source, const SampleRun& run)
{
    const int64_t x = std::clamp<int64_t>(run.x, 0, run.maxX), y = std::clamp<int64_t>(run.y, 0, run.maxY);
    const int ix = static_cast<int>(x >> 16), nx = ix + (x < run.maxX ? 1 : 0);
    const uint32_t* top = RowAt(source, y);
    const uint32_t* bottom = y < run.maxY ? RowAt(source, y + 65536) : top;
    const uint32_t right = static_cast<uint32_t>(x >> 8) & 255, down = static_cast<uint32_t>(y >> 8) & 255;
    return Mix(Mix(top[ix], top[nx], right), Mix(bottom[ix], bottom[nx], right), down);
}

// The samples of the run, from `first` to before `end`, whose four pixels all lie in the
// source, so that no index needs keeping in.
void InnerSamples(ConstPixelRows source, SampleRun run, uint32_t* out, int first, int end)
{
    int i = first;
    run.Next(first);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    // The left and right pixels of a pair, mixed down by the weight `down`: its channels
    // mixed in 16-bit lanes, the left pixel's in the low half.
    auto column = [&](int64_t x, int64_t y) {
        const auto* top = RowAt(source, y) + (x >> 16);
        const __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
        const __m128i lower = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(reinterpret_cast<const uint8_t*>(top) + source.pitch)), zero);
        const __m128i down = _mm_set1_epi16(static_cast<short>(y >> 8 & 255));
        const __m128i mixed = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(upper, _mm_sub_epi16(full, down)), _mm_mullo_epi16(lower, down)), 8);
        const __m128i right = _mm_set1_epi16(static_cast<short>(x >> 8 & 255));
        return _mm_mullo_epi16(mixed, _mm_unpacklo_epi64(_mm_sub_epi16(full, right), right));
    };
    for (; i + 2 <= end; i += 2) {
        const __m128i a = column(run.x, run.y);
        run.Next();
        const __m128i b = column(run.x, run.y);
        run.Next();
        const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(mixed, zero));
    }
#endif
    for (; i < end; ++i, run.Next()) {
        const uint32_t* top = RowAt(source, run.y) + (run.x >> 16);
        const uint32_t* bottom = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(top) + source.pitch);
        const uint32_t right = static_cast<uint32_t>(run.x >> 8) & 255, down = static_cast<uint32_t>(run.y >> 8) & 255;
        out[i] = Mix(Mix(top[0], top[1], right), Mix(bottom[0], bottom[1], right), down);
    }
}

// The first and one past the last `i` below `n` where 0 <= start + step * i < limit.
std::pair<int, int> Within(int64_t start, int64_t step, int64_t limit, int n)
{
    auto inside = [&](int i) { return start + step * i >= 0 && start + step * i < limit; };
    if (step == 0) return inside(0) ? std::pair{0, n} : std::pair{0, 0};
    // Where the line crosses the two bounds, then settled exactly.
    const double a = -static_cast<double>(start) / step, b = (static_cast<double>(limit) - start) / step;
    int first = static_cast<int>(std::clamp(std::ceil(std::min(a, b)), 0.0, static_cast<double>(n)));
    int end = static_cast<int>(std::clamp(std::floor(std::max(a, b)) + 1.0, 0.0, static_cast<double>(n)));
    while (first < end && !inside(first)) ++first;
    while (end > first && !inside(end - 1)) --end;
    while (first > 0 && inside(first - 1)) --first;
    while (end < n && inside(end)) ++end;
    return first < end ? std::pair{first, end} : std::pair{0, 0};
}

void NearestRow(ConstPixelRows source, SampleRun run, uint32_t* out, int n)
{
    for (int i = 0; i < n; ++i, run.Next()) {
        // The sample is half a pixel past the centre it is counted from.
        const int64_t x = std::clamp<int64_t>(run.x + 32768, 0, run.maxX), y = std::clamp<int64_t>(run.y + 32768, 0, run.maxY);
        out[i] = RowAt(source, y)[x >> 16];
    }
}

void SampleRow(ConstPixelRows source, const SampleRun& run, uint32_t* out, int n)
{
    const auto [firstX, endX] = Within(run.x, run.stepX, run.maxX, n);
    const auto [firstY, endY] = Within(run.y, run.stepY, run.maxY, n);
    int first = std::max(firstX, firstY), end = std::min(endX, endY);
    if (first >= end) first = end = n;
    SampleRun edge = run;
    for (int i = 0; i < first; ++i, edge.Next()) out[i] = EdgeSample(source, edge);
    InnerSamples(source, run, out, first, end);
    edge = run;
    edge.Next(end);
    for (int i = end; i < n; ++i, edge.Next()) out[i] = EdgeSample(source, edge);
}

// The pixels `x` of a row where low <= start + step * x <= high.
struct Span {
    double first, last;
};
Span Solve(double start, double step, double low, double high)
{
    constexpr double slack = 1e-7;
    if (step == 0.0) {
        if (start < low - slack || start > high + slack) return {1.0, 0.0};
        return {-1e18, 1e18};
    }
    const double a = (low - start) / step, b = (high - start) / step;
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

bool TurnedBlit::Copy(ConstPixelRows source, int sourceWidth, int sourceHeight, PixelRows destination, int destinationWidth,
                      int destinationHeight, const Turn& t, PixelBlit::Tint tint, bool blend)
{
    auto inRange = [](int side) { return side > 0 && side <= MAX_SIDE; };
    if (!inRange(sourceWidth) || !inRange(sourceHeight) || !inRange(t.width) || !inRange(t.height) ||
        destinationWidth <= 0 || destinationHeight <= 0 || !std::isfinite(t.angle) || !std::isfinite(t.centreX) ||
        !std::isfinite(t.centreY))
        return false;
    // Quarter turns exactly, so that they map pixel centres onto pixel centres.
    const double turns = t.angle / 90.0;
    double c = std::cos(t.angle * M_PI / 180.0), s = std::sin(t.angle * M_PI / 180.0);
    if (turns == std::floor(turns)) {
        static constexpr double cosines[4] = {1, 0, -1, 0}, sines[4] = {0, 1, 0, -1};
        const int quarter = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        c = cosines[quarter];
        s = sines[quarter];
    }
    const double cx = t.centreX, cy = t.centreY;
    // The turned destination's rows.
    double top = 1e18, bottom = -1e18;
    for (double x : {0.0, static_cast<double>(t.width)})
        for (double y : {0.0, static_cast<double>(t.height)}) {
            const double turnedY = t.y + cy + (x - cx) * s + (y - cy) * c;
            top = std::min(top, turnedY);
            bottom = std::max(bottom, turnedY);
        }
    const int firstRow = std::max(0, static_cast<int>(std::floor(std::max(top, -1.0))));
    const int endRow = std::min(destinationHeight, static_cast<int>(std::ceil(std::min(bottom, 1e9))));
    // Source pixels per destination pixel; the samples keep off the source's outer half pixels.
    const double scaleX = static_cast<double>(sourceWidth) / t.width, scaleY = static_cast<double>(sourceHeight) / t.height;
    const double u0 = 0.5 - t.x - cx;
    thread_local std::vector<uint32_t> samples;
    for (int row = firstRow; row < endRow; ++row) {
        // Destination pixel x of this row comes from the unturned point (ax + c x, ay - s x).
        const double v = row + 0.5 - t.y - cy;
        const double ax = cx + c * u0 + s * v, ay = cy - s * u0 + c * v;
        const Span across = Solve(ax, c, 0.5, t.width - 0.5), down = Solve(ay, -s, 0.5, t.height - 0.5);
        const double first = std::max({std::ceil(std::max(across.first, down.first) - 1e-7), 0.0});
        const double last = std::min({std::floor(std::min(across.last, down.last) + 1e-7), destinationWidth - 1.0});
        if (first > last) continue;
        const int x0 = static_cast<int>(first), n = static_cast<int>(last) - x0 + 1;
        // The source point of the first pixel, mirrored as asked, and the step to the next.
        double sx = (ax + c * x0) * scaleX, stepX = c * scaleX;
        double sy = (ay - s * x0) * scaleY, stepY = -s * scaleY;
        if (t.flipX) {
            sx = sourceWidth - sx;
            stepX = -stepX;
        }
        if (t.flipY) {
            sy = sourceHeight - sy;
            stepY = -stepY;
        }
        const SampleRun run{std::llround((sx - 0.5) * 65536.0), std::llround((sy - 0.5) * 65536.0), std::llround(stepX * 65536.0),
                            std::llround(stepY * 65536.0), int64_t{sourceWidth - 1} << 16, int64_t{sourceHeight - 1} << 16};
        samples.resize(static_cast<size_t>(n));
        if (t.smooth) SampleRow(source, run, samples.data(), n);
        else NearestRow(source, run, samples.data(), n);
        PixelBlit::CopyRow(samples.data(),
                           reinterpret_cast<uint32_t*>(destination.pixels + static_cast<ptrdiff_t>(row) * destination.pitch) + x0, n,
                           tint, blend);
    }
    return true;
}

} // namespace engine
