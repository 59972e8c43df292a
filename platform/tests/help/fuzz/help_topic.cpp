// Arbitrary bytes as the text of a topic in a help file the viewer is asked to show: the bytes
// up to the first line feed are the words typed into its search, the rest the topic's
// Markdown (UTF-8). The viewer's window shows the topic, lays it out and paints it, finds it
// by a word of its own text, and reports the topic it shows.
#include "fuzzcheck.h"

#include <file/helpfile.h>
#include <helpwindow.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>

#include <cstdint>

namespace {

constexpr std::uint32_t CONTEXT = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    static plmr::help::HelpWindow* window = [] {
        auto* made = new plmr::help::HelpWindow;
        made->resize(640, 480);
        return made;
    }();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\n');
    const QString query = QString::fromUtf8(split < 0 ? QByteArray() : bytes.left(split));
    const QString text = QString::fromUtf8(split < 0 ? bytes : bytes.mid(split + 1));

    plmr::help::HelpFile file;
    file.topics = {{"contents", "Contents", "# Contents\n"}, {"fuzzed", "Fuzzed", text}};
    file.contexts = {{0, 0}, {CONTEXT, 1}};
    const QString path = folder.filePath("FUZZ.HLP");
    FUZZ_CHECK(file.save(path, nullptr));

    window->handle(path, {plmr::help::HelpRequest::Kind::Context, path, CONTEXT});
    FUZZ_CHECK(window->state().value("topic").toString() == QLatin1String("fuzzed"));
    auto* browser = window->findChild<QTextBrowser*>();
    FUZZ_CHECK(browser && browser->document()->size().height() >= 0);
    FUZZ_CHECK(!window->grab().isNull());
    // Taken before the search: one that finds nothing shows its message in place of the topic.
    const QStringList words = browser->toPlainText().split(QChar(' '), Qt::SkipEmptyParts);
    auto* field = window->findChild<QLineEdit*>();
    FUZZ_CHECK(field);
    field->setText(query);

    // A word of the topic's shown text finds it.
    if (!words.isEmpty() && !words.first().contains(QChar('\n'))) {
        field->setText(words.first());
        auto* results = field->parentWidget()->findChild<QListWidget*>();
        FUZZ_CHECK(results);
        bool found = false;
        for (int i = 0; i < results->count(); ++i)
            found = found || results->item(i)->text() == QLatin1String("Fuzzed");
        FUZZ_CHECK(found);
    }
    return 0;
}
