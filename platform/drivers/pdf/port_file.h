// The file a PDF print run writes. The document goes into a new file beside
// the port and is renamed over the port once it is complete, so a failed run
// leaves no partial file, and a symbolic link at the port is neither followed
// nor replaced. Every write is checked; the first that fails ends the writing
// and its reason is kept.
#pragma once

#include <QIODevice>
#include <QString>

#include <string>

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

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool failWith(const QString& reason);
    bool failWithErrno();
    void discard();

    std::string m_port;
    std::string m_temporary;
    int m_fd = -1;
    QString m_failure;
};

} // namespace plmr::drivers
