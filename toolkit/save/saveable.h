#pragma once

#include <string_view>

#include "toolkit/save/nrbf/value.h"

namespace Veltro::SaveSystem {

/// A component whose state goes into the single save file. A `SaveableEntity` on the same scene
/// object gathers every ISaveable of it under `SaveKey()`.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    /// A fresh record of the component's persistent fields, in the save format's generic model
    /// (typically `Nrbf::ToValue(record)`).
    virtual Nrbf::Value CaptureState() = 0;

    /// Takes back a record that `CaptureState` of the same component kind produced. A record of
    /// another kind throws (`Nrbf::Decode<T>(state)` does so), leaving the component unchanged.
    virtual void RestoreState(const Nrbf::Value& state) = 0;

    /// The key of this component's record in its entity's state: the full type name, namespace
    /// and a point before the class name ("Veltro.Score.ScoreManager"), or the class name alone
    /// when it lives in no namespace ("MusicManager"). Shipped files depend on it: never change it.
    virtual std::string_view SaveKey() const = 0;
};

}  // namespace Veltro::SaveSystem
