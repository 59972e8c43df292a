// pelmora-help: the help viewer.
//   pelmora-help [--context N | --contents] [--dump-topic] [--] FILE
// Shows topic N (or the contents) of the help file FILE in the user's one
// viewer window: when a viewer is already running, the request goes to it
// and this process ends. --dump-topic prints what would be shown instead
// (the title and text of the topic, or the message) and exits, with status 1
// for a message.
#include "channel/helpchannel.h"
#include "commandline.h"
#include "displayguard.h"
#include "file/filepath.h"
#include "helpsession.h"
#include "helpwindow.h"
#include "viewerserver.h"
#include "windowplace.h"

#include <QApplication>
#include <QFont>
#include <QTextDocument>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using plmr::help::HelpRequest;

namespace {

const plmr::CommandSyntax VIEWER{
    "pelmora-help",
    {"[--context N | --contents] [--dump-topic] [--] FILE"},
    "Shows a Pelmora help file: topic N, or the contents, in the user's one viewer window.",
    {
        {"--context", "N", "show the topic of this context number"},
        {"--contents", nullptr, "show the contents topic (the default)"},
        {"--dump-topic", nullptr, "print what would be shown, and exit (needs no display)"},
    },
    1,
    1,
    "Exit status: 0 when the topic is shown, 1 when the file or topic cannot be shown, or\n"
    "there is no display to open, 2 when the command line is wrong."};

std::optional<HelpRequest> requestFromArguments(const plmr::CommandLine& line) {
    if (line.has("--context") && line.has("--contents"))
        return std::nullopt;
    HelpRequest request;
    // The name is a file name only: relative names are taken from the folder
    // this process started in, since a running viewer may sit elsewhere.
    // The file's name stays the system's bytes: a name that is not UTF-8 would not survive text.
    QByteArray file = QByteArray::fromStdString(line.operands.front());
    if (!file.startsWith('/'))
        file = plmr::help::currentFolder() + '/' + file;
    request.file = plmr::help::pathFromBytes(file);
    if (line.has("--context")) {
        const std::string number = line.value("--context");
        if (number.empty() || number.size() > 10 ||
            number.find_first_not_of("0123456789") != std::string::npos ||
            std::stoull(number) > 0xffffffffull)
            return std::nullopt;
        request.kind = HelpRequest::Kind::Context;
        request.context = std::uint32_t(std::stoull(number));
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

} // namespace

int main(int argc, char** argv) {
    const plmr::CommandLine line = plmr::parseCommandLine(VIEWER, argc, argv);
    if (line.done)
        return line.status;
    const std::optional<HelpRequest> request = requestFromArguments(line);
    if (!request) {
        std::cerr << VIEWER.program << ": --context takes a number, and not with --contents\n"
                  << plmr::usageText(VIEWER);
        return plmr::EXIT_USAGE;
    }
    // The options are answered; Qt sees the program's name alone.
    int qtArgc = 1;
    // A dump needs no display, so it makes no GUI application (one aborts where there is none).
    const bool dumping = line.has("--dump-topic");
    if (dumping) {
        const QCoreApplication app(qtArgc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("pelmora-help"));
        return dumpTopic(*request);
    }
    if (!plmr::startup::displayNamed(VIEWER.program))
        return 1;
    plmr::startup::DisplayOpening opening(VIEWER.program);
    const std::unique_ptr<QApplication> app = std::make_unique<QApplication>(qtArgc, argv);
    opening.opened();
    // No display name: the platform would append it to titles that already begin with it.
    QCoreApplication::setApplicationName(QStringLiteral("pelmora-help"));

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
