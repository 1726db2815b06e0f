/*
 * Walks a scene's objects from each root down through the children, and gives each object that
 * carries a button a press listener playing the effect its name selects. The listeners hold the
 * content by reference, so it must outlive the buttons. Nothing marks a button as done: a second
 * walk over the same scene would add a second listener.
 */
#include "app/scenes/button_sounds.h"

#include <map>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace App {
namespace {

// The buttons whose press is more than a click.
const std::map<std::string, std::string>& SpecialSounds() {
    static const std::map<std::string, std::string> sounds = {
        {"Pause Button", "SfxOpen"},    {"Arena Pause Button", "SfxOpen"},
        {"Settings Button", "SfxOpen"}, {"Pause Settings", "SfxOpen"},
        {"Reset Progress", "SfxOpen"},  {"Pause Resume", "SfxClose"},
        {"Settings Close", "SfxClose"}, {"Reset Cancel", "SfxClose"},
        {"FIGHT!", "SfxFight"}};
    return sounds;
}

const char* kClick = "SfxClick";

// The effect of a press on `button`; none for the shop's buttons ("Buy food 200"), whose
// purchase has its own.
std::string EffectFor(const std::string& button) {
    if (button.starts_with("Buy "))
        return {};
    // The whole name must match, case included: "Pause Button" gives "SfxOpen", while a name not
    // in the map, such as "Consent OK", falls back to the click.
    const auto found = SpecialSounds().find(button);
    return found == SpecialSounds().end() ? kClick : found->second;
}

void Visit(Engine::SceneObject& object, const Content& content) {
    if (auto* button = object.GetComponent<Engine::Button>()) {
        const std::string effect = EffectFor(object.Name());
        if (!effect.empty())
            button->onClick.AddPersistentListener(
                [&content, effect] { PlayEffect(content, effect); });
    }
    for (Engine::Transform* child : object.GetTransform().Children())
        Visit(child->Object(), content);
}

}  // namespace

void AddButtonSounds(Engine::Scene& scene, const Content& content) {
    for (Engine::SceneObject* root : scene.Roots())
        Visit(*root, content);
}

}  // namespace App
