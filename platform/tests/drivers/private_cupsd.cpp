/*
 * Runs a CUPS server of its own, in a new folder under /tmp and on a Unix socket, apart from the
 * machine's server. The constructor looks for the programs and the printer description, writes the
 * configuration, starts cupsd, waits until its socket accepts a connection, and only then points
 * this process and its children at it. A step that fails leaves its reason in m_whyNot and ends
 * the constructor early. Queues print into files in the out folder, and the documents sent to them
 * are found in the spool. The destructor turns the clients away before it stops the server.
 */
#include "private_cupsd.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr char GenericPdfPrinter[] = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// A program of CUPS: on the PATH, else where Debian installs the server's.
std::string cupsProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = std::string(path ? path : "") + ":/usr/sbin:/sbin";
    // Walks the folders between colons: in "/usr/bin:/sbin" the first colon is at 8, so the next
    // folder starts at 9. For the last one min() turns "not found" into the length, which ends the
    // loop. Empty parts are passed over.
    for (std::size_t at = 0; at <= folders.size();) {
        const std::size_t colon = std::min(folders.find(':', at), folders.size());
        const fs::path candidate = fs::path(folders.substr(at, colon - at)) / name;
        if (colon > at && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        at = colon + 1;
    }
    return std::string();
}

// The first word must be a full path, since posix_spawn does not search the PATH. Returns -1 if
// the program cannot be started.
pid_t spawn(const std::vector<std::string>& words, const std::string& quietTo) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, quietTo.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Comes after the open: the actions run in order, so standard error joins the file and not the
    // old output.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    // The pointers borrow from words, which outlives the call; posix_spawn does not change the
    // strings despite the cast.
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool answers(const std::string& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // Being accepted is the whole test: nothing is sent, and the connection is closed at once.
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

} // namespace

PrivateCupsd::PrivateCupsd() {
    const std::string cupsd = cupsProgram("cupsd");
    if (cupsd.empty() || cupsProgram("lpadmin").empty()) {
        m_whyNot = "CUPS (cupsd and lpadmin) is not installed";
        return;
    }
    if (!fs::exists(GenericPdfPrinter)) {
        m_whyNot = std::string("no ") + GenericPdfPrinter + " (cups-filters)";
        return;
    }
    // Short, so that the socket's path fits its address.
    char folder[] = "/tmp/plmr-cupsd-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template is an array of its own. The
    // folder it makes is open to its owner only.
    if (!::mkdtemp(folder)) {
        m_whyNot = std::strerror(errno);
        return;
    }
    // Stays empty if an earlier step failed, and the destructor then has no folder to remove.
    m_folder = folder;
    m_socket = m_folder + "/cups.sock";
    for (const char* sub : {"spool", "cache", "state", "log", "out", "ppd"})
        fs::create_directories(m_folder + "/" + sub);
    // The server runs its filters as another user, who must reach its folders.
    fs::permissions(m_folder, fs::perms(0755));
    fs::permissions(m_folder + "/out", fs::perms(0777));
    std::ofstream(m_folder + "/cupsd.conf") << "Listen " << m_socket << "\n"
                                            << "LogLevel warn\n"
                                               "WebInterface No\n"
                                               "Browsing No\n"
                                               "DefaultAuthType None\n"
                                               "PreserveJobFiles Yes\n"
                                               "<Location />\n  Order allow,deny\n  Allow all\n"
                                               "</Location>\n"
                                               "<Policy default>\n  <Limit All>\n"
                                               "    Order deny,allow\n  </Limit>\n</Policy>\n";
    // FileDevice allows the file: addresses that addQueue gives its queues. The other lines move
    // the server's folders and logs into this one, away from the system's.
    std::ofstream(m_folder + "/cups-files.conf") << "FileDevice Yes\n"
                                                 << "ServerRoot " << m_folder << "\n"
                                                 << "RequestRoot " << m_folder << "/spool\n"
                                                 << "CacheDir " << m_folder << "/cache\n"
                                                 << "StateDir " << m_folder << "/state\n"
                                                 << "TempDir " << m_folder << "/spool\n"
                                                 << "AccessLog " << m_folder << "/log/access_log\n"
                                                 << "ErrorLog " << m_folder << "/log/error_log\n"
                                                 << "PageLog " << m_folder << "/log/page_log\n";
    // With -f the server stays in the foreground, so this pid is the server itself, the one to
    // wait for and to stop.
    m_pid =
        spawn({cupsd, "-f", "-c", m_folder + "/cupsd.conf", "-s", m_folder + "/cups-files.conf"},
              m_folder + "/log/cupsd.out");
    if (m_pid <= 0) {
        m_whyNot = "cupsd could not be started";
        return;
    }
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(20);
    while (!answers(m_socket)) {
        int status = 0;
        // WNOHANG gives 0 while the server runs. Once it has ended it is also reaped here, so the
        // pid is dropped: the destructor must not signal a number the system may hand out again.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_whyNot = "cupsd ended at start: see " + m_folder + "/log";
            return;
        }
        if (steady_clock::now() > deadline) {
            m_whyNot = "cupsd did not answer within 20 s";
            return;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    ::setenv("CUPS_SERVER", m_socket.c_str(), 1);
    // The variable reaches child programs such as lpadmin, and this call does the same for the
    // CUPS library in this process.
    cupsSetServer(m_socket.c_str());
}

PrivateCupsd::~PrivateCupsd() {
    cupsSetServer(nullptr);
    ::unsetenv("CUPS_SERVER");
    // Waits for the end, so the server no longer writes into the folder while it is being removed.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (!m_folder.empty() && running())
        fs::remove_all(m_folder);
}

bool PrivateCupsd::addQueue(const std::string& name, const std::string& pageSize) {
    return command({"lpadmin", "-p", name, "-E", "-v", "file://" + m_folder + "/out/" + name, "-P",
                    GenericPdfPrinter, "-o", "PageSize=" + pageSize});
}

bool PrivateCupsd::command(std::vector<std::string> words) const {
    // The list is a copy, so the name can be replaced by the full path that spawn needs.
    words[0] = cupsProgram(words[0]);
    if (words[0].empty())
        return false;
    const pid_t pid = spawn(words, m_folder + "/log/commands.out");
    int status = 0;
    // True only for a program that started, ended by itself and returned 0; one killed by a signal
    // counts as failed.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

std::vector<std::string> PrivateCupsd::jobDocuments() const {
    std::vector<std::string> documents;
    std::error_code ec;
    // CUPS names document files with a leading d and control files with a c. They are still there
    // after printing because of PreserveJobFiles, and a folder that cannot be read gives an empty
    // list.
    for (const auto& entry : fs::directory_iterator(m_folder + "/spool", ec))
        if (entry.path().filename().string().rfind("d", 0) == 0)
            documents.push_back(entry.path().string());
    std::sort(documents.begin(), documents.end());
    return documents;
}
