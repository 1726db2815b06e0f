/*
 * Keeps one 32-bit row per layer, where a set bit marks a layer it ignores, and a version that
 * rises only when some bit changes.
 */
#include "engine/physics/layer_matrix.h"

#include <stdexcept>
#include <string>

namespace Engine {

void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMatrix::kLayerCount)
        throw std::out_of_range("physics layer " + std::to_string(layer) + " is outside 0..31");
}

void LayerMatrix::Ignore(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    // A repeated setting must not raise the version, or unchanged pairs would look stale.
    if (Ignored(a, b) == ignore)
        return;
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (ignore) {
        // Both rows change together to stay symmetric: ignoring 2 and 5 sets bit 5 in row 2 and
        // bit 2 in row 5.
        ignored_[a] |= bitB;
        ignored_[b] |= bitA;
    } else {
        ignored_[a] &= ~bitB;
        ignored_[b] &= ~bitA;
    }
    ++version_;
}

bool LayerMatrix::Ignored(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (ignored_[a] >> b) & 1u;
}

void LayerMatrix::Reset() {
    for (std::uint32_t row : ignored_) {
        if (row != 0) {
            ignored_.fill(0);
            ++version_;
            return;
        }
    }
}

}  // namespace Engine
