// pelmora-help: the help viewer.
//   pelmora-help [--context N | --contents] [--dump-topic] [--] FILE
// Shows topic N (or the contents) of the help file FILE in the user's one
// viewer window: when a viewer is already running, the request goes to it
// and this process ends. --dump-topic prints what would be shown instead
// (the title and text of the topic, or the message) and exits, with status 1
// for a message.
#include "channel/helpchannel.h"
#include "file/filepath.h"
#include "helpsession.h"
#include "helpwindow.h"
#include "viewerserver.h"
#include "windowplace.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QTextDocument>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include <unistd.h>

using plmr::help::HelpRequest;

namespace {

// The file's name as the system's bytes: the parser's text is decoded from
// them, and a name that is not UTF-8 would not survive it.
QByteArray fileArgument(const QString& parsed, int argc, char** argv) {
    for (int i = argc - 1; i > 0; --i) {
        if (QString::fromLocal8Bit(argv[i]) == parsed)
            return QByteArray(argv[i]);
    }
    return parsed.toLocal8Bit();
}

std::optional<HelpRequest> requestFromArguments(QCommandLineParser& parser,
                                                const QCommandLineOption& context,
                                                const QCommandLineOption& contents, int argc,
                                                char** argv) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || (parser.isSet(context) && parser.isSet(contents)))
        return std::nullopt;
    HelpRequest request;
    // The name is a file name only: relative names are taken from the folder
    // this process started in, since a running viewer may sit elsewhere.
    QByteArray file = fileArgument(files.first(), argc, argv);
    if (!file.startsWith('/'))
        file = plmr::help::currentFolder() + '/' + file;
    request.file = plmr::help::pathFromBytes(file);
    if (parser.isSet(context)) {
        bool ok = false;
        const qulonglong number = parser.value(context).toULongLong(&ok);
        if (!ok || number > 0xffffffffull)
            return std::nullopt;
        request.kind = HelpRequest::Kind::Context;
        request.context = std::uint32_t(number);
    }
    return request;
}

int dumpTopic(const HelpRequest& request) {
    plmr::help::HelpSession session;
    const plmr::help::Presentation display = session.open(request.file, request);
    if (display.topic < 0) {
        std::printf("%s\n", qPrintable(display.message));
        return 1;
    }
    const plmr::help::Topic& topic = session.file().topics[display.topic];
    QTextDocument document;
    // Without a GUI application the default font has no size, and headings would warn.
    QFont font;
    font.setPixelSize(16);
    document.setDefaultFont(font);
    document.setMarkdown(topic.text, QTextDocument::MarkdownDialectGitHub);
    std::printf("%s\n%s\n%s\n", qPrintable(topic.id), qPrintable(topic.title),
                qPrintable(plmr::help::withoutBreakMarks(document.toPlainText())));
    return 0;
}

// Whether the command line asks for a dump: that needs no display, so it must be known before
// the application object is made (a GUI one aborts where there is no display).
bool asksForDump(int argc, char** argv) {
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--dump-topic") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const bool dumping = asksForDump(argc, argv);
    const std::unique_ptr<QCoreApplication> app =
        dumping ? std::make_unique<QCoreApplication>(argc, argv)
                : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora-help"));
    // No display name: the platform would append it to titles that already begin with it.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows a Pelmora help file."));
    parser.addHelpOption();
    const QCommandLineOption context(QStringLiteral("context"),
                                     QStringLiteral("Show the topic of this context number."),
                                     QStringLiteral("number"));
    const QCommandLineOption contents(QStringLiteral("contents"),
                                      QStringLiteral("Show the contents topic (the default)."));
    const QCommandLineOption dump(QStringLiteral("dump-topic"),
                                  QStringLiteral("Print what would be shown, and exit."));
    parser.addOptions({context, contents, dump});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The help file."));
    parser.process(*app);
    const std::optional<HelpRequest> request =
        requestFromArguments(parser, context, contents, argc, argv);
    if (!request) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    if (dumping)
        return dumpTopic(*request);

    const plmr::help::ViewerReply reply = plmr::help::askViewer(*request);
    if (reply.answer)
        return 0;
    if (reply.silentViewer)
        plmr::help::endSilentViewer(reply.silentViewer);
    // The viewer outlives the program that asked for it, and its terminal.
    setsid();

    plmr::help::HelpWindow window;
    plmr::help::ViewerServer server(
        [&window](const HelpRequest& asked) {
            window.handle(asked.file, asked);
            window.show();
            window.raise();
            window.activateWindow();
        },
        [&window] { return window.state(); });
    // Without a channel (another viewer started at the same moment and won, or there is no
    // private place for one) this viewer still shows its topic, in a window of its own.
    if (!server.listen() && plmr::help::sendToViewer(*request))
        return 0;
    QObject::connect(&server, &plmr::help::ViewerServer::quitRequested, app.get(),
                     &QCoreApplication::quit);
    plmr::help::restorePlacement(window, window.size());
    QObject::connect(app.get(), &QCoreApplication::aboutToQuit, &window,
                     [&window] { plmr::help::savePlacement(window); });
    window.handle(request->file, *request);
    window.show();
    return app->exec();
}
