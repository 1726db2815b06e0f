#pragma once

#include <cstdint>
#include <string>

namespace Game {

/// The floating text of a kill combo of `killCombo` kills: "COM-OM-OMBO\nx" followed by the
/// count for multiples of three, "COMBO\nx" followed by the count otherwise.
std::string ComboText(std::int32_t killCombo);

}  // namespace Game
