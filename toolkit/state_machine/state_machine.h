#pragma once

#include "toolkit/state_machine/state.h"

namespace Veltro::StateMachine {

/// Runs one State at a time: the current state hears Update, and a change exits the old state
/// before entering the new one. States are not owned; each must outlive its time as current.
class StateMachine {
public:
    /// The current state; nullptr until Start.
    State* state = nullptr;

    /// Makes `startState` current and enters it. Throws std::invalid_argument for nullptr.
    void Start(State* startState);
    /// Throws std::logic_error on a machine that was never started.
    void Update();
    /// Exits the current state, then enters `nextState`. Throws std::logic_error on a machine
    /// that was never started and std::invalid_argument for nullptr, before anything changes.
    void Change(State* nextState);
    /// Like Change, but does nothing for nullptr or for the current state.
    void ChangeNoRepeat(State* nextState);

private:
    State& Current(const char* operation) const;
};

}  // namespace Veltro::StateMachine
