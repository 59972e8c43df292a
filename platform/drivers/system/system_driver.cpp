// The driver for the system's printers: the device name is a print queue of
// the system's print service. A QPrinter is made only when the page layout or
// a document is first needed, since making one loads the print system's plugin.
#include "paged_device.h"
#include "setup_dialog.h"

#include <plmr_internal/ansi.h>

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace {

constexpr int Resolution = 300;

class SystemPrinterDevice : public plmr::drivers::PagedDevice {
public:
    explicit SystemPrinterDevice(QString queue) : m_queue(std::move(queue)) {}
    ~SystemPrinterDevice() override { finishOpenDocument(); }

    int resolution() const override { return Resolution; }

    POINT physicalPageSize() const override {
        return plmr::drivers::pagePixels(layout().pageSize(), Resolution);
    }
    // The queue's default page less the margins the printer cannot print on.
    RECT printableArea() const override { return plmr::drivers::paintRect(layout(), Resolution); }

protected:
    QPagedPaintDevice* openDocument(const std::string& documentName) override {
        m_failure.clear();
        const QPrinterInfo info = QPrinterInfo::printerInfo(m_queue);
        if (info.isNull()) {
            m_failure = QObject::tr("The system has no print queue of that name.");
            return nullptr;
        }
        m_printer = makePrinter(info);
        m_printer->setDocName(plmr::kernel::fromAnsi(documentName.c_str()));
        m_printer->setCreator(QStringLiteral("Pelmora"));
        return m_printer.get();
    }

    // A print run can only be aborted while it is being painted.
    void abortDocument() override { m_printer->abort(); }

    bool closeDocument(bool completed) override {
        const bool failed = m_printer && m_printer->printerState() == QPrinter::Error;
        m_printer.reset();
        if (completed && failed)
            m_failure = QObject::tr("The print system did not take the job.");
        return !(completed && failed);
    }

    QString failure() const override {
        if (m_failure.isEmpty())
            return m_failure;
        return QObject::tr("The document could not be printed on %1:\n%2").arg(m_queue, m_failure);
    }

    QString caption() const override { return QObject::tr("Printer"); }

private:
    static std::unique_ptr<QPrinter> makePrinter(const QPrinterInfo& info) {
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer->setResolution(Resolution);
        return printer;
    }

    const QPageLayout& layout() const {
        if (!m_layout) {
            const QPrinterInfo info = QPrinterInfo::printerInfo(m_queue);
            m_layout = info.isNull() ? QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                   QMarginsF())
                                     : makePrinter(info)->pageLayout();
        }
        return *m_layout;
    }

    QString m_queue;
    std::unique_ptr<QPrinter> m_printer;
    mutable std::optional<QPageLayout> m_layout;
    QString m_failure;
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
