/*
 * Declares a node that turns two floats and a selectable comparison into a boolean. Process
 * computes the result, and TryGetOutputValue only hands out the stored one.
 */
#pragma once

#include "graph/model/base_node.h"

namespace Pb::Graph {

enum class ComparisonFunction : std::int32_t {
    Disabled = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};
void describe(base::TypeBuilder<ComparisonFunction>& type);

/// Compares two numbers. With a NaN only `NotEqual` and `Always` hold.
class Comparison : public BaseNode {
public:
    std::string name() const override { return "Comparison"; }
    void TryGetOutputValue(NodePort&, NodePort&, ValueSink value) override { value.offer(compared); }

    static void describe(base::TypeBuilder<Comparison>& type);

    float inA = 0;
    float inB = 0;
    bool compared = false;
    // With both inputs at 0 this default yields true, although `compared` stays false until the
    // first Process.
    ComparisonFunction compareFunction = ComparisonFunction::LessEqual;

protected:
    void Process() override;
};

}  // namespace Pb::Graph
