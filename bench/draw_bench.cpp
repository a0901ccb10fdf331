// Drawing through the engine against raw SDL, into a 1280 x 720 software surface.
//
// draw_ratio: one frame of 1,000 SVG sprites (64 x 64, four pictures with soft transparent edges,
// four sorting orders) and 100 unchanged text labels (a UI canvas with a scaler, labels in rect
// transforms, four colours, one translucent) drawn by GraphicsSystem::Render (culling, sorting,
// transform to pixels, texture look-up, then the UI overlay: layout, colours, text textures kept
// from the warm-up frame) against SDL_RenderClear plus SDL_RenderCopy of the same textures at the
// same places in the same order, the labels with the same colour modulation. Both draw into the
// same canvas, in interleaved rounds whose order rotates each round; the ratio is the median of
// the per-round ratios, with a raw-against-raw control. Both pictures must be identical pixel for
// pixel, and no label may make its texture again.
//
// draw_frame_allocations: operator new calls in the presenter's work of a steady frame
// (UpdateVisibility + Render) with the sprites and labels above plus turned, mirrored and scaled
// sprites and lines; the worst frame counts.
//
// draw_mix_ratio: the same comparison for sprites as games draw them: the first level's backdrop
// (2560 px wide here, past the picture on both sides) and ground, 300 pictures 100 px large and 100
// 200 px large at fractional places (some reaching past the edges), and 50 turned 100 px ones.
// The raw side copies the same textures (turned ones with SDL_RenderCopyEx) at the places a program
// would pick: whole pixels for unturned pictures. All but 0.1 % of the pixels must agree.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/Goal.h"
#include "bench/Interleaved.h"
#include "engine/base/ContentFiles.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/PixelColors.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UISystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Sprites = 1000;
constexpr int Labels = 100;
constexpr int LabelWidth = 240;  // canvas units, which are pixels at scale factor 1
constexpr int LabelHeight = 40;
constexpr int LabelFontSize = 24;
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int SpriteSide = 64;
// 720 / (2 x 5.625) = 64 pixels a unit: sprite places on whole pixels are exact in float.
constexpr float OrthographicSize = 5.625f;
constexpr float PixelsPerUnit = 64;
constexpr int Rounds = 90;
constexpr int FramesPerRound = 3;
constexpr int AllocationFrames = 100;
const char* const Pictures[] = {"egg.svg", "leaf.svg", "stone.svg", "star.svg"};
const char* const LevelPictures[] = {"backdrop.svg", "ground30.svg"};  // copied from the game's content
constexpr int MixSmall = 300;
constexpr int MixLarge = 100;
constexpr int MixTurned = 50;
constexpr int MixRounds = 45;
constexpr double MixMostDiffering = 0.001;
constexpr std::uint8_t Background[] = {135, 206, 235};

std::string PictureSvg(int index) {
    const char* fills[] = {"#fff3c4", "#7cc576", "#9aa5b1", "#ffd166"};
    std::string shape;
    switch (index) {
        case 0:
            shape = "<ellipse cx='32' cy='34' rx='22' ry='28'/>";
            break;
        case 1:
            shape = "<path d='M8 56 C8 20 40 6 56 8 C58 30 44 58 8 56 Z'/>";
            break;
        case 2:
            shape = "<rect x='6' y='14' width='52' height='40' rx='14'/>";
            break;
        default:
            shape = "<polygon points='32,4 40,24 62,24 44,38 50,60 32,46 14,60 20,38 2,24 24,24'/>";
            break;
    }
    return "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
           "<g fill='" +
           std::string(fills[index]) + "' stroke='#5a3e2b' stroke-width='3' fill-opacity='0.85'>" + shape +
           "</g></svg>";
}

// A temporary content folder with the four pictures, removed at the end.
class Content {
public:
    Content() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ec-draw-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot make a temporary folder\n");
            std::exit(1);
        }
        root_ = pattern;
        for (int i = 0; i < 4; ++i) std::ofstream(root_ + "/" + Pictures[i]) << PictureSvg(i);
        for (const char* name : LevelPictures) {
            std::filesystem::copy_file(std::string(EC_CONTENT_DIR) + "/Assets/MyGame/Art/" + name,
                                       root_ + "/" + name);
        }
        ec::ContentFiles::SetRoot(root_);
    }
    ~Content() { std::filesystem::remove_all(root_); }

private:
    std::string root_;
};

struct Placed {
    int picture;
    int x;  // centre, window pixels
    int y;
    int sortingOrder;
};

std::vector<Placed> Layout() {
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % range);
    };
    std::vector<Placed> placed;
    for (int i = 0; i < Sprites; ++i) {
        const int picture = next(4);
        const int x = next(Width + 1);
        const int y = next(Height + 1);
        placed.push_back({picture, x, y, next(4)});
    }
    return placed;
}

struct PlacedLabel {
    std::string text;
    int x;  // top left, window pixels
    int y;
    ec::Color color;
};

std::vector<PlacedLabel> LabelLayout() {
    const char* const words[] = {"Score", "鸡蛋", "Level", "开始游戏"};
    const ec::Color colors[] = {{1, 1, 1, 1}, {1, 0.85f, 0.3f, 1}, {0.2f, 0.25f, 0.3f, 1}, {1, 1, 1, 0.6f}};
    std::uint32_t seed = 54321;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % range);
    };
    std::vector<PlacedLabel> placed;
    for (int i = 0; i < Labels; ++i) {
        const int x = next(Width - LabelWidth + 1);
        const int y = next(Height - LabelHeight + 1);
        placed.push_back(
            {std::string(words[i % 4]) + " " + std::to_string(1000 + 37 * i), x, y, colors[i % 4]});
    }
    return placed;
}

// A label whose rectangle's top left lies at window pixel (x, y) of a canvas at scale factor 1.
ec::Text& AddLabel(ec::World& world, ec::GameObject& canvas, const PlacedLabel& label) {
    ec::GameObject& object = world.CreateObject("Label");
    object.SetParent(&canvas, false);
    ec::RectTransform& rect = object.AddComponent<ec::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    rect.anchoredPosition = {static_cast<float>(label.x), static_cast<float>(-label.y)};
    rect.sizeDelta = {LabelWidth, LabelHeight};
    ec::Text& text = object.AddComponent<ec::Text>();
    text.text = label.text;
    text.fontSize = LabelFontSize;
    text.color = label.color;
    return text;
}

ec::SpriteRenderer& AddSprite(ec::World& world, int picture, float x, float y) {
    ec::GameObject& object = world.CreateObject("Sprite");
    object.transform().SetPosition({x, y, 0});
    ec::SpriteRenderer& sprite = object.AddComponent<ec::SpriteRenderer>();
    sprite.sprite = Pictures[picture];
    sprite.pixelsPerUnit = PixelsPerUnit;
    return sprite;
}

struct RawSprite {
    SDL_Texture* texture;
    SDL_Rect destination;
    int sortingOrder;
    int index;
};

struct RawLabel {
    SDL_Texture* texture;
    SDL_Rect destination;
    ec::PixelColor color;
};

void DrawRaw(SDL_Renderer* renderer, const std::vector<RawSprite>& sprites,
             const std::vector<RawLabel>& labels) {
    SDL_SetRenderDrawColor(renderer, Background[0], Background[1], Background[2], 255);
    SDL_RenderClear(renderer);
    for (const RawSprite& sprite : sprites)
        SDL_RenderCopy(renderer, sprite.texture, nullptr, &sprite.destination);
    for (const RawLabel& label : labels) {
        SDL_SetTextureColorMod(label.texture, label.color.r, label.color.g, label.color.b);
        SDL_SetTextureAlphaMod(label.texture, label.color.a);
        SDL_RenderCopy(renderer, label.texture, nullptr, &label.destination);
    }
    SDL_RenderFlush(renderer);
}

struct MixSprite {
    std::string key;
    float x;  // centre, window pixels
    float y;
    float scale;
    float degrees;  // counter-clockwise, as the transform turns
    float pixelsPerUnit;
    int sortingOrder;
};

// The level's backdrop and ground behind everything, then the pictures, each picture 64 px at
// scale 1 (64 pixels a unit).
std::vector<MixSprite> MixLayout() {
    std::vector<MixSprite> mix;
    // 2000 x 600 at 50 a unit: 2560 x 768 pixels, past the picture on every side.
    mix.push_back({LevelPictures[0], Width / 2.0f, Height / 2.0f, 1, 0, 50, -2});
    mix.push_back({LevelPictures[1], 600.0f, 650.0f, 1, 0, 100, -1});  // 1920 x 192 pixels
    std::uint32_t seed = 777;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % range);
    };
    for (int i = 0; i < MixSmall + MixLarge + MixTurned; ++i) {
        const bool large = i >= MixSmall && i < MixSmall + MixLarge;
        const bool turned = i >= MixSmall + MixLarge;
        // A third of the fraction of a pixel: places are not whole pixels, yet round one way only.
        const float x = static_cast<float>(next(Width + 200)) - 100 + 0.3f;
        const float y = static_cast<float>(next(Height + 200)) - 100 + 0.3f;
        mix.push_back({Pictures[next(4)], x, y, large ? 3.125f : 1.5625f,
                       turned ? static_cast<float>(5 + next(350)) : 0.0f, PixelsPerUnit, 0});
    }
    return mix;
}

struct RawMixSprite {
    SDL_Texture* texture;
    SDL_FRect destination;
    double degrees;  // clockwise on screen
};

// Where a plain program puts the same textures, each at its own size: unturned pictures on the
// nearest whole pixel, turned ones about their centre.
std::vector<RawMixSprite> RawMix(ec::GraphicsSystem& graphics, const std::vector<MixSprite>& mix) {
    std::vector<RawMixSprite> raw;
    for (const MixSprite& m : mix) {
        const ec::SpriteSize* own = graphics.spriteSizes().Find(m.key);
        const float w = static_cast<float>(own->width) / m.pixelsPerUnit * PixelsPerUnit * m.scale;
        const float h = static_cast<float>(own->height) / m.pixelsPerUnit * PixelsPerUnit * m.scale;
        const auto [rasterW, rasterH] = ec::SpriteRenderer::RasterSize(w, h);
        const ec::Texture& texture = graphics.textures().Get(m.key, rasterW, rasterH);
        const float tw = static_cast<float>(texture.Width());
        const float th = static_cast<float>(texture.Height());
        SDL_FRect place{m.x - tw / 2, m.y - th / 2, tw, th};
        if (m.degrees == 0) place = {std::round(m.x - w / 2), std::round(m.y - h / 2), tw, th};
        for (const ec::Texture::Tile& tile : texture.Tiles()) {
            raw.push_back({tile.texture.get(),
                           {place.x + static_cast<float>(tile.x), place.y + static_cast<float>(tile.y),
                            static_cast<float>(tile.w), static_cast<float>(tile.h)},
                           -m.degrees});
            if (m.degrees != 0) raw.back().destination = place;
        }
    }
    return raw;
}

void DrawRawMix(SDL_Renderer* renderer, const std::vector<RawMixSprite>& sprites) {
    SDL_SetRenderDrawColor(renderer, Background[0], Background[1], Background[2], 255);
    SDL_RenderClear(renderer);
    for (const RawMixSprite& sprite : sprites) {
        if (sprite.degrees == 0)
            SDL_RenderCopyF(renderer, sprite.texture, nullptr, &sprite.destination);
        else
            SDL_RenderCopyExF(renderer, sprite.texture, nullptr, &sprite.destination, sprite.degrees, nullptr,
                              SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
}

// The share of pixels on which two pictures differ by more than a few levels in some channel.
double Agreement(const ec::Image& a, const ec::Image& b) {
    long differing = 0;
    const std::vector<std::uint8_t>& x = a.Rgba();
    const std::vector<std::uint8_t>& y = b.Rgba();
    for (std::size_t i = 0; i < x.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(x[i + c] - y[i + c]) > 8) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.Width()) * a.Height());
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    Content content;
    ec::EngineOptions options;
    options.headless = true;
    ec::Engine engine(options);
    ec::GraphicsSystem graphics;
    engine.SetPresenter(&graphics);
    ec::Input input{ec::InputConfig{}};
    ec::UISystem ui(graphics, input);

    ec::GameObject& cameraObject = engine.world().CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    ec::Camera& camera = cameraObject.AddComponent<ec::Camera>();
    camera.orthographicSize = OrthographicSize;
    camera.backgroundColor = {Background[0] / 255.0f, Background[1] / 255.0f, Background[2] / 255.0f, 1};

    const std::vector<Placed> layout = Layout();
    for (const Placed& p : layout) {
        ec::SpriteRenderer& sprite =
            AddSprite(engine.world(), p.picture, (p.x - Width / 2.0f) / PixelsPerUnit,
                      (Height / 2.0f - p.y) / PixelsPerUnit);
        sprite.sortingOrder = p.sortingOrder;
    }
    ec::GameObject& canvasObject = engine.world().CreateObject("Canvas");
    canvasObject.AddComponent<ec::UICanvas>();
    canvasObject.AddComponent<ec::CanvasScaler>();  // constant pixel size 1: labels on whole pixels
    const std::vector<PlacedLabel> labelLayout = LabelLayout();
    std::vector<ec::Text*> labels;
    labels.reserve(labelLayout.size());
    for (const PlacedLabel& label : labelLayout)
        labels.push_back(&AddLabel(engine.world(), canvasObject, label));
    graphics.Render();  // makes the canvas, the 64 x 64 rasters and the labels' textures

    ec::Canvas& canvas = graphics.GetCanvas();
    SDL_Renderer* renderer = canvas.Renderer();
    std::vector<RawSprite> raw;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Placed& p = layout[i];
        SDL_Texture* texture = graphics.textures().Get(Pictures[p.picture], SpriteSide, SpriteSide).Handle();
        raw.push_back({texture,
                       {p.x - SpriteSide / 2, p.y - SpriteSide / 2, SpriteSide, SpriteSide},
                       p.sortingOrder,
                       static_cast<int>(i)});
    }
    std::sort(raw.begin(), raw.end(), [](const RawSprite& a, const RawSprite& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.index < b.index;
    });
    // The labels' own textures; upper left alignment puts each at its rectangle's top left.
    std::vector<RawLabel> rawLabels;
    std::vector<const ec::Texture*> labelTextures;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ec::Texture* texture = labels[i]->texture();
        if (!texture) {
            std::fprintf(stderr, "label \"%s\" has no texture (no usable font?)\n",
                         labelLayout[i].text.c_str());
            return 1;
        }
        labelTextures.push_back(texture);
        rawLabels.push_back({texture->Handle(),
                             {labelLayout[i].x, labelLayout[i].y, texture->Width(), texture->Height()},
                             ec::ToPixelColor(labelLayout[i].color)});
    }
    auto labelsKept = [&] {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i]->texture() != labelTextures[i] || labels[i]->rebuildCount() != 1) return false;
        return true;
    };

    auto engineFrame = [&] {
        graphics.Render();
        SDL_RenderFlush(renderer);
    };
    auto rawFrame = [&] { DrawRaw(renderer, raw, rawLabels); };
    auto samePicture = [&] {
        engineFrame();
        const ec::Image drawn = canvas.ReadPixels();
        rawFrame();
        return drawn.Rgba() == canvas.ReadPixels().Rgba();
    };
    if (!samePicture()) {
        std::fprintf(stderr, "the engine's picture differs from raw SDL's\n");
        return 1;
    }

    auto timeFrames = [](auto& frame) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < FramesPerRound; ++i) frame();
        return Seconds(start);
    };
    // Each round times the engine, raw SDL and raw SDL again (the control), in one of the six
    // orders, so that no side always runs first or after the same neighbour.
    const int orders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    std::vector<double> ratios;
    std::vector<double> controls;
    std::vector<double> rawTimes;
    for (int round = 0; round < Rounds; ++round) {
        double times[3] = {};
        for (int side : orders[round % 6])
            times[side] = side == 0 ? timeFrames(engineFrame) : timeFrames(rawFrame);
        ratios.push_back(times[0] / times[1]);
        controls.push_back(times[2] / times[1]);
        rawTimes.push_back(times[1] / FramesPerRound);
    }
    if (!samePicture()) {
        std::fprintf(stderr, "the engine's picture differs from raw SDL's after timing\n");
        return 1;
    }
    if (!labelsKept()) {
        std::fprintf(stderr, "unchanged labels made their textures again\n");
        return 1;
    }
    std::printf("raw SDL frame of %d sprites and %d labels: %.2f ms; raw/raw control ratio %.3f\n", Sprites,
                Labels, bench::Median(rawTimes) * 1000, bench::Median(controls));
    bench::GoalAtMost("draw_ratio", bench::Median(ratios), "x", 1.05);

    // A livelier steady frame for the allocation count: turned, mirrored and growing sprites, lines.
    for (int i = 0; i < 50; ++i) {
        ec::SpriteRenderer& sprite = AddSprite(engine.world(), i % 4, -9.0f + 0.36f * i, (i % 7) - 3.0f);
        sprite.transform().SetRotation(7.0f * i);
        sprite.transform().SetLocalScale({i % 2 ? -1.3f : 0.8f, 1.1f, 1});
        sprite.color = {1, 0.8f, 0.8f, 0.7f};
        sprite.flipY = i % 3 == 0;
    }
    for (int i = 0; i < 20; ++i) {
        ec::GameObject& object = engine.world().CreateObject("Rope");
        ec::LineRenderer& line = object.AddComponent<ec::LineRenderer>();
        line.points = {{-8.0f + i * 0.8f, 4}, {-7.0f + i * 0.8f, 0}, {-8.0f + i * 0.8f, -4}};
        line.width = 0.08f;
        line.color = {0.35f, 0.24f, 0.17f, 1};
    }
    for (int i = 0; i < 3; ++i) {
        graphics.UpdateVisibility();
        graphics.Render();
    }
    long worst = 0;
    for (int frame = 0; frame < AllocationFrames; ++frame) {
        worst = std::max(worst, bench::AllocationsDuring([&] {
                             graphics.UpdateVisibility();
                             graphics.Render();
                         }));
    }
    // The UI overlay's share, drawn on its own over the last frame.
    long worstOverlay = 0;
    for (int frame = 0; frame < AllocationFrames; ++frame) {
        worstOverlay = std::max(worstOverlay, bench::AllocationsDuring([&] { ui.DrawOverlay(canvas); }));
    }
    if (!labelsKept()) {
        std::fprintf(stderr, "unchanged labels made their textures again\n");
        return 1;
    }
    std::printf("allocations of the UI overlay alone: %ld a frame\n", worstOverlay);
    bench::GoalAtMost("draw_frame_allocations", static_cast<double>(worst), "count", 0, 0);

    // The mix: everything above is switched off (labels included, with their canvas).
    for (ec::GameObject* object : engine.world().Roots()) {
        if (object != &cameraObject) object->SetActive(false);
    }
    std::vector<MixSprite> mix = MixLayout();
    for (const MixSprite& m : mix) {
        ec::SpriteRenderer& sprite = AddSprite(engine.world(), 0, (m.x - Width / 2.0f) / PixelsPerUnit,
                                               (Height / 2.0f - m.y) / PixelsPerUnit);
        sprite.sprite = m.key;
        sprite.pixelsPerUnit = m.pixelsPerUnit;
        sprite.sortingOrder = m.sortingOrder;
        sprite.transform().SetLocalScale({m.scale, m.scale, 1});
        sprite.transform().SetRotation(m.degrees);
    }
    graphics.Render();
    std::vector<RawMixSprite> rawMix = RawMix(graphics, mix);
    auto rawMixFrame = [&] { DrawRawMix(renderer, rawMix); };
    auto mixAgreement = [&] {
        engineFrame();
        const ec::Image drawn = canvas.ReadPixels();
        rawMixFrame();
        return Agreement(drawn, canvas.ReadPixels());
    };
    const double before = mixAgreement();
    std::vector<double> mixRatios;
    std::vector<double> mixControls;
    std::vector<double> mixRawTimes;
    for (int round = 0; round < MixRounds; ++round) {
        double times[3] = {};
        for (int side : orders[round % 6])
            times[side] = side == 0 ? timeFrames(engineFrame) : timeFrames(rawMixFrame);
        mixRatios.push_back(times[0] / times[1]);
        mixControls.push_back(times[2] / times[1]);
        mixRawTimes.push_back(times[1] / FramesPerRound);
    }
    const double after = mixAgreement();
    std::printf(
        "mix of %zu sprites: raw SDL frame %.2f ms; raw/raw control ratio %.3f; pictures differ on %.3f %% "
        "and %.3f %% of the pixels\n",
        mix.size(), bench::Median(mixRawTimes) * 1000, bench::Median(mixControls), before * 100, after * 100);
    if (before > MixMostDiffering || after > MixMostDiffering) {
        std::fprintf(stderr, "the engine's picture of the mix differs from raw SDL's\n");
        return 1;
    }
    bench::GoalAtMost("draw_mix_ratio", bench::Median(mixRatios), "x", 1.05);
    engine.SetPresenter(nullptr);
    return bench::GoalsExitStatus();
}
