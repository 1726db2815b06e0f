/*
 * Works on vectors one component at a time; the two local helpers hold the tie rule for Round and
 * the range rule for ToVector3Int.
 */
#include "toolkit/extensions/vector_extensions.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Veltro::Extensions {

namespace {

float RoundComponentHalfEven(float value) {
    const float lower = std::floor(value);
    // std::round sends halves away from zero, so exact halves take the even path below: 2.5 has
    // floor 2 and gives 2, 3.5 has floor 3 and gives 4.
    if (value - lower != 0.5f)
        return std::round(value);
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

// Converting a float that an int cannot hold is undefined, so it is refused here.
int TruncateToInt(float value) {
    const float truncated = std::trunc(value);
    // Written as a negated test so that NaN, which fails both comparisons, is refused too. The
    // upper bound is exclusive because a float cannot hold 2147483647 exactly.
    if (!(truncated >= -2147483648.0f && truncated < 2147483648.0f))
        throw std::out_of_range("ToVector3Int: " + std::to_string(value) + " does not fit an int");
    return static_cast<int>(truncated);
}

}  // namespace

glm::vec2 VectorExtensions::ToVector2(const glm::vec3& v) {
    return {std::trunc(v.x), std::trunc(v.y)};
}

glm::vec2 VectorExtensions::Round(const glm::vec2& v) {
    return {RoundComponentHalfEven(v.x), RoundComponentHalfEven(v.y)};
}

glm::vec3 VectorExtensions::Round(const glm::vec3& v) {
    return {RoundComponentHalfEven(v.x), RoundComponentHalfEven(v.y), RoundComponentHalfEven(v.z)};
}

glm::ivec3 VectorExtensions::ToVector3Int(const glm::vec3& v) {
    return {TruncateToInt(v.x), TruncateToInt(v.y), TruncateToInt(v.z)};
}

glm::vec3 VectorExtensions::Flat(const glm::vec3& value) {
    return {value.x, 0.0f, value.z};
}

}  // namespace Veltro::Extensions
