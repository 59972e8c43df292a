#include "handles.h"

#include <bitset>

namespace plmr {

namespace {

struct Space {
    std::bitset<65536> used;
    HandleValue next = HandleSpace::First;
};

Space& space() {
    static Space s;
    return s;
}

} // namespace

HandleValue HandleSpace::allocate() {
    Space& s = space();
    for (unsigned tries = 0; tries < 65536; ++tries) {
        const HandleValue candidate = s.next;
        s.next = candidate == 0xFFFF ? First : HandleValue(candidate + 1);
        if (candidate >= First && !s.used[candidate]) {
            s.used[candidate] = true;
            return candidate;
        }
    }
    return 0;
}

void HandleSpace::release(HandleValue value) {
    if (value >= First)
        space().used[value] = false;
}

} // namespace plmr
