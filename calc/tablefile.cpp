#include "tablefile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string describe(int error) {
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] > 'Z'))
        text[0] = char(text[0] - 'A' + 'a');
    return text;
}

} // namespace

TableFile::TableFile(const char* path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_failure = describe(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        m_failure = describe(errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_failure = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return;
    }
    m_fd = fd;
}

TableFile::~TableFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t TableFile::read(char* buffer, std::size_t size) {
    if (m_fd < 0)
        return 0;
    if (m_taken >= MAX_TABLE_FILE_BYTES) {
        if (!m_cut) {
            char probe;
            m_cut = ::read(m_fd, &probe, 1) == 1;
        }
        return 0;
    }
    size = std::min(size, MAX_TABLE_FILE_BYTES - m_taken);
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size);
        if (n >= 0) {
            m_taken += std::size_t(n);
            return std::size_t(n);
        }
        if (errno != EINTR) {
            m_failure = describe(errno);
            return 0;
        }
    }
}

bool readTableFileBytes(const char* path, std::string& bytes, bool& cut, std::string& failure) {
    TableFile file(path);
    bytes.clear();
    cut = false;
    if (!file.isOpen()) {
        failure = file.failure();
        return false;
    }
    char chunk[16384];
    while (const std::size_t n = file.read(chunk, sizeof chunk))
        bytes.append(chunk, n);
    cut = file.cutAtBound();
    failure = file.failure();
    return !file.readFailed();
}

std::string installedTableFile() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        return std::string();
    return (self.parent_path().parent_path() / "share" / "pelmora" / TABLE_FILE_NAME).string();
}

TableFileChoice chooseTableFile() {
    return chooseTableFile(installedTableFile());
}

TableFileChoice chooseTableFile(const std::string& installed) {
    const TableFile local(TABLE_FILE_NAME);
    if (local.isOpen())
        return {TABLE_FILE_NAME, std::string()};
    if (!installed.empty()) {
        const TableFile copy(installed.c_str());
        if (copy.isOpen())
            return {installed, std::string()};
        // A file of the user's own that is there but unusable (a FIFO, no permission) says
        // more than the installed copy's absence.
        if (local.failure() == describe(ENOENT))
            return {TABLE_FILE_NAME, copy.failure()};
    }
    return {TABLE_FILE_NAME, local.failure()};
}
