#include "port_file.h"

#include <QObject>
#include <QRandomGenerator>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plmr::drivers {

namespace {

constexpr char TemporaryMark[] = ".pelmora-print-";
constexpr char TemporaryEnd[] = ".tmp";
constexpr std::size_t TemporaryDigits = 8;

// The start of the names of the files written for a port's name.
std::string temporaryPrefix(const std::string& name) {
    return '.' + name + TemporaryMark;
}

// Whether a file name in the port's folder is one of ours for that name.
bool isTemporaryName(const std::string& file, const std::string& prefix) {
    const std::size_t length = prefix.size() + TemporaryDigits + sizeof TemporaryEnd - 1;
    if (file.size() != length || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(length - (sizeof TemporaryEnd - 1), std::string::npos, TemporaryEnd) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + TemporaryDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(file[i])) || std::isupper(file[i]))
            return false;
    return true;
}

// Removes what earlier runs left for this name in the folder: our files that
// no writer holds locked any more. A writer locks its file as soon as it has
// made it and checks that it is still there once it holds the lock.
void removeLeftovers(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const std::string prefix = temporaryPrefix(name);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (!isTemporaryName(file, prefix))
            continue;
        const int fd =
            ::openat(dirFd, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, file.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Moves from to to unless something is at to already; errno says why not.
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that rename: a second name, then the first one goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

// "Pelmora 2027-01-02 14.05.33.pdf", then "... (2).pdf" and so on.
std::string newFileName(const std::string& stem, std::time_t at, int number) {
    std::tm local{};
    ::localtime_r(&at, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::string name = stem + ' ' + stamp;
    if (number > 1)
        name += " (" + std::to_string(number) + ')';
    return name + ".pdf";
}

} // namespace

PortFile::PortFile(std::string port) : m_port(std::move(port)) {}

PortFile::~PortFile() {
    discard();
}

bool PortFile::create() {
    if (m_port.empty())
        return failWith(QObject::tr("No file is named."));
    struct stat st {};
    const bool exists = ::lstat(m_port.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return failWithErrno();
    struct stat target {};
    const bool folder = m_port.back() == '/' || (exists && S_ISDIR(st.st_mode)) ||
                        (exists && S_ISLNK(st.st_mode) && ::stat(m_port.c_str(), &target) == 0 &&
                         S_ISDIR(target.st_mode));
    if (folder) {
        // New files are made in it, never through a link: a link to the folder may be followed.
        if (::stat(m_port.c_str(), &target) != 0)
            return failWithErrno();
        if (!S_ISDIR(target.st_mode))
            return failWith(QString::fromLocal8Bit(std::strerror(ENOTDIR)));
        m_newFiles = true;
        m_folder = m_port;
        m_name = "Pelmora";
        m_started = std::time(nullptr);
    } else {
        if (exists) {
            if (S_ISLNK(st.st_mode))
                return failWith(QObject::tr("It is a symbolic link, and only the file itself is "
                                            "written: name the file the link points to."));
            // A device or a pipe is not written to: a pipe nobody reads would
            // hold the program in the open.
            if (!S_ISREG(st.st_mode))
                return failWith(QObject::tr("It is not a file but a device or a pipe."));
            // The file is replaced, not written to: one the user may not write stays as it is.
            if (::access(m_port.c_str(), W_OK) != 0)
                return failWithErrno();
            m_replaces = true;
            m_replaced = st;
        }
        const std::size_t slash = m_port.rfind('/');
        m_folder = slash == std::string::npos ? "." : m_port.substr(0, slash + 1);
        m_name = slash == std::string::npos ? m_port : m_port.substr(slash + 1);
    }
    if (m_folder.back() != '/')
        m_folder += '/';
    removeLeftovers(m_folder, m_name);
    if (!createBeside())
        return false;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool PortFile::createBeside() {
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        char digits[TemporaryDigits + 1];
        std::snprintf(digits, sizeof digits, "%08x", QRandomGenerator::global()->generate());
        const std::string name = m_folder + temporaryPrefix(m_name) + digits + TemporaryEnd;
        // O_EXCL and O_NOFOLLOW: a name someone else made, or a link, is never written to.
        // Made private when it is to take a file's permissions, which it then takes.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              m_replaces ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return failWithErrno();
        }
        struct stat st {};
        // Removed as a leftover before it was locked: made again under another name.
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_temporary = name;
    }
    if (m_fd < 0)
        return failWithErrno();
    if (m_replaces) {
        // The owner is kept where the user may give the file to them (root may), the
        // group where the user belongs to it; the permissions always.
        if (::fchown(m_fd, m_replaced.st_uid, m_replaced.st_gid) != 0)
            (void)::fchown(m_fd, uid_t(-1), m_replaced.st_gid);
        if (::fchmod(m_fd, m_replaced.st_mode & 0777) != 0)
            return failWithErrno();
    }
    return true;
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
    // The data must be on the disk before the file takes the port's name,
    // and the file stays locked until it has.
    if (::fsync(m_fd) != 0 || !moveIntoPlace())
        return failWithErrno();
    m_temporary.clear();
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return failWithErrno();
    return true;
}

bool PortFile::moveIntoPlace() {
    if (!m_newFiles) {
        if (::rename(m_temporary.c_str(), m_port.c_str()) != 0)
            return false;
        m_written = m_port;
        return true;
    }
    for (int number = 1; number <= 1000; ++number) {
        const std::string file = m_folder + newFileName(m_name, m_started, number);
        if (moveWithoutReplacing(m_temporary, file)) {
            m_written = file;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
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
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace plmr::drivers
