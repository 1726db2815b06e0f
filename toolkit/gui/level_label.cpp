/*
 * Writes a level number into a text label and keeps a static reference to the newest label,
 * cleared by the process-state reset.
 */
#include "toolkit/gui/level_label.h"

#include "engine/core/process_state.h"

namespace Veltro::GUI {

void LevelLabel::OnCreate() {
    Instance = Engine::Ref<LevelLabel>(*this);
    Engine::ProcessState::Register("Veltro.GUI.LevelLabel.Instance", [] { Instance.Reset(); });
}

void LevelLabel::SetLevel(int index) {
    levelText->text = prefix + std::to_string(index) + postfix;
}

}  // namespace Veltro::GUI
