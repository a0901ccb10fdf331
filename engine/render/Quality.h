#pragma once

#include <string>
#include <vector>

namespace ec {

// Drawing quality levels, lowest first; the index is what settings store.
enum class QualityLevel { Low, Medium, High };

// What a quality level changes in the picture.
struct QualityTraits {
    bool smoothScaling;    // linear texture filtering (else nearest)
    float svgRasterScale;  // SVG sprites are rasterised at this fraction of their drawn size
    bool smoothLineEdges;  // lines get a one-pixel faded edge
};

class Quality {
public:
    // "Low", "Medium", "High", in index order.
    static const std::vector<std::string>& Names();
    // Out-of-range indices are clamped to the nearest level, so a stale settings value still works.
    static QualityLevel FromIndex(int index);
    static int IndexOf(QualityLevel level);
    static QualityTraits TraitsOf(QualityLevel level);
};

}  // namespace ec
