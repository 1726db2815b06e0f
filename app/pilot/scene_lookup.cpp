/*
 * Finds the objects and components of a loaded scene, by name prefix or by component type, and
 * hands them back as refs. The two Find...Parts functions do not report failure: a part that is
 * not found stays an empty ref, and the caller asks Complete before relying on the set.
 */
#include "app/pilot/scene_lookup.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_image.h"

namespace App {
namespace {

Engine::SceneObject* FindIn(const std::vector<Engine::Transform*>& level, std::string_view prefix) {
    for (Engine::Transform* transform : level) {
        Engine::SceneObject& object = transform->Object();
        // An object is tested before its children, which matters where names share a prefix:
        // "Finish" has a child "Finish Text", and the parent must win.
        if (object.Name().starts_with(prefix))
            return &object;
        if (Engine::SceneObject* found = FindIn(transform->Children(), prefix))
            return found;
    }
    return nullptr;
}

template <class T>
Engine::Ref<T> Named(const Engine::Scene& scene, std::string_view prefix) {
    // Only the first object with the prefix is considered. If it has no T the result is empty,
    // even when a later object would match both.
    Engine::SceneObject* object = FindByPrefix(scene, prefix);
    T* found = object ? object->GetComponent<T>() : nullptr;
    return found ? Engine::Ref<T>(*found) : Engine::Ref<T>();
}

template <class T>
Engine::Ref<T> Typed(const Engine::Scene& scene) {
    T* found = FindInScene<T>(scene);
    return found ? Engine::Ref<T>(*found) : Engine::Ref<T>();
}

}  // namespace

bool GameParts::Complete() const {
    return grid && buyFood && buyDrink && action && cycle && joystick && player && spawner &&
           finish;
}

bool ConsentParts::Complete() const {
    return control && toggle && ok;
}

// Complete comes first because `control` is dereferenced right after it.
bool ConsentParts::Shown() const {
    return Complete() && control->parent && control->parent->ActiveInHierarchy();
}

Engine::SceneObject* FindByPrefix(const Engine::Scene& scene, std::string_view prefix) {
    // FindIn walks lists of transforms, as Children() gives them, so the root objects are
    // converted to let one recursion serve every depth.
    std::vector<Engine::Transform*> roots;
    for (Engine::SceneObject* root : scene.Roots())
        roots.push_back(&root->GetTransform());
    return FindIn(roots, prefix);
}

GameParts FindGameParts(const Engine::Scene& scene) {
    GameParts parts;
    parts.grid = Typed<Game::GridSpacer>(scene);
    parts.buyFood = Named<Engine::Button>(scene, "Buy food");
    parts.buyDrink = Named<Engine::Button>(scene, "Buy drink");
    parts.action = Named<Engine::Button>(scene, "FIGHT!");
    parts.cycle = Typed<Game::TransitionEvents>(scene);
    parts.joystick = Typed<Engine::Joystick>(scene);
    // Enemies are characters too: the player is the one the game names.
    if (Game::Characters* player = Game::Characters::playerInstance.TryGet();
        player && &player->Object().Scene() == &scene)
        parts.player = Engine::Ref(*player);
    parts.spawner = Typed<Game::EnemySpawner>(scene);
    parts.finish = Named<Game::TriggerZone>(scene, "Finish");
    parts.settingsOpen = Named<Engine::Button>(scene, "Settings Button");
    parts.settingsToggle = Named<Engine::Button>(scene, "Vibration Toggle");
    parts.settingsClose = Named<Engine::Button>(scene, "Settings Close");
    parts.victoryNext = Named<Engine::Button>(scene, "Victory Next");
    return parts;
}

ConsentParts FindConsentParts(const Engine::Scene& scene) {
    ConsentParts parts;
    Veltro::GUI::GdprControl* control = FindInScene<Veltro::GUI::GdprControl>(scene);
    if (control == nullptr)
        return parts;
    parts.control = Engine::Ref(*control);
    parts.ok = control->okButton;
    // The toggle is reached upwards from the image inside it, so it does not depend on the
    // button's name.
    if (const Engine::UiImage* box = control->acceptImage.TryGet()) {
        if (Engine::Button* row = box->Object().GetComponentInParent<Engine::Button>(true))
            parts.toggle = Engine::Ref(*row);
    }
    return parts;
}

}  // namespace App
