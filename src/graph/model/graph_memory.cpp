/*
 * Carves blocks by moving an address forward through the current chunk, and frees a chunk whole
 * once its count of blocks reaches zero. When the last hold goes, the current chunk is retired. A
 * further count, one for the holds together and one for each chunk, deletes the memory object
 * itself, so blocks may outlive every hold. A thread-local pointer tells new objects which memory
 * to use.
 */
#include "graph/model/graph_memory.h"

#include <algorithm>
#include <new>
#include <utility>

namespace Pb::Graph {
namespace {

constexpr std::size_t firstChunkSize = std::size_t{4} << 10;
constexpr std::size_t largestChunkSize = std::size_t{1} << 20;
constexpr std::size_t blockAlignment = alignof(std::max_align_t);

thread_local GraphMemory* memoryInUse = nullptr;

std::uintptr_t alignUp(std::uintptr_t address, std::size_t alignment) {
    // The alignment must be a power of two: 41 at alignment 16 gives 41 + 15 = 56, and clearing
    // the low four bits leaves 48.
    return (address + alignment - 1) & ~(alignment - 1);
}

}  // namespace

/// Its blocks follow it.
struct alignas(blockAlignment) GraphMemory::Chunk {
    GraphMemory* memory;
    std::size_t size;
    /// The blocks carved from it that are still alive, and one while blocks are still carved from it.
    std::atomic<std::size_t> blocks = 1;
};

GraphMemory::Hold::~Hold() {
    if (!_memory || _memory->_holds.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // Retiring still writes to the memory, so the reference that the holds share is dropped after
    // it; dropping it may delete the memory.
    _memory->retireCurrent();
    _memory->dropReference();
}

GraphMemory& GraphMemory::Hold::operator*() {
    if (!_memory) {
        _memory = inUse();
        if (_memory)
            _memory->_holds.fetch_add(1, std::memory_order_relaxed);
        else
            _memory = new GraphMemory();
    }
    return *_memory;
}

GraphMemory::Use::Use(GraphMemory& memory) : _previous(std::exchange(memoryInUse, &memory)) {}

GraphMemory::Use::~Use() { memoryInUse = _previous; }

GraphMemory* GraphMemory::inUse() { return memoryInUse; }

std::pmr::memory_resource& GraphMemory::current() {
    if (memoryInUse) return *memoryInUse;
    return *std::pmr::new_delete_resource();
}

GraphMemory::GraphMemory() : _nextChunkSize(firstChunkSize) {}

void* GraphMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    alignment = std::max(alignment, alignof(Chunk*));
    // Each block is preceded by the address of its chunk.
    std::uintptr_t block = alignUp(_next + sizeof(Chunk*), alignment);
    // With 8-byte pointers, _next at 1000 and a request for 24 bytes aligned to 8, the block
    // starts at 1008, its chunk's address lies at 1000 and _next becomes 1032. The comparison with
    // _end comes first because the unsigned difference would wrap.
    if (!_current || block > _end || _end - block < bytes) {
        // The worst padding is included, so the block computed next fits without another check.
        startChunk(bytes + alignment + sizeof(Chunk*));
        block = alignUp(_next + sizeof(Chunk*), alignment);
    }
    reinterpret_cast<Chunk**>(block)[-1] = _current;
    _current->blocks.fetch_add(1, std::memory_order_relaxed);
    _next = block + bytes;
    return reinterpret_cast<void*>(block);
}

void GraphMemory::do_deallocate(void* block, std::size_t, std::size_t) {
    releaseBlock(*static_cast<Chunk**>(block)[-1]);
}

void GraphMemory::startChunk(std::size_t atLeast) {
    retireCurrent();
    // An oversized request gets a chunk large enough for it, and the usual size still doubles
    // until it reaches 1 MiB.
    const std::size_t size = std::max(_nextChunkSize, atLeast + sizeof(Chunk));
    _nextChunkSize = std::min(2 * _nextChunkSize, largestChunkSize);
    auto* memory = static_cast<std::byte*>(::operator new (size, std::align_val_t{blockAlignment}));
    _current = new (memory) Chunk{.memory = this, .size = size};
    _next = reinterpret_cast<std::uintptr_t>(memory + sizeof(Chunk));
    _end = reinterpret_cast<std::uintptr_t>(memory + size);
    _chunks.fetch_add(1, std::memory_order_relaxed);
    _references.fetch_add(1, std::memory_order_relaxed);
}

void GraphMemory::retireCurrent() {
    if (Chunk* const chunk = std::exchange(_current, nullptr)) releaseBlock(*chunk);
    _next = _end = 0;
}

void GraphMemory::releaseBlock(Chunk& chunk) {
    if (chunk.blocks.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // Both values are read before the chunk holding them is freed. The reference goes last, as
    // that may delete the memory.
    GraphMemory& memory = *chunk.memory;
    const std::size_t size = chunk.size;
    chunk.~Chunk();
    ::operator delete (static_cast<void*>(&chunk), size, std::align_val_t{blockAlignment});
    memory._chunks.fetch_sub(1, std::memory_order_relaxed);
    memory.dropReference();
}

void GraphMemory::dropReference() {
    if (_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

}  // namespace Pb::Graph
