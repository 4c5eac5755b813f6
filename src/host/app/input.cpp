#include "host/app/input.h"

namespace host {

Input& input() {
    static Input instance;
    return instance;
}

}  // namespace host
