// Profile strings on win.ini. The file is read afresh by every call, once, so
// a change made by another program shows at once. Only a regular file is
// read, and no more of it than a win.ini can be: anything else at that name
// (a folder, a device, a pipe, a file too big) reads as an empty profile and
// cannot be written.
#include "hooks.h"
#include "ini.h"
#include "kernel_internal.h"

#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plmr::kernel {

namespace {

std::string winIniPath() {
    if (!hooks::kernel().winIniPath.empty())
        return hooks::kernel().winIniPath;
    if (const char* env = std::getenv("PELMORA_WIN_INI"); env && *env)
        return env;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/pelmora/win.ini";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/pelmora/win.ini";
}

std::string defaultPrinterQueue() {
    if (hooks::kernel().defaultPrinter)
        return *hooks::kernel().defaultPrinter;
    // Loads the print system's plugin: only done when the entry is asked for.
    return QPrinterInfo::defaultPrinterName().toStdString();
}

// The entry "device" of [windows] when there is no win.ini: the system's
// default printer, else a PDF file in the user's documents folder (the home
// folder where there is none yet). The program reads the entry into 100
// bytes, so a path that would not fit is written from "~/", which the PDF
// driver expands; a comma would split the entry, so a folder with one in its
// name is not used.
std::string builtInDevice() {
    constexpr std::size_t EntryRoom = 99;
    const std::string queue = defaultPrinterQueue();
    const std::string system = queue + ",SYSTEM,CUPS";
    if (!queue.empty() && queue.find(',') == std::string::npos && system.size() <= EntryRoom)
        return system;
    const QString home = QDir::homePath();
    for (const QString& folder :
         {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), home}) {
        if (folder.isEmpty() || !QDir(folder).exists())
            continue;
        const QString file = QDir(folder).filePath("Pelmora.pdf");
        std::string path = file.toStdString();
        const std::string prefix = "PDF,PDF,";
        if (prefix.size() + path.size() > EntryRoom && folder.startsWith(home + '/'))
            path = "~/" + QDir(home).relativeFilePath(file).toStdString();
        if (prefix.size() + path.size() <= EntryRoom && path.find(',') == std::string::npos)
            return prefix + path;
    }
    return std::string();
}

// Far more than a win.ini holds (those of Windows stayed below 64 KB); a
// bigger file is not taken for one.
constexpr std::size_t MaxProfileBytes = std::size_t(16) << 20;

enum class ProfileFile { Missing, Unusable, Read };

// Reads the file at path into text when it is a regular file of at most
// MaxProfileBytes. It is opened non-blocking, so that a pipe put there
// cannot hold the program, and read to its end whatever size it reports.
ProfileFile readProfileFile(const std::string& path, std::string& text) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ProfileFile::Missing : ProfileFile::Unusable;
    if (!S_ISREG(st.st_mode))
        return ProfileFile::Unusable;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ProfileFile::Missing : ProfileFile::Unusable;
    // What was opened may not be what was looked at.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        std::uintmax_t(st.st_size) > MaxProfileBytes) {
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
        if (text.size() + std::size_t(n) > MaxProfileBytes) {
            usable = false;
            break;
        }
        text.append(chunk, std::size_t(n));
    }
    ::close(fd);
    return usable ? ProfileFile::Read : ProfileFile::Unusable;
}

IniFile readProfile() {
    std::string text;
    switch (readProfileFile(winIniPath(), text)) {
    case ProfileFile::Read:
        return IniFile::parse(text);
    case ProfileFile::Missing: {
        IniFile builtIn;
        const std::string device = builtInDevice();
        if (!device.empty())
            builtIn.setValue("windows", "device", device);
        return builtIn;
    }
    case ProfileFile::Unusable:
        break;
    }
    return IniFile();
}

// Copies at most size - 1 bytes and terminates; returns the bytes copied.
int copyOut(const std::string& text, char* buffer, int size) {
    const std::size_t n = std::min(text.size(), std::size_t(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return int(n);
}

// A list of names, each terminated by a zero, ended by one more zero. When it
// does not fit, it is cut and the result is size - 2, as on the original.
int copyList(const std::vector<std::string>& names, char* buffer, int size) {
    std::string list;
    for (const std::string& n : names)
        list += n + '\0';
    if (int(list.size()) + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return int(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), std::size_t(size - 2));
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

} // namespace

} // namespace plmr::kernel

using namespace plmr::kernel;

int GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                     LPSTR lpszReturnBuffer, int cbReturnBuffer) {
    if (!lpszReturnBuffer || cbReturnBuffer <= 0)
        return 0;
    if (!lpszSection)
        return copyOut(lpszDefault ? lpszDefault : "", lpszReturnBuffer, cbReturnBuffer);
    const IniFile ini = readProfile();
    if (!lpszEntry) {
        const auto keys = ini.keys(lpszSection);
        return copyList(keys ? *keys : std::vector<std::string>{}, lpszReturnBuffer,
                        cbReturnBuffer);
    }
    const auto value = ini.value(lpszSection, lpszEntry);
    return copyOut(value ? *value : std::string(lpszDefault ? lpszDefault : ""), lpszReturnBuffer,
                   cbReturnBuffer);
}

UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    if (!lpszSection || !lpszEntry)
        return UINT(nDefault);
    const auto value = readProfile().value(lpszSection, lpszEntry);
    if (!value)
        return UINT(nDefault);
    // The number is read from the start of the value up to the first
    // character that is not a digit; a value without one gives 0.
    const char* p = value->c_str();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    long n = 0;
    while (*p >= '0' && *p <= '9' && n < 0x10000)
        n = n * 10 + (*p++ - '0');
    return UINT(negative ? -n : n);
}

BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString) {
    // A line break would write lines of its own: other keys, other sections.
    const auto oneLine = [](LPCSTR text) { return !text || !std::strpbrk(text, "\r\n"); };
    if (!lpszSection || !oneLine(lpszSection) || !oneLine(lpszEntry) || !oneLine(lpszString))
        return FALSE;
    std::string path = winIniPath();
    std::error_code ec;
    // A win.ini that links to a file elsewhere is written there: the new
    // file must not take the link's place.
    if (fs::is_symlink(path, ec)) {
        const fs::path target = fs::canonical(path, ec);
        if (!ec)
            path = target.string();
    }
    IniFile ini;
    std::string text;
    switch (readProfileFile(path, text)) {
    case ProfileFile::Read:
        ini = IniFile::parse(text);
        break;
    case ProfileFile::Missing:
        break;
    case ProfileFile::Unusable:
        return FALSE; // what is there is not ours to replace
    }
    if (!lpszEntry)
        ini.removeSection(lpszSection);
    else if (!lpszString)
        ini.removeKey(lpszSection, lpszEntry);
    else
        ini.setValue(lpszSection, lpszEntry, lpszString);
    const fs::path file(path);
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    // Written beside the file and renamed over it, so a failed write never
    // leaves half a win.ini. The new file is made afresh ("x": never through
    // a link left at its name), and its every write and its close are checked.
    const std::string temporary = path + ".new";
    fs::remove(temporary, ec);
    bool written = false;
    if (std::FILE* out = std::fopen(temporary.c_str(), "wbx")) {
        const std::string content = ini.text();
        written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
        written = std::fclose(out) == 0 && written;
    }
    if (written)
        fs::rename(temporary, path, ec);
    if (!written || ec) {
        fs::remove(temporary, ec);
        return FALSE;
    }
    return TRUE;
}
