/*
 * Checks the registry of named reset functions: the order in which ResetAll runs them, replacement
 * under the same name, and what happens when one throws. The resets write to the fixture's list of
 * calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/platform/log.h"

namespace {

using Engine::ProcessState;

class ProcessStateTest : public ::testing::Test {
protected:
    // The registry outlives the fixture, and the resets capture it by reference, so they must be
    // removed before it is destroyed. The loop also passes names that a test did not register.
    void TearDown() override {
        for (const char* name : {"test.a", "test.b", "test.c"})
            ProcessState::Unregister(name);
    }
    std::vector<std::string> calls;
};

TEST_F(ProcessStateTest, ResetAllRunsEveryResetInRegistrationOrder) {
    ProcessState::Register("test.a", [&] { calls.push_back("a"); });
    ProcessState::Register("test.b", [&] { calls.push_back("b"); });
    ProcessState::Register("test.a", [&] { calls.push_back("a2"); });  // replaces, keeps place
    ProcessState::ResetAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b"}));
    ProcessState::Unregister("test.a");
    EXPECT_FALSE(ProcessState::IsRegistered("test.a"));
}

TEST_F(ProcessStateTest, AThrowingResetIsLoggedAndTheOthersStillRun) {
    Engine::LogCapture log;
    ProcessState::Register("test.a", [] { throw std::runtime_error("stuck"); });
    ProcessState::Register("test.c", [&] { calls.push_back("c"); });
    ProcessState::ResetAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "test.a"));
}

}  // namespace
