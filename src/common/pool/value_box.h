#pragma once

#include <cstdint>

#include "common/pool/object_pool.h"

// Pooled holders of one number, for passing it as an object. OvxValueUtils makes and reads them. Main thread.
namespace Engine {

enum class eValueTYpe { EVT_Int = 0, EVT_Bool = 1, EVT_Float = 2, EVT_Double = 3, EVT_UInt = 4, EVT_Long = 5 };

class OvxValueBase : public base::Object, public ovix::common::Pool::IObject {
public:
    const eValueTYpe eType;

    void Alloc(const base::ValueList& /*args*/) override { _disposed = false; }
    void Dealloc() override {}
    void Destroy() override {}

    /// Gives the box back to its pool. Throws DisposedError the second time.
    void _dispose();

    static void describe(base::TypeBuilder<OvxValueBase>& type);

protected:
    explicit OvxValueBase(eValueTYpe type) : eType(type) {}

private:
    bool _disposed = false;
};

/// The body of the box class `Box`, which holds a T.
template <class Box, class T, eValueTYpe tag>
class OvxTypedValue : public OvxValueBase {
public:
    OvxTypedValue() : OvxValueBase(tag) {}

    T Value() const { return _value; }
    void setValue(T value) { _value = value; }

    /// Zero for a box of another type.
    static T valueOf(const OvxValueBase& box) {
        return box.eType == tag ? static_cast<const OvxTypedValue&>(box)._value : T();
    }

    static void describe(base::TypeBuilder<Box>& type) { type.template extends<OvxValueBase>(); }

private:
    T _value{};
};

class OvxIntValue : public OvxTypedValue<OvxIntValue, std::int32_t, eValueTYpe::EVT_Int> {};
class OvxBoolValue : public OvxTypedValue<OvxBoolValue, bool, eValueTYpe::EVT_Bool> {};
class OvxFloatValue : public OvxTypedValue<OvxFloatValue, float, eValueTYpe::EVT_Float> {};
class OvxDoubleValue : public OvxTypedValue<OvxDoubleValue, double, eValueTYpe::EVT_Double> {};
class OvxUIntValue : public OvxTypedValue<OvxUIntValue, std::uint32_t, eValueTYpe::EVT_UInt> {};
class OvxLongValue : public OvxTypedValue<OvxLongValue, std::int64_t, eValueTYpe::EVT_Long> {};

/// Each box class has a queue of its own here.
class OvxValuePool : public ovix::common::Pool::ObjectPool<OvxValuePool> {};

}  // namespace Engine
