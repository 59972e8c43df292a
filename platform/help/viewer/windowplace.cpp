#include "windowplace.h"

#include "ini.h"
#include "profilefile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace plmr::help {

namespace {

// A window's place is a line; anything much longer is not a help.ini of ours.
constexpr std::size_t MaxSettingsBytes = 64 * 1024;

const char* const Section = "viewer";
const char* const GeometryKey = "geometry";

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder the file goes in ($XDG_CONFIG_HOME/pelmora, else ~/.config/pelmora, beside the
// platform's win.ini), made when asked for, but only inside a config or home folder that is
// there: without one no place is kept. Empty when there is none.
std::string settingsFolder(bool make) {
    std::string existing;
    std::vector<std::string> made;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        existing = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || *home != '/')
            return {};
        existing = home;
        made.push_back(existing + "/.config");
    }
    made.push_back((made.empty() ? existing : made.back()) + "/pelmora");
    if (!isFolder(existing))
        return {};
    for (const std::string& folder : made) {
        if (make && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return {};
    }
    return made.back();
}

std::string settingsPath(bool makeFolder) {
    const std::string folder = settingsFolder(makeFolder);
    return folder.empty() ? std::string() : folder + "/help.ini";
}

// The file's settings; empty when it is missing or anything but a regular file of ours.
kernel::IniFile readSettings(const std::string& path, kernel::ProfileFile* status = nullptr) {
    std::string text;
    const kernel::ProfileFile read =
        path.empty() ? kernel::ProfileFile::Missing
                     : kernel::readProfileFile(path, MaxSettingsBytes, text).state;
    if (status)
        *status = read;
    return read == kernel::ProfileFile::Read ? kernel::IniFile::parse(text) : kernel::IniFile();
}

} // namespace

QRect centredIn(const QRect& available, const QSize& preferred) {
    const QSize size(std::min(preferred.width(), available.width() * 9 / 10),
                     std::min(preferred.height(), available.height() * 9 / 10));
    QRect r(QPoint(0, 0), size);
    r.moveCenter(available.center());
    return r;
}

void restorePlacement(QWidget& window, const QSize& preferred) {
    // Qt's restore brings a geometry that lies off the screen back onto it.
    const std::optional<std::string> saved =
        readSettings(settingsPath(false)).value(Section, GeometryKey);
    const auto decoded =
        QByteArray::fromBase64Encoding(saved ? QByteArray::fromStdString(*saved) : QByteArray(),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && !decoded.decoded.isEmpty() && window.restoreGeometry(decoded.decoded))
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(centredIn(screen->availableGeometry(), preferred));
    else
        window.resize(preferred);
}

void savePlacement(const QWidget& window) {
    const std::string path = settingsPath(true);
    kernel::ProfileFile status = kernel::ProfileFile::Missing;
    kernel::IniFile settings = readSettings(path, &status);
    // What stands at the name and is not a file of ours (a pipe, a device, one too big) is
    // left as it is; so is a link, which the writer refuses.
    if (path.empty() || status == kernel::ProfileFile::Unusable)
        return;
    settings.setValue(Section, GeometryKey, window.saveGeometry().toBase64().toStdString());
    kernel::replaceProfileFile(path, settings.text());
}

} // namespace plmr::help
