/*
 * Streams quads to the GPU: the constructor records the vertex layout once in a vertex array,
 * Upload replaces the vertices and grows the buffers as needed, and DrawQuads draws a range of the
 * quads. The index contents depend on nothing but the quad count, so they are rewritten only on
 * growth. Upload has to come first, since it leaves bound the vertex array that DrawQuads draws
 * from.
 */
#include "engine/render/gl/quad_stream.h"

namespace Engine {

namespace {

void EnableStreamAttribute(const QuadStream::Attribute& attribute, GLsizei stride) {
    glEnableVertexAttribArray(attribute.slot);
    glVertexAttribPointer(attribute.slot, attribute.components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(attribute.offset));
}

GLuint MakeClampedLinearSampler() {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return sampler;
}

}  // namespace

QuadStream::QuadStream(GLsizei stride, std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer records the buffer bound at that moment, so this bind has to precede
    // the attribute loop.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    for (const Attribute& attribute : attributes)
        EnableStreamAttribute(attribute, stride);
    // The element binding is vertex-array state, so the index buffer stays with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    sampler_ = MakeClampedLinearSampler();
}

QuadStream::~QuadStream() {
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void QuadStream::Upload(const void* vertices, std::size_t bytes, std::size_t quads) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Doubling keeps a frame that grows slowly from reallocating the buffer every frame.
    if (bytes > vertexBytes_) {
        vertexBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
    EnsureIndices(quads);
}

void QuadStream::EnsureIndices(std::size_t quads) {
    if (quads <= indexQuads_)
        return;
    // Growing to 100 quads makes indices for 200, so later uploads up to that count return early.
    indexQuads_ = quads * 2;
    std::vector<GLuint> indices;
    indices.reserve(indexQuads_ * 6);
    for (std::size_t q = 0; q < indexQuads_; ++q) {
        const auto base = static_cast<GLuint>(q * 4);
        // Quad 2 starts at vertex 8 and gives triangles 8, 9, 10 and 8, 10, 11, so its corners
        // must be stored in order around the edge.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Needs the vertex array bound: the element binding it writes through is the array's.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
}

void QuadStream::DrawQuads(GLsizei firstQuad, GLsizei count) const {
    // An offset in bytes into the index buffer: quad 3 starts at 3 * 6 * 4 = 72.
    const auto offset = static_cast<std::size_t>(firstQuad) * 6 * sizeof(GLuint);
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
}

}  // namespace Engine
