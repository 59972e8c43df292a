// plmr-hc: the help compiler, a build tool.
//   plmr-hc --map contexts.map --out PLMRHELP.HLP [--topic-dir DIR ...]
// Exit status 0 when the file was written, 1 on errors in the sources (each
// printed as FILE:LINE: message), 2 on wrong usage.
#include "compiler.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Compiles Markdown topics into a help file."));
    parser.addHelpOption();
    const QCommandLineOption map(QStringLiteral("map"), QStringLiteral("The context map."),
                                 QStringLiteral("file"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The help file to write."),
                                 QStringLiteral("file"));
    const QCommandLineOption topicDir(
        QStringLiteral("topic-dir"),
        QStringLiteral("A folder of topic files (repeatable; default: the map's folder)."),
        QStringLiteral("dir"));
    parser.addOptions({map, out, topicDir});
    parser.process(app);
    if (!parser.isSet(map) || !parser.isSet(out) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr,
                     "plmr-hc: usage: plmr-hc --map FILE --out FILE [--topic-dir DIR ...]\n");
        return 2;
    }

    plmr::help::Diagnostics diagnostics;
    const auto help =
        plmr::help::compileHelp(parser.value(map), parser.values(topicDir), diagnostics);
    const QString outPath = parser.value(out);
    if (!help) {
        for (const QString& message : diagnostics.messages())
            std::fprintf(stderr, "%s\n", qPrintable(message));
        // A stale file from an earlier run must not pass for this one's result.
        QFile::remove(outPath);
        return 1;
    }
    QString error;
    if (!help->save(outPath, &error)) {
        std::fprintf(stderr, "%s:0: cannot write the help file: %s\n", qPrintable(outPath),
                     qPrintable(error));
        return 1;
    }
    return 0;
}
