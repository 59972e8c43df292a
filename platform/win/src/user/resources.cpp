// Resources: each module embeds its resource script and the files it names
// under ":/plmr/<module name>/" (plmr_add_resources); the script is parsed on
// first use.
#include "resources.h"

#include "gdi_link.h"
#include "user_internal.h"
#include "windows.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>

namespace plmr::user {

namespace {

struct LoadedScript {
    std::unique_ptr<ResourceScript> script; // null when there is none or it failed
};

std::map<std::string, LoadedScript>& scripts() {
    static std::map<std::string, LoadedScript> loaded;
    return loaded;
}

bool readFile(const QString& path, std::string* text) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    text->assign(bytes.constData(), std::size_t(bytes.size()));
    return true;
}

bool readInclude(const std::string& baseDir, const std::string& name, std::string* text) {
    return readFile(QString::fromStdString(baseDir + name), text);
}

std::unique_ptr<ResourceScript> parseFile(const QString& path, const std::string& shownName,
                                          std::string* error) {
    std::string text;
    if (!readFile(path, &text)) {
        if (error)
            *error = shownName + ": cannot be read";
        return nullptr;
    }
    std::string baseDir = QFileInfo(path).path().toStdString();
    if (!baseDir.empty() && baseDir.back() != '/')
        baseDir += '/';
    try {
        return std::make_unique<ResourceScript>(
            parseResourceScript(text, shownName, baseDir, readInclude));
    } catch (const ScriptError& e) {
        if (error)
            *error = e.what();
        return nullptr;
    }
}

} // namespace

bool addResourceScript(const std::string& moduleName, const std::string& path, std::string* error) {
    auto script =
        parseFile(QString::fromStdString(path),
                  QFileInfo(QString::fromStdString(path)).fileName().toStdString(), error);
    if (!script)
        return false;
    scripts()[moduleName].script = std::move(script);
    return true;
}

const ResourceScript* scriptOf(HINSTANCE instance) {
    const std::string name = kernel::moduleName(instance);
    if (name.empty())
        return nullptr;
    auto it = scripts().find(name);
    if (it == scripts().end()) {
        LoadedScript loaded;
        const QDir dir(QStringLiteral(":/plmr/") + QString::fromStdString(name));
        const QStringList rc = dir.entryList({QStringLiteral("*.rc")}, QDir::Files);
        if (!rc.isEmpty()) {
            std::string error;
            loaded.script = parseFile(dir.filePath(rc.front()), rc.front().toStdString(), &error);
            if (!loaded.script)
                qWarning().noquote() << QString::fromStdString(error);
        }
        it = scripts().emplace(name, std::move(loaded)).first;
    }
    return it->second.script.get();
}

std::string resourceFilePath(const ResourceScript& script, const std::string& file) {
    std::string relative = file;
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return script.baseDir + relative;
}

const DialogTemplate* findDialogTemplate(HINSTANCE instance, LPCSTR name) {
    const ResourceScript* script = scriptOf(instance);
    if (!script || !name)
        return nullptr;
    const auto it = script->dialogs.find(resourceKey(name));
    return it == script->dialogs.end() ? nullptr : &it->second;
}

} // namespace plmr::user

using namespace plmr::user;

HBITMAP LoadBitmap(HINSTANCE hinst, LPCSTR lpszBitmap) {
    const ResourceScript* script = scriptOf(hinst);
    if (!script || !lpszBitmap)
        return 0;
    const auto it = script->bitmaps.find(resourceKey(lpszBitmap));
    if (it == script->bitmaps.end())
        return 0;
    const QImage image(QString::fromStdString(resourceFilePath(*script, it->second)));
    if (image.isNull())
        return 0;
    return plmr::gdi::createBitmap(image);
}

int LoadString(HINSTANCE hinst, UINT idResource, LPSTR lpszBuffer, int cbBuffer) {
    if (!lpszBuffer || cbBuffer <= 0)
        return 0;
    lpszBuffer[0] = '\0';
    const ResourceScript* script = scriptOf(hinst);
    if (!script)
        return 0;
    const auto it = script->strings.find("#" + std::to_string(idResource & 0xFFFF));
    if (it == script->strings.end())
        return 0;
    const int n = std::min(int(it->second.size()), cbBuffer - 1);
    std::copy_n(it->second.data(), n, lpszBuffer);
    lpszBuffer[n] = '\0';
    return n;
}
