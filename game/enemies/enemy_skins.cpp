/*
 * Keeps a process-wide map from names to shared images and paints the spotted images that can fill
 * it. Generate colours each pixel from a preset's two tints and adds the result when the preset
 * names a texture; Find and Require look names up later. Clearing the map drops only its own
 * share, so an image lives on while a caller holds it.
 */
#include "game/enemies/enemy_skins.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/process_state.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "game/levels/enemy_preset.h"

namespace Game {

namespace {

using SkinMap = std::unordered_map<std::string, std::shared_ptr<const Engine::Image>>;

constexpr int kSize = 32;
constexpr int kSpotCell = 8;

SkinMap& Skins() {
    static SkinMap skins;
    // A static initializer runs once, so the clearing hook is registered on first use and not
    // again.
    static const bool registered = [] {
        Engine::ProcessState::Register("Game.EnemySkins", [] { skins.clear(); });
        return true;
    }();
    (void)registered;
    return skins;
}

std::uint8_t Channel(float value) {
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 127.5, then 128.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool InSpot(int x, int y) {
    // Offsets from the cell's centre run from -4 to 3. Pixel (6, 4) gives (2, 0), sum 4, inside
    // the spot; (6, 5) gives 5, outside.
    const int cx = x % kSpotCell - kSpotCell / 2;
    const int cy = y % kSpotCell - kSpotCell / 2;
    return cx * cx + cy * cy <= 4;
}

void Paint(Engine::Image& image, int x, int y, const glm::vec4& color) {
    // Rows follow one another with four bytes per pixel: x = 1, y = 2 starts at (64 + 1) * 4 =
    // 260.
    const std::size_t at = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
    for (int c = 0; c < 4; ++c)
        image.pixels[at + static_cast<std::size_t>(c)] = Channel(color[c]);
}

}  // namespace

void EnemySkins::Add(const std::string& name, std::shared_ptr<const Engine::Image> image) {
    Skins()[name] = std::move(image);
}

std::shared_ptr<const Engine::Image> EnemySkins::Find(const std::string& name) {
    const auto it = Skins().find(name);
    return it == Skins().end() ? nullptr : it->second;
}

std::shared_ptr<const Engine::Image> EnemySkins::Require(const std::string& name) {
    auto image = Find(name);
    if (!image && !name.empty())
        throw Engine::MissingReferenceError("EnemySkins: no skin called \"" + name + "\"");
    return image;
}

std::shared_ptr<const Engine::Image> EnemySkins::Generate(const EnemyPreset& preset) {
    auto image = std::make_shared<Engine::Image>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            Paint(*image, x, y, InSpot(x, y) ? preset.accentColor : preset.color);
    image->Touch();
    if (!preset.texture.empty())
        Add(preset.texture, image);
    return image;
}

}  // namespace Game
