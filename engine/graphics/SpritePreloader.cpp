#include "engine/graphics/SpritePreloader.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ContentFiles.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraView.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/SceneSprites.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/SpriteSizes.h"
#include "engine/render/TextureCache.h"

namespace ec {
namespace {

// What the work makes.
struct Pictures {
    std::vector<std::pair<std::string, SpriteSize>> sizes;
    std::vector<TextureCache::Prepared> textures;
};

// What the work needs to know of the system, taken on the main thread as the load starts.
struct Setting {
    int outputHeight = 0;
    QualityLevel quality = QualityLevel::Medium;
    bool rasterise = false;
    std::vector<float> runningCameras;  // orthographic sizes
};

bool IsSvg(const std::string& bytes) {
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!ops) return false;
    const bool svg = IMG_isSVG(ops) != 0;
    SDL_RWclose(ops);
    return svg;
}

// The raster sides SpriteRenderer asks for when `use` is drawn by cameras of those sizes (the same
// arithmetic, so that the first draw finds them).
std::set<std::pair<int, int>> RasterSides(const SceneSprites::Use& use, SpriteSize size,
                                          const Setting& setting, const std::vector<float>& cameras) {
    std::set<std::pair<int, int>> sides;
    if (!(use.pixelsPerUnit > 0)) return sides;
    const Vector2 half =
        Vector2{static_cast<float>(size.width), static_cast<float>(size.height)} / use.pixelsPerUnit * 0.5f;
    for (const float camera : cameras) {
        const float pixelsPerUnit = static_cast<float>(std::max(setting.outputHeight, 1)) /
                                    (2.0f * std::max(camera, CameraView::MinOrthographicSize));
        const float width = 2 * (half.x * use.scale.x * pixelsPerUnit);
        const float height = 2 * (half.y * use.scale.y * pixelsPerUnit);
        if (!(width >= 1 && height >= 1) || !std::isfinite(width) || !std::isfinite(height)) continue;
        sides.insert(SpriteRenderer::RasterSize(width, height));
    }
    return sides;
}

std::shared_ptr<void> Prepare(const std::vector<ObjectDef>& objects, TemplateCache& templates,
                              const Setting& setting) {
    const SceneSprites sprites = SceneSprites::Collect(objects, templates);
    const std::vector<float>& cameras =
        sprites.cameraSizes().empty() ? setting.runningCameras : sprites.cameraSizes();
    std::map<std::string, std::vector<const SceneSprites::Use*>> byKey;
    for (const SceneSprites::Use& use : sprites.uses()) byKey[use.key].push_back(&use);

    auto pictures = std::make_shared<Pictures>();
    for (const auto& [key, uses] : byKey) {
        // A picture that cannot be read or decoded is reported at its first use, as without this.
        try {
            std::string svg = ContentFiles::ReadText(key);
            if (!IsSvg(svg)) continue;
            const SpriteSize size = SpriteSizes::Decode(svg);
            pictures->sizes.emplace_back(key, size);
            if (!setting.rasterise) continue;
            std::set<std::pair<int, int>> sides;
            for (const SceneSprites::Use* use : uses) sides.merge(RasterSides(*use, size, setting, cameras));
            for (const auto& [width, height] : sides)
                pictures->textures.push_back(TextureCache::Prepare(key, svg, width, height, setting.quality));
        } catch (const std::exception&) {
            continue;
        }
    }
    return pictures;
}

}  // namespace

ScenePreparer::Work SpritePreloader::Begin() {
    Setting setting;
    setting.outputHeight = graphics_.outputHeight();
    setting.quality = graphics_.quality();
    setting.rasterise = graphics_.drawsEveryFrame();
    for (const Camera* camera : graphics_.cameras())
        if (camera->isActiveAndEnabled()) setting.runningCameras.push_back(camera->orthographicSize);
    return [setting](const std::vector<ObjectDef>& objects, TemplateCache& templates) {
        return Prepare(objects, templates, setting);
    };
}

void SpritePreloader::Finish(Result prepared) {
    auto pictures = std::static_pointer_cast<Pictures>(prepared);
    if (!pictures) return;
    for (const auto& [key, size] : pictures->sizes) graphics_.spriteSizes().Add(key, size);
    if (pictures->textures.empty()) return;
    TextureCache& textures = graphics_.textures();
    for (TextureCache::Prepared& texture : pictures->textures) {
        try {
            textures.Adopt(std::move(texture));
        } catch (const std::exception&) {
            // The first draw makes it again and reports what goes wrong.
        }
    }
}

}  // namespace ec
