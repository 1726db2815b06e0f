#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace Engine {
class SceneObject;
}

namespace Veltro::UI {

class TabButton;

/// A strip of tabs on the children of its object: clicking a tab selects it, which gives it the
/// active look, every other tab the idle look (or the hover look under the pointer), and shows
/// the page of `objectsToSwap` at the tab's sibling position, hiding the others. While the
/// component is disabled it ignores the pointer.
class TabGroup : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> objectsToSwap;
    /// A look whose sprite is empty changes only the tab's colour.
    std::shared_ptr<const Engine::Image> tabIdleSprite;
    std::shared_ptr<const Engine::Image> tabHoverSprite;
    std::shared_ptr<const Engine::Image> tabActiveSprite;
    glm::vec4 tabIdleColor{0.0f};
    glm::vec4 tabHoverColor{0.0f};
    glm::vec4 tabActiveColor{0.0f};
    /// Filled before the first frame from the children, in sibling order.
    std::vector<Engine::Ref<TabButton>> tabButtons;
    Engine::Ref<TabButton> selectedTab;

    /// Registers a tab; the first child of its parent is selected at once.
    void Subscribe(TabButton& button);
    void OnTabEnter(TabButton& button);
    void OnTabExit(TabButton& button);
    /// Deselects the old tab (also when it is `button`), then selects `button` and shows its
    /// page. Throws Engine::MissingReferenceError for a page that is missing.
    void OnTabSelected(TabButton& button);
    /// Gives every tab but the selected one the idle look; tabs destroyed since they
    /// subscribed are passed over.
    void ResetTabs();

    /// Subscribes every child that carries a TabButton, in sibling order.
    void OnStart() override;

private:
    void ShowPage(std::size_t index);
    static void Show(TabButton& button, const std::shared_ptr<const Engine::Image>& sprite,
                     glm::vec4 color);
};

}  // namespace Veltro::UI
