// Printer DCs: CreateDC asks the driver module for its device, and Escape
// passes the printer escapes through to it.
#include "dc.h"
#include "gdi_internal.h"

#include <cstring>
#include <string>

using namespace plmr::gdi;

HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpvInitData) {
    if (!lpszDriver || !*lpszDriver)
        return 0;
    if (strcasecmp(lpszDriver, "DISPLAY") == 0) {
        const HDC screen = createWindowDC(0);
        if (DC* dc = dcFromHandle(screen))
            dc->created = true;
        return screen;
    }
    const std::string file = std::string(lpszDriver) + ".DRV";
    const HINSTANCE driver = LoadLibrary(file.c_str());
    if (driver < 32)
        return 0;
    const auto entry =
        reinterpret_cast<PlmrCreatePrinterDevice>(GetProcAddress(driver, PLMR_DRIVER_DEVICE_ENTRY));
    Device* device =
        entry ? entry(lpszDevice ? lpszDevice : "", lpszOutput ? lpszOutput : "", lpvInitData)
              : nullptr;
    if (!device) {
        FreeLibrary(driver);
        return 0;
    }
    auto dc = std::make_unique<DC>();
    dc->kind = DC::Kind::Printer;
    dc->device.reset(device);
    dc->driver = driver;
    selectDefaults(*dc);
    const HDC hdc = addDC(std::move(dc));
    if (hdc == 0)
        FreeLibrary(driver);
    return hdc;
}

namespace {

bool supported(int escape) {
    switch (escape) {
    case NEWFRAME:
    case ABORTDOC:
    case QUERYESCSUPPORT:
    case SETABORTPROC:
    case STARTDOC:
    case ENDDOC:
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace {

int runEscape(Device* device, int nEscape, int cbInput, LPCSTR lpszInData, void* lpvOutData) {
    switch (nEscape) {
    case QUERYESCSUPPORT: {
        int asked = 0;
        if (!lpszInData || cbInput < int(sizeof(int)))
            return 0;
        std::memcpy(&asked, lpszInData, sizeof asked);
        return supported(asked) ? 1 : 0;
    }
    case STARTDOC: {
        // The name need not be terminated within cbInput bytes.
        std::string name;
        if (lpszInData && cbInput > 0)
            name.assign(lpszInData, strnlen(lpszInData, std::size_t(cbInput)));
        else if (lpszInData)
            name = lpszInData;
        return device->startDoc(name);
    }
    case NEWFRAME:
        return device->newFrame();
    case ENDDOC:
        return device->endDoc();
    case ABORTDOC:
        return device->abortDoc();
    case SETABORTPROC:
        return 1;
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
        if (!lpvOutData)
            return SP_ERROR;
        const RECT area = device->printableArea();
        const POINT p =
            nEscape == GETPHYSPAGESIZE ? device->physicalPageSize() : POINT{area.left, area.top};
        std::memcpy(lpvOutData, &p, sizeof p);
        return 1;
    }
    default:
        return 0;
    }
}

} // namespace

int Escape(HDC hdc, int nEscape, int cbInput, LPCSTR lpszInData, void* lpvOutData) {
    DC* dc = dcFromHandle(hdc);
    if (!dc)
        return SP_ERROR;
    Device* device = dc->device.get();
    if (!device)
        return 0; // not a printer: no escape is supported
    const int result = runEscape(device, nEscape, cbInput, lpszInData, lpvOutData);
    device->escapeDone(nEscape, result);
    return result;
}
