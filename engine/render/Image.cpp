/*
 * Holds RGBA pixels whose byte count is checked on construction, and encodes them as PNG in
 * memory. EncodePng gives SDL_image a stream whose callbacks all work on one StringSink, a local
 * of that call, and SavePng passes the finished bytes to the file helper.
 */
#include "engine/render/Image.h"

#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/render/SdlHandles.h"

namespace ec {
namespace {

// An SDL_RWops that writes into a growing string, so that PNG bytes can go through the engine's
// file helpers instead of SDL's own file access.
struct StringSink {
    // Borrowed from EncodePng, which must keep the string alive until the stream is closed.
    std::string* bytes;
    // Where the next write starts; a seek may put it past the end of the string.
    Sint64 position;
};

Sint64 SinkSize(SDL_RWops* ops) {
    return static_cast<Sint64>(static_cast<StringSink*>(ops->hidden.unknown.data1)->bytes->size());
}

// RW_SEEK_SET keeps the base at 0. With 100 bytes written, offset -8 from the end gives 92.
// SDL_SetError returns -1, the failure value a seek must give.
Sint64 SinkSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto* sink = static_cast<StringSink*>(ops->hidden.unknown.data1);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = sink->position;
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(sink->bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    sink->position = base + offset;
    return sink->position;
}

// The stream is for writing only, so a read yields no items.
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SinkWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<StringSink*>(ops->hidden.unknown.data1);
    const std::size_t length = size * count;
    const auto end = static_cast<std::size_t>(sink->position) + length;
    // The string only grows: 3 bytes written at position 4 of 10 leave the size at 10 and the tail
    // intact. After a seek past the end, resize fills the gap with zero bytes.
    if (sink->bytes->size() < end) sink->bytes->resize(end);
    std::memcpy(sink->bytes->data() + sink->position, data, length);
    sink->position = static_cast<Sint64>(end);
    return count;
}

// Frees only the SDL_RWops; the sink and its string belong to EncodePng.
int SinkClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

}  // namespace

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Negative sizes are refused first, since the cast would turn them into huge numbers. A 2x3
    // image needs exactly 24 bytes. The member is tested because the parameter has been moved
    // from.
    if (width < 0 || height < 0 || rgba_.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::runtime_error("image: " + std::to_string(rgba_.size()) + " bytes do not make " +
                                 std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels");
    }
}

PixelColor Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::runtime_error("image pixel " + std::to_string(x) + "," + std::to_string(y) + " outside " +
                                 std::to_string(width_) + "x" + std::to_string(height_));
    }
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::string Image::EncodePng() const {
    // SDL only reads the pixels here; the cast is for its non-const parameter.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba_.data()), width_,
                                                          height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot wrap image pixels: ") + SDL_GetError());
    std::string bytes;
    StringSink sink{&bytes, 0};
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) throw std::runtime_error(std::string("cannot encode PNG: ") + SDL_GetError());
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = &sink;
    ops->size = SinkSize;
    ops->seek = SinkSeek;
    ops->read = SinkRead;
    ops->write = SinkWrite;
    ops->close = SinkClose;
    // The 1 tells SDL_image to close the stream itself, which runs SinkClose, so ops must not be
    // used or freed afterwards.
    if (IMG_SavePNG_RW(surface.get(), ops, 1) != 0) {
        throw std::runtime_error(std::string("cannot encode PNG: ") + IMG_GetError());
    }
    return bytes;
}

void Image::SavePng(const std::string& path) const { Files::WriteAtomic(path, EncodePng()); }

}  // namespace ec
