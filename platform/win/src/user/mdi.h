// The MDI client: "MDICLIENT" on a QMdiArea.
#pragma once

#include "window.h"

class QMdiArea;

namespace plmr::user {

struct MdiClientState {
    QMdiArea* area = nullptr;
    HMENU windowMenu = 0;
    UINT firstChildId = 0;
    std::vector<HWND> children; // in order of creation: the window list's order
    HWND active = 0;
    int lastPlace = 0;         // the place of the staircase the last new child took
    bool listed = false;       // the window list is in the Window popup
    std::vector<HWND> entries; // its entries, the child of firstChildId + i at i
};

} // namespace plmr::user
