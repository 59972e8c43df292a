#include "contextmap.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace plmr::help {

bool isTopicId(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9-]+$"));
    return pattern.match(text).hasMatch();
}

QVector<MapEntry> readContextMap(const QString& path, Diagnostics& diagnostics) {
    QVector<MapEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        diagnostics.error(
            path, 0, QStringLiteral("cannot read the context map: %1").arg(file.errorString()));
        return entries;
    }
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    QHash<std::uint32_t, int> lineOfContext;
    QHash<QString, int> lineOfTopic;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(whitespace);
        if (fields.size() != 2) {
            diagnostics.error(path, lineNumber,
                              QStringLiteral("expected '<context number> <topic id>'"));
            continue;
        }
        bool ok = false;
        const qulonglong context = fields[0].toULongLong(&ok);
        if (!number.match(fields[0]).hasMatch() || !ok || context > 0xffffffffull) {
            diagnostics.error(
                path, lineNumber,
                QStringLiteral("'%1' is not a context number (0 to 4294967295)").arg(fields[0]));
            continue;
        }
        if (!isTopicId(fields[1])) {
            diagnostics.error(
                path, lineNumber,
                QStringLiteral("'%1' is not a topic id (lower-case letters, digits and '-')")
                    .arg(fields[1]));
            continue;
        }
        const auto contextNumber = std::uint32_t(context);
        if (lineOfContext.contains(contextNumber)) {
            diagnostics.error(path, lineNumber,
                              QStringLiteral("duplicate context number %1 (first on line %2)")
                                  .arg(contextNumber)
                                  .arg(lineOfContext.value(contextNumber)));
            continue;
        }
        if (lineOfTopic.contains(fields[1])) {
            diagnostics.error(path, lineNumber,
                              QStringLiteral("duplicate topic id '%1' (first on line %2)")
                                  .arg(fields[1])
                                  .arg(lineOfTopic.value(fields[1])));
            continue;
        }
        lineOfContext.insert(contextNumber, lineNumber);
        lineOfTopic.insert(fields[1], lineNumber);
        entries.push_back({contextNumber, fields[1], lineNumber});
    }
    return entries;
}

} // namespace plmr::help
