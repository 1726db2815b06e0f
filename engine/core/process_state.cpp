/*
 * Keeps one process-wide list of named reset callbacks and runs them in the order in which their
 * names were first added. Registering, removing and looking up share one linear search by name, so
 * a name occurs at most once.
 */
#include "engine/core/process_state.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace Engine {

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

// Built on first use, so a registration made during another file's static initialisation already
// finds a constructed list.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

auto FindEntry(const std::string& name) {
    return std::find_if(Entries().begin(), Entries().end(),
                        [&](const Entry& entry) { return entry.name == name; });
}

}  // namespace

void ProcessState::Register(const std::string& name, std::function<void()> reset) {
    auto it = FindEntry(name);
    // Replacing keeps the entry's old place in the reset order.
    if (it != Entries().end())
        it->reset = std::move(reset);
    else
        Entries().push_back(Entry{name, std::move(reset)});
}

void ProcessState::Unregister(const std::string& name) {
    auto it = FindEntry(name);
    if (it != Entries().end())
        Entries().erase(it);
}

bool ProcessState::IsRegistered(const std::string& name) {
    return FindEntry(name) != Entries().end();
}

void ProcessState::ResetAll() {
    // A reset may register or unregister others; walk a copy.
    const std::vector<Entry> entries = Entries();
    // An entry removed during this walk still runs; one added waits for the next ResetAll.
    for (const Entry& entry : entries) {
        try {
            if (entry.reset)
                entry.reset();
        } catch (const std::exception& error) {
            Log::Error("ProcessState: resetting \"" + entry.name + "\" failed: " + error.what());
        }
    }
}

}  // namespace Engine
