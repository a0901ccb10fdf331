/*
 * Opens one font file at each pixel size asked for and keeps the faces in a map by size.
 * LineHeight and Measure get their face through AtSize, so they share its range check, its cache
 * and its exceptions.
 */
#include "engine/render/Fonts.h"

#include <algorithm>
#include <stdexcept>

namespace ec {

Fonts::Fonts(FontFile file) : file_(std::move(file)) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}

Fonts::~Fonts() {
    // Faces must close while SDL_ttf still runs; left to the member's own destruction, they would
    // close after TTF_Quit.
    faces_.clear();
    TTF_Quit();
}

TTF_Font* Fonts::AtSize(int pixelSize) {
    if (pixelSize < kMinSize || pixelSize > kMaxSize) {
        throw std::runtime_error("font size " + std::to_string(pixelSize) + " outside " +
                                 std::to_string(kMinSize) + ".." + std::to_string(kMaxSize));
    }
    auto found = faces_.find(pixelSize);
    if (found != faces_.end()) return found->second.get();
    FontPtr face(TTF_OpenFontIndex(file_.path.c_str(), pixelSize, file_.index));
    if (!face) throw std::runtime_error("cannot open font " + file_.path + ": " + TTF_GetError());
    // Entries are not removed before destruction, so the returned pointer stays valid as long as
    // this object.
    return faces_.emplace(pixelSize, std::move(face)).first->second.get();
}

int Fonts::LineHeight(int pixelSize) { return TTF_FontLineSkip(AtSize(pixelSize)); }

TextSize Fonts::Measure(const std::string& text, int pixelSize) {
    TTF_Font* face = AtSize(pixelSize);
    TextSize size;
    std::size_t start = 0;
    int lines = 0;
    // Empty parts count as lines: "a\n" has two, and an empty text has one of width 0.
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int width = 0;
        if (!line.empty() && TTF_SizeUTF8(face, line.c_str(), &width, nullptr) != 0) {
            throw std::runtime_error("cannot measure text \"" + line + "\": " + TTF_GetError());
        }
        size.width = std::max(size.width, width);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The last line adds its full height, the earlier ones only their spacing: three lines of
    // height 20 and skip 24 give 20 + 48 = 68.
    size.height = TTF_FontHeight(face) + (lines - 1) * TTF_FontLineSkip(face);
    return size;
}

}  // namespace ec
