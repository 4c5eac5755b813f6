#pragma once

#include "graph/model/base_graph.h"
#include "host/fixed/fixed_vector.h"

namespace Pb::Graph {

/// The settings of the binary packing serializer that game code uses. Graph files do not depend on them.
struct BinaryPackOptions {
    enum class Compression { Off, Lz4 };

    Compression compression = Compression::Off;

    /// The process-wide defaults.
    static BinaryPackOptions& defaults();
};

/// Graph files, and shorthands for building graphs at run time.
namespace GraphNodeUtils {

/// Kept for game code.
inline bool finalSerialFlag = false;

base::Bytes SerializeGraph(BaseGraph& graph);

/// Reads a graph file, pickled or not. The graph has its ports and edges, but is not enabled. Bytes that do not read as
/// a plain graph, for whatever reason, are un-pickled and read again, so a damaged file or a graph of another class
/// throws what that second reading finds (a FormatError).
GraphPtr createGraph(base::ByteSpan graphData, const base::Type& graphType);
template <std::derived_from<BaseGraph> Graph = BaseGraph>
std::shared_ptr<Graph> createGraph(base::ByteSpan graphData) {
    return std::static_pointer_cast<Graph>(createGraph(graphData, base::typeOf<Graph>()));
}

/// Adds a port that takes any number of edges.
void addPortHelper(BaseNode& node, bool input, const std::string& fieldName, std::string displayName);
/// Does nothing, and gives null, unless both nodes are given.
EdgePtr connectNode(BaseGraph& graph, const NodePtr& parent, std::string_view outFieldName, const NodePtr& childNode,
                    std::string_view inputFieldName);

/// (x, y, height, width): the two sizes change places, and `convertVec42Rect` does not swap them back.
host::FixedVector4 convertRect2Vec4(const host::Rect& rect);
/// x, y, width and height in that order.
host::Rect convertVec42Rect(const host::FixedVector4& vec4);

void initBinaryPackEnv();

}  // namespace GraphNodeUtils

namespace ExceptionToLog {

/// Runs the action, if there is one. Despite the name, its exceptions reach the caller.
void Call(const std::function<void()>& action);

}  // namespace ExceptionToLog
}  // namespace Pb::Graph
