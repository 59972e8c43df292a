/*
 * Runs the help compiler on a map and its topic folders and hands the outcome over in standard C++
 * types. Messages are copied whether or not anything compiled; topics, contexts and bytes only
 * when it did. The compiled help is then serialized, decoded and compared with what went in, which
 * shows whether the written form keeps it whole.
 */
#include "plaincompile.h"

#include <compiler/compiler.h>

#include <QCoreApplication>

namespace plmr::help {

namespace {

// Order counts: topics and contexts are compared place by place. The sizes come first, so an index
// into a is also valid in b.
bool sameHelp(const HelpFile& a, const HelpFile& b) {
    if (a.topics.size() != b.topics.size() || a.contexts.size() != b.contexts.size())
        return false;
    for (int i = 0; i < a.topics.size(); ++i) {
        const Topic& x = a.topics[i];
        const Topic& y = b.topics[i];
        if (x.id != y.id || x.title != y.title || x.text != y.text)
            return false;
    }
    for (int i = 0; i < a.contexts.size(); ++i) {
        if (a.contexts[i].context != b.contexts[i].context ||
            a.contexts[i].topic != b.contexts[i].topic)
            return false;
    }
    return true;
}

} // namespace

PlainHelp compileHelpPlain(const std::string& mapPath, const std::vector<std::string>& topicDirs) {
    // The Markdown reader wants an application object; a caller without one gets ours, kept
    // to the end (one destroyed by the exit handlers would outlive what it tears down).
    if (!QCoreApplication::instance()) {
        // Static because QCoreApplication keeps referring to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "plmr-hc";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }

    QStringList dirs;
    for (const std::string& dir : topicDirs)
        dirs << QString::fromStdString(dir);
    Diagnostics diagnostics;
    const std::optional<HelpFile> help =
        compileHelp(QString::fromStdString(mapPath), dirs, diagnostics);

    PlainHelp plain;
    for (const QString& message : diagnostics.messages())
        plain.messages.push_back(message.toStdString());
    if (!help)
        return plain;
    plain.compiled = true;
    for (const Topic& topic : help->topics) {
        plain.topicIds.push_back(topic.id.toStdString());
        plain.titles.push_back(topic.title.toStdString());
    }
    for (const ContextEntry& entry : help->contexts)
        plain.contexts.push_back({entry.context, entry.topic});
    const QByteArray bytes = help->serialize();
    // The length is given because the data may hold zero bytes, at which a plain C string copy
    // would stop.
    plain.bytes.assign(bytes.constData(), std::size_t(bytes.size()));
    const std::optional<HelpFile> decoded = HelpFile::deserialize(bytes);
    plain.decodesAlike = decoded && sameHelp(*help, *decoded);
    return plain;
}

} // namespace plmr::help
