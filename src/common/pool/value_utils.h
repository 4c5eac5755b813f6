#pragma once

#include <memory>
#include <vector>

#include "common/pool/value_box.h"

namespace Engine {

/// Makes, reads and releases value boxes. Main thread.
///
///     const auto scope = OvxValueUtils::block();
///     hit(OvxValueUtils::createValue(damage, true));  // back in the pool when the scope ends
class OvxValueUtils {
public:
    static constexpr int INITIAL_BLOCK_CAPACITY = 16;

    /// The boxes that one open scope manages. Blocks are recycled with their capacity.
    class OvxValue_block {
    public:
        OvxValue_block();

        OvxValue_block& begin() { return *this; }
        void push(std::shared_ptr<OvxValueBase> box) { stack.push_back(std::move(box)); }
        /// Gives every box back, newest first. Then it throws DisposedError when one had been disposed already.
        void releaseBoxes();

    private:
        std::vector<std::shared_ptr<OvxValueBase>> stack;
    };

    /// Keeps a block open until it is disposed or goes. Scopes nest, and close innermost first.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(std::unique_ptr<OvxValue_block> block) : _block(std::move(block)) {}
        Scope(Scope&&) = default;
        /// Logs what `Dispose` would throw.
        ~Scope();

        /// Closes the scope, also when `releaseBoxes` throws. A second call does nothing.
        void Dispose();
        OvxValue_block* operator->() const { return &base::deref(_block, "value scope"); }

    private:
        std::unique_ptr<OvxValue_block> _block;
    };

    /// Forgets the free and the open blocks; the current one stays current.
    static void Initialize(int block_capacity, int open_capacity);
    static Scope block();

    // With `manageValue` the box belongs to the innermost scope and must not be released by hand; without an open scope
    // that throws NullReferenceError.
    static std::shared_ptr<OvxIntValue> createValue(std::int32_t value, bool manageValue);
    static std::shared_ptr<OvxBoolValue> createValue(bool value, bool manageValue);
    static std::shared_ptr<OvxUIntValue> createValue(std::uint32_t value, bool manageValue);
    static std::shared_ptr<OvxFloatValue> createValue(float value, bool manageValue);
    static std::shared_ptr<OvxDoubleValue> createValue(double value, bool manageValue);
    static std::shared_ptr<OvxLongValue> createValue(std::int64_t value, bool manageValue);

    static void destroyValue(std::shared_ptr<OvxValueBase> value) {
        OvxValuePool::Instance().Dealloc(std::move(value));
    }

    // A box of another type reads as zero.
    static std::int32_t getIntValue(const OvxValueBase& value) { return OvxIntValue::valueOf(value); }
    static bool getBoolValue(const OvxValueBase& value) { return OvxBoolValue::valueOf(value); }
    static std::uint32_t getUIntValue(const OvxValueBase& value) { return OvxUIntValue::valueOf(value); }
    static float getFloatValue(const OvxValueBase& value) { return OvxFloatValue::valueOf(value); }
    static double getDoubleValue(const OvxValueBase& value) { return OvxDoubleValue::valueOf(value); }
    /// Despite its name, the reader of 64-bit integers.
    static std::int64_t getFloatValue(const OvxLongValue& value) { return value.Value(); }
};

}  // namespace Engine
