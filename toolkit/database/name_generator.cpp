#include "toolkit/database/name_generator.h"

#include <cstddef>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string_view>

namespace Veltro::Database {

namespace {

// Invented syllables: every name is a start, an optional middle and an end.
constexpr std::array<std::string_view, 22> kStarts = {
    "Bra", "Cor", "Dal", "Fen", "Gri", "Hal", "Jor", "Kel", "Lum", "Mor", "Nix",
    "Pel", "Quo", "Ros", "Sar", "Tam", "Vel", "Wen", "Yor", "Zan", "Bel", "Tuv"};
constexpr std::array<std::string_view, 7> kMiddles = {"", "ba", "di", "lo", "mi", "ra", "ve"};
constexpr std::array<std::string_view, 10> kEnds = {"n",   "th", "x",   "ra", "dor",
                                                    "lin", "mo", "rik", "sa", "vy"};

constexpr std::size_t kCombinations = kStarts.size() * kMiddles.size() * kEnds.size();
// Coprime with kCombinations, so stepping by it visits every combination once, well mixed.
constexpr std::size_t kStride = 617;
static_assert(kCombinations >= NameGenerator::kNameCount);
static_assert(std::gcd(kStride, kCombinations) == 1);

std::string Compose(std::size_t combination) {
    std::string name(kStarts[combination % kStarts.size()]);
    name += kMiddles[(combination / kStarts.size()) % kMiddles.size()];
    name += kEnds[combination / (kStarts.size() * kMiddles.size())];
    return name;
}

std::array<std::string, NameGenerator::kNameCount> MakePlayerNames() {
    std::array<std::string, NameGenerator::kNameCount> names;
    std::set<std::string, std::less<>> taken;
    std::size_t filled = 0;
    for (std::size_t step = 0; step < kCombinations && filled < names.size(); ++step) {
        std::string name = Compose(step * kStride % kCombinations);
        // Different syllables can spell the same name; the table keeps the first.
        if (taken.insert(name).second)
            names[filled++] = std::move(name);
    }
    if (filled < names.size())
        throw std::logic_error("NameGenerator: the syllables give too few distinct names");
    return names;
}

}  // namespace

const std::array<std::string, NameGenerator::kNameCount> NameGenerator::playerNames =
    MakePlayerNames();

}  // namespace Veltro::Database
