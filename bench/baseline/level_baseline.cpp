// The yardstick of level_startup_bench: what a hand-written SDL2 + Box2D program does to show the
// first frame of the first level. It reads the level scene and the templates it instances, builds
// the level's Box2D world (bodies, box, circle and polygon colliders, layer filters), rasterises
// the sprites in view at the size they are drawn, draws them through the level's camera into an
// offscreen 1280 x 720 software renderer and writes the picture with IMG_SavePNG. No sound, text,
// UI or game logic. With --window it draws into a 1280 x 720 window instead (the renderer the
// game's window asks for: accelerated with vsync, else software) and shows it for WindowFrames
// frames, drawing each again as a game loop does. OUT.png "-" writes no picture.
// Usage: level_baseline [--window] CONTENT_DIR OUT.png
#include <SDL.h>
#include <SDL_image.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr float PhysicsStep = 0.02f;
// Frames a window run shows, as many as the game's window runs in level_startup_bench.
constexpr int WindowFrames = 30;

// Root folder of every key given to ReadFile; main sets it from the command line before the first
// read.
std::string content;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened throws with its
// key, which main turns into exit status 1.
std::string ReadFile(const std::string& key) {
    std::ifstream file(content + "/" + key, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + key);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// x and y are world units fixed at loading and place the sprite when `body` is null; z serves the
// drawing order alone.
struct Sprite {
    std::string key;
    float x, y, z;
    float pixelsPerUnit;
    int sortingOrder;
    b2Body* body;  // the sprite follows it when set
};

// `world` owns the bodies that Sprite::body points to, so the sprites must not be drawn after the
// Level is gone.
struct Level {
    b2World world{b2Vec2(0, -9.81f)};
    std::map<std::string, int> layers;
    // One mask per layer, indexed by layer number, with all bits set so that layers collide until
    // main clears a pair. Box2D's filter bits are 16 wide, hence 16 entries.
    std::vector<uint16_t> masks = std::vector<uint16_t>(16, 0xFFFF);
    std::vector<Sprite> sprites;
    float cameraX = 0, cameraY = 0, orthographicSize = 5;
    SDL_Color background{0, 0, 0, 255};
};

// Expects a leading '#' and six hex digits: "#c08040" becomes 0xc08040, and the shifts and casts
// pick out 192, 128 and 64. Alpha is always 255.
SDL_Color ParseColor(const std::string& hex) {
    const unsigned long value = std::stoul(hex.substr(1, 6), nullptr, 16);
    return {Uint8(value >> 16), Uint8(value >> 8), Uint8(value), 255};
}

// Missing entries read as 0, so a two-number position gets z = 0.
float At(const json& list, std::size_t i) { return list.size() > i ? list[i].get<float>() : 0.0f; }

// Shapes are stated relative to the body: (dx, dy) is how far the collider's object lies from the
// body's origin. The shapes may live on the stack because CreateFixture clones the one it is
// given.
void AddFixture(Level& level, b2Body* body, const json& c, float dx, float dy, int layer) {
    b2PolygonShape polygon;  // boxes too
    b2CircleShape circle;
    const json offset = c.value("offset", json::array({0, 0}));
    b2FixtureDef def;
    if (c["type"] == "BoxCollider2D") {
        const json size = c.value("size", json::array({1, 1}));
        // SetAsBox takes half extents: a size of [3, 0.5] is passed as 1.5 and 0.25.
        polygon.SetAsBox(At(size, 0) / 2, At(size, 1) / 2, b2Vec2(dx + At(offset, 0), dy + At(offset, 1)), 0);
        def.shape = &polygon;
    } else if (c["type"] == "PolygonCollider2D") {
        std::vector<b2Vec2> points;
        for (const json& point : c.value("points", json::array()))
            points.emplace_back(dx + At(offset, 0) + At(point, 0), dy + At(offset, 1) + At(point, 1));
        // Box2D builds the convex hull of these points; it needs at least 3 and accepts at most
        // b2_maxPolygonVertices.
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        def.shape = &polygon;
    } else {
        circle.m_radius = c.value("radius", 0.5f);
        circle.m_p.Set(dx + At(offset, 0), dy + At(offset, 1));
        def.shape = &circle;
    }
    def.density = c.value("density", 1.0f);
    def.friction = c.value("friction", 0.4f);
    def.isSensor = c.value("isTrigger", false);
    // The category is the layer's single bit, 0x0200 for layer 9. Two fixtures collide when each
    // one's mask contains the other's category.
    def.filter.categoryBits = uint16_t(1u << layer);
    def.filter.maskBits = level.masks[layer];
    body->CreateFixture(&def);
}

// One object and its children; `body` is the nearest ancestor's body, at (bodyX, bodyY).
void AddObject(Level& level, json object, float parentX, float parentY, b2Body* body, float bodyX,
               float bodyY) {
    // The template file replaces the whole object, which is why `object` is taken by value. The
    // instance's overrides are copied out first, and of them just the position is carried over.
    if (object.contains("template")) {
        const json overrides = object.value("overrides", json::object());
        object = json::parse(ReadFile(object["template"]));
        if (overrides.contains("position")) object["position"] = overrides["position"];
    }
    const json position = object.value("position", json::array({0, 0}));
    // Positions add up from parent to child; rotation and scale play no part.
    const float x = parentX + At(position, 0), y = parentY + At(position, 1), z = At(position, 2);
    const int layer = level.layers.at(object.value("layer", "Default"));
    const json components = object.value("components", json::array());
    // Bodies are made in a pass of their own, so a collider listed before its Rigidbody2D still
    // joins that body instead of an ancestor's or a static one.
    for (const json& c : components) {
        if (c["type"] == "Rigidbody2D") {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(x, y);
            def.fixedRotation = c.value("freezeRotation", false);
            def.gravityScale = c.value("gravityScale", 1.0f);
            body = level.world.CreateBody(&def);
            bodyX = x;
            bodyY = y;
        }
    }
    for (const json& c : components) {
        const std::string type = c["type"];
        if (type == "BoxCollider2D" || type == "CircleCollider2D" || type == "PolygonCollider2D") {
            if (body) {
                // With the body at (10, 2) and this object at (10.5, 3), the fixture is offset by
                // (0.5, 1).
                AddFixture(level, body, c, x - bodyX, y - bodyY, layer);
            } else {
                // Without a body on the object or above it, each collider gets its own; a default
                // b2BodyDef is static.
                b2BodyDef def;
                def.position.Set(x, y);
                AddFixture(level, level.world.CreateBody(&def), c, 0, 0, layer);
            }
        } else if (type == "SpriteRenderer") {
            // Exact comparison works because bodyX and bodyY were copied from the same sums. A
            // sprite on a child set off from the body does not follow it and stays where it was
            // loaded.
            const bool own = body && bodyX == x && bodyY == y;
            level.sprites.push_back({c["sprite"], x, y, z, c.value("pixelsPerUnit", 100.0f),
                                     c.value("sortingOrder", 0), own ? body : nullptr});
        } else if (type == "Camera") {
            level.cameraX = x;
            level.cameraY = y;
            level.orthographicSize = c.value("orthographicSize", 5.0f);
            level.background = ParseColor(c.value("backgroundColor", "#000000"));
        }
    }
    for (const json& child : object.value("children", json::array()))
        AddObject(level, child, x, y, body, bodyX, bodyY);
}

// The size an SVG gives itself in its root element (this art always states width and height in px).
void SvgSize(const std::string& svg, float& w, float& h) {
    // Searching from "<svg" to the next '>' skips any XML prologue and keeps the sizes of inner
    // shapes out of the result.
    const std::size_t start = svg.find("<svg");
    const std::string root = svg.substr(start, svg.find('>', start) - start);
    // 7 and 8 step over the attribute name, '=' and quote; stof stops at the first character that
    // is not part of the number, so "120px" gives 120.
    w = std::stof(root.substr(root.find("width=\"") + 7));
    h = std::stof(root.substr(root.find("height=\"") + 8));
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc == 4 && std::string(argv[1]) == "--window";
    if (argc != 3 && !window) {
        std::fprintf(stderr, "usage: level_baseline [--window] CONTENT_DIR OUT.png\n");
        return 2;
    }
    // Drops the flag, so that argv[1] is the content folder and argv[2] the picture in both modes.
    if (window) ++argv;
    const std::string out = argv[2];
    try {
        content = argv[1];
        Level level;
        const json project = json::parse(ReadFile("project.json"));
        const json& layers = project["layers"];
        // A layer's number is its place in the list. Empty names are skipped but still count: in
        // ["Default", "", "Floor"], Floor is 2.
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (!layers[i].get<std::string>().empty()) level.layers[layers[i]] = int(i);
        // A listed pair stops colliding, in both directions: for layers 9 and 10, masks[9] becomes
        // 0xFBFF and masks[10] 0xFDFF. This must precede AddObject, since AddFixture copies the
        // mask into the fixture.
        for (const json& pair : project["physics"]["layerCollisions"]) {
            const int a = level.layers.at(pair[0]), b = level.layers.at(pair[1]);
            level.masks[a] &= uint16_t(~(1u << b));
            level.masks[b] &= uint16_t(~(1u << a));
        }
        level.world.SetGravity(
            b2Vec2(At(project["physics"]["gravity"], 0), At(project["physics"]["gravity"], 1)));
        const json scene = json::parse(ReadFile(project["scenes"]["Level1"]));
        for (const json& object : scene["objects"]) AddObject(level, object, 0, 0, nullptr, 0, 0);
        // The single step of the run: bodies are drawn where it leaves them, and the frame loop
        // below repeats the same poses.
        level.world.Step(PhysicsStep, 8, 3);

        SDL_Window* shown = nullptr;
        // Offscreen, this is the renderer's target; with a window, it receives the pixels read
        // back from the last frame.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = nullptr;
        if (window) {
            if (SDL_Init(SDL_INIT_VIDEO) != 0)
                throw std::runtime_error(std::string("no display: ") + SDL_GetError());
            shown = SDL_CreateWindow("level_baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width,
                                     Height, 0);
            if (!shown) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
            renderer = SDL_CreateRenderer(shown, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer) renderer = SDL_CreateRenderer(shown, -1, SDL_RENDERER_SOFTWARE);
        } else if (surface) {
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
        if (!renderer) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
        // Lower sortingOrder is drawn first and ends up underneath; within one order the larger z
        // goes first. The stable sort leaves full ties in scene order.
        std::stable_sort(level.sprites.begin(), level.sprites.end(), [](const Sprite& a, const Sprite& b) {
            return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.z > b.z;
        });
        // orthographicSize is half the view's height in world units: 5 gives 720 / 10 = 72 pixels
        // per unit.
        const float pixelsPerUnit = Height / (2 * level.orthographicSize);
        std::map<std::string, SDL_Texture*> textures;  // one raster per picture and drawn size
        const int frames = window ? WindowFrames : 1;
        for (int frame = 1; frame <= frames; ++frame) {
            SDL_SetRenderDrawColor(renderer, level.background.r, level.background.g, level.background.b, 255);
            SDL_RenderClear(renderer);
            for (const Sprite& sprite : level.sprites) {
                const std::string svg = ReadFile(sprite.key);
                float w = 0, h = 0;
                SvgSize(svg, w, h);
                const b2Vec2 at = sprite.body ? sprite.body->GetPosition() : b2Vec2(sprite.x, sprite.y);
                // The top-left corner of a sprite centred on `at`, with y flipped because screen y
                // grows downwards. At 72 pixels per unit, a 100 x 100 picture with pixelsPerUnit
                // 100 sitting at the camera is 72 wide and starts at (604, 324).
                const SDL_FRect place{Width / 2.0f + (at.x - level.cameraX) * pixelsPerUnit -
                                          w / sprite.pixelsPerUnit * pixelsPerUnit / 2,
                                      Height / 2.0f - (at.y - level.cameraY) * pixelsPerUnit -
                                          h / sprite.pixelsPerUnit * pixelsPerUnit / 2,
                                      w / sprite.pixelsPerUnit * pixelsPerUnit,
                                      h / sprite.pixelsPerUnit * pixelsPerUnit};
                // Tested before rasterising, so a sprite out of view costs no raster or texture.
                if (place.x >= Width || place.y >= Height || place.x + place.w <= 0 || place.y + place.h <= 0)
                    continue;
                const int rasterW = int(std::lround(place.w)), rasterH = int(std::lround(place.h));
                // A reference into the map: a new key starts as null, and the assignment below
                // fills the cache entry itself.
                SDL_Texture*& texture =
                    textures[sprite.key + "@" + std::to_string(rasterW) + "x" + std::to_string(rasterH)];
                if (!texture) {
                    // The stream reads straight from `svg` without copying it, so the string must
                    // stay alive until the raster is made.
                    SDL_RWops* ops = SDL_RWFromConstMem(svg.data(), int(svg.size()));
                    SDL_Surface* raster = IMG_LoadSizedSVG_RW(ops, rasterW, rasterH);
                    SDL_RWclose(ops);
                    if (!raster) throw std::runtime_error(sprite.key + ": " + IMG_GetError());
                    texture = SDL_CreateTextureFromSurface(renderer, raster);
                    SDL_FreeSurface(raster);
                }
                SDL_RenderCopyF(renderer, texture, nullptr, &place);
            }
            // SDL may batch draw calls; flushing makes sure they have reached the surface before
            // IMG_SavePNG reads it directly.
            SDL_RenderFlush(renderer);
            if (window && out != "-" && frame == frames) {
                // What the window shows, read back before it is presented.
                SDL_RenderReadPixels(renderer, nullptr, surface->format->format, surface->pixels,
                                     surface->pitch);
            }
            if (window) SDL_RenderPresent(renderer);
        }
        if (out != "-" && IMG_SavePNG(surface, out.c_str()) != 0)
            throw std::runtime_error(std::string("cannot save: ") + IMG_GetError());
        // Order matters: destroying the renderer also frees its textures, so they go first, and
        // the offscreen renderer draws into `surface`, so that goes after it.
        for (const auto& entry : textures) SDL_DestroyTexture(entry.second);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        if (shown) SDL_DestroyWindow(shown);
        if (window) SDL_Quit();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level_baseline: %s\n", error.what());
        return 1;
    }
    return 0;
}
