// LoadLibrary and friends. Modules load from the program's module folder
// only, never from the current directory or a search path, so no library can
// be planted beside the user's files.
#include "module.h"

#include "handles.h"
#include "hooks.h"
#include "kernel_internal.h"

#include <QDir>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace plmr::kernel {

namespace {

constexpr HINSTANCE FileNotFound = 2;
constexpr HINSTANCE NotAModule = 11;

HandleTable<Module>& modules() {
    static HandleTable<Module> table;
    return table;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string stem(const std::string& fileName) {
    return lower(fs::path(fileName).stem().string());
}

std::string executablePath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

// The module name the build embedded in the program (plmr_add_resources), empty when it
// embedded none.
std::string embeddedProgramName() {
    const QStringList names = QDir(QStringLiteral(":/plmr-program")).entryList(QDir::Files);
    return names.size() == 1 ? names.front().toStdString() : std::string();
}

std::string& programPath() {
    static std::string path;
    return path;
}

// The entry in folder whose name equals fileName without regard to case.
std::string findFile(const std::string& folder, const std::string& fileName) {
    std::error_code ec;
    const std::string wanted = lower(fileName);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (lower(it->path().filename().string()) == wanted && it->is_regular_file(ec))
            return it->path().string();
    }
    return std::string();
}

bool hasFolderPart(const std::string& name) {
    return name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
           name.find(':') != std::string::npos || name.find("..") != std::string::npos;
}

HINSTANCE findLoaded(const std::string& path) {
    HINSTANCE found = 0;
    modules().forEach([&](HandleValue h, const Module& m) {
        if (m.path == path)
            found = h;
    });
    return found;
}

} // namespace

Module* moduleFromHandle(HINSTANCE hinst) {
    return modules().lookup(hinst);
}

HINSTANCE registerProgramModule(const char* argv0) {
    static HINSTANCE program = 0;
    if (program)
        return program;
    auto m = std::make_unique<Module>();
    m->path = executablePath();
    if (m->path.empty() && argv0)
        m->path = argv0;
    // Not argv[0]: started through a link or under another name, the program would look for
    // its resources, its menu among them, under a name that has none.
    m->name = embeddedProgramName();
    if (m->name.empty())
        m->name = stem(m->path);
    m->library = dlopen(nullptr, RTLD_NOW);
    m->program = true;
    programPath() = m->path;
    program = modules().add(std::move(m));
    return program;
}

HINSTANCE programModule() {
    return registerProgramModule(nullptr);
}

std::string moduleName(HINSTANCE hinst) {
    const Module* m = moduleFromHandle(hinst);
    return m ? m->name : std::string();
}

std::string programFolder() {
    const std::string exe = programPath().empty() ? executablePath() : programPath();
    return fs::path(exe).parent_path().string();
}

std::string moduleDirectory() {
    const std::string& chosen = hooks::kernel().moduleDirectory;
    if (!chosen.empty())
        return chosen;
    return (fs::path(programFolder()) / ".." / PELMORA_MODULE_SUBDIR).lexically_normal().string();
}

} // namespace plmr::kernel

using namespace plmr::kernel;

HINSTANCE LoadLibrary(LPCSTR lpszLibFileName) {
    if (!lpszLibFileName || !*lpszLibFileName)
        return FileNotFound;
    std::string name = lpszLibFileName;
    if (hasFolderPart(name))
        return FileNotFound;
    // As on the original, a name without an extension means a ".dll".
    if (name.find('.') == std::string::npos)
        name += ".dll";
    // A folder named relative to the current directory would make the
    // current directory the search place after all.
    const std::string folder = moduleDirectory();
    if (!fs::path(folder).is_absolute())
        return FileNotFound;
    const std::string path = findFile(folder, name);
    if (path.empty())
        return FileNotFound;
    if (const HINSTANCE loaded = findLoaded(path)) {
        moduleFromHandle(loaded)->references += 1;
        return loaded;
    }
    // The code stays mapped after FreeLibrary, so a window procedure left
    // behind by a module can never jump into unmapped memory.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        return NotAModule;
    auto m = std::make_unique<Module>();
    m->path = path;
    m->name = stem(path);
    m->library = library;
    const HINSTANCE handle = modules().add(std::move(m));
    if (handle == 0) {
        dlclose(library);
        return NotAModule;
    }
    using StartEntry = int (*)(HINSTANCE);
    if (auto start = reinterpret_cast<StartEntry>(dlsym(library, PLMR_MODULE_START_ENTRY))) {
        if (start(handle) == 0) {
            modules().remove(handle);
            dlclose(library);
            return NotAModule;
        }
    }
    return handle;
}

void FreeLibrary(HINSTANCE hinst) {
    Module* m = moduleFromHandle(hinst);
    if (!m || m->program)
        return;
    if (--m->references > 0)
        return;
    using ExitEntry = int (*)(int);
    if (auto exit = reinterpret_cast<ExitEntry>(dlsym(m->library, PLMR_MODULE_EXIT_ENTRY)))
        exit(WEP_FREE_DLL);
    void* library = m->library;
    modules().remove(hinst);
    dlclose(library);
}

FARPROC GetProcAddress(HINSTANCE hinst, LPCSTR lpszProcName) {
    const Module* m = moduleFromHandle(hinst);
    // Exports are found by name only; an ordinal finds nothing.
    if (!m || !lpszProcName || IS_INTRESOURCE(lpszProcName))
        return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(m->library, lpszProcName));
}

HMODULE GetModuleHandle(LPCSTR lpszModuleName) {
    if (!lpszModuleName)
        return programModule();
    programModule();
    const std::string wanted = stem(lpszModuleName);
    HMODULE found = 0;
    modules().forEach([&](plmr::HandleValue h, const Module& m) {
        if (m.name == wanted)
            found = h;
    });
    return found;
}

int GetModuleFileName(HINSTANCE hinst, LPSTR lpszFileName, int cbFileName) {
    const Module* m = moduleFromHandle(hinst);
    if (!m || !lpszFileName || cbFileName <= 0)
        return 0;
    const std::size_t n = std::min(m->path.size(), std::size_t(cbFileName - 1));
    std::memcpy(lpszFileName, m->path.data(), n);
    lpszFileName[n] = '\0';
    return int(n);
}
