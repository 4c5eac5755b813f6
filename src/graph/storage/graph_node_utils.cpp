/*
 * Turns graphs into file bytes and back, and helps with adding ports, connecting nodes and
 * converting rectangles. Writing ends in `pickle`, while reading tries the bytes as they are
 * before un-pickling them, so both forms load.
 */
#include "graph/storage/graph_node_utils.h"

#include "graph/storage/object_serializer.h"
#include "graph/storage/pickle.h"

namespace Pb::Graph {

BinaryPackOptions& BinaryPackOptions::defaults() {
    // Built once, on the first call. `initBinaryPackEnv` assigns through the returned reference,
    // so later callers see Lz4.
    static BinaryPackOptions options;
    return options;
}

void ExceptionToLog::Call(const std::function<void()>& action) {
    // Calling an empty `std::function` would throw `std::bad_function_call`.
    if (action) action();
}

namespace GraphNodeUtils {

base::Bytes SerializeGraph(BaseGraph& graph) { return pickle(writeObject(graph)); }

namespace {

GraphPtr readGraph(base::ByteSpan file, const base::Type& graphType) {
    // What is read, and what the graph builds as it loads, lie together in one memory.
    GraphMemory::Hold memory;
    const GraphMemory::Use use(*memory);
    // The cast gives null, without throwing, when the object read is no graph; `createGraph` then
    // returns that null and makes no second attempt.
    return std::dynamic_pointer_cast<BaseGraph>(readObject(file, graphType, &*memory));
}

}  // namespace

GraphPtr createGraph(base::ByteSpan graphData, const base::Type& graphType) {
    try {
        return readGraph(graphData, graphType);
    } catch (const std::exception&) {
        // An exception from this reading reaches the caller, and the first one is lost.
        return readGraph(unpickle(graphData), graphType);
    }
}

void addPortHelper(BaseNode& node, bool input, const std::string& fieldName, std::string displayName) {
    node.AddPort(input, fieldName, makePortData({.displayName = std::move(displayName), .acceptMultipleEdges = true}));
}

EdgePtr connectNode(BaseGraph& graph, const NodePtr& parent, std::string_view outFieldName, const NodePtr& childNode,
                    std::string_view inputFieldName) {
    // Must come before the port lookups, which dereference both nodes.
    if (!parent || !childNode) return nullptr;
    return graph.Connect(childNode->GetInputPort(inputFieldName), parent->GetOutputPort(outFieldName));
}

host::FixedVector4 convertRect2Vec4(const host::Rect& rect) {
    return host::FixedVector4::fromFloats(rect.x, rect.y, rect.height, rect.width);
}

host::Rect convertVec42Rect(const host::FixedVector4& vec4) {
    return {vec4.x.toFloat(), vec4.y.toFloat(), vec4.z.toFloat(), vec4.w.toFloat()};
}

void initBinaryPackEnv() { BinaryPackOptions::defaults() = {.compression = BinaryPackOptions::Compression::Lz4}; }

}  // namespace GraphNodeUtils
}  // namespace Pb::Graph
