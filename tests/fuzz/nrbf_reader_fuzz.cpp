// Feeds arbitrary bytes to the save-file reader. A FormatError is the expected refusal; any other
// exception, a crash, a sanitizer report, a hang or runaway memory is a finding. Whatever the
// reader accepts must survive being written and read again with the same contents (once the
// writer's documented mends are made to it), and writing that second model must give the same
// bytes, or a save would drift each time the game loads and saves it. The same bytes are also
// decoded as the player's stats record: a record it accepts must come back unchanged from being
// encoded and decoded again, as the game's next save and load would take it.

#include "game/stats/stats_record.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/record.h"
#include "toolkit/save/nrbf/value.h"
#include "toolkit/save/nrbf/writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

using StatsSave = Game::StatsRecord::SaveData;

std::optional<StatsSave> TryDecode(std::span<const std::byte> bytes) {
    try {
        return Nrbf::Decode<StatsSave>(bytes);
    } catch (const Nrbf::FormatError&) {
        return std::nullopt;
    }
}

std::optional<Nrbf::Value> TryRead(std::span<const std::byte> bytes) {
    try {
        return Nrbf::ReadStream(bytes);
    } catch (const Nrbf::FormatError&) {
        return std::nullopt;
    }
}

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "nrbf_reader_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> input(reinterpret_cast<const std::byte*>(data), size);
    if (const std::optional<StatsSave> stats = TryDecode(input)) {
        if (TryDecode(Nrbf::Encode(*stats)) != stats) {
            Finding("the stats record read back differs from the one written");
        }
    }

    const std::optional<Nrbf::Value> root = TryRead(input);
    if (!root) {
        return 0;
    }
    const std::vector<std::byte> written = Nrbf::WriteStream(*root);
    Nrbf::ApplyWriterMends(*root);
    const std::optional<Nrbf::Value> reread = TryRead(written);
    if (!reread) {
        Finding("the reader refused the writer's output for a stream it had accepted");
    }
    if (!Nrbf::Equivalent(*root, *reread)) {
        Finding("the re-read model differs from the model written");
    }
    if (Nrbf::WriteStream(*reread) != written) {
        Finding("writing the re-read model gave different bytes");
    }
    return 0;
}
