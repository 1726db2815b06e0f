/*
 * Builds the combo label: 6 takes the long heading, 7 the short.
 */
#include "game/spawning/combo_text.h"

namespace Game {

std::string ComboText(std::int32_t killCombo) {
    const char* head = killCombo % 3 == 0 ? "COM-OM-OMBO\nx" : "COMBO\nx";
    return head + std::to_string(killCombo);
}

}  // namespace Game
