#include "topicsearch.h"

#include <QTextDocument>

#include <algorithm>

namespace plmr::help {

namespace {

// Text as the search compares it, with the place in the original of each of its characters.
struct FoldedText {
    QString text;
    QVector<int> origin;
};

bool isBlank(char32_t c) {
    return QChar::isSpace(c) || c == 0x202f || c == 0x2007;
}

// Letters lose their accents (the marks of their canonical decomposition) and their case;
// format characters such as the viewer's word joiners are dropped; every blank is one space,
// and a blank between two digits goes, so a number reads as its digits alone.
FoldedText fold(const QString& text) {
    FoldedText folded;
    for (int i = 0; i < text.size();) {
        const int at = i;
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        ++i;
        if (QChar::category(c) == QChar::Other_Format)
            continue;
        if (isBlank(c)) {
            folded.text += QLatin1Char(' ');
            folded.origin << at;
            continue;
        }
        const QString decomposed =
            QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toCaseFolded();
        for (QChar part : decomposed) {
            if (part.isMark())
                continue;
            folded.text += part;
            folded.origin << at;
        }
    }
    // One pass rather than a removal at each: a page of tables has many such blanks.
    const QString& t = folded.text;
    FoldedText joined;
    joined.text.reserve(t.size());
    joined.origin.reserve(t.size());
    for (int i = 0; i < t.size(); ++i) {
        if (i > 0 && i + 1 < t.size() && t[i] == QLatin1Char(' ') && t[i - 1].isDigit() &&
            t[i + 1].isDigit())
            continue;
        joined.text += t[i];
        joined.origin << folded.origin[i];
    }
    return joined;
}

// The query is folded whole before it is split, so a number typed as the page shows it, with
// blanks between its groups, stays one word: "6 378 137" never marks a lone "6" elsewhere.
QStringList foldedWords(const QString& query) {
    return fold(query).text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// One past the last character of the original that folded into the character at folded
// index `last`, with any marks that followed it.
int originalEnd(const QString& text, const FoldedText& folded, int last) {
    int end = folded.origin[last] + 1;
    if (end < text.size() && text[end - 1].isHighSurrogate())
        ++end;
    while (end < text.size() && text[end].isMark())
        ++end;
    return end;
}

} // namespace

TopicSearch::TopicSearch(const HelpFile& file) {
    for (const Topic& topic : file.topics) {
        QTextDocument document;
        document.setMarkdown(topic.text, QTextDocument::MarkdownDialectGitHub);
        m_titles << fold(topic.title).text;
        m_texts << fold(document.toPlainText()).text;
    }
}

QVector<int> TopicSearch::find(const QString& query) const {
    const QStringList words = foldedWords(query);
    if (words.isEmpty())
        return {};
    auto containsAll = [&](const QString& text) {
        return std::all_of(words.begin(), words.end(),
                           [&](const QString& word) { return text.contains(word); });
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

QVector<TextRange> TopicSearch::matches(const QString& text, const QString& query) {
    const FoldedText folded = fold(text);
    QVector<TextRange> found;
    for (const QString& word : foldedWords(query)) {
        for (int at = folded.text.indexOf(word); at >= 0; at = folded.text.indexOf(word, at + 1)) {
            const int start = folded.origin[at];
            found.push_back({start, originalEnd(text, folded, at + int(word.size()) - 1) - start});
        }
    }
    std::sort(found.begin(), found.end(), [](const TextRange& a, const TextRange& b) {
        return a.start < b.start || (a.start == b.start && a.length > b.length);
    });
    QVector<TextRange> separate;
    for (const TextRange& range : found) {
        if (separate.isEmpty() || range.start >= separate.last().start + separate.last().length)
            separate << range;
    }
    return separate;
}

} // namespace plmr::help
