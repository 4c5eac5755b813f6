/*
 * Draws numbers from one generator that all callers share, made on first use, with a mutex that
 * admits one draw at a time.
 */
#include "net/util/random_helper.h"

#include <mutex>

#include "base/immortal.h"
#include "host/math/random.h"

namespace Tavrin::Net {

int RandomHelper::RandomNumber(int lower, int upper) {
    struct Generator {
        std::mutex mutex;
        host::Random random;
    };
    static base::Immortal<Generator> generator;
    const std::lock_guard lock(generator->mutex);
    return generator->random.range(lower, upper);
}

}  // namespace Tavrin::Net
