/*
 * Copies, scales and fills blocks of 32-bit pixels with alpha in the top byte, optionally tinted
 * and blended. Every drawing path ends in Row, which picks a plain memory copy, the SSE2 loop or
 * the scalar loop; the SSE2 code must give the same values as the scalar code, which also finishes
 * its leftover pixels. Mirroring and scaling first gather a row in a scratch buffer and then pass
 * it on, so tint and blending come last. The scratch buffers are per thread and keep their storage
 * between calls. Source colours are straight: alpha is multiplied in while blending.
 */
#include "platform/render/PixelBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x)
{
    // Adding x >> 8 stands in for a division: 200 * 128 = 25600 becomes 25728, then (25728 + 100)
    // >> 8 = 100. The largest input peaks at 65407, so the 16-bit lanes below can use the same
    // steps.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Alpha is scaled like the colours; a tint channel of 255 leaves its channel unchanged.
inline uint32_t Tinted(uint32_t s, PixelBlit::Tint t)
{
    return Pack(Div255((s >> 24) * t.a), Div255((s >> 16 & 255) * t.r), Div255((s >> 8 & 255) * t.g), Div255((s & 255) * t.b));
}

// Source over destination: red at alpha 128 over opaque black gives red Div255(255 * 128) = 128
// and alpha 128 + Div255(255 * 127) = 255. The early returns give what the formula would.
inline uint32_t Over(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    const uint32_t ia = 255 - a;
    return Pack(a + Div255((d >> 24) * ia), Div255((s >> 16 & 255) * a + (d >> 16 & 255) * ia),
                Div255((s >> 8 & 255) * a + (d >> 8 & 255) * ia), Div255((s & 255) * a + (d & 255) * ia));
}

inline void ScalarRow(const uint32_t* s, uint32_t* d, int n, PixelBlit::Tint tint, bool tinted, bool blend)
{
    for (int x = 0; x < n; ++x) {
        const uint32_t p = tinted ? Tinted(s[x], tint) : s[x];
        d[x] = blend ? Over(p, d[x]) : p;
    }
}

#if defined(__SSE2__)
// Lanes of 16 bits, four a pixel in memory order: blue, green, red, alpha.
inline __m128i Div255(__m128i x)
{
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

inline __m128i OverHalf(__m128i s, __m128i d)
{
    // Each pixel's alpha is spread over its four lanes. Putting 255 in the source's alpha lane
    // lets one formula serve all lanes: 255 * a + da * (255 - a) rounds to the scalar result.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // In the alpha lane the sum gives a + da * (1 - a).
    s = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, full));
    return Div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
}

inline void VectorRow(const uint32_t* s, uint32_t* d, int n, PixelBlit::Tint tint, bool tinted, bool blend)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // Arguments run from the highest lane down, so blue ends up in the lowest lane, matching the
    // pixels in memory.
    const __m128i tintLanes = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        if (tinted)
            p = _mm_packus_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), tintLanes)),
                                 Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), tintLanes)));
        __m128i* out = reinterpret_cast<__m128i*>(d + x);
        if (blend) {
            const __m128i alpha = _mm_and_si128(p, alphaBits);
            // Four clear pixels leave the destination alone and four opaque ones are stored
            // without reading it; other groups pay for blending.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) != 0xffff) {
                const __m128i q = _mm_loadu_si128(out);
                p = _mm_packus_epi16(OverHalf(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero)),
                                     OverHalf(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero)));
            }
        }
        _mm_storeu_si128(out, p);
    }
    ScalarRow(s + x, d + x, n - x, tint, tinted, blend);
}
#endif

inline void Row(const uint32_t* s, uint32_t* d, int n, PixelBlit::Tint tint, bool blend)
{
    const bool tinted = !tint.IsNone();
    // Nothing alters the pixels here, so a memory copy will do; n must not be negative, as it
    // turns into a size.
    if (!tinted && !blend) {
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
        return;
    }
#if defined(__SSE2__)
    VectorRow(s, d, n, tint, tinted, blend);
#else
    ScalarRow(s, d, n, tint, tinted, blend);
#endif
}

// The pitch is in bytes and can be longer than the pixels of a row; widening y first keeps the
// product from overflowing an int.
inline const uint32_t* RowAt(ConstPixelRows rows, int y) { return reinterpret_cast<const uint32_t*>(rows.pixels + static_cast<ptrdiff_t>(y) * rows.pitch); }
inline uint32_t* RowAt(PixelRows rows, int y) { return reinterpret_cast<uint32_t*>(rows.pixels + static_cast<ptrdiff_t>(y) * rows.pitch); }

} // namespace

void PixelBlit::CopyRow(const uint32_t* source, uint32_t* destination, int n, Tint tint, bool blend)
{
    Row(source, destination, n, tint, blend);
}

void PixelBlit::Copy(ConstPixelRows source, PixelRows destination, int width, int height, Tint tint, bool blend, bool mirror)
{
    if (!mirror) {
        for (int y = 0; y < height; ++y) Row(RowAt(source, y), RowAt(destination, y), width, tint, blend);
        return;
    }
    thread_local std::vector<uint32_t> reversed;
    reversed.resize(static_cast<size_t>(std::max(width, 0)));
    for (int y = 0; y < height; ++y) {
        std::reverse_copy(RowAt(source, y), RowAt(source, y) + width, reversed.begin());
        Row(reversed.data(), RowAt(destination, y), width, tint, blend);
    }
}

namespace {
// Where destination pixel `i` of `count` samples a source of `sourceCount`, as the
// renderer's linear stretch does: its middle mapped into the source and moved back half
// a pixel, in 16.16 fixed point, kept off the source's edges.
struct Sample {
    uint32_t index;
    uint32_t weight; // of the next pixel, in 1/128ths
};
void LinearSamples(int sourceCount, int count, std::vector<Sample>& samples)
{
    samples.resize(static_cast<size_t>(count));
    // Steps through the source in 65536ths of a pixel. Stretching 2 pixels to 4 gives step 32768
    // and a start of 16384 - 32768 = -16384: the samples are index 0 with weights 0, 32, 96 and
    // 128. For two or more source pixels the index stays at sourceCount - 2 or below, so index + 1
    // can be read; weight 128 takes that next pixel alone.
    const int64_t step = (static_cast<int64_t>(sourceCount) << 16) / count;
    int64_t at = ((int64_t{1} << 15) * sourceCount) / count - (int64_t{1} << 15);
    for (int i = 0; i < count; ++i, at += step) {
        if (at < 0 || sourceCount < 2) samples[i] = {0, 0};
        else if ((at >> 16) > sourceCount - 2) samples[i] = {static_cast<uint32_t>(sourceCount - 2), 128};
        else samples[i] = {static_cast<uint32_t>(at >> 16), static_cast<uint32_t>(at >> 9) & 127};
    }
    if (sourceCount < 2)
        for (Sample& sample : samples) sample = {0, 0};
}

inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t w)
{
    // The weights sum to 128, so a channel cannot exceed 255 and needs no clamp; fractions are cut
    // off, not rounded.
    const uint32_t v = 128 - w;
    auto channel = [&](int shift) { return (((p >> shift & 255) * v + (q >> shift & 255) * w) >> 7) << shift; };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

#if defined(__SSE2__)
// Lanes of 16 bits: p * (128 - w) + q * w, in 128ths.
inline __m128i MixLanes(__m128i p, __m128i q, __m128i w)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, _mm_sub_epi16(_mm_set1_epi16(128), w)), _mm_mullo_epi16(q, w)), 7);
}
#endif

// One row between two source rows, `weight` of the way to `bottom`.
void MixRows(const uint32_t* top, const uint32_t* bottom, uint32_t* out, int n, uint32_t weight)
{
    if (!weight) {
        std::memcpy(out, top, static_cast<size_t>(n) * 4);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_packus_epi16(MixLanes(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), w),
                                          MixLanes(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), w)));
    }
#endif
    for (; x < n; ++x) out[x] = Mix(top[x], bottom[x], weight);
}

// Each destination pixel from its two neighbours in the mixed row.
void MixColumns(const uint32_t* row, const Sample* columns, uint32_t* out, int n, bool narrow)
{
    int x = 0;
#if defined(__SSE2__)
    // Takes two pixels at a time, a in the low four lanes and b in the high four. It reads index +
    // 1 even for weight 0; a one-pixel source skips it and just takes row[index].
    if (!narrow) {
        const __m128i zero = _mm_setzero_si128();
        for (; x + 2 <= n; x += 2) {
            const Sample a = columns[x], b = columns[x + 1];
            const __m128i p = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row[a.index])),
                                                                   _mm_cvtsi32_si128(static_cast<int>(row[b.index]))), zero);
            const __m128i q = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row[a.index + 1])),
                                                                   _mm_cvtsi32_si128(static_cast<int>(row[b.index + 1]))), zero);
            const short wa = static_cast<short>(a.weight), wb = static_cast<short>(b.weight);
            const __m128i w = _mm_set_epi16(wb, wb, wb, wb, wa, wa, wa, wa);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(MixLanes(p, q, w), zero));
        }
    }
#endif
    for (; x < n; ++x) {
        const Sample c = columns[x];
        out[x] = narrow || !c.weight ? row[c.index] : Mix(row[c.index], row[c.index + 1], c.weight);
    }
}
} // namespace

// The destination points at the corner of the shown area, not of the whole block. Width and height
// remain the whole block's, so a part samples exactly the pixels it would get in a full draw.
// Empty sizes or an area outside the block draw nothing.
void PixelBlit::CopyScaled(ConstPixelRows source, int sourceWidth, int sourceHeight, PixelRows destination, int width,
                           int height, Tint tint, bool blend, bool smooth, bool mirror, const Area* shown)
{
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    const Area area = shown ? *shown : Area{0, 0, width, height};
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.x > width - area.width ||
        area.y > height - area.height)
        return;
    thread_local std::vector<uint32_t> mixed, gathered;
    thread_local std::vector<Sample> columns, rows, picked;
    gathered.resize(static_cast<size_t>(area.width));
    // The samples of the shown columns, a mirrored block's from the other end.
    auto pick = [&] {
        picked.resize(static_cast<size_t>(area.width));
        // With width 10 and area.x 2, the first mirrored column is 10 - 1 - 2 = 7.
        for (int i = 0; i < area.width; ++i) picked[i] = columns[mirror ? width - 1 - (area.x + i) : area.x + i];
    };
    if (!smooth) {
        // The middle of each destination pixel, in 16.16 fixed point, as the renderer's nearest copy.
        const uint32_t stepX = (static_cast<uint32_t>(sourceWidth) << 16) / static_cast<uint32_t>(width);
        const uint32_t stepY = (static_cast<uint32_t>(sourceHeight) << 16) / static_cast<uint32_t>(height);
        columns.resize(static_cast<size_t>(width));
        // Starting half a step in hits the pixel middles: 2 source pixels over 4 give step 32768
        // and positions 16384, 49152, 81920 and 114688, so indices 0, 0, 1, 1.
        for (uint32_t x = 0, at = stepX / 2; x < static_cast<uint32_t>(width); ++x, at += stepX) columns[x] = {at >> 16, 0};
        pick();
        // Jumps straight to the first shown row, as if those above had been stepped through.
        uint32_t at = stepY / 2 + stepY * static_cast<uint32_t>(area.y);
        for (int y = 0; y < area.height; ++y, at += stepY) {
            const uint32_t* s = RowAt(source, static_cast<int>(at >> 16));
            for (int x = 0; x < area.width; ++x) gathered[x] = s[picked[x].index];
            Row(gathered.data(), RowAt(destination, y), area.width, tint, blend);
        }
        return;
    }
    LinearSamples(sourceWidth, width, columns);
    LinearSamples(sourceHeight, height, rows);
    pick();
    mixed.resize(static_cast<size_t>(sourceWidth) + 1);
    const bool narrow = sourceWidth < 2;
    for (int y = 0; y < area.height; ++y) {
        // The two source rows mixed first, then each destination pixel from two of those.
        const Sample r = rows[area.y + y];
        const uint32_t* top = RowAt(source, static_cast<int>(r.index));
        // A source one row high has index 0, and the limit keeps bottom on that same row.
        const uint32_t* bottom = RowAt(source, static_cast<int>(std::min<uint32_t>(r.index + 1, sourceHeight - 1)));
        MixRows(top, bottom, mixed.data(), sourceWidth, r.weight);
        mixed[sourceWidth] = mixed[sourceWidth - 1];
        MixColumns(mixed.data(), picked.data(), gathered.data(), area.width, narrow);
        Row(gathered.data(), RowAt(destination, y), area.width, tint, blend);
    }
}

void PixelBlit::Fill(PixelRows destination, int width, int height, Tint colour)
{
    // A negative width would become a huge size below; a height of 0 or less just skips the loop.
    if (width <= 0) return;
    thread_local std::vector<uint32_t> row;
    row.assign(static_cast<size_t>(width), Pack(colour.a, colour.r, colour.g, colour.b));
    for (int y = 0; y < height; ++y) Row(row.data(), RowAt(destination, y), width, {}, colour.a != 255);
}

// Ands the pixels of a row into an alpha mask; its colour bits start at zero, so only alpha
// counts, and a single alpha of 254 leaves 0xfe000000. Stops after the first row that fails; an
// empty block counts as opaque.
bool PixelBlit::IsOpaque(ConstPixelRows source, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const uint32_t* s = RowAt(source, y);
        uint32_t all = 0xff000000u;
        for (int x = 0; x < width; ++x) all &= s[x];
        if (all != 0xff000000u) return false;
    }
    return true;
}

} // namespace engine
