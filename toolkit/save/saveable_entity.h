#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "toolkit/save/nrbf/value.h"

namespace Veltro::SaveSystem {

/// Gathers the records of every ISaveable component of its scene object into one entity state
/// (a dictionary from each component's SaveKey to its record), kept in the single save file
/// under `id`.
class SaveableEntity : public Engine::Component {
public:
    /// Stable identifier in the save file, fixed in the authored scene. Entities left with the
    /// empty id all share one entry.
    std::string id;

    const std::string& Id() const { return id; }

    /// The editor's "Generate Id": a fresh random version-4 GUID from the world's chance.
    void GenerateId();
    void GenerateId(Engine::Random& random);

    /// A new dictionary of the components' records, in component order; of two components with
    /// one key only the later one's record is kept.
    Nrbf::Value CaptureState();

    /// Hands each component the record under its key; a component without one is left as it
    /// is. Throws Nrbf::FormatError when `state` is not a dictionary, or when a component
    /// refuses its record (the components before it have been restored, those after it not).
    void RestoreState(const Nrbf::Value& state);
};

/// A random version-4 GUID in its 36-character lower-case text form.
std::string NewGuid(Engine::Random& random);

}  // namespace Veltro::SaveSystem
