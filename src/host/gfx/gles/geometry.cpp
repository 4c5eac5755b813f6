/*
 * Uploads a mesh into GL buffers under one vertex array and draws its sub-meshes as ranges of a
 * shared index buffer. Drawing needs an earlier update, which fills both the buffers and _starts.
 */
#include "host/gfx/gles/geometry.h"

namespace host::gfx::gles {
namespace {

template <class T>
void setAttribute(GLuint location, GLuint buffer, const std::vector<T>& values) {
    // With its array disabled, an attribute reads a constant instead, which is how draw makes
    // missing colours white.
    if (values.empty()) return glDisableVertexAttribArray(location);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, std::span(values).size_bytes(), values.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(location, sizeof(T) / (sizeof(float)), GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(location);
}

}  // namespace

void Geometry::update(const MeshData& data, int revision) {
    if (std::exchange(_revision, revision) == revision) return;
    glBindVertexArray(_layout);
    setAttribute(0, _attributes[0], data.positions);
    setAttribute(1, _attributes[1], data.normals);
    setAttribute(2, _attributes[2], data.uvs);
    setAttribute(3, _attributes[3], data.colors);

    const std::vector<int> indices = data.triangles();
    // The vertex array records this binding, so _layout has to be bound before it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    _starts = {0};
    // Sub-meshes of 6 and 3 indices give {0, 6, 9}; for sub-mesh 1, draw then takes 3 indices from
    // byte 24 on.
    for (const std::vector<int>& subMesh : data.subMeshes) _starts.push_back(_starts.back() + subMesh.size());
}

void Geometry::draw(int subMesh, int instances) const {
    glBindVertexArray(_layout);
    glVertexAttrib4f(3, 1, 1, 1, 1);  // A mesh without colours is white.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(_starts[subMesh + 1] - _starts[subMesh]),
                            GL_UNSIGNED_INT, reinterpret_cast<const void*>(_starts[subMesh] * sizeof(int)), instances);
}

}  // namespace host::gfx::gles
