#include "help_internal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace plmr::help {

namespace {

QString findInFolder(const QString& folder, const QString& name) {
    if (folder.isEmpty() || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return QString();
    const QDir dir(folder);
    const QFileInfo exact(dir.filePath(name));
    if (exact.isFile())
        return exact.absoluteFilePath();
    // Sorted, so that of two names differing only in case the same one always wins.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entry.absoluteFilePath();
    }
    return QString();
}

} // namespace

QString findHelpFile(const QString& name, const QString& dataFolder) {
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString folder = slash == 0 ? QStringLiteral("/") : name.left(slash);
        return findInFolder(folder, name.mid(slash + 1));
    }
    QString found = findInFolder(QDir::currentPath(), name);
    if (found.isEmpty())
        found = findInFolder(dataFolder, name);
    return found;
}

} // namespace plmr::help
