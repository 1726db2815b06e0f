#pragma once

#include <optional>
#include <string_view>

namespace Engine {

/// What a player or a benchmark may ask for: none, 2, 4 or 8 samples per pixel.
inline constexpr int kSampleChoices[] = {0, 2, 4, 8};

/// Samples per pixel asked for when nothing was: where the driver rasterises in hardware.
inline constexpr int kHardwareSamples = 4;

/// Whether `renderer` (the driver's GL_RENDERER string) names a rasteriser that runs on the
/// CPU: Mesa's llvmpipe and softpipe, or SwiftShader (a browser without a GPU). Every sample costs
/// them shading and blending work of its own, so multisampling there takes frames that the game
/// cannot spare.
bool SoftwareRenderer(std::string_view renderer);

/// The samples per pixel the 3D view is drawn with. A `request` is obeyed (0 and 1 mean none),
/// lowered to `maxSamples` where the driver offers fewer; with none, a hardware renderer gets
/// kHardwareSamples and a software one none. Below 2 the result is 0: no multisampling.
int ChooseSamples(std::optional<int> request, std::string_view renderer, int maxSamples);

}  // namespace Engine
