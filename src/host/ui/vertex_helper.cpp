#include "host/ui/vertex_helper.h"

#include <string>

#include "base/error.h"

namespace host::ui {

void VertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || index >= currentVertCount())
        throw base::OutOfRangeError("A UI mesh of " + std::to_string(_vertices.size()) + " vertices has no vertex " +
                                    std::to_string(index));
    vertex = _vertices[static_cast<std::size_t>(index)];
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int first = currentVertCount();
    _vertices.insert(_vertices.end(), quad.begin(), quad.end());
    for (const int corner : {0, 1, 2, 2, 3, 0}) _indices.push_back(first + corner);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    for (const int index : _indices) stream.push_back(_vertices[static_cast<std::size_t>(index)]);
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
    const std::size_t whole = stream.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; ++i) {
        _indices.push_back(currentVertCount());
        _vertices.push_back(stream[i]);
    }
}

}  // namespace host::ui
