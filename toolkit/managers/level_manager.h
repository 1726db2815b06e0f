#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/managers/level_list.h"
#include "toolkit/save/nrbf/record_traits.h"
#include "toolkit/save/saveable.h"

/// The current and the previous index into the authored list of level scenes, kept in the single
/// save file. The scene changer moves the indices; the palette manager compares them.
class LevelManager : public Engine::Component, public Veltro::SaveSystem::ISaveable {
public:
    struct SaveData {
        std::int32_t level = 0;
        std::int32_t prevLevel = 0;

        static constexpr std::string_view kNrbfTypeName = "LevelManager+SaveData";
        static constexpr auto NrbfMembers() {
            namespace Nrbf = Veltro::SaveSystem::Nrbf;
            return std::make_tuple(Nrbf::Field("level", &SaveData::level),
                                   Nrbf::Field("prevLevel", &SaveData::prevLevel));
        }
    };

    /// The first manager created.
    static inline Engine::Ref<LevelManager> Instance;

    /// Counted from 0 and never wrapped: users take it modulo the list's size.
    std::int32_t level = 0;
    /// `level` before its last increase.
    std::int32_t prevLevel = 0;
    /// The scene names: the LevelList asset's own list, shared rather than copied, so it never
    /// dangles (assets outlive scenes). Points at an empty list until the first manager's
    /// creation, and for every later manager.
    const std::vector<std::string>* levelList = &kNoLevels;
    GameLevels gameLevels;

    void OnCreate() override;

    Veltro::SaveSystem::Nrbf::Value CaptureState() override;
    /// Sets both indices; the scene list is left alone. Throws Nrbf::FormatError, changing
    /// nothing, for a record other than SaveData.
    void RestoreState(const Veltro::SaveSystem::Nrbf::Value& state) override;
    std::string_view SaveKey() const override { return "LevelManager"; }

    static const std::vector<std::string> kNoLevels;

private:
    void GetLevelScenes() {}
};
