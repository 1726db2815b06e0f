/*
 * Holds the collection as two bit masks, one per item kind, beside a hint flag and a best loop
 * time. Making an item sets its bit once, and asking for it reads the same bit, both behind one
 * range check. Saving copies the four fields into a record, and loading decodes that record and
 * drops values that play cannot produce.
 */
#include "game/flow/keepsakes.h"

#include <cmath>

#include "toolkit/save/nrbf/record.h"

namespace Game {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

namespace {

bool InRange(std::int32_t level) {
    return level >= 0 && level < Keepsakes::kLevels;
}

// Needs a level that passed InRange, since a shift by 32 or more is undefined; level 3 gives 8.
std::int32_t Bit(std::int32_t level) {
    return static_cast<std::int32_t>(1u << static_cast<unsigned>(level));
}

}  // namespace

std::int32_t* Keepsakes::MaskOf(FoodType type) {
    if (type == FoodType::SOLID)
        return &foodMade;
    return type == FoodType::DRINK ? &drinkMade : nullptr;
}

bool Keepsakes::Made(FoodType type, std::int32_t level) const {
    const std::int32_t mask =
        type == FoodType::SOLID ? foodMade : (type == FoodType::DRINK ? drinkMade : 0);
    return InRange(level) && (mask & Bit(level)) != 0;
}

bool Keepsakes::Make(FoodType type, std::int32_t level) {
    std::int32_t* mask = MaskOf(type);
    if (mask == nullptr || !InRange(level) || (*mask & Bit(level)) != 0)
        return false;
    *mask |= Bit(level);
    return true;
}

bool Keepsakes::FinishLoop(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return false;
    // A best of 0 means none yet, so any valid first time passes. With a best of 300, another 300
    // is refused and 299.5 is taken.
    if (bestLoopSeconds > 0.0 && seconds >= bestLoopSeconds)
        return false;
    bestLoopSeconds = seconds;
    return true;
}

void Keepsakes::Clear() {
    foodMade = 0;
    drinkMade = 0;
    energyHintSaid = false;
    bestLoopSeconds = 0.0;
}

Nrbf::Value Keepsakes::CaptureState() {
    return Nrbf::ToValue(SaveData{foodMade, drinkMade, energyHintSaid, bestLoopSeconds});
}

void Keepsakes::RestoreState(const Nrbf::Value& state) {
    // Decoded in full before any field is assigned, so a throw leaves the current state whole.
    const SaveData data = Nrbf::Decode<SaveData>(state);
    // The top bit is no level: a mask with it set was not written by play.
    foodMade = data.foodMade & 0x7fffffff;
    drinkMade = data.drinkMade & 0x7fffffff;
    energyHintSaid = data.energyHintSaid;
    const double best = data.bestLoopSeconds;
    bestLoopSeconds = std::isfinite(best) && best > 0.0 ? best : 0.0;
}

}  // namespace Game
