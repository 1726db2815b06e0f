/*
 * Picks a multisampling level from an explicit request, the renderer's name and the driver's
 * limit.
 */
#include "engine/render/multisampling.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Engine {

namespace {

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

bool SoftwareRenderer(std::string_view renderer) {
    const std::string name = Lowered(renderer);
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"}) {
        if (name.find(software) != std::string::npos)
            return true;
    }
    return false;
}

// An explicit request skips the renderer test. For example, 8 with a limit of 4 gives 4, and 1
// gives 0.
int ChooseSamples(std::optional<int> request, std::string_view renderer, int maxSamples) {
    const int wanted = request ? *request : (SoftwareRenderer(renderer) ? 0 : kHardwareSamples);
    const int samples = std::min(wanted, maxSamples);
    return samples >= 2 ? samples : 0;
}

}  // namespace Engine
