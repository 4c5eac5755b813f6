#pragma once

#include <string>
#include <vector>

#include "host/scene/behaviour.h"

// Behaviours that only hold what game code or tools read, and do nothing themselves. Main thread.
namespace ovix::extras {

/// The sound event that game code plays when the button on its object is clicked.
class UIButtonClickSound : public host::Behaviour {
public:
    std::string soundEvent;
    static void describe(base::TypeBuilder<UIButtonClickSound>& type);
};

/// An outline of points for game code.
class AirWall : public host::Behaviour {
public:
    std::vector<host::Vec3> points;
    bool notConnectHeadTail = false;
    static void describe(base::TypeBuilder<AirWall>& type);
};

/// Marks objects for tools; it does nothing itself.
class EffectColorHelper : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<EffectColorHelper>& type);
};

class AutoStrechImage : public host::Behaviour {
public:
    /// Does nothing.
    void doStrech() {}
    static void describe(base::TypeBuilder<AutoStrechImage>& type);
};

class EmptyBehaviour : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<EmptyBehaviour>& type);
};

}  // namespace ovix::extras
