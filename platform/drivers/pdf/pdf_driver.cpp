// The PDF driver: the port is the path of the PDF file to write. Pages are
// A4, or Letter where the locale measures in US units, at 300 dpi.
#include "paged_device.h"
#include "setup_dialog.h"

#include "kernel/kernel_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>

namespace {

constexpr int Resolution = 300;

QPageSize localPageSize() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

class PdfDevice : public plmr::drivers::PagedDevice {
public:
    explicit PdfDevice(QString path) : m_path(std::move(path)) {}
    ~PdfDevice() override { finishOpenDocument(); }

    int resolution() const override { return Resolution; }

    POINT physicalPageSize() const override {
        return plmr::drivers::pagePixels(localPageSize(), Resolution);
    }

protected:
    QPagedPaintDevice* openDocument(const std::string& documentName) override {
        // The port is a file the user named: open it as a file, nothing else.
        // A device or a pipe there is not written to (a pipe nobody reads
        // would hold the program in the open).
        const QFileInfo existing(m_path);
        if (m_path.isEmpty() || (existing.exists() && !existing.isFile()))
            return nullptr;
        QFile probe(m_path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return nullptr;
        probe.close();
        m_writer = std::make_unique<QPdfWriter>(m_path);
        m_writer->setResolution(Resolution);
        m_writer->setPageSize(localPageSize());
        m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        m_writer->setTitle(plmr::kernel::fromAnsi(documentName.c_str()));
        m_writer->setCreator(QStringLiteral("Pelmora"));
        return m_writer.get();
    }

    void closeDocument(bool completed) override {
        m_writer.reset();
        if (!completed)
            QFile::remove(m_path);
    }

private:
    QString m_path;
    std::unique_ptr<QPdfWriter> m_writer;
};

// The port is a file name; one that starts with "~/" is in the home folder.
QString portPath(const char* port) {
    const QString path = QString::fromLocal8Bit(port ? port : "");
    return path.startsWith(QLatin1String("~/")) ? QDir::home().filePath(path.mid(2)) : path;
}

} // namespace

extern "C" plmr::gdi::Device* CreatePrinterDevice(const char*, const char* port, const void*) {
    return new PdfDevice(portPath(port));
}

extern "C" int DEVICEMODE(HWND hwnd, HINSTANCE, LPSTR lpszDevice, LPSTR lpszOutput) {
    return plmr::drivers::showSetupDialog(
        hwnd, lpszDevice, lpszOutput, QObject::tr("PDF Printer Setup"),
        QObject::tr("Pages go to the output file as PDF, %1 at %2 dpi.")
            .arg(localPageSize().name())
            .arg(Resolution));
}
