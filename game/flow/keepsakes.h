#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "game/grid/food_type.h"
#include "toolkit/save/nrbf/record_traits.h"
#include "toolkit/save/saveable.h"

namespace Game {

/// What the player keeps across every loop: each kind and level of item ever made (the
/// collection), whether the first fight's hint about energy has been said, and the quickest
/// loop through the levels. Kept in the single save file beside the play record; a file from
/// before it has none of this and loads with nothing made and nothing said.
class Keepsakes : public Engine::Component, public Veltro::SaveSystem::ISaveable {
public:
    /// Levels 0 to kLevels - 1 of each kind fit the collection's bit masks.
    static constexpr std::int32_t kLevels = 31;

    struct SaveData {
        std::int32_t foodMade = 0;
        std::int32_t drinkMade = 0;
        bool energyHintSaid = false;
        double bestLoopSeconds = 0.0;

        static constexpr std::string_view kNrbfTypeName = "Game.Keepsakes+SaveData";
        static constexpr auto NrbfMembers() {
            namespace Nrbf = Veltro::SaveSystem::Nrbf;
            return std::make_tuple(Nrbf::Field("foodMade", &SaveData::foodMade),
                                   Nrbf::Field("drinkMade", &SaveData::drinkMade),
                                   Nrbf::Field("energyHintSaid", &SaveData::energyHintSaid),
                                   Nrbf::Field("bestLoopSeconds", &SaveData::bestLoopSeconds));
        }
    };

    /// One bit per level made, level 0 the lowest.
    std::int32_t foodMade = 0;
    std::int32_t drinkMade = 0;
    bool energyHintSaid = false;
    /// 0 until a loop has been cleared.
    double bestLoopSeconds = 0.0;

    bool Made(FoodType type, std::int32_t level) const;
    /// Marks the kind and level as made; true the first time, false when it was made before or
    /// is no item.
    bool Make(FoodType type, std::int32_t level);
    /// Takes a cleared loop's time; true when it is the best so far (the first always is).
    bool FinishLoop(double seconds);
    /// Nothing made, nothing said, no best time.
    void Clear();

    Veltro::SaveSystem::Nrbf::Value CaptureState() override;
    /// Takes the record, dropping what no play can make (a negative or unreadable time). Throws
    /// Nrbf::FormatError, changing nothing, for a record other than SaveData.
    void RestoreState(const Veltro::SaveSystem::Nrbf::Value& state) override;
    std::string_view SaveKey() const override { return "Game.Keepsakes"; }

private:
    std::int32_t* MaskOf(FoodType type);
};

}  // namespace Game
