#pragma once

#include <string>
#include <vector>

#include "graph/nodes/flow_nodes.h"

namespace sample {

/// A flow node of the sample's own: when control reaches it, it adds its words to what the graph has said, and goes
/// on along its one output. Stored graphs name it "sample.Greet, mainhot.dll". Main thread.
class Greet : public Pb::Graph::LinearConditionalNode {
public:
    std::string words;  ///< Authored.

    /// What every Greet node said since the process began, in order.
    static std::vector<std::string>& said();

    static void describe(base::TypeBuilder<Greet>& type);

protected:
    void Process() override;
};

}  // namespace sample
