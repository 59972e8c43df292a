#pragma once

#include <windows.h>

namespace plmr::bwcc {

// The size of a bitmap in pixels; false for a bad handle. The API subset has
// no GetObject, so this asks GDI's own record of the bitmap.
bool bitmapSize(HBITMAP bitmap, int* width, int* height);

} // namespace plmr::bwcc
