/*
 * Finds all overlapping pairs afresh after each fixed step and compares them with those of the
 * step before. A pair only in the old list is an exit, one only in the new list an entry, and one
 * in both a stay. Both lists are kept sorted by the pair's ids, which is what the lookups depend
 * on.
 */
#include "host/physics/triggers.h"

#include <algorithm>

#include "base/immortal.h"
#include "host/app/frame_loop.h"
#include "host/app/log.h"

namespace host::physics {
namespace {

using Hook = void (TriggerListener::*)(const Ref<Collider>&);

/// The older collider comes first, so that a pair has one form.
struct Contact {
    Ref<Collider> older;
    Ref<Collider> newer;

    // Read from the references, not through the colliders, since an exit may concern a collider
    // that is gone.
    std::pair<int, int> key() const { return {older.instanceId(), newer.instanceId()}; }
};

void tell(const Ref<Collider>& collider, Hook hook, const Ref<Collider>& other) {
    // A destroyed collider has nobody left to tell, but its partner still hears of the exit.
    if (!collider) return;
    for (const Ref<Component>& component : collider->sceneObject().getComponents<Component>()) {
        auto* listener = dynamic_cast<TriggerListener*>(component.get());
        // The state is checked just before each call, so a listener that an earlier hook disabled
        // is left out. Each call is guarded by itself, so one exception does not silence the rest.
        if (listener && component->isActiveAndEnabled()) guarded([&] { (listener->*hook)(other); }, component.get());
    }
}

void tellBoth(const Contact& contact, Hook hook) {
    tell(contact.older, hook, contact.newer);
    tell(contact.newer, hook, contact.older);
}

class TriggerWatch {
public:
    TriggerWatch() {
        frameLoop().afterFixedStep += [this] { step(); };
    }

private:
    void step() {
        // The last step's contacts become the previous ones, and both buffers keep their memory.
        std::swap(_contacts, _previous);
        // The search ends before any hook runs, so hooks may change the active colliders without
        // disturbing the walks over them.
        findContacts();
        for (const Contact& contact : _previous)
            if (!holds(_contacts, contact)) tellBoth(contact, &TriggerListener::onTriggerExit);
        for (const Contact& contact : _contacts) {
            // An earlier hook may have destroyed one of the two.
            if (!contact.older || !contact.newer) continue;
            const bool known = holds(_previous, contact);
            tellBoth(contact, known ? &TriggerListener::onTriggerStay : &TriggerListener::onTriggerEnter);
        }
    }

    void findContacts() {
        _contacts.clear();
        for (Collider* trigger : Collider::allActive())
            if (trigger->isTrigger) addContactsOf(*trigger);
        std::ranges::sort(_contacts, {}, &Contact::key);
    }

    void addContactsOf(Collider& trigger) {
        const Shape shape = trigger.shape();
        for (Collider* other : Collider::allActive()) {
            // A lower id counts as older. For triggers 5 and 9, the turn of 9 skips 5, and the
            // turn of 5 adds {5, 9}. A solid collider 3 has no turn of its own, so trigger 9 adds
            // {3, 9}.
            const bool otherIsOlder = other->instanceId() < trigger.instanceId();
            // Of two triggers, the older one adds the pair.
            if (&other->sceneObject() == &trigger.sceneObject() || (other->isTrigger && otherIsOlder)) continue;
            if (shape.overlaps(other->shape()))
                _contacts.push_back(otherIsOlder ? Contact{other, &trigger} : Contact{&trigger, other});
        }
    }

    static bool holds(const std::vector<Contact>& sorted, const Contact& contact) {
        return std::ranges::binary_search(sorted, contact.key(), {}, &Contact::key);
    }

    std::vector<Contact> _contacts;
    std::vector<Contact> _previous;
};

}  // namespace

// The first call builds the watch and subscribes it; later calls do nothing.
void watchTriggers() { static base::Immortal<TriggerWatch> watch; }

}  // namespace host::physics
