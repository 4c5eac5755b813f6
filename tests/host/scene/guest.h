#pragma once

#include "base/type_builder.h"
#include "host/scene/behaviour.h"

// Shared by the test program and the module that it loads.

struct Visits {
    static int& count() {
        static int value = 0;
        return value;
    }
};

struct Guest : host::Behaviour {
    static void describe(base::TypeBuilder<Guest>& type) { type.extends<host::Behaviour>(); }
};
