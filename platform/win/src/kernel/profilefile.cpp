#include "profilefile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plmr::kernel {

ProfileFile readProfileFile(const std::string& path, std::size_t bound, std::string& text) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ProfileFile::Missing : ProfileFile::Unusable;
    if (!S_ISREG(st.st_mode))
        return ProfileFile::Unusable;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ProfileFile::Missing : ProfileFile::Unusable;
    // What was opened may not be what was looked at.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::uintmax_t(st.st_size) > bound) {
        ::close(fd);
        return ProfileFile::Unusable;
    }
    text.clear();
    char chunk[65536];
    bool usable = true;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            usable = n == 0;
            break;
        }
        if (text.size() + std::size_t(n) > bound) {
            usable = false;
            break;
        }
        text.append(chunk, std::size_t(n));
    }
    ::close(fd);
    return usable ? ProfileFile::Read : ProfileFile::Unusable;
}

bool replaceProfileFile(const std::string& path, const std::string& content) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 ? !S_ISREG(st.st_mode) : errno != ENOENT)
        return false;
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    bool written = false;
    // "x": O_EXCL, which also refuses a link at the name, dangling or not.
    if (std::FILE* out = std::fopen(temporary.c_str(), "wbxe")) {
        written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
        written = std::fclose(out) == 0 && written;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace plmr::kernel
