#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Veltro::SaveSystem {

/// Writes save files on a thread of its own, so that a save's flush and rename (a few
/// milliseconds on a good disk, tens on an SD card) never hold a frame. While one lives,
/// SaveFiles hands it every write and reads a file's newest bytes from it until they land:
/// - the newest state wins: a write waiting for a file is replaced by a newer one;
/// - the writes of one file land in the order they were made;
/// - a failure is logged on the writer and kept until SaveFiles takes it (LostProgress waits for
///   the last write first, so that the end of a run reports every write of the run).
/// Desktop only: the browser build has no threads, and its storage sync is off the frame anyway.
class SaveWriter {
public:
    /// Done before a file's write, on the writer (moving a damaged file aside); it may throw.
    using Step = std::function<void()>;

    /// What became of one write: the file, and why it failed (none once it landed).
    struct Outcome {
        std::string path;
        std::optional<std::string> error;
    };

    /// Starts the thread and becomes the Active writer.
    SaveWriter();
    /// Waits for the last write, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// The writer SaveFiles hands its writes to; null when saves are written where they are made.
    static SaveWriter* Active();

    /// Hands over `bytes` for `path`, replacing a write still waiting for it. `first` runs before
    /// the write; a `first` whose write failed is owed to the file's next write.
    void Queue(const std::string& path, std::span<const std::byte> bytes, Step first = {});
    /// The bytes last handed over for `path` that have not landed yet (waiting or being written).
    std::optional<std::string> Newest(const std::string& path) const;
    /// Waits until every write handed over so far has landed or failed.
    void Drain();
    /// The outcomes since the last call, in the order the writes ended.
    std::vector<Outcome> TakeOutcomes();

private:
    using Bytes = std::shared_ptr<const std::vector<std::byte>>;
    struct Job {
        Bytes bytes;
        Step first;
    };
    struct InFlight {
        std::string path;
        Bytes bytes;
    };

    void Run();
    // Takes the next job off the queue and marks it in flight; the lock is held.
    std::pair<std::string, Job> NextJob();
    // The write itself, with the lock released; the error when it failed.
    static std::optional<std::string> Perform(const std::string& path, Job& job);
    void Finished(const std::string& path, Job& job, std::optional<std::string> error);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> order_;
    std::map<std::string, Job> waiting_;
    std::map<std::string, Step> owed_;
    std::optional<InFlight> inFlight_;
    std::vector<Outcome> outcomes_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Veltro::SaveSystem
