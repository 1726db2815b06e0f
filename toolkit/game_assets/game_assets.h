#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace Veltro::GameAssets {

/// A shared list of templates looked up by name. The shared instance is made on first use by
/// cloning the application's resource template "GameAssets" into the active scene.
class GameAssets : public Engine::Component {
public:
    /// Templates in lookup order; not owned (the application's registry owns them).
    std::vector<const Engine::Template*> prefabList;

    /// The shared instance, cloned from the resources on first read (and again after its clone
    /// was destroyed). Throws Engine::MissingReferenceError when no resources were set or the
    /// clone has no GameAssets on its root, and Engine::MissingTemplateError when the resources
    /// hold no "GameAssets".
    static GameAssets& Instance();

    /// The first template of the shared instance's list named exactly `_name`, else nullptr.
    /// Reads the shared instance, whichever object it is called on.
    const Engine::Template* GetPrefab(std::string_view _name) const;

    /// The application's resources: where Instance finds its template. Not owned; reset with
    /// the process-wide state ("Veltro.GameAssets.GameAssets").
    static void Resources(const Engine::TemplateRegistry* registry);
    static const Engine::TemplateRegistry* Resources() { return resources_; }

private:
    static GameAssets& LoadInstance();
    static void RegisterReset();

    static inline Engine::Ref<GameAssets> _instance;
    static inline const Engine::TemplateRegistry* resources_ = nullptr;
};

}  // namespace Veltro::GameAssets
