// Profile strings on win.ini. The file is read once and read again only when
// it changed (its identity, size or times), so a change made by another
// program shows at the next call, and a big win.ini costs its reading once.
// Only a regular file is read, and no more of it than a win.ini can be:
// anything else at that name (a folder, a device, a pipe, a file too big)
// reads as an empty profile, cannot be written, and is reported in a box of
// its own when read, so that Print does not fail without a word.
#include "hooks.h"
#include "ini.h"
#include "kernel_internal.h"
#include "profilefile.h"

#include <QDir>
#include <QObject>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>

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
// default printer, else the PDF driver writing a new file for every printout
// in the user's documents folder (the home folder where there is none yet):
// its port is the folder. The program reads the entry into 100 bytes, so a
// folder that would not fit is written from "~/", which the PDF driver
// expands; a comma would split the entry, so a folder with one in its name is
// not used.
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
        std::string path = QDir::cleanPath(folder).toLocal8Bit().toStdString();
        if (path.back() != '/')
            path += '/';
        const std::string prefix = "PDF,PDF,";
        if (prefix.size() + path.size() > EntryRoom && folder.startsWith(home + '/'))
            path = "~/" + QDir(home).relativeFilePath(folder).toLocal8Bit().toStdString() + '/';
        if (prefix.size() + path.size() <= EntryRoom && path.find(',') == std::string::npos)
            return prefix + path;
    }
    return std::string();
}

// Far more than a win.ini holds (those of Windows stayed below 64 KB); a
// bigger file is not taken for one.
constexpr std::size_t MaxProfileBytes = std::size_t(16) << 20;

QString notAFile() {
    return QObject::tr("It is not a file but a device or a pipe.");
}

QString tooBig() {
    return QObject::tr("It is larger than %1 MiB, far more than a win.ini holds.")
        .arg(MaxProfileBytes >> 20);
}

// Why a read could not use the file, in words for the user.
QString unusableReason(const ProfileRead& read) {
    switch (read.error) {
    case ENODEV:
        return notAFile();
    case EFBIG:
        return tooBig();
    default:
        return QString::fromLocal8Bit(std::strerror(read.error));
    }
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The same file, unchanged: a file replaced by another has another inode,
// one written in place another size or modification time (and change time).
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           sameTime(a.st_mtim, b.st_mtim) && sameTime(a.st_ctim, b.st_ctim);
}

// A file's times are kept only to the file system's tick (up to two seconds),
// so one written in the same tick as it was read could change again without
// a new time: such a file is read again until its time is older than that.
bool settled(const struct stat& st) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return st.st_mtim.tv_sec + 2 < now.tv_sec;
}

// The last win.ini read, kept while its file stays as it was.
struct ProfileCache {
    std::mutex mutex;
    std::string path;
    struct stat status {};
    std::shared_ptr<const IniFile> ini;
};

ProfileCache& profileCache() {
    static ProfileCache cache;
    return cache;
}

// Says in a box of its own that win.ini cannot be used, naming it and why.
void reportUnusable(const std::string& path, const QString& reason) {
    const QString text = QObject::tr("The settings file %1 cannot be read, so no printer is "
                                     "known:\n%2")
                             .arg(QString::fromLocal8Bit(path.c_str()), reason);
    MessageBox(GetActiveWindow(), toAnsi(text).constData(), "win.ini", MB_OK | MB_ICONSTOP);
}

std::shared_ptr<const IniFile> readProfile() {
    const std::string path = winIniPath();
    ProfileCache& cache = profileCache();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        struct stat st {};
        if (cache.ini && cache.path == path && ::stat(path.c_str(), &st) == 0 &&
            sameFile(st, cache.status))
            return cache.ini;
        cache.ini.reset();
    }
    std::string text;
    const ProfileRead read = readProfileFile(path, MaxProfileBytes, text);
    switch (read.state) {
    case ProfileFile::Read: {
        auto ini = std::make_shared<const IniFile>(IniFile::parse(text));
        if (settled(read.status)) {
            std::lock_guard<std::mutex> lock(cache.mutex);
            cache.path = path;
            cache.status = read.status;
            cache.ini = ini;
        }
        return ini;
    }
    case ProfileFile::Missing: {
        auto builtIn = std::make_shared<IniFile>();
        const std::string device = builtInDevice();
        if (!device.empty())
            builtIn->setValue("windows", "device", device);
        return builtIn;
    }
    case ProfileFile::Unusable:
        reportUnusable(path, unusableReason(read));
        break;
    }
    return std::make_shared<const IniFile>();
}

} // namespace

int copyProfileText(const std::string& text, char* buffer, int size) {
    const std::size_t n = std::min(text.size(), std::size_t(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return int(n);
}

int copyProfileList(const std::vector<std::string>& names, char* buffer, int size) {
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

} // namespace plmr::kernel

using namespace plmr::kernel;

int GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                     LPSTR lpszReturnBuffer, int cbReturnBuffer) {
    if (!lpszReturnBuffer || cbReturnBuffer <= 0)
        return 0;
    if (!lpszSection)
        return copyProfileText(lpszDefault ? lpszDefault : "", lpszReturnBuffer, cbReturnBuffer);
    const auto ini = readProfile();
    if (!lpszEntry) {
        const auto keys = ini->keys(lpszSection);
        return copyProfileList(keys ? *keys : std::vector<std::string>{}, lpszReturnBuffer,
                               cbReturnBuffer);
    }
    const auto value = ini->value(lpszSection, lpszEntry);
    return copyProfileText(value ? *value : std::string(lpszDefault ? lpszDefault : ""),
                           lpszReturnBuffer, cbReturnBuffer);
}

UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    if (!lpszSection || !lpszEntry)
        return UINT(nDefault);
    const auto value = readProfile()->value(lpszSection, lpszEntry);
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
    switch (readProfileFile(path, MaxProfileBytes, text).state) {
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
    return replaceProfileFile(path, ini.text()) ? TRUE : FALSE;
}
