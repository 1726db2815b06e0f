/*
 * Writes files on one background thread, keeping at most one waiting write per path. Queue stores
 * the newest bytes in waiting_ and the path in order_; Run takes the oldest path, writes it with
 * the mutex released, then records an outcome. The mutex guards the state both threads share, and
 * each path in order_ has exactly one job in waiting_, which NextJob relies on.
 */
#include "toolkit/save/save_writer.h"

#include <exception>

#include "engine/platform/log.h"
#include "toolkit/save/atomic_file.h"

namespace Veltro::SaveSystem {
namespace {

SaveWriter*& ActiveWriter() {
    static SaveWriter* active = nullptr;
    return active;
}

std::string Failed(const std::string& path, const std::string& why) {
    Engine::Log::Error("Save file " + path + " could not be written (" + why +
                       "); the previous file is kept");
    return why;
}

}  // namespace

// Run may start before this constructor ends, so the members it uses must be declared ahead of
// thread_.
SaveWriter::SaveWriter() : thread_([this] { Run(); }) {
    ActiveWriter() = this;
}

SaveWriter::~SaveWriter() {
    if (ActiveWriter() == this)
        ActiveWriter() = nullptr;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // The thread writes what is left before it ends: the exit waits for the last write.
    thread_.join();
}

SaveWriter* SaveWriter::Active() {
    return ActiveWriter();
}

void SaveWriter::Queue(const std::string& path, std::span<const std::byte> bytes, Step first) {
    auto copy = std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end());
    {
        std::lock_guard lock(mutex_);
        // Queueing A, B, A before the thread takes any leaves A, B in order_: A is written once,
        // with its second bytes.
        auto [job, added] = waiting_.try_emplace(path);
        if (added)
            order_.push_back(path);
        job->second.bytes = std::move(copy);
        // A new step replaces a waiting one; without one, the waiting step stays, and an owed step
        // is used only when neither exists.
        if (first) {
            job->second.first = std::move(first);
        } else if (!job->second.first && owed_.contains(path)) {
            job->second.first = std::move(owed_[path]);
        }
        owed_.erase(path);
    }
    wake_.notify_one();
}

std::optional<std::string> SaveWriter::Newest(const std::string& path) const {
    std::lock_guard lock(mutex_);
    Bytes bytes;
    if (const auto job = waiting_.find(path); job != waiting_.end())
        bytes = job->second.bytes;
    else if (inFlight_ && inFlight_->path == path)
        bytes = inFlight_->bytes;
    // Tests the pointer, not the size: a pending empty write returns an empty string, and none
    // means nothing is pending.
    if (!bytes)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

void SaveWriter::Drain() {
    std::unique_lock lock(mutex_);
    // order_ empties as soon as the last job is taken, so inFlight_ must be checked too.
    idle_.wait(lock, [this] { return order_.empty() && !inFlight_; });
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        // Stopping alone does not end the loop; queued writes are finished first.
        if (order_.empty())
            return;
        auto [path, job] = NextJob();
        lock.unlock();
        std::optional<std::string> error = Perform(path, job);
        lock.lock();
        Finished(path, job, std::move(error));
    }
}

std::pair<std::string, SaveWriter::Job> SaveWriter::NextJob() {
    std::string path = std::move(order_.front());
    order_.pop_front();
    auto found = waiting_.find(path);
    Job job = std::move(found->second);
    waiting_.erase(found);
    // Set under the same lock as the erase, so Newest and Drain never miss a job between the two.
    inFlight_ = InFlight{path, job.bytes};
    return {std::move(path), std::move(job)};
}

std::optional<std::string> SaveWriter::Perform(const std::string& path, Job& job) {
    // Nothing may escape the thread: a failure is the write's outcome, never the program's end.
    try {
        if (job.first) {
            job.first();
            // Cleared only once the step has succeeded: Finished takes a remaining step as still
            // owed, and a write that fails later does not repeat it.
            job.first = nullptr;
        }
        WriteFileAtomically(path, *job.bytes);
        return std::nullopt;
    } catch (const std::exception& error) {
        return Failed(path, error.what());
    } catch (...) {
        return Failed(path, "an unknown failure");
    }
}

void SaveWriter::Finished(const std::string& path, Job& job, std::optional<std::string> error) {
    inFlight_.reset();
    // A copy still to be kept aside is owed to the next write, unless a newer one carries its own.
    if (job.first) {
        if (auto next = waiting_.find(path); next != waiting_.end()) {
            if (!next->second.first)
                next->second.first = std::move(job.first);
        } else {
            owed_[path] = std::move(job.first);
        }
    }
    // Recorded under the same lock that clears inFlight_, so a caller returning from Drain finds
    // this outcome.
    outcomes_.push_back(Outcome{path, std::move(error)});
    if (order_.empty())
        idle_.notify_all();
}

}  // namespace Veltro::SaveSystem
