#pragma once

#include <memory>
#include <string>

namespace Engine {
struct Image;
}  // namespace Engine

namespace Game {

class EnemyPreset;

/// The enemies' skins, by the names that the presets' `texture` gives. The application makes
/// them at start-up (there are no image files); InputAI::SetEnemyPreset looks them up. Emptied
/// with the process-wide state.
class EnemySkins {
public:
    EnemySkins() = delete;

    /// Registers or replaces the skin called `name`.
    static void Add(const std::string& name, std::shared_ptr<const Engine::Image> image);
    /// The skin called `name`, or nullptr (also for an empty name): the body is then drawn with
    /// no skin.
    static std::shared_ptr<const Engine::Image> Find(const std::string& name);
    /// Like Find; throws Engine::MissingReferenceError for a name that is set but unknown, so
    /// that content can be checked once at load.
    static std::shared_ptr<const Engine::Image> Require(const std::string& name);
    /// A spotted skin in the preset's two tints, registered under the preset's `texture` (when
    /// it has one) and returned.
    static std::shared_ptr<const Engine::Image> Generate(const EnemyPreset& preset);
};

}  // namespace Game
