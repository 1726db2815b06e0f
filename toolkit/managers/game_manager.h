#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "toolkit/save/nrbf/record_traits.h"
#include "toolkit/save/saveable.h"

/// The player's settings: sounds, vibration and adverts, kept in the single save file.
class GameManager : public Engine::Component, public Veltro::SaveSystem::ISaveable {
public:
    /// The saved settings. The member order differs from the fields' order on purpose: shipped
    /// files hold this one.
    struct SaveData {
        bool sounds = true;
        bool hasAds = true;
        bool vibration = true;

        static constexpr std::string_view kNrbfTypeName = "GameManager+SaveData";
        static constexpr auto NrbfMembers() {
            namespace Nrbf = Veltro::SaveSystem::Nrbf;
            return std::make_tuple(Nrbf::Field("sounds", &SaveData::sounds),
                                   Nrbf::Field("hasAds", &SaveData::hasAds),
                                   Nrbf::Field("vibration", &SaveData::vibration));
        }
    };

    /// The first manager created; later ones are not reachable through it.
    static inline Engine::Ref<GameManager> Instance;

    float lastPosition = 0.0f;
    /// For listeners added in code; the manager never raises it.
    Engine::Event onReset;
    /// Raised before the manager's first frame.
    Engine::Event onInit;
    /// For listeners added in code; the manager never raises it.
    Engine::Event onUnlockRelease;
    std::int32_t activeStoreTab = 0;
    bool hasAds = true;
    bool sounds = true;
    bool vibration = true;

    void OnCreate() override;
    void OnStart() override;

    Veltro::SaveSystem::Nrbf::Value CaptureState() override;
    /// Throws Nrbf::FormatError, changing nothing, for a record other than SaveData.
    void RestoreState(const Veltro::SaveSystem::Nrbf::Value& state) override;
    std::string_view SaveKey() const override { return "GameManager"; }
};
