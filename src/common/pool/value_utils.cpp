#include "common/pool/value_utils.h"

#include <exception>

#include "base/immortal.h"
#include "base/scope_exit.h"
#include "host/app/log.h"

namespace Engine {
namespace {

using Block = OvxValueUtils::OvxValue_block;

constexpr std::size_t boxesPerNewBlock = 32;

struct Blocks {
    Blocks() { reset(OvxValueUtils::INITIAL_BLOCK_CAPACITY, OvxValueUtils::INITIAL_BLOCK_CAPACITY); }

    void reset(std::size_t freeCapacity, std::size_t openCapacity) {
        g_blocks.clear();
        g_blocks.reserve(freeCapacity);
        g_open_blocks.clear();
        g_open_blocks.reserve(openCapacity);
    }

    std::unique_ptr<Block> open() {
        if (g_blocks.empty()) g_blocks.push_back(std::make_unique<Block>());
        std::unique_ptr<Block> block = std::move(g_blocks.back());
        g_blocks.pop_back();
        g_current_block = g_open_blocks.emplace_back(block.get());
        return block;
    }

    void close(std::unique_ptr<Block> block) {
        std::erase(g_open_blocks, block.get());
        g_current_block = g_open_blocks.empty() ? nullptr : g_open_blocks.back();
        g_blocks.push_back(std::move(block));
    }

    std::vector<std::unique_ptr<Block>> g_blocks;  ///< The free ones.
    std::vector<Block*> g_open_blocks;             ///< Innermost last. Each is owned by its scope.
    Block* g_current_block = nullptr;
};

Blocks& blocks() {
    static base::Immortal<Blocks> instance;
    return *instance;
}

template <class Box, class T>
std::shared_ptr<Box> createBox(T value, bool managed) {
    std::shared_ptr<Box> box = OvxValuePool::Instance().Alloc<Box>();
    box->setValue(value);
    if (managed) base::deref(blocks().g_current_block, "value scope").push(box);
    return box;
}

}  // namespace

OvxValueUtils::OvxValue_block::OvxValue_block() { stack.reserve(boxesPerNewBlock); }

void OvxValueUtils::OvxValue_block::releaseBoxes() {
    std::exception_ptr firstError;
    for (; !stack.empty(); stack.pop_back()) {
        try {
            base::deref(stack.back(), "value box")._dispose();
        } catch (const base::Error&) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

OvxValueUtils::Scope::~Scope() {
    host::guarded([this] { Dispose(); });
}

void OvxValueUtils::Scope::Dispose() {
    if (!_block) return;
    const base::ScopeExit close([this] { blocks().close(std::move(_block)); });
    _block->releaseBoxes();
}

void OvxValueUtils::Initialize(int block_capacity, int open_capacity) {
    if (block_capacity < 0 || open_capacity < 0) throw base::OutOfRangeError("A capacity cannot be negative");
    blocks().reset(block_capacity, open_capacity);
}

OvxValueUtils::Scope OvxValueUtils::block() { return Scope(blocks().open()); }

std::shared_ptr<OvxIntValue> OvxValueUtils::createValue(std::int32_t value, bool manageValue) {
    return createBox<OvxIntValue>(value, manageValue);
}

std::shared_ptr<OvxBoolValue> OvxValueUtils::createValue(bool value, bool manageValue) {
    return createBox<OvxBoolValue>(value, manageValue);
}

std::shared_ptr<OvxUIntValue> OvxValueUtils::createValue(std::uint32_t value, bool manageValue) {
    return createBox<OvxUIntValue>(value, manageValue);
}

std::shared_ptr<OvxFloatValue> OvxValueUtils::createValue(float value, bool manageValue) {
    return createBox<OvxFloatValue>(value, manageValue);
}

std::shared_ptr<OvxDoubleValue> OvxValueUtils::createValue(double value, bool manageValue) {
    return createBox<OvxDoubleValue>(value, manageValue);
}

std::shared_ptr<OvxLongValue> OvxValueUtils::createValue(std::int64_t value, bool manageValue) {
    return createBox<OvxLongValue>(value, manageValue);
}

}  // namespace Engine
