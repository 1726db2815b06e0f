/*
 * Keeps a GPU copy of each mesh, keyed by the mesh's address and refreshed when its version
 * changes. Get returns the cached copy or validates and uploads the mesh again; Sweep frees the
 * copies whose mesh is gone. Everything here that touches GL, the destructor included, needs the
 * context to be current.
 */
#include "engine/render/gl/gpu_mesh_cache.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace Engine {

namespace {

template <class T>
GLsizeiptr Bytes(const std::vector<T>& values) {
    return static_cast<GLsizeiptr>(values.size() * sizeof(T));
}

// Attributes lie one after another in one buffer (all positions, then all normals ...), so an
// attribute can be added without changing the others' layout.
void PointAttribute(GLuint slot, GLint components, std::size_t byteOffset) {
    glEnableVertexAttribArray(slot);
    // A stride of 0 means tightly packed values, and the pointer argument is really an offset into
    // the bound array buffer.
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(byteOffset));
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [address, gpu] : entries_)
        Free(gpu);
}

const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& gpu = entries_[mesh.get()];
    // A new mesh may be allocated at a dead one's address. The weak reference tells them apart, so
    // a matching version number alone is not trusted.
    const bool same = !gpu.source.expired() && gpu.source.lock() == mesh;
    if (same && gpu.version == mesh->Version())
        return gpu.malformed ? nullptr : &gpu;
    gpu.source = mesh;
    // Recorded before validation, so a malformed mesh is reported once per version and then
    // quietly skipped until it changes.
    gpu.version = mesh->Version();
    try {
        mesh->Validate();
    } catch (const std::invalid_argument& error) {
        Log::Error(std::string("Renderer: not drawn: ") + error.what());
        gpu.malformed = true;
        return nullptr;
    }
    gpu.malformed = false;
    Upload(gpu, *mesh);
    return &gpu;
}

void GpuMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    // GL objects are created once and reused for later versions; only their contents are replaced.
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const GLsizeiptr positions = Bytes(mesh.positions);
    const GLsizeiptr normals = Bytes(mesh.normals);
    const GLsizeiptr uvs = Bytes(mesh.uvs);
    const GLsizeiptr colors = Bytes(mesh.colors);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // Reserves the whole buffer, then fills it block by block. Four vertices with colours put
    // positions at 0, normals at 48, uvs at 96 and colours at 128, 192 bytes in all.
    glBufferData(GL_ARRAY_BUFFER, positions + normals + uvs + colors, nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, positions, mesh.positions.data());
    glBufferSubData(GL_ARRAY_BUFFER, positions, normals, mesh.normals.data());
    glBufferSubData(GL_ARRAY_BUFFER, positions + normals, uvs, mesh.uvs.data());
    PointAttribute(kPositionAttribute, 3, 0);
    PointAttribute(kNormalAttribute, 3, static_cast<std::size_t>(positions));
    PointAttribute(kUvAttribute, 2, static_cast<std::size_t>(positions + normals));
    // The vertex array may still have the colour slot enabled from an earlier version, so a mesh
    // without colours has to switch it off.
    if (colors > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, positions + normals + uvs, colors, mesh.colors.data());
        PointAttribute(kColorAttribute, 4, static_cast<std::size_t>(positions + normals + uvs));
    } else {
        // A disabled array reads the constant white set once by the renderer.
        glDisableVertexAttribArray(kColorAttribute);
    }
    // The vertex array records this binding, so it must happen while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, Bytes(mesh.indices), mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.bounds = mesh.ComputeBounds();
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    // Clearing the names keeps a second Free harmless, as GL ignores 0.
    gpu = GpuMesh{};
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
