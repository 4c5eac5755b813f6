#include "host/scene/guest.h"

extern "C" const base::Type* visitHost() {
    ++Visits::count();
    base::Module::create("guest").add<Guest>();
    return &base::typeOf<host::Vec3>();
}
