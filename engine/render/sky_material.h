#pragma once

#include "engine/render/sky_gradient.h"

namespace Engine {

class Material;

/// The sky that a sky material asks for: its colours "_Top" and "_Bottom" replace those of
/// `fallback`, and "_Horizon" the horizon; with "_Top" and "_Bottom" but no "_Horizon" the
/// horizon is their mean, so a two-colour sky blends evenly. A null material gives `fallback`.
SkyGradient SkyFromMaterial(const SkyGradient& fallback, const Material* material);

}  // namespace Engine
