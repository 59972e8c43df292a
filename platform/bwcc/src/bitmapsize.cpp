#include "bitmapsize.h"

#include "gdi/gdi_internal.h"

namespace plmr::bwcc {

bool bitmapSize(HBITMAP bitmap, int* width, int* height) {
    const QImage* image = plmr::gdi::bitmapImage(bitmap);
    if (!image)
        return false;
    *width = image->width();
    *height = image->height();
    return true;
}

} // namespace plmr::bwcc
