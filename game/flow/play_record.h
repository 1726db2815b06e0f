#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/grid/food_type.h"
#include "toolkit/save/nrbf/record_traits.h"
#include "toolkit/save/saveable.h"

namespace Game {

/// The arc of the player's whole run through the levels: which loop of them this is (counted
/// from 1, one more every time the last level is cleared) and what the loop has come to so far,
/// its play time, the enemies beaten and the best item made, and whether its victory is still to
/// be seen. Kept in the single save file.
class PlayRecord : public Engine::Component, public Veltro::SaveSystem::ISaveable {
public:
    struct SaveData {
        std::int32_t loop = 1;
        double playSeconds = 0.0;
        std::int32_t enemiesBeaten = 0;
        FoodType bestItemType = FoodType::EMPTY;
        std::int32_t bestItemLevel = 0;
        bool victoryPending = false;

        static constexpr std::string_view kNrbfTypeName = "Game.PlayRecord+SaveData";
        static constexpr auto NrbfMembers() {
            namespace Nrbf = Veltro::SaveSystem::Nrbf;
            return std::make_tuple(Nrbf::Field("loop", &SaveData::loop),
                                   Nrbf::Field("playSeconds", &SaveData::playSeconds),
                                   Nrbf::Field("enemiesBeaten", &SaveData::enemiesBeaten),
                                   Nrbf::Field("bestItemType", &SaveData::bestItemType),
                                   Nrbf::Field("bestItemLevel", &SaveData::bestItemLevel),
                                   Nrbf::Field("victoryPending", &SaveData::victoryPending));
        }
    };

    /// The first record created; later ones (a copy a later scene brings) are not reachable.
    static inline Engine::Ref<PlayRecord> Instance;

    std::int32_t loop = 1;
    double playSeconds = 0.0;
    std::int32_t enemiesBeaten = 0;
    /// EMPTY until the loop has made an item.
    FoodType bestItemType = FoodType::EMPTY;
    std::int32_t bestItemLevel = 0;
    /// The loop's last level is cleared and the arena left, but the victory screen has not been
    /// left yet: the loop's totals are closed, and a start shows the screen again.
    bool victoryPending = false;

    /// Keeps the item when it is of a higher level than the best so far.
    void SeeItem(FoodType type, std::int32_t level);
    void CountKill();
    /// Ignores time that is not a positive, finite number of seconds.
    void AddPlayTime(double seconds);
    /// The next loop begins: its number rises, its totals start from nothing and no victory is
    /// pending.
    void NextLoop();
    /// Back to the first loop with nothing counted.
    void Clear();

    void OnCreate() override;

    Veltro::SaveSystem::Nrbf::Value CaptureState() override;
    /// Takes the record, mending what no play can make (a loop below 1, negative counts or
    /// time). A record of an earlier build, without the members added since, takes their
    /// defaults. Throws Nrbf::FormatError, changing nothing, for a record other than SaveData.
    void RestoreState(const Veltro::SaveSystem::Nrbf::Value& state) override;
    std::string_view SaveKey() const override { return "Game.PlayRecord"; }

private:
    void ClearTotals();
};

}  // namespace Game
