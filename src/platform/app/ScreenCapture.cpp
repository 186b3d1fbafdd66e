/*
 * Checks the image size, wraps the caller's pixels in an SDL surface, encodes that to PNG in
 * memory and then writes the finished bytes to the file. A failure at any step ends the save with
 * false and a reason, and the file is not touched before encoding has succeeded.
 */
#include "platform/app/ScreenCapture.h"

#include <SDL_image.h>
#include <exception>
#include <vector>

#include "platform/serial/AtomicFile.h"

namespace engine {

namespace {
// Returns false so that a caller can report and leave in one statement; a null error drops the
// reason.
bool Fail(std::string* error, std::string reason)
{
    if (error) *error = std::move(reason);
    return false;
}

// The encoder writes into memory; the file is then written with every step checked,
// since the image library does not report a failed write (a full disk).
size_t AppendToBuffer(SDL_RWops* stream, const void* data, size_t size, size_t count)
{
    auto* buffer = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    buffer->insert(buffer->end(), bytes, bytes + size * count);
    // SDL expects the number of items written, not of bytes.
    return count;
}

// The buffer can only grow at its end, so just the questions "where am I" and "how long is it" are
// answered, both with the size. A real move is refused with -1.
Sint64 BufferPosition(SDL_RWops* stream, Sint64 offset, int whence)
{
    const auto size = static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1)->size());
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
}

bool EncodePng(SDL_Surface* surface, std::vector<uint8_t>& png)
{
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream borrows the vector, which must outlive it; the close hook frees the stream alone.
    stream->hidden.unknown.data1 = &png;
    stream->write = AppendToBuffer;
    stream->seek = BufferPosition;
    stream->size = [](SDL_RWops* s) { return BufferPosition(s, 0, RW_SEEK_END); };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* s) {
        SDL_FreeRW(s);
        return 0;
    };
    // The final 1 has the library close the stream, which runs the hook above, so freeing it here
    // too would be a double free.
    return IMG_SavePNG_RW(surface, stream, 1) == 0 && !png.empty();
}
} // namespace

bool ScreenCapture::SavePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba,
    std::string* error)
{
    // The upper limit also keeps the arithmetic below in range: a row is at most 16384 * 4 = 65536
    // bytes.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
        return Fail(error, "invalid image size " + std::to_string(width) + "x" + std::to_string(height));
    // A 2x3 image needs exactly 24 bytes; with fewer, SDL would read past the end of the span.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return Fail(error, "pixel buffer does not match the image size");
    // SDL only reads the pixels here, whatever the pointer's type says.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Fail(error, SDL_GetError());
    std::vector<uint8_t> png;
    const bool encoded = EncodePng(surface, png);
    // This frees the surface but not the pixels, which still belong to the caller.
    SDL_FreeSurface(surface);
    if (!encoded) return Fail(error, std::string("cannot encode the image: ") + SDL_GetError());
    try {
        WriteFileWhole(file, png);
    } catch (const std::exception& e) {
        return Fail(error, e.what());
    }
    return true;
}

} // namespace engine
