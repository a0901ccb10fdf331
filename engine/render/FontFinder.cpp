/*
 * Chooses an installed font that can show a whole sample text. The sample is decoded into code
 * points, fontconfig sorts its fonts by closeness to the pattern, and the first one that passes
 * Qualifies and names a file wins. The fontconfig objects that Find creates are released when it
 * returns or throws.
 */
#include "engine/render/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace ec {
namespace {

// One deleter serves the three handle types; the pointer type picks the overload.
struct FcDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

std::vector<FcChar32> CodePoints(const std::string& text) {
    std::vector<FcChar32> points;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 point = 0;
        const int used = FcUtf8ToUcs4(bytes, &point, left);
        // Zero or less means a malformed or cut-off sequence; going on would never advance.
        if (used <= 0) throw std::runtime_error("font sample \"" + text + "\" is not UTF-8");
        points.push_back(point);
        bytes += used;
        left -= used;
    }
    return points;
}

// The character set still belongs to the font pattern, so it is not freed here. An empty sample
// accepts any scalable font that lists its characters.
bool Qualifies(FcPattern* font, const std::vector<FcChar32>& sample) {
    FcBool scalable = FcFalse;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return false;
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
    for (FcChar32 point : sample) {
        if (!FcCharSetHasChar(characters, point)) return false;
    }
    return true;
}

}  // namespace

FontFile FontFinder::Find(const std::string& pattern, const std::string& sample) {
    const std::vector<FcChar32> points = CodePoints(sample);
    // A private configuration, released afterwards, so that nothing of fontconfig stays loaded.
    std::unique_ptr<FcConfig, FcDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) throw std::runtime_error("fontconfig cannot load its configuration");
    std::unique_ptr<FcPattern, FcDeleter> query(
        FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!query) throw std::runtime_error("bad fontconfig pattern \"" + pattern + "\"");
    // Both substitutions must come before the sort, which expects a pattern already completed by
    // the configuration's rules and the defaults.
    FcConfigSubstitute(config.get(), query.get(), FcMatchPattern);
    FcDefaultSubstitute(query.get());
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming drops fonts that add no characters to those before
    // them: if the first font had only A and the second only B, a third with both would be lost,
    // though it alone fits the sample.
    std::unique_ptr<FcFontSet, FcDeleter> fonts(
        FcFontSort(config.get(), query.get(), FcFalse, nullptr, &result));
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (!Qualifies(font, points) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int index = 0;
        // The result is not checked: a font without an index keeps 0, the first face.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The path is copied into the result here, before the font set that owns the characters is
        // released.
        return {reinterpret_cast<const char*>(file), index};
    }
    throw std::runtime_error("no installed font has the characters \"" + sample +
                             "\" (fontconfig pattern \"" + pattern +
                             "\"); install a Chinese font such as fonts-wqy-microhei");
}

}  // namespace ec
