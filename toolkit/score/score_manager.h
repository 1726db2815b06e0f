#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "toolkit/save/nrbf/record_traits.h"
#include "toolkit/save/saveable.h"

namespace Veltro::Score {

/// A large-range score, kept in the single save file, and the current level's reward.
class ScoreManager : public Engine::Component, public SaveSystem::ISaveable {
public:
    struct SaveDataScore {
        double score = 0.0;

        static constexpr std::string_view kNrbfTypeName = "Veltro.Score.ScoreManager+SaveDataScore";
        static constexpr auto NrbfMembers() {
            return std::make_tuple(SaveSystem::Nrbf::Field("score", &SaveDataScore::score));
        }
    };

    /// The manager created last.
    static inline Engine::Ref<ScoreManager> Instance;

    /// Not saved.
    std::int32_t levelReward = 0;
    double score = 0.0;
    /// Raised after Score was written.
    Engine::Event onScoreChange;
    /// Raised after LevelReward was written.
    Engine::Event onLevelRewardChange;

    double Score() const { return score; }
    void Score(double value);
    std::int32_t LevelReward() const { return levelReward; }
    void LevelReward(std::int32_t value);

    void OnCreate() override;

    SaveSystem::Nrbf::Value CaptureState() override;
    /// Sets `score` without raising onScoreChange. Throws Nrbf::FormatError, changing nothing,
    /// for a record other than SaveDataScore.
    void RestoreState(const SaveSystem::Nrbf::Value& state) override;
    std::string_view SaveKey() const override { return "Veltro.Score.ScoreManager"; }
};

}  // namespace Veltro::Score
