// Reads an MS-NRBF stream into the generic model and writes the model back out:
//   nrbf_roundtrip IN OUT
// The interoperability test feeds both files to Mono, which must see the same object graph.

#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/value.h"
#include "toolkit/save/nrbf/writer.h"

#include <cstddef>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

// Returns the file's bytes whole; an empty file gives an empty vector.
std::vector<std::byte> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw std::runtime_error("cannot read " + path);
    }
    // Two pointers in the braces pick the vector's range constructor: a 3-byte file copies first
    // up to first + 3.
    const auto* first = reinterpret_cast<const std::byte*>(chars.data());
    return {first, first + chars.size()};
}

void WriteFile(const std::string& path, std::span<const std::byte> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in the test below. A
    // failed open also leaves the stream failed, so this one test covers open, write and close.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: nrbf_roundtrip IN OUT\n";
        return 2;
    }
    try {
        const std::vector<std::byte> input = ReadFile(argv[1]);
        const Nrbf::Value root = Nrbf::ReadStream(std::span<const std::byte>(input));
        // The output is built in memory before WriteFile truncates OUT, so an exception while
        // reading or encoding leaves an existing OUT as it was.
        WriteFile(argv[2], Nrbf::WriteStream(root));
    } catch (const Nrbf::FormatError& error) {
        std::cerr << argv[1] << ": format error: " << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        // Errors from ReadFile and WriteFile already name their path, so the prefix here is the
        // tool's name.
        std::cerr << "nrbf_roundtrip: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
