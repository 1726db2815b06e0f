/*
 * Tracks one current state, forwards updates to it and wraps each change in Exit and Enter. Start
 * has to come first, since updating or changing without a current state throws.
 */
#include "toolkit/state_machine/state_machine.h"

#include <stdexcept>
#include <string>

namespace Veltro::StateMachine {

namespace {

State& Required(State* next, const char* operation) {
    if (next == nullptr)
        throw std::invalid_argument(std::string("StateMachine::") + operation +
                                    ": the state is missing");
    return *next;
}

}  // namespace

void StateMachine::Start(State* startState) {
    State& start = Required(startState, "Start");
    state = &start;
    start.Enter();
}

void StateMachine::Update() {
    Current("Update").Update();
}

void StateMachine::Change(State* nextState) {
    State& current = Current("Change");
    // Checked before Exit, so that a missing state leaves the current one running.
    State& next = Required(nextState, "Change");
    current.Exit();
    // Switched between the two hooks, so the old state is still current during Exit and Enter may
    // itself call Change.
    state = &next;
    next.Enter();
}

void StateMachine::ChangeNoRepeat(State* nextState) {
    // A null state is ignored here, whereas Change throws for it; before Start, a non-null state
    // still reaches Change and throws.
    if (nextState == nullptr || nextState == state)
        return;
    Change(nextState);
}

State& StateMachine::Current(const char* operation) const {
    if (state == nullptr)
        throw std::logic_error(std::string("StateMachine::") + operation +
                               ": the machine was never started");
    return *state;
}

}  // namespace Veltro::StateMachine
