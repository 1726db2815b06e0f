#include "game/characters/turn_memo.h"

#include <cstring>

namespace Game {

namespace {

// Bits, not values: -0 and +0 compare equal yet can turn a cross product the other way.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

const glm::quat* TurnMemo::Find(const glm::quat& current, const glm::vec3& facing, float t) const {
    if (valid_ && SameBits(current, current_) && SameBits(facing, facing_) && SameBits(t, t_))
        return &next_;
    return nullptr;
}

void TurnMemo::Store(const glm::quat& current, const glm::vec3& facing, float t,
                     const glm::quat& next) {
    valid_ = true;
    current_ = current;
    facing_ = facing;
    t_ = t;
    next_ = next;
}

}  // namespace Game
