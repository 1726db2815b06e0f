#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace Engine {

/// A "swollen and squashed" target for a mesh, the look of a hurt character: every vertex moves
/// away from the line along `axis` through the mesh's centre by `swell` times its distance
/// from that line, and towards the centre along `axis` by `squash` times its offset. The
/// normals' offsets keep the lighting right at full weight. Throws std::invalid_argument for an
/// axis of zero length, a swell of -1 or less, or a squash of 1 or more (the shape would fold).
BlendShape MakeSwellShape(const Mesh& mesh, std::string name = "damage", float swell = 0.3f,
                          float squash = 0.15f, const glm::vec3& axis = glm::vec3(0, 1, 0));

}  // namespace Engine
