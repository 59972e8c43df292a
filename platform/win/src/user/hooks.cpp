#include "hooks.h"

#include "window.h"

namespace plmr::hooks {

User& user() {
    static User table;
    return table;
}

} // namespace plmr::hooks

namespace plmr::user {

std::function<void(HWND)> takeNextModalCallback() {
    std::function<void(HWND)> callback;
    std::swap(callback, hooks::user().nextModal);
    return callback;
}

} // namespace plmr::user
