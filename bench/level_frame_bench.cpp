// A whole frame of the first level against a minimal SDL program drawing the same pictures, at
// 1280 x 720 and 1920 x 1080 in the software renderer.
//
// The game runs in-process (LevelRun: headless, drawing every frame) with no input: the hen stands
// at the start with the egg on its back. From frame 120 on, each engine frame (events, physics,
// game code, visibility, drawing) is timed against a raw frame: SDL_RenderClear plus one
// SDL_RenderCopy (SDL_RenderCopyEx when turned or mirrored) per sprite the camera sees, of textures
// the raw side rasterised once itself with IMG_LoadSizedSVG_RW at the drawn size (rounded up), at
// the same places (whole pixels), into a software renderer of its own. Interleaved rounds in
// alternating order, the median of the per-round ratios, with a raw-against-raw control. Both
// pictures must agree (all but 0.5 % of the pixels within 8 levels a channel).
//
// level_frame_ratio_720p, level_frame_ratio_1080p: engine frame over raw frame (goal <= 1.10).
// Usage: level_frame_bench (both sizes, each in a child) or level_frame_bench 720|1080.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "bench/LevelRun.h"
#include "engine/base/ContentFiles.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/PixelColors.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/objects/GameObject.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long SteadyFrame = 120;  // the hen and the egg have come to rest
constexpr int Rounds = 31;
constexpr int FramesPerRound = 3;
constexpr double Goal = 1.10;
constexpr double MostPixelsDiffering = 0.005;
constexpr int ChannelTolerance = 8;

struct RawSprite {
    SDL_Texture* texture;
    SDL_FRect place;
    double degrees;  // clockwise on screen
    SDL_RendererFlip flip;
    SDL_Color color;
};

// The minimal program: its own surface, renderer and textures; the sprites' places are read from
// the scene once, as a program that knows where its pictures stand would have them.
class RawProgram {
public:
    RawProgram(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        if (!renderer_) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    ~RawProgram() {
        for (const auto& entry : textures_) SDL_DestroyTexture(entry.second);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void Place(const ec::Camera& camera) {
        const ec::Vector3 eye = camera.transform().position();
        const float pixelsPerUnit = static_cast<float>(surface_->h) / (2 * camera.orthographicSize);
        background_ = ec::ToPixelColor(camera.backgroundColor);
        struct Found {
            const ec::SpriteRenderer* renderer;
            float z;
        };
        std::vector<Found> found;
        for (const ec::Renderer* renderer : ec::GraphicsSystem::Current().renderers()) {
            const auto* sprite = dynamic_cast<const ec::SpriteRenderer*>(renderer);
            if (sprite && sprite->isVisible()) found.push_back({sprite, sprite->transform().position().z});
        }
        std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.z > b.z;
        });
        for (const Found& entry : found) {
            const ec::SpriteRenderer& sprite = *entry.renderer;
            const ec::Vector3 at = sprite.transform().position();
            const ec::Vector3 scale = sprite.transform().lossyScale();
            const float w = sprite.spriteSize().x * std::abs(scale.x) * pixelsPerUnit;
            const float h = sprite.spriteSize().y * std::abs(scale.y) * pixelsPerUnit;
            const int rasterW = static_cast<int>(std::ceil(w - 0.01f));
            const int rasterH = static_cast<int>(std::ceil(h - 0.01f));
            SDL_Texture* texture = TextureOf(sprite.sprite, rasterW, rasterH);
            int tw = 0;
            int th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            const float cx = static_cast<float>(surface_->w) / 2 + (at.x - eye.x) * pixelsPerUnit;
            const float cy = static_cast<float>(surface_->h) / 2 - (at.y - eye.y) * pixelsPerUnit;
            const double degrees = -sprite.transform().rotation();
            SDL_FRect place{cx - w / 2, cy - h / 2, w, h};
            if (degrees == 0) place = {std::round(place.x), std::round(place.y), float(tw), float(th)};
            const bool mirrored = (scale.x < 0) != (scale.y < 0);
            const int flip =
                (sprite.flipX != mirrored ? SDL_FLIP_HORIZONTAL : 0) | (sprite.flipY ? SDL_FLIP_VERTICAL : 0);
            const ec::PixelColor c = ec::ToPixelColor(sprite.color);
            sprites_.push_back(
                {texture, place, degrees, static_cast<SDL_RendererFlip>(flip), {c.r, c.g, c.b, c.a}});
        }
    }

    void Frame() {
        SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
        SDL_RenderClear(renderer_);
        for (const RawSprite& s : sprites_) {
            SDL_SetTextureColorMod(s.texture, s.color.r, s.color.g, s.color.b);
            SDL_SetTextureAlphaMod(s.texture, s.color.a);
            if (s.degrees == 0 && s.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer_, s.texture, nullptr, &s.place);
            else
                SDL_RenderCopyExF(renderer_, s.texture, nullptr, &s.place, s.degrees, nullptr, s.flip);
        }
        SDL_RenderFlush(renderer_);
    }

    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(surface_->w) * surface_->h * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), surface_->w * 4);
        return rgba;
    }
    std::size_t SpriteCount() const { return sprites_.size(); }

private:
    SDL_Texture* TextureOf(const std::string& key, int w, int h) {
        SDL_Texture*& texture = textures_[key + "@" + std::to_string(w) + "x" + std::to_string(h)];
        if (texture) return texture;
        const std::string svg = ec::ContentFiles::ReadText(key);
        SDL_RWops* ops = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* raster = IMG_LoadSizedSVG_RW(ops, w, h);
        SDL_RWclose(ops);
        if (!raster) throw std::runtime_error(key + ": " + IMG_GetError());
        texture = SDL_CreateTextureFromSurface(renderer_, raster);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(raster);
        return texture;
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    ec::PixelColor background_;
    std::map<std::string, SDL_Texture*> textures_;
    std::vector<RawSprite> sprites_;
};

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs one output size; returns false when the pictures disagree.
bool Measure(int width, int height, const char* goalName) {
    bench::LevelRun run("level_frame_" + std::to_string(height), "[]");
    ec::GraphicsSystem& graphics = ec::GraphicsSystem::Current();
    graphics.SetOutputSize(width, height);
    run.RunTo(SteadyFrame);
    const ec::Camera* camera = ec::Camera::main();
    if (!camera) throw std::runtime_error("the level shows no main camera");
    RawProgram raw(width, height);
    raw.Place(*camera);

    raw.Frame();
    const std::vector<std::uint8_t> rawPicture = raw.Pixels();
    const std::vector<std::uint8_t> enginePicture = graphics.GetCanvas().ReadPixels().Rgba();
    long differing = 0;
    for (std::size_t i = 0; i < rawPicture.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(rawPicture[i + c] - enginePicture[i + c]) > ChannelTolerance) {
                ++differing;
                break;
            }
        }
    }
    const double share = static_cast<double>(differing) / (static_cast<double>(width) * height);
    std::printf("%dx%d: %zu sprites in view; %ld pixels (%.3f %%) differ between the two pictures\n", width,
                height, raw.SpriteCount(), differing, share * 100);
    if (share > MostPixelsDiffering) {
        std::fprintf(stderr, "the engine's picture differs from the raw program's\n");
        return false;
    }

    struct EngineSide {
        bench::LevelRun& run;
        double Run() {
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < FramesPerRound; ++i) run.RunFrame();
            return Seconds(start);
        }
    };
    struct RawSide {
        RawProgram& raw;
        double Run() {
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < FramesPerRound; ++i) raw.Frame();
            return Seconds(start);
        }
    };
    EngineSide engine{run};
    RawSide rawSide{raw};
    RawSide control{raw};
    std::vector<double> engineTimes;
    std::vector<double> rawTimes;
    const std::vector<double> ratios =
        bench::InterleavedRatios(engine, rawSide, Rounds, &engineTimes, &rawTimes);
    const std::vector<double> controls = bench::InterleavedRatios(control, rawSide, Rounds);
    std::printf("%dx%d: engine frame %.3f ms, raw frame %.3f ms (medians); raw/raw control %.3f\n", width,
                height, bench::Median(engineTimes) * 1000 / FramesPerRound,
                bench::Median(rawTimes) * 1000 / FramesPerRound, bench::Median(controls));
    bench::GoalAtMost(goalName, bench::Median(ratios), "x", Goal);
    return true;
}

}  // namespace

// Each size runs in a child of its own: the game keeps one set of services per process.
int main(int argc, char** argv) {
    if (argc == 1) {
        int status = 0;
        for (const char* size : {"720", "1080"}) {
            const std::string command = std::string("'") + argv[0] + "' " + size;
            if (std::system(command.c_str()) != 0) status = 1;
        }
        return status;
    }
    try {
        const std::string size = argv[1];
        if (size != "720" && size != "1080") throw std::runtime_error("the size is 720 or 1080, not " + size);
        const bool full = size == "1080";
        if (!Measure(full ? 1920 : 1280, full ? 1080 : 720,
                     full ? "level_frame_ratio_1080p" : "level_frame_ratio_720p"))
            return 1;
        return bench::GoalsExitStatus();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level_frame_bench: %s\n", error.what());
        return 1;
    }
}
