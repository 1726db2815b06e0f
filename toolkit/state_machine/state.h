#pragma once

namespace Veltro::StateMachine {

class StateMachine;

/// A state of a StateMachine; the hooks do nothing unless overridden. Owned by whoever made it,
/// never by the machine.
class State {
public:
    virtual ~State() = default;

    /// The owning machine, for a state that changes to another by itself.
    StateMachine* stateMachine = nullptr;

    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}

protected:
    State() = default;
    explicit State(StateMachine& owner) : stateMachine(&owner) {}
    State(const State&) = default;
    State& operator=(const State&) = default;
};

}  // namespace Veltro::StateMachine
