#include "bitmapsize.h"

namespace plmr::bwcc {

bool bitmapSize(HBITMAP bitmap, int* width, int* height) {
    BITMAP bm;
    if (!GetObject(bitmap, sizeof bm, &bm))
        return false;
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    return true;
}

} // namespace plmr::bwcc
