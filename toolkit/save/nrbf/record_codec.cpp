/*
 * Words the FormatErrors of typed decoding; CheckClassName returns when both names match, while
 * the other three functions always throw.
 */
#include "toolkit/save/nrbf/record_codec.h"

namespace Veltro::SaveSystem::Nrbf::detail {

// Callers add their own prefix as the error unwinds, as in "element 3: expected X, found Y".
void Mismatch(std::string_view expected, const std::string& found) {
    throw FormatError("expected " + std::string(expected) + ", found " + found);
}

void NotAClass(std::string_view expected, const std::string& found) {
    throw FormatError("expected " + std::string(expected) + " but the stream holds " + found);
}

void CheckClassName(std::string_view foundName, std::string_view foundLibrary,
                    std::string_view name, std::string_view library) {
    // Checked before the library, so a stream differing in both is reported by class name.
    if (foundName != name) {
        NotAClass(name, std::string(foundName));
    }
    if (foundLibrary != library) {
        // The quotes keep an empty library name visible.
        throw FormatError("expected " + std::string(name) + " from library \"" +
                          std::string(library) + "\" but the stream holds it from \"" +
                          std::string(foundLibrary) + "\"");
    }
}

void TooDeep() {
    throw FormatError("object graph nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

}  // namespace Veltro::SaveSystem::Nrbf::detail
