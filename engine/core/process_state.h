#pragma once

#include <functional>
#include <string>

namespace Engine {

/// The registry of process-wide state (static `Instance` fields, shared lists, the object pool).
/// Each owner registers how to reset itself, so that one process can build many worlds (tests).
class ProcessState {
public:
    /// Registers or replaces the reset of `name`; resets run in registration order.
    static void Register(const std::string& name, std::function<void()> reset);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);
    /// Runs every reset. One that throws is logged and the others still run.
    static void ResetAll();
};

}  // namespace Engine
