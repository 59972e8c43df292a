#include "profilefile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plmr::kernel {

namespace {

ProfileRead unusable(int error) {
    ProfileRead read;
    read.state = ProfileFile::Unusable;
    read.error = error;
    return read;
}

int notAFile(mode_t mode) {
    return S_ISDIR(mode) ? EISDIR : ENODEV;
}

} // namespace

ProfileRead readProfileFile(const std::string& path, std::size_t bound, std::string& text,
                            Links links) {
    ProfileRead read;
    struct stat& st = read.status;
    const bool follow = links == Links::Follow;
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return errno == ENOENT || errno == ENOTDIR ? read : unusable(errno);
    if (!S_ISREG(st.st_mode))
        return unusable(notAFile(st.st_mode));
    const int fd = ::open(path.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return errno == ENOENT ? read : unusable(errno);
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    // What was opened may not be what was looked at.
    if (::fstat(fd, &st) != 0)
        return unusable(errno);
    if (!S_ISREG(st.st_mode))
        return unusable(notAFile(st.st_mode));
    if (std::uintmax_t(st.st_size) > bound)
        return unusable(EFBIG);
    text.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return unusable(errno);
        if (n == 0)
            break;
        if (text.size() + std::size_t(n) > bound)
            return unusable(EFBIG);
        text.append(chunk, std::size_t(n));
    }
    read.state = ProfileFile::Read;
    return read;
}

bool replaceProfileFile(const std::string& path, const std::string& content) {
    struct stat st {};
    const bool replaces = ::lstat(path.c_str(), &st) == 0;
    if (replaces ? !S_ISREG(st.st_mode) : errno != ENOENT)
        return false;
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    bool written = false;
    // "x": O_EXCL, which also refuses a link at the name, dangling or not.
    if (std::FILE* out = std::fopen(temporary.c_str(), "wbxe")) {
        written = !replaces || ::fchmod(::fileno(out), st.st_mode & 07777) == 0;
        written = std::fwrite(content.data(), 1, content.size(), out) == content.size() && written;
        written = std::fclose(out) == 0 && written;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace plmr::kernel
