#include "toolkit/extensions/double_extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Veltro::Extensions {

namespace {

constexpr int kLastGroup = static_cast<int>(DoubleExtensions::AbbreviationCache.size()) - 1;

// Halves go to the even neighbour whatever the floating-point rounding mode is.
double RoundHalfEvenDouble(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction != 0.5)
        return std::round(value);
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// The group of three digits that `number` (positive) falls in; numbers below 1 take group 0.
int GroupOf(double number) {
    if (number < 1.0)
        return 0;
    const int exponent = static_cast<int>(std::log10(number));
    return std::min(exponent / 3, kLastGroup);
}

std::string WholeText(double whole) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

std::string ShortPositive(double number) {
    const int group = GroupOf(number);
    const double mantissa = number / std::pow(10.0, 3.0 * group);
    const double hundredths = RoundHalfEvenDouble(mantissa * 100.0);
    const double whole = std::floor(hundredths / 100.0);
    // Past 2^53 the hundredths are no longer exact; such mantissas are far off the table anyway.
    const int rest = hundredths < 1e15 ? static_cast<int>(hundredths - whole * 100.0) : 0;
    std::string text = WholeText(whole);
    if (rest > 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, ".%02d", rest);
        text += digits;
    }
    return text += DoubleExtensions::AbbreviationCache[static_cast<std::size_t>(group)];
}

}  // namespace

std::string DoubleExtensions::LargeNumberShort(double number) {
    if (number == 0.0)
        return "0";
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number > 0.0 ? "Infinity" : "-Infinity";
    // Appended rather than "-" + ...: GCC 12 at -O3 warns falsely about operator+'s insert.
    if (number < 0.0)
        return std::string("-").append(ShortPositive(-number));
    return ShortPositive(number);
}

}  // namespace Veltro::Extensions
