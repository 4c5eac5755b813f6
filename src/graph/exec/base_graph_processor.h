#pragma once

#include <concepts>
#include <utility>

#include "graph/model/fwd.h"

namespace Pb::Graph {

/// Runs one graph, which it keeps alive, and holds the procs of the current run.
class BaseGraphProcessor : public std::enable_shared_from_this<BaseGraphProcessor> {
public:
    /// Only `create` can make one, so no processor exists without its run order.
    class Setup {
        friend BaseGraphProcessor;
        explicit Setup(GraphPtr graph) : _graph(std::move(graph)) {}
        GraphPtr _graph;
    };

    /// Constructs a `Processor(Setup, arguments...)` and has it work out its run order.
    template <std::derived_from<BaseGraphProcessor> Processor, class... Args>
    static std::shared_ptr<Processor> create(GraphPtr graph, Args&&... arguments) {
        auto processor = std::make_shared<Processor>(Setup(std::move(graph)), std::forward<Args>(arguments)...);
        processor->UpdateComputeOrder();
        return processor;
    }

    explicit BaseGraphProcessor(Setup setup);
    virtual ~BaseGraphProcessor() = default;

    /// Works the run order out again, from the nodes' compute orders as they are.
    virtual void UpdateComputeOrder() = 0;
    virtual void Run() = 0;

    void addProc(std::shared_ptr<BaseNodeProc> proc) { _nodeProcs.push_back(std::move(proc)); }
    /// Removes the first occurrence.
    void removeProc(std::shared_ptr<BaseNodeProc> proc);
    /// Gives all procs back to the pool. Throws InvalidOperationError when one of them adds or removes a proc
    /// meanwhile.
    virtual void recycle();

protected:
    /// All of them, those with a negative order first. Equal ones keep the graph's order.
    NodeList nodesByComputeOrder() const;

    const GraphPtr graph;

private:
    std::vector<std::shared_ptr<BaseNodeProc>> _nodeProcs;
};

/// Processes every node once, in compute order.
class ProcessGraphProcessor : public BaseGraphProcessor {
public:
    using BaseGraphProcessor::BaseGraphProcessor;

    void UpdateComputeOrder() override { *_processList = nodesByComputeOrder(); }
    void Run() override;

private:
    std::shared_ptr<NodeList> _processList = std::make_shared<NodeList>();
};

}  // namespace Pb::Graph
