#pragma once

#include <memory>

namespace ovix::Entities {

template <class Owner>
class BackReference;

/// A member of an owner that others point back to. Unlike `weak_from_this` it works from the owner's constructor on,
/// wherever the owner lives.
template <class Owner>
class Anchor {
public:
    explicit Anchor(Owner* owner) : _owner(std::make_shared<Owner*>(owner)) {}
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;
    ~Anchor() { *_owner = nullptr; }

private:
    friend class BackReference<Owner>;

    std::shared_ptr<Owner*> _owner;
};

/// The way back to an owner. It keeps nothing alive, and reads as null once the owner is gone.
template <class Owner>
class BackReference {
public:
    void set(const Anchor<Owner>* anchor) { _owner = anchor ? anchor->_owner : nullptr; }
    Owner* get() const { return _owner ? *_owner : nullptr; }

private:
    std::shared_ptr<Owner*> _owner;
};

}  // namespace ovix::Entities
