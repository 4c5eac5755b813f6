#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>

namespace Pb::Graph {

/// Where the nodes, ports, port descriptions and edges of one graph live: a few large chunks, carved in the order the
/// objects are made, so that making and dropping them costs no heap allocation of their own and a graph lies in a
/// few stretches of memory. A graph makes its objects here while it is read or cloned; what it makes later (nodes
/// added, edges connected, ports built again at enable) comes from the heap, so that a long-lived graph that is
/// changed again and again never holds more of this memory than it was made with.
///
/// Each chunk counts the blocks still alive in it and is freed with the last of them, so an object may outlive its
/// graph: a node, port or edge handle stays valid however long it is kept. The space of a freed block is not reused;
/// it comes back with its whole chunk.
///
/// Blocks are made on one thread at a time, the graph's; they may be freed on any.
class GraphMemory final : public std::pmr::memory_resource {
public:
    /// Keeps a graph's memory open for new blocks. A copy starts empty, as a copied graph makes objects of its own.
    class Hold {
    public:
        Hold() = default;
        Hold(const Hold&) {}
        Hold& operator=(const Hold&) { return *this; }
        ~Hold();

        /// Made on first use. While a memory is in use on this thread, an empty hold takes that one, so that what a
        /// graph builds while it is being read lies beside what was read.
        GraphMemory& operator*();

    private:
        GraphMemory* _memory = nullptr;
    };

    /// While one lives, the graph code on this thread makes its nodes, ports and edges in `memory`.
    class Use {
    public:
        explicit Use(GraphMemory& memory);
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use();

    private:
        GraphMemory* _previous;
    };

    /// The memory in use on this thread, or null for the heap.
    static GraphMemory* inUse();
    /// The memory in use, or the heap.
    static std::pmr::memory_resource& current();

    /// A new object in the memory in use, or on the heap; either way with its share count in the same block.
    template <class T, class... Arguments>
    static std::shared_ptr<T> make(Arguments&&... arguments) {
        if (GraphMemory* memory = inUse())
            return std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(memory),
                                           std::forward<Arguments>(arguments)...);
        return std::make_shared<T>(std::forward<Arguments>(arguments)...);
    }

    /// The chunks that are still allocated.
    std::size_t chunkCount() const { return _chunks.load(std::memory_order_relaxed); }

private:
    struct Chunk;

    GraphMemory();
    ~GraphMemory() override = default;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    void startChunk(std::size_t atLeast);
    /// Gives up the chunk that blocks are carved from; it goes once its blocks have.
    void retireCurrent();
    static void releaseBlock(Chunk& chunk);
    void dropReference();

    Chunk* _current = nullptr;
    std::uintptr_t _next = 0;
    std::uintptr_t _end = 0;
    std::size_t _nextChunkSize;
    std::atomic<std::size_t> _holds = 1;
    std::atomic<std::size_t> _chunks = 0;
    /// One while a hold is left, and one for each chunk that is still allocated; the memory goes with the last.
    std::atomic<std::size_t> _references = 1;
};

}  // namespace Pb::Graph
