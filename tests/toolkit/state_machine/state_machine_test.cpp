/*
 * Checks the order in which a state machine calls Enter, Exit and Update on its states. Each state
 * appends its name and the call to one shared log, so a single comparison covers both which calls
 * happened and their sequence. A machine has to be started before it can update or change, and the
 * error tests also check that a refused call reached no state.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/state_machine/state_machine.h"

namespace Veltro::StateMachine {
namespace {

class LoggingState : public State {
public:
    LoggingState(StateMachine& owner, std::vector<std::string>& log, std::string name)
        : State(owner), log_(log), name_(std::move(name)) {}

    void Enter() override { log_.push_back(name_ + ":Enter"); }
    void Exit() override { log_.push_back(name_ + ":Exit"); }
    void Update() override { log_.push_back(name_ + ":Update"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class StateMachineTest : public ::testing::Test {
protected:
    StateMachine machine;
    std::vector<std::string> log;
    // Both states keep references to the machine and the log, so those two must be declared above
    // them.
    LoggingState idle{machine, log, "idle"};
    LoggingState run{machine, log, "run"};
};

TEST_F(StateMachineTest, StartEntersUpdateReachesAndChangeExitsBeforeEntering) {
    EXPECT_EQ(machine.state, nullptr);
    machine.Start(&idle);
    machine.Update();
    machine.Change(&run);
    machine.Update();
    EXPECT_EQ(machine.state, &run);
    EXPECT_EQ(log, (std::vector<std::string>{"idle:Enter", "idle:Update", "idle:Exit", "run:Enter",
                                             "run:Update"}));
    EXPECT_EQ(idle.stateMachine, &machine);
}

TEST_F(StateMachineTest, ChangeToTheCurrentStateExitsAndEntersIt) {
    machine.Start(&idle);
    log.clear();
    // Change does not compare the new state with the current one, so this restarts idle.
    machine.Change(&idle);
    EXPECT_EQ(log, (std::vector<std::string>{"idle:Exit", "idle:Enter"}));
}

TEST_F(StateMachineTest, ChangeNoRepeatIgnoresTheCurrentStateAndAMissingOne) {
    machine.Start(&idle);
    log.clear();
    machine.ChangeNoRepeat(&idle);
    // Unlike Change, which throws on null, this variant treats null as nothing to do.
    machine.ChangeNoRepeat(nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.state, &idle);
    machine.ChangeNoRepeat(&run);
    EXPECT_EQ(log, (std::vector<std::string>{"idle:Exit", "run:Enter"}));
}

TEST_F(StateMachineTest, AMachineNeverStartedRefusesUpdateAndChange) {
    EXPECT_THROW(machine.Update(), std::logic_error);
    // The argument is valid here, so the error comes from the machine having no current state.
    EXPECT_THROW(machine.Change(&run), std::logic_error);
    EXPECT_THROW(machine.Start(nullptr), std::invalid_argument);
    EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, ChangeToAMissingStateLeavesTheCurrentOneRunning) {
    machine.Start(&idle);
    log.clear();
    // The argument is checked before Exit runs; otherwise idle would be left with no successor.
    EXPECT_THROW(machine.Change(nullptr), std::invalid_argument);
    EXPECT_TRUE(log.empty()) << "the current state was not exited";
    EXPECT_EQ(machine.state, &idle);
}

}  // namespace
}  // namespace Veltro::StateMachine
