// The driver for the system's printers: the device name is a print queue of
// the system's print service. A QPrinter is made only when a document starts,
// since making one loads the print system's plugin.
#include "paged_device.h"
#include "setup_dialog.h"

#include "kernel/kernel_internal.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class SystemPrinterDevice : public plmr::drivers::PagedDevice {
public:
    explicit SystemPrinterDevice(QString queue) : m_queue(std::move(queue)) {}
    ~SystemPrinterDevice() override { finishOpenDocument(); }

    int resolution() const override { return m_printer ? m_printer->resolution() : 300; }

    POINT physicalPageSize() const override {
        const QPrinterInfo info = QPrinterInfo::printerInfo(m_queue);
        const QPageSize page = info.isNull() ? QPageSize(QPageSize::A4) : info.defaultPageSize();
        return plmr::drivers::pagePixels(page, resolution());
    }

protected:
    QPagedPaintDevice* openDocument(const std::string& documentName) override {
        const QPrinterInfo info = QPrinterInfo::printerInfo(m_queue);
        if (info.isNull())
            return nullptr;
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        m_printer->setResolution(300);
        m_printer->setDocName(plmr::kernel::fromAnsi(documentName.c_str()));
        m_printer->setCreator(QStringLiteral("Pelmora"));
        return m_printer.get();
    }

    // A print run can only be aborted while it is being painted.
    void abortDocument() override { m_printer->abort(); }

    void closeDocument(bool) override { m_printer.reset(); }

private:
    QString m_queue;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

extern "C" plmr::gdi::Device* CreatePrinterDevice(const char* device, const char*, const void*) {
    return new SystemPrinterDevice(plmr::kernel::fromAnsi(device ? device : ""));
}

extern "C" int DEVICEMODE(HWND hwnd, HINSTANCE, LPSTR lpszDevice, LPSTR lpszOutput) {
    return plmr::drivers::showSetupDialog(
        hwnd, lpszDevice, lpszOutput, QObject::tr("Printer Setup"),
        QObject::tr("Pages go to this print queue of the system at 300 dpi."));
}
