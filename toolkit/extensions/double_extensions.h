#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Veltro::Extensions {

/// Short texts for large numbers: three significant groups of digits become a name suffix.
class DoubleExtensions {
public:
    DoubleExtensions() = delete;

    /// The suffix of each group of three decimal digits: index 0 below one thousand, 1 for
    /// thousands, 2 for millions, up to 50.
    static constexpr std::array<std::string_view, 51> AbbreviationCache = {
        "",     "K",     "M",     "B",     "T",     "Qa",    "Qi",   "Sx",   "Sp",   "Oc",   "No",
        "Dc",   "Ud",    "Dd",    "Td",    "Qad",   "Qid",   "Sxd",  "Spd",  "Ocd",  "Nod",  "Vg",
        "Uvg",  "Dvg",   "Tvg",   "Qavg",  "Qivg",  "Sxvg",  "Spvg", "Ocvg", "Novg", "Tg",   "Utg",
        "Dtg",  "Ttg",   "Qatg",  "Qitg",  "Sxtg",  "Sptg",  "Octg", "Notg", "Qag",  "Uqag", "Dqag",
        "Tqag", "Qaqag", "Qiqag", "Sxqag", "Spqag", "Ocqag", "Noqag"};

    /// The group's whole part, two hundredths when they are not zero (halves rounded to even),
    /// then the suffix: 1234 gives "1.23K", 1500 "1.50K", 999999 "1000K". Numbers below 1 keep
    /// group 0 ("0.50"); negative numbers get a leading minus; numbers past the table keep its
    /// last suffix with a larger whole part; NaN gives "NaN" and infinities "Infinity".
    static std::string LargeNumberShort(double number);
};

}  // namespace Veltro::Extensions
