#include "engine/graphics/SpritePreloader.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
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
#include "engine/scene/objects/Transform.h"

namespace ec {
namespace {

// What the work makes itself; each raster comes from a job of its own.
using Sizes = std::vector<std::pair<std::string, SpriteSize>>;

// What the work needs to know of the system, taken on the main thread as the load starts.
struct Setting {
    int outputWidth = 0;
    int outputHeight = 0;
    QualityLevel quality = QualityLevel::Medium;
    bool rasterise = false;
    std::vector<SceneSprites::View> runningCameras;
};

// The stream reads the string's memory in place, so it is closed before returning. SDL makes no
// stream for zero bytes, so an empty file counts as not SVG.
bool IsSvg(const std::string& bytes) {
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!ops) return false;
    const bool svg = IMG_isSVG(ops) != 0;
    SDL_RWclose(ops);
    return svg;
}

float PixelsPerUnit(const Setting& setting, float orthographicSize) {
    return static_cast<float>(std::max(setting.outputHeight, 1)) /
           (2.0f * std::max(orthographicSize, CameraView::MinOrthographicSize));
}

// Half the world size `use` covers (turns ignored).
Vector2 HalfExtent(const SceneSprites::Use& use, SpriteSize size) {
    return Vector2{static_cast<float>(size.width) * use.scale.x,
                   static_cast<float>(size.height) * use.scale.y} /
           use.pixelsPerUnit * 0.5f;
}

// The raster sides SpriteRenderer asks for when `use` is drawn by cameras of those sizes (the same
// arithmetic, so that the first draw finds them).
std::set<std::pair<int, int>> RasterSides(const SceneSprites::Use& use, SpriteSize size,
                                          const Setting& setting,
                                          const std::vector<SceneSprites::View>& cameras) {
    std::set<std::pair<int, int>> sides;
    if (!(use.pixelsPerUnit > 0)) return sides;
    const Vector2 half =
        Vector2{static_cast<float>(size.width), static_cast<float>(size.height)} / use.pixelsPerUnit * 0.5f;
    for (const SceneSprites::View& camera : cameras) {
        const float pixelsPerUnit = PixelsPerUnit(setting, camera.orthographicSize);
        const float width = 2 * (half.x * use.scale.x * pixelsPerUnit);
        const float height = 2 * (half.y * use.scale.y * pixelsPerUnit);
        if (!(width >= 1 && height >= 1) || !std::isfinite(width) || !std::isfinite(height)) continue;
        sides.insert(SpriteRenderer::RasterSize(width, height));
    }
    return sides;
}

// Whether an object of the scene itself shows `use` inside a camera's view as the scene starts.
bool InFirstView(const SceneSprites::Use& use, SpriteSize size, const Setting& setting,
                 const std::vector<SceneSprites::View>& cameras) {
    if (!use.inScene || !(use.pixelsPerUnit > 0)) return false;
    const Vector2 half = HalfExtent(use, size);
    const float aspect = static_cast<float>(std::max(setting.outputWidth, 1)) /
                         static_cast<float>(std::max(setting.outputHeight, 1));
    for (const SceneSprites::View& camera : cameras) {
        const Vector2 view{camera.orthographicSize * aspect, camera.orthographicSize};
        if (std::abs(use.position.x - camera.position.x) <= half.x + view.x &&
            std::abs(use.position.y - camera.position.y) <= half.y + view.y)
            return true;
    }
    return false;
}

// One raster for a job of its own.
struct Raster {
    std::string key;
    std::shared_ptr<const std::string> svg;
    int width = 0;
    int height = 0;
    bool inFirstView = false;
};

ScenePreparer::Plan Prepare(const std::vector<ObjectDef>& objects, TemplateCache& templates,
                            const Setting& setting) {
    const SceneSprites sprites = SceneSprites::Collect(objects, templates);
    const std::vector<SceneSprites::View>& cameras =
        sprites.cameras().empty() ? setting.runningCameras : sprites.cameras();
    std::map<std::string, std::vector<const SceneSprites::Use*>> byKey;
    for (const SceneSprites::Use& use : sprites.uses()) byKey[use.key].push_back(&use);

    auto sizes = std::make_shared<Sizes>();
    std::vector<Raster> rasters;
    for (const auto& [key, uses] : byKey) {
        // A picture that cannot be read or decoded is reported at its first use, as without this.
        try {
            auto svg = std::make_shared<const std::string>(ContentFiles::ReadText(key));
            if (!IsSvg(*svg)) continue;
            const SpriteSize size = SpriteSizes::Decode(*svg);
            sizes->emplace_back(key, size);
            if (!setting.rasterise) continue;
            std::map<std::pair<int, int>, bool> sides;  // -> in the first view
            for (const SceneSprites::Use* use : uses) {
                const bool inFirstView = InFirstView(*use, size, setting, cameras);
                for (const std::pair<int, int>& side : RasterSides(*use, size, setting, cameras))
                    sides[side] = sides[side] || inFirstView;
            }
            for (const auto& [side, inFirstView] : sides)
                rasters.push_back({key, svg, side.first, side.second, inFirstView});
        } catch (const std::exception&) {
            continue;
        }
    }
    // What the first frame shows first, and of that the biggest first, as it takes longest.
    std::stable_sort(rasters.begin(), rasters.end(), [](const Raster& a, const Raster& b) {
        if (a.inFirstView != b.inFirstView) return a.inFirstView;
        return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
    });
    ScenePreparer::Plan plan{sizes, {}};
    for (Raster& raster : rasters) {
        plan.jobs.push_back(
            [raster = std::move(raster), quality = setting.quality]() -> ScenePreparer::Result {
                return std::make_shared<TextureCache::Prepared>(
                    TextureCache::Prepare(raster.key, *raster.svg, raster.width, raster.height, quality));
            });
    }
    return plan;
}

}  // namespace

ScenePreparer::Work SpritePreloader::Begin() {
    Setting setting;
    setting.outputWidth = graphics_.outputWidth();
    setting.outputHeight = graphics_.outputHeight();
    setting.quality = graphics_.quality();
    setting.rasterise = graphics_.drawsEveryFrame();
    for (const Camera* camera : graphics_.cameras()) {
        if (!camera->isActiveAndEnabled()) continue;
        const Vector3 at = camera->transform().position();
        setting.runningCameras.push_back({camera->orthographicSize, {at.x, at.y}});
    }
    return [setting](const std::vector<ObjectDef>& objects, TemplateCache& templates) {
        return Prepare(objects, templates, setting);
    };
}

void SpritePreloader::Finish(Result made, std::vector<Result> jobResults) {
    if (const auto sizes = std::static_pointer_cast<Sizes>(made))
        for (const auto& [key, size] : *sizes) graphics_.spriteSizes().Add(key, size);
    TextureCache& textures = graphics_.textures();
    for (const Result& result : jobResults) {
        const auto texture = std::static_pointer_cast<TextureCache::Prepared>(result);
        if (!texture) continue;
        try {
            textures.Adopt(std::move(*texture));
        } catch (const std::exception&) {
            // The first draw makes it again and reports what goes wrong.
        }
    }
}

}  // namespace ec
