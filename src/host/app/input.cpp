/*
 * Holds the process's one input state, built on first use.
 */
#include "host/app/input.h"

#include "base/immortal.h"

namespace host {

Input& input() {
    static base::Immortal<Input> instance;
    return *instance;
}

}  // namespace host
