#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine {

/// A vertex array fed each frame with four float vertices per quad, drawn through a shared index
/// buffer of two triangles per quad, plus the clamped linear sampler the quads are read with.
class QuadStream {
public:
    /// One float attribute of the vertex layout.
    struct Attribute {
        GLuint slot;
        GLint components;
        std::size_t offset;
    };

    QuadStream(GLsizei stride, std::initializer_list<Attribute> attributes);
    ~QuadStream();
    QuadStream(const QuadStream&) = delete;
    QuadStream& operator=(const QuadStream&) = delete;

    /// Binds the vertex array and replaces the streamed vertices; leaves the vertex array bound.
    void Upload(const void* vertices, std::size_t bytes, std::size_t quads);

    /// Uploads a whole vertex list, four vertices per quad.
    template <typename Vertex>
    void Upload(const std::vector<Vertex>& vertices) {
        Upload(vertices.data(), vertices.size() * sizeof(Vertex), vertices.size() / 4);
    }

    GLuint Sampler() const { return sampler_; }

    /// Draws quads of the last upload; the vertex array must be bound.
    void DrawQuads(GLsizei firstQuad, GLsizei count) const;

private:
    void EnsureIndices(std::size_t quads);

    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, sampler_ = 0;
    std::size_t indexQuads_ = 0;
    std::size_t vertexBytes_ = 0;
};

}  // namespace Engine
