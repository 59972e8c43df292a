#include "compiler.h"

#include "contextmap.h"
#include "quantitybreaks.h"
#include "topicsource.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace plmr::help {

namespace {

const QString TopicSuffix = QStringLiteral(".md");

// Finds the topic files of all folders, keyed by topic id. A folder named
// twice is searched once.
QHash<QString, QString> findTopicFiles(const QStringList& topicDirs, Diagnostics& diagnostics) {
    QHash<QString, QString> files;
    QSet<QString> seenDirs;
    for (const QString& dirName : topicDirs) {
        QDir dir(dirName);
        const QString canonical = dir.canonicalPath();
        if (canonical.isEmpty()) {
            diagnostics.error(dirName, 0, QStringLiteral("no such topic folder"));
            continue;
        }
        if (seenDirs.contains(canonical))
            continue;
        seenDirs.insert(canonical);
        const QStringList names =
            dir.entryList({QStringLiteral("*") + TopicSuffix}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            const QString path = dir.filePath(name);
            const QString id = name.left(name.size() - TopicSuffix.size());
            if (files.contains(id)) {
                diagnostics.error(
                    path, 1,
                    QStringLiteral("duplicate topic id '%1' (also %2)").arg(id, files.value(id)));
                continue;
            }
            files.insert(id, path);
        }
    }
    return files;
}

// The topic a link names, or an empty string with *problem set.
QString linkedTopic(const QString& target, QString* problem) {
    static const QRegularExpression web(QStringLiteral("^https?://"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    static const QRegularExpression topicFile(QStringLiteral("^([a-z0-9-]+)\\.md$"));
    if (web.match(target).hasMatch())
        return QString();
    if (scheme.match(target).hasMatch()) {
        *problem = QStringLiteral("link '%1': only topics and http(s) addresses can be linked")
                       .arg(target);
        return QString();
    }
    if (target.contains(QLatin1Char('#'))) {
        *problem = QStringLiteral("link '%1': links to a section of a topic are not supported")
                       .arg(target);
        return QString();
    }
    const QRegularExpressionMatch match = topicFile.match(target);
    if (!match.hasMatch()) {
        *problem = QStringLiteral("broken link '%1': not a topic file name").arg(target);
        return QString();
    }
    return match.captured(1);
}

} // namespace

std::optional<HelpFile> compileHelp(const QString& mapPath, const QStringList& topicDirs,
                                    Diagnostics& diagnostics) {
    const QVector<MapEntry> entries = readContextMap(mapPath, diagnostics);
    const QStringList dirs =
        topicDirs.isEmpty() ? QStringList{QFileInfo(mapPath).path()} : topicDirs;
    QHash<QString, QString> files = findTopicFiles(dirs, diagnostics);

    QSet<QString> mapped;
    for (const MapEntry& entry : entries)
        mapped.insert(entry.topicId);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!mapped.contains(it.key()))
            diagnostics.error(
                it.value(), 1,
                QStringLiteral("topic '%1' is not in the context map %2").arg(it.key(), mapPath));
    }

    HelpFile help;
    for (const MapEntry& entry : entries) {
        const QString path = files.value(entry.topicId);
        if (path.isEmpty()) {
            diagnostics.error(mapPath, entry.line,
                              QStringLiteral("topic '%1' has no file %1%2 in the topic folders")
                                  .arg(entry.topicId, TopicSuffix));
            continue;
        }
        const std::optional<TopicSource> source = readTopicSource(path, diagnostics);
        if (!source)
            continue;
        for (const SourceReference& image : source->images)
            diagnostics.error(
                path, image.line,
                QStringLiteral("image '%1': images are not supported").arg(image.target));
        for (const SourceReference& link : source->links) {
            QString problem;
            const QString target = linkedTopic(link.target, &problem);
            if (problem.isEmpty() && !target.isEmpty() && !mapped.contains(target))
                problem = QStringLiteral("broken link '%1': no topic '%2' in the context map")
                              .arg(link.target, target);
            if (!problem.isEmpty())
                diagnostics.error(path, link.line, problem);
        }
        help.contexts.push_back({entry.context, int(help.topics.size())});
        help.topics.push_back({entry.topicId, source->title, markQuantityBreaks(source->text)});
    }
    if (diagnostics.hasErrors())
        return std::nullopt;
    return help;
}

} // namespace plmr::help
