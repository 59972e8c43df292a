// The file a PDF print run writes. The port names a file, or a folder (one
// that exists, or a name that ends in "/") in which every document is a new
// file, "Pelmora 2027-01-02 14.05.33.pdf", never one that exists.
//
// The document goes into a new file beside the port and takes the port's
// name once it is complete, so a failed run leaves no partial file, and a
// symbolic link at the port is neither followed nor replaced. A file printed
// over keeps its permissions and, where the user may give it, its owner; a
// new one is made as any new file is (under the umask). The file being
// written is locked while it is; one left unlocked by a run that ended
// without finishing (killed) is removed by the next run at that port: such
// files are named ".NAME.pelmora-print-XXXXXXXX.tmp" (eight hexadecimal
// digits), the user's own and regular. Every write is checked; the first
// that fails ends the writing and its reason is kept.
#pragma once

#include <QIODevice>
#include <QString>

#include <ctime>
#include <string>

#include <sys/stat.h>

namespace plmr::drivers {

class PortFile : public QIODevice {
public:
    explicit PortFile(std::string port);
    ~PortFile() override;

    // Creates the new file; false when the port cannot be written.
    bool create();
    // Makes the written file the port's; false when it cannot.
    bool commit();
    // Why creating, writing or committing failed; empty while nothing did.
    const QString& failure() const { return m_failure; }
    // The file the document went to, once committed.
    const std::string& written() const { return m_written; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool createBeside();
    bool moveIntoPlace();
    bool failWith(const QString& reason);
    bool failWithErrno();
    void discard();

    std::string m_port;
    std::string m_folder;    // where the file goes
    std::string m_name;      // its name there (in a folder port, the stem of new names)
    bool m_newFiles = false; // the port is a folder
    bool m_replaces = false; // a file at the port is printed over
    struct stat m_replaced {};
    std::time_t m_started = 0;
    std::string m_temporary;
    std::string m_written;
    int m_fd = -1;
    QString m_failure;
};

} // namespace plmr::drivers
