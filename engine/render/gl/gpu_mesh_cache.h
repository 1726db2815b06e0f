#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace Engine {

/// The attribute slots of every mesh shader. Slots from kFirstFreeAttribute on are free for
/// later per-vertex data (blend-shape offsets).
enum VertexAttribute : GLuint {
    kPositionAttribute = 0,
    kNormalAttribute = 1,
    kUvAttribute = 2,
    kColorAttribute = 3,
    kFirstFreeAttribute = 4,
};

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    Bounds bounds;
    std::weak_ptr<const Mesh> source;
    std::uint64_t version = 0;
    bool malformed = false;
};

/// Meshes uploaded to the GPU, by the address of the CPU mesh. An entry whose mesh has gone is
/// reused for a new mesh at the same address (its weak handle tells them apart) and freed by
/// Sweep.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    /// Uploads on first use and after the mesh changed. A malformed mesh is logged once (per
    /// version) and gives nullptr: it is not drawn.
    const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the buffers of meshes that no longer exist.
    void Sweep();

private:
    static void Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> entries_;
};

}  // namespace Engine
