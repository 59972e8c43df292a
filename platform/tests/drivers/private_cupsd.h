// A CUPS server of the test's own: cupsd on a socket in a folder of its own,
// with its own configuration, queues, spool and logs, kept from the system's,
// and this process's libcups (as Qt's and the drivers') pointed at it.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

class PrivateCupsd {
public:
    // Starts the server; running() says whether it came up, whyNot() why not.
    PrivateCupsd();
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    bool running() const { return m_pid > 0 && m_whyNot.empty(); }
    const std::string& whyNot() const { return m_whyNot; }

    // A queue with the generic PDF printer's description, writing to a file
    // of the server's folder, with that default page size ("Letter", "A5").
    bool addQueue(const std::string& name, const std::string& pageSize);
    // Runs one of CUPS's commands (lpadmin, cupsreject, ...) on this server;
    // true when it exits with 0.
    bool command(std::vector<std::string> words) const;
    // The documents of the jobs the server has taken, in the order taken.
    std::vector<std::string> jobDocuments() const;

private:
    std::string m_folder;
    std::string m_socket;
    pid_t m_pid = -1;
    std::string m_whyNot;
};
