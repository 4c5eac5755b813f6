#pragma once

namespace Tavrin::Net {

/// A generator of the transport's own, so that it never disturbs the game's sequence. Any thread may call it.
struct RandomHelper {
    /// `upper` is left out.
    static int RandomNumber(int lower, int upper);
};

}  // namespace Tavrin::Net
