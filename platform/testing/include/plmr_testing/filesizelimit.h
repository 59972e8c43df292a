// A limit on the size of the files the process writes: past it, write()
// fails with EFBIG as the kernel fails it, for tests of failed writes that
// need no full disk. SIGXFSZ is ignored meanwhile, so that the write returns
// its error. Needs nothing of the platform (target plmrtesttext).
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace plmr::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace plmr::testing
