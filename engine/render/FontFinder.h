#pragma once

#include <string>

namespace ec {

// A font face inside a font file (collections such as .ttc hold several).
struct FontFile {
    std::string path;
    int index = 0;
};

// Finds fonts installed on the system through fontconfig.
class FontFinder {
public:
    // The pattern and sample used for the game's texts, which are Chinese.
    static constexpr const char* kChinesePattern = "sans-serif:lang=zh-cn";
    static constexpr const char* kChineseSample = "失败开始游戏";

    // The best scalable font for the fontconfig `pattern` that has every character of the UTF-8
    // `sample`; fontconfig answers any pattern with some font, so each candidate's coverage is
    // checked in its order of preference. Throws when no installed font qualifies.
    static FontFile Find(const std::string& pattern = kChinesePattern,
                         const std::string& sample = kChineseSample);
};

}  // namespace ec
