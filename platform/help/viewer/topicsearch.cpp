#include "topicsearch.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace plmr::help {

TopicSearch::TopicSearch(const HelpFile& file) {
    for (const Topic& topic : file.topics) {
        QTextDocument document;
        document.setMarkdown(topic.text, QTextDocument::MarkdownDialectGitHub);
        m_titles << topic.title;
        m_texts << document.toPlainText();
    }
}

QVector<int> TopicSearch::find(const QString& query) const {
    static const QRegularExpression separators(QStringLiteral("\\s+"));
    const QStringList words = query.split(separators, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    auto containsAll = [&](const QString& text) {
        for (const QString& word : words) {
            if (!text.contains(word, Qt::CaseInsensitive))
                return false;
        }
        return true;
    };
    QVector<int> inTitle;
    QVector<int> inText;
    for (int i = 0; i < m_texts.size(); ++i) {
        if (containsAll(m_titles[i]))
            inTitle << i;
        else if (containsAll(m_texts[i]))
            inText << i;
    }
    return inTitle + inText;
}

} // namespace plmr::help
