// The GDI and KERNEL sides of the platform, as USER uses them.
#pragma once

#include "gdi/gdi_internal.h"
#include "kernel/kernel_internal.h"
