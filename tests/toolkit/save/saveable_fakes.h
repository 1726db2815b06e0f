/*
 * Gives tests a saveable component of their own, whose single number shows whether a save or load
 * reached it. CaptureState turns the number into a record by way of SaveData, RestoreState decodes
 * such a record, and FakeRecord builds one without a component.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/component.h"
#include "toolkit/save/nrbf/record.h"
#include "toolkit/save/saveable.h"

namespace SaveableFakes {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

/// A saveable component under any key, holding one number; counts its restores.
class FakeSaveable : public Engine::Component, public Veltro::SaveSystem::ISaveable {
public:
    struct SaveData {
        std::int32_t number = 0;
        static constexpr std::string_view kNrbfTypeName = "Test.FakeSaveable+SaveData";
        static constexpr auto NrbfMembers() {
            return std::make_tuple(Nrbf::Field("number", &SaveData::number));
        }
    };

    explicit FakeSaveable(std::string key, std::int32_t _number = 0)
        : number(_number), key_(std::move(key)) {}

    std::int32_t number;
    int restores = 0;

    Nrbf::Value CaptureState() override { return Nrbf::ToValue(SaveData{number}); }
    void RestoreState(const Nrbf::Value& state) override {
        // If Decode throws, neither the number nor the count of restores changes.
        number = Nrbf::Decode<SaveData>(state).number;
        ++restores;
    }
    // The view points into key_, so it must not outlive the component.
    std::string_view SaveKey() const override { return key_; }

private:
    std::string key_;
};

inline Nrbf::Value FakeRecord(std::int32_t number) {
    return Nrbf::ToValue(FakeSaveable::SaveData{number});
}

}  // namespace SaveableFakes
