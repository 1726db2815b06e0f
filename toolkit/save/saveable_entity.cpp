/*
 * Turns the components of one scene object into a dictionary of records and back, pairing them by
 * SaveKey and not by position, so reordering components does not mix up their records. It also
 * makes the random GUID text that serves as an entity's id.
 */
#include "toolkit/save/saveable_entity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/saveable.h"

namespace Veltro::SaveSystem {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

std::array<std::uint8_t, 16> RandomBytes(Engine::Random& random) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random.Range(0, 256));
    // The version nibble says "random" (4) and the variant bits say RFC 4122 (10xx).
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    // Keeps the low six bits and sets the top two to 10: 0xff becomes 0xbf and 0x00 becomes 0x80.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    return bytes;
}

}  // namespace

std::string NewGuid(Engine::Random& random) {
    const std::array<std::uint8_t, 16> bytes = RandomBytes(random);
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8-4-4-4-12 digits: 32 digits and 4 hyphens
        // fill the 36 reserved characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kHexDigits[bytes[i] >> 4]);
        text.push_back(kHexDigits[bytes[i] & 0x0f]);
    }
    return text;
}

void SaveableEntity::GenerateId() {
    GenerateId(World().Random());
}

void SaveableEntity::GenerateId(Engine::Random& random) {
    // States are looked up by id, so an entry saved under the previous one is no longer found for
    // this entity.
    id = NewGuid(random);
}

Nrbf::Value SaveableEntity::CaptureState() {
    Nrbf::DictionaryEntries entries;
    for (ISaveable* saveable : Object().GetComponents<ISaveable>()) {
        std::string key(saveable->SaveKey());
        Nrbf::Value record = saveable->CaptureState();
        auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const auto& entry) { return entry.first == key; });
        if (same != entries.end())
            same->second = std::move(record);
        else
            entries.emplace_back(std::move(key), std::move(record));
    }
    return Nrbf::MakeDictionary(entries);
}

void SaveableEntity::RestoreState(const Nrbf::Value& state) {
    // Read before any component is touched, so a state that is no dictionary changes nothing.
    const Nrbf::DictionaryEntries entries = Nrbf::ReadDictionary(state);
    for (ISaveable* saveable : Object().GetComponents<ISaveable>()) {
        auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.first == saveable->SaveKey();
        });
        if (found != entries.end())
            saveable->RestoreState(found->second);
    }
}

}  // namespace Veltro::SaveSystem
