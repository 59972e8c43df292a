#include "topicsource.h"

#include <QFile>
#include <QFont>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace plmr::help {

namespace {

// The reader does not say where a link stood; the first line naming the
// target as a link does (inline, reference definition, autolink) is where an
// author looks for it, else the first line naming it at all.
int lineOf(const QStringList& lines, const QString& target) {
    const QStringList forms{QLatin1Char('(') + target, QStringLiteral(": ") + target,
                            QLatin1Char('<') + target, target};
    for (const QString& form : forms) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(form))
                return i + 1;
        }
    }
    return 1;
}

} // namespace

std::optional<TopicSource> readTopicSource(const QString& path, Diagnostics& diagnostics) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        diagnostics.error(path, 0,
                          QStringLiteral("cannot read the topic: %1").arg(file.errorString()));
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    TopicSource topic;
    topic.path = path;
    topic.text = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        diagnostics.error(path, 1, QStringLiteral("the topic is not UTF-8 text"));
        return std::nullopt;
    }
    if (topic.text.startsWith(QChar(0xfeff)))
        topic.text.remove(0, 1);
    topic.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    const QStringList lines = topic.text.split(QLatin1Char('\n'));
    const QString first = lines.value(0);
    if (!first.startsWith(QStringLiteral("# ")) || first.mid(2).trimmed().isEmpty()) {
        diagnostics.error(path, 1, QStringLiteral("the first line must be '# <Title>'"));
        return std::nullopt;
    }
    topic.title = first.mid(2).trimmed();

    QTextDocument document;
    // Without a GUI application the default font has no size, and headings would warn.
    QFont font;
    font.setPixelSize(16);
    document.setDefaultFont(font);
    document.setMarkdown(topic.text, QTextDocument::MarkdownDialectGitHub);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A link with mixed emphasis is several fragments with one target.
        QString previousHref;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString href = format.isAnchor() ? format.anchorHref() : QString();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                topic.images.push_back({name, lineOf(lines, name)});
            } else if (!href.isEmpty() && href != previousHref) {
                topic.links.push_back({href, lineOf(lines, href)});
            }
            previousHref = href;
        }
    }
    return topic;
}

} // namespace plmr::help
