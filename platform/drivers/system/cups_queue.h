// A print queue of CUPS, asked and sent to through libcups on the user's
// print server (CUPS_SERVER, client.conf, else the local one). Every answer
// is the server's own: a job is printed only when the server took it.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace plmr::drivers {

class CupsQueue {
public:
    explicit CupsQueue(std::string name);

    // True when the queue takes jobs now; false when it does not, or cannot
    // be asked, and reason() says why.
    bool acceptsJobs();
    // Sends a PDF document as one job; true once the server has taken the
    // whole of it, false otherwise (the job, if one was made, is cancelled)
    // and reason() says why. media names the paper it was laid out for.
    bool print(const std::string& title, const QByteArray& pdf, const std::string& media);

    const QString& reason() const { return m_reason; }

private:
    // Keeps the server's reason for the request that failed last.
    bool failWithServersReason();

    std::string m_name;
    QString m_reason;
};

} // namespace plmr::drivers
