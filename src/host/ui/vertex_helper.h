#pragma once

#include <array>
#include <span>
#include <vector>

#include "host/ui/ui_vertex.h"

namespace host::ui {

/// Builds a UI mesh one quad at a time, and hands it over as a stream of triangles, six vertices a quad. It keeps its
/// storage when cleared, so that a mesh rebuilt every frame allocates nothing. Main thread.
class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(_vertices.size()); }
    /// Throws OutOfRangeError for an index outside the mesh.
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    /// Corners in order around the quad.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    /// Fills `stream`, which it empties first, with the triangles of the mesh.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    /// Takes triangles of three vertices each; a remainder is dropped.
    void AddUIVertexTriangleStream(std::span<const UIVertex> stream);

    std::span<const UIVertex> vertices() const { return _vertices; }
    /// Indices into `vertices`, three a triangle.
    std::span<const int> indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace host::ui
