// The driver for the system's printers: the device name is a print queue of
// CUPS. Pages are the queue's default paper, printed inside the margins its
// printer can print on, as Qt reads them from the queue; a QPrinter is made
// only when the page layout is first needed, since making one loads the print
// system's plugin. The document is drawn as PDF in memory and sent to the
// queue through libcups at ENDDOC, so that the server's own answer decides:
// a queue that does not take jobs fails STARTDOC, a job the server does not
// take fails ENDDOC, each with the server's reason.
#include "cups_queue.h"
#include "paged_device.h"
#include "paper.h"
#include "setup_dialog.h"

#include <plmr_internal/ansi.h>

#include <QBuffer>
#include <QPdfWriter>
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
    RECT printableArea() const override { return plmr::drivers::paintRect(layout(), Resolution); }

protected:
    QPagedPaintDevice* openDocument(const std::string& documentName) override {
        m_failure.clear();
        plmr::drivers::CupsQueue queue(m_queue.toStdString());
        if (!queue.acceptsJobs()) {
            m_failure = queue.reason();
            return nullptr;
        }
        m_title = plmr::kernel::fromAnsi(documentName.c_str());
        m_document.setData(QByteArray());
        m_document.open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(&m_document);
        m_writer->setResolution(Resolution);
        m_writer->setPageLayout(layout());
        m_writer->setTitle(m_title);
        m_writer->setCreator(QStringLiteral("Pelmora"));
        return m_writer.get();
    }

    bool closeDocument(bool completed) override {
        m_writer.reset(); // writes the document's end
        m_document.close();
        const QByteArray pdf = m_document.data();
        m_document.setData(QByteArray());
        if (!completed)
            return true;
        plmr::drivers::CupsQueue queue(m_queue.toStdString());
        if (queue.print(m_title.toStdString(), pdf, layout().pageSize().key().toStdString()))
            return true;
        m_failure = queue.reason();
        return false;
    }

    QString failure() const override {
        if (m_failure.isEmpty())
            return m_failure;
        return QObject::tr("The document could not be printed on %1:\n%2").arg(m_queue, m_failure);
    }

    QString caption() const override { return QObject::tr("Printer"); }

private:
    // The queue's default paper and the margins of its printer; the locale's
    // paper, without margins, for a queue that names none or is not known.
    const QPageLayout& layout() const {
        if (!m_layout) {
            const QPrinterInfo info = QPrinterInfo::printerInfo(m_queue);
            const QPageSize queuePaper = info.isNull() ? QPageSize() : info.defaultPageSize();
            if (queuePaper.isValid()) {
                // A printer made for the queue knows its margins for that paper.
                QPrinter printer(info, QPrinter::HighResolution);
                printer.setPageSize(queuePaper);
                m_layout = printer.pageLayout();
            } else {
                m_layout =
                    QPageLayout(plmr::drivers::localPaper(), QPageLayout::Portrait, QMarginsF());
            }
        }
        return *m_layout;
    }

    QString m_queue;
    QString m_title;
    QBuffer m_document;
    std::unique_ptr<QPdfWriter> m_writer;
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
        QObject::tr("Pages go to this print queue of the system, on its own paper, at 300 dpi."));
}
