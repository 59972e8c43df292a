#pragma once

#include <windows.h>

namespace plmr::bwcc {

// The size of a bitmap in pixels; false for a bad handle.
bool bitmapSize(HBITMAP bitmap, int* width, int* height);

} // namespace plmr::bwcc
