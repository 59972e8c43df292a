// The PDF driver: the port is the path of the PDF file to write, or a folder
// that gets a new file for every document (port_file.h). Pages are
// the paper of the user's locale (LC_PAPER: Letter or A4), at 300 dpi, printed
// inside the margins of a laser printer: a quarter inch left and right, a
// sixth of an inch at the top and the bottom.
#include "paged_device.h"
#include "paper.h"
#include "port_file.h"
#include "setup_dialog.h"

#include <plmr_internal/ansi.h>

#include <QDir>
#include <QPdfWriter>

namespace {

constexpr int Resolution = 300;

QPageLayout pageLayout() {
    return QPageLayout(plmr::drivers::localPaper(), QPageLayout::Portrait,
                       QMarginsF(18, 12, 18, 12), QPageLayout::Point);
}

class PdfDevice : public plmr::drivers::PagedDevice {
public:
    explicit PdfDevice(std::string path) : m_path(std::move(path)) {}
    ~PdfDevice() override { finishOpenDocument(); }

    int resolution() const override { return Resolution; }

    POINT physicalPageSize() const override {
        return plmr::drivers::pagePixels(m_layout.pageSize(), Resolution);
    }
    RECT printableArea() const override { return plmr::drivers::paintRect(m_layout, Resolution); }

protected:
    QPagedPaintDevice* openDocument(const std::string& documentName) override {
        m_failure.clear();
        m_file = std::make_unique<plmr::drivers::PortFile>(m_path);
        if (!m_file->create()) {
            keepFailure();
            m_file.reset();
            return nullptr;
        }
        m_writer = std::make_unique<QPdfWriter>(m_file.get());
        m_writer->setResolution(Resolution);
        m_writer->setPageLayout(m_layout);
        m_writer->setTitle(plmr::kernel::fromAnsi(documentName.c_str()));
        m_writer->setCreator(QStringLiteral("Pelmora"));
        return m_writer.get();
    }

    bool closeDocument(bool completed) override {
        m_writer.reset();
        const bool kept = completed && m_file && m_file->commit();
        if (m_file)
            keepFailure();
        m_file.reset(); // an uncommitted file goes with it
        return kept || !completed;
    }

    QString failure() const override {
        const QString reason = m_file ? m_file->failure() : m_failure;
        if (reason.isEmpty())
            return reason;
        return QObject::tr("The PDF file %1 could not be written:\n%2")
            .arg(QString::fromLocal8Bit(m_path.c_str()), reason);
    }

    QString caption() const override { return QObject::tr("PDF Printer"); }

private:
    void keepFailure() { m_failure = m_file->failure(); }

    std::string m_path;
    // The paper is the locale's when the DC is made, for all its documents.
    const QPageLayout m_layout = pageLayout();
    std::unique_ptr<plmr::drivers::PortFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QString m_failure;
};

// The port is a file name; one that starts with "~/" is in the home folder.
std::string portPath(const char* port) {
    const std::string path = port ? port : "";
    if (path.rfind("~/", 0) != 0)
        return path;
    return QDir::homePath().toLocal8Bit().toStdString() + path.substr(1);
}

} // namespace

extern "C" plmr::gdi::Device* CreatePrinterDevice(const char*, const char* port, const void*) {
    return new PdfDevice(portPath(port));
}

extern "C" int DEVICEMODE(HWND hwnd, HINSTANCE, LPSTR lpszDevice, LPSTR lpszOutput) {
    return plmr::drivers::showSetupDialog(
        hwnd, lpszDevice, lpszOutput, QObject::tr("PDF Printer Setup"),
        QObject::tr("Pages go to the output file as PDF, %1 at %2 dpi.")
            .arg(plmr::drivers::localPaper().name())
            .arg(Resolution));
}
