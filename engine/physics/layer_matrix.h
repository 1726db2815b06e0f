#pragma once

#include <array>
#include <cstdint>

namespace Engine {

/// Which pairs of the 32 layers collide. Symmetric; every pair collides until told otherwise.
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    /// Throws std::out_of_range for a layer outside 0..31.
    void Ignore(int a, int b, bool ignore);
    /// Throws std::out_of_range for a layer outside 0..31.
    bool Ignored(int a, int b) const;
    /// Every pair collides again.
    void Reset();
    /// Grows on every real change, so a physics world can tell that its pairs are stale.
    std::uint64_t Version() const { return version_; }

private:
    std::array<std::uint32_t, kLayerCount> ignored_{};
    std::uint64_t version_ = 0;
};

/// Throws std::out_of_range for a layer outside 0..31.
void CheckLayer(int layer);

}  // namespace Engine
