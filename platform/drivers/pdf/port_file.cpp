#include "port_file.h"

#include <QObject>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plmr::drivers {

namespace {

// A name beside the port that no one else uses: ".NAME.XXXXXXXX" in its folder.
std::string besidePort(const std::string& port) {
    const std::size_t slash = port.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : port.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? port : port.substr(slash + 1);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", QRandomGenerator::global()->generate());
    return folder + '.' + name + suffix;
}

} // namespace

PortFile::PortFile(std::string port) : m_port(std::move(port)) {}

PortFile::~PortFile() {
    discard();
}

bool PortFile::create() {
    if (m_port.empty() || m_port.back() == '/')
        return failWith(QObject::tr("No file is named."));
    struct stat st {};
    if (::lstat(m_port.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return failWith(QObject::tr("It is a symbolic link, and only the file itself is "
                                        "written: name the file the link points to."));
        if (S_ISDIR(st.st_mode))
            return failWith(QString::fromLocal8Bit(std::strerror(EISDIR)));
        // A device or a pipe is not written to: a pipe nobody reads would
        // hold the program in the open.
        if (!S_ISREG(st.st_mode))
            return failWith(QObject::tr("It is not a file but a device or a pipe."));
        // The file is replaced, not written to: one the user may not write stays as it is.
        if (::access(m_port.c_str(), W_OK) != 0)
            return failWithErrno();
    } else if (errno != ENOENT) {
        return failWithErrno();
    }
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        const std::string name = besidePort(m_port);
        // O_EXCL and O_NOFOLLOW: a name someone else made, or a link, is never written to.
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            m_temporary = name;
        else if (errno != EEXIST)
            return failWithErrno();
    }
    if (m_fd < 0)
        return failWithErrno();
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 PortFile::writeData(const char* data, qint64 size) {
    if (m_fd < 0 || !m_failure.isEmpty())
        return -1;
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(m_fd, data + written, std::size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            failWithErrno();
            return -1;
        }
        written += n;
    }
    return written;
}

bool PortFile::commit() {
    if (m_fd < 0 || !m_failure.isEmpty())
        return false;
    QIODevice::close();
    // The data must be on the disk before the file takes the port's name.
    const bool synced = ::fsync(m_fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!synced) {
        errno = syncError;
        return failWithErrno();
    }
    if (!closed || ::rename(m_temporary.c_str(), m_port.c_str()) != 0)
        return failWithErrno();
    m_temporary.clear();
    return true;
}

bool PortFile::failWith(const QString& reason) {
    if (m_failure.isEmpty())
        m_failure = reason;
    discard();
    return false;
}

bool PortFile::failWithErrno() {
    return failWith(QString::fromLocal8Bit(std::strerror(errno)));
}

void PortFile::discard() {
    if (isOpen())
        QIODevice::close();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

} // namespace plmr::drivers
