#include "hooks.h"

namespace plmr::hooks {

Kernel& kernel() {
    static Kernel table;
    return table;
}

} // namespace plmr::hooks
