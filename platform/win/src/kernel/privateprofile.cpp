// A program's own profile (GetPrivateProfileString and its kin), on the reader
// and writer win.ini has. It is the program's own file: a link at its name is
// neither followed nor replaced, only a regular file of a profile's size is
// read, and writes wait for the program to flush them, so the file changes
// once, whole, for all the keys written together.
#include "ini.h"
#include "kernel_internal.h"
#include "profilefile.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace plmr::kernel {

namespace {

// Those of Windows stayed below 64 KB; a bigger file is not taken for one.
constexpr std::size_t MaxPrivateProfileBytes = std::size_t(1) << 20;

// Written beside the file and renamed over it, in a folder made for it if need be.
bool writeOwnFile(const std::string& path, const std::string& content) {
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    return replaceProfileFile(path, content);
}

// A name without a folder is in the user's configuration folder, where
// Windows kept such files in its own directory.
std::string privateProfilePath(const char* name) {
    if (std::strchr(name, '/'))
        return name;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/pelmora/" + name;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/pelmora/" + name;
}

struct PendingProfile {
    std::string path;
    IniFile ini;
    bool writable = true; // false: a link or not a regular file, never replaced
};

// The writes not flushed yet, of one file at a time.
std::optional<PendingProfile>& pendingProfile() {
    static std::optional<PendingProfile> pending;
    return pending;
}

// A link, a folder, a device or a file too big reads as an empty profile. One
// too big is still the program's to replace; the others are not.
PendingProfile readPrivateProfile(const std::string& path) {
    if (pendingProfile() && pendingProfile()->path == path)
        return *pendingProfile();
    PendingProfile profile{path, IniFile(), true};
    std::string text;
    switch (readProfileFile(path, MaxPrivateProfileBytes, text, Links::Refuse).state) {
    case ProfileFile::Read:
        profile.ini = IniFile::parse(text);
        break;
    case ProfileFile::Missing:
        break;
    case ProfileFile::Unusable: {
        struct stat st {};
        profile.writable = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        break;
    }
    }
    return profile;
}

bool flushPendingProfile() {
    std::optional<PendingProfile>& pending = pendingProfile();
    if (!pending)
        return true;
    const bool written = pending->writable && writeOwnFile(pending->path, pending->ini.text());
    pending.reset();
    return written;
}

} // namespace

} // namespace plmr::kernel

using namespace plmr::kernel;

int GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                            LPSTR lpszReturnBuffer, int cbReturnBuffer, LPCSTR lpszFile) {
    if (!lpszReturnBuffer || cbReturnBuffer <= 0)
        return 0;
    const std::string fallback = lpszDefault ? lpszDefault : "";
    if (!lpszSection || !lpszFile || !*lpszFile)
        return copyProfileText(fallback, lpszReturnBuffer, cbReturnBuffer);
    const IniFile ini = readPrivateProfile(privateProfilePath(lpszFile)).ini;
    if (!lpszEntry) {
        const auto keys = ini.keys(lpszSection);
        return copyProfileList(keys ? *keys : std::vector<std::string>{}, lpszReturnBuffer,
                               cbReturnBuffer);
    }
    const auto value = ini.value(lpszSection, lpszEntry);
    return copyProfileText(value ? *value : fallback, lpszReturnBuffer, cbReturnBuffer);
}

UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFile) {
    if (!lpszSection || !lpszEntry || !lpszFile || !*lpszFile)
        return UINT(nDefault);
    const auto value =
        readPrivateProfile(privateProfilePath(lpszFile)).ini.value(lpszSection, lpszEntry);
    if (!value)
        return UINT(nDefault);
    // As GetProfileInt reads it: the digits from the start of the value, a
    // value without one 0.
    const char* p = value->c_str();
    const bool negative = *p == '-';
    long n = 0;
    for (p += negative ? 1 : 0; *p >= '0' && *p <= '9' && n < 0x10000; ++p)
        n = n * 10 + (*p - '0');
    return UINT(negative ? -n : n);
}

BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString,
                               LPCSTR lpszFile) {
    if (!lpszSection && !lpszEntry && !lpszString)
        return flushPendingProfile() ? TRUE : FALSE;
    // A line break would write lines of its own: other keys, other sections.
    const auto oneLine = [](LPCSTR text) { return !text || !std::strpbrk(text, "\r\n"); };
    if (!lpszSection || !lpszFile || !*lpszFile || !oneLine(lpszSection) || !oneLine(lpszEntry) ||
        !oneLine(lpszString))
        return FALSE;
    const std::string path = privateProfilePath(lpszFile);
    if (pendingProfile() && pendingProfile()->path != path)
        flushPendingProfile();
    PendingProfile profile = readPrivateProfile(path);
    if (!profile.writable)
        return FALSE;
    if (!lpszEntry)
        profile.ini.removeSection(lpszSection);
    else if (!lpszString)
        profile.ini.removeKey(lpszSection, lpszEntry);
    else
        profile.ini.setValue(lpszSection, lpszEntry, lpszString);
    pendingProfile() = std::move(profile);
    return TRUE;
}
