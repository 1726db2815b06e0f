// Feeds arbitrary bytes to the save-file reader. A FormatError is the expected refusal; any other
// exception, a crash, a sanitizer report, a hang or runaway memory is a finding. Whatever the
// reader accepts must survive being written and read again with the same contents (once the
// writer's documented mends are made to it), and writing that second model must give the same
// bytes, or a save would drift each time the game loads and saves it. The same bytes are also
// decoded as the player's stats record both ways the typed decoder can take: read straight from
// the stream and through the full parser must give the same record or the same message.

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
#include <string>
#include <variant>
#include <vector>

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

using StatsSave = Game::StatsRecord::SaveData;
using StatsOutcome = std::variant<StatsSave, std::string>;

template <class Decoder>
StatsOutcome TryDecode(Decoder decode) {
    try {
        return decode();
    } catch (const Nrbf::FormatError& error) {
        return std::string(error.what());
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
    const StatsOutcome parsed = TryDecode([&] { return Nrbf::DecodeParsed<StatsSave>(input); });
    if (TryDecode([&] { return Nrbf::Decode<StatsSave>(input); }) != parsed) {
        Finding("the typed decoder's outcome differs from the full parser's");
    }
    if (const auto direct = Nrbf::DecodeDirect<StatsSave>(input)) {
        if (!std::holds_alternative<StatsSave>(parsed) || std::get<StatsSave>(parsed) != *direct) {
            Finding("the direct path read a record the full parser refuses or reads otherwise");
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
