#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>

#include "engine/render/image.h"

namespace AppTest {

/// Where the game scene's parts appear in a 540 x 960 window, measured on the scene itself.
struct SceneLayout {
    glm::vec2 slot[16];
    glm::vec2 buyFood;
    glm::vec2 buyDrink;
    glm::vec2 moneyLabel;
};
SceneLayout MeasureLayout();

/// The point where slot `i`'s item stands, on screen.
glm::vec2 ItemPixel(int slot);

/// The `key=value` pairs of the last summary line in a run's standard output; empty when none.
std::map<std::string, long> SummaryOf(const std::string& output);

/// Runs the game binary with `arguments` and the environment prefix `environment`; returns its
/// exit code.
int RunGame(const std::string& environment, const std::string& arguments);

/// Runs the game binary like RunGame and returns what it wrote to standard output and standard
/// error together.
std::string GameOutput(const std::string& environment, const std::string& arguments);

/// Runs a shell command and returns what it wrote to standard output and standard error.
std::string CommandOutput(const std::string& shellCommand);

/// Reads a PNG into an image with row 0 at the bottom; throws std::runtime_error.
Engine::Image ReadPng(const std::filesystem::path& file);

/// The pixel at window pixel `p` (origin bottom left).
glm::vec4 PixelAt(const Engine::Image& image, glm::vec2 p);

}  // namespace AppTest

namespace AppTest {

/// Where the arena's parts appear in a 540 x 960 window once the player camera has settled.
struct ArenaLayout {
    glm::vec2 chef;
    glm::vec2 energyValue;
    glm::vec2 moneyValue;
};
ArenaLayout MeasureArena();

}  // namespace AppTest
