#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_text.h"

namespace Veltro::GUI {

/// Shows a level number in a text label, between a prefix and a postfix.
class LevelLabel : public Engine::Component {
public:
    /// The label created last.
    static inline Engine::Ref<LevelLabel> Instance;

    std::string prefix = "Level ";
    std::string postfix;
    Engine::Ref<Engine::UiText> levelText;

    /// The label's text becomes prefix, the decimal digits of `index`, postfix.
    void SetLevel(int index);

    void OnCreate() override;
};

}  // namespace Veltro::GUI
