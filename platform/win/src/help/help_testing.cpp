#include "help_internal.h"

#include "channel/helpchannel.h"

#include <plmr_testing/help.h>

#include <QDir>
#include <QFileInfo>

namespace {

struct HelpSeams {
    bool recording = false;
    std::vector<plmr::testing::WinHelpCall> calls;
    QString viewerProgram;
    QString dataFolder;
    qint64 lastViewer = 0;
};

HelpSeams& seams() {
    static HelpSeams instance;
    return instance;
}

QString executableFolder() {
    return QFileInfo(QStringLiteral("/proc/self/exe"))
        .canonicalFilePath()
        .section(QLatin1Char('/'), 0, -2);
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

} // namespace

namespace plmr::help {

QString helpDataFolder() {
    if (!seams().dataFolder.isEmpty())
        return seams().dataFolder;
    return QDir::cleanPath(executableFolder() + QStringLiteral("/../") +
                           QStringLiteral(PELMORA_DATA_SUBDIR));
}

QString helpViewerProgram() {
    if (!seams().viewerProgram.isEmpty())
        return seams().viewerProgram;
    return executableFolder() + QStringLiteral("/pelmora-help");
}

bool recordingWinHelp() {
    return seams().recording;
}

void recordWinHelp(HWND hwnd, const QString& file, UINT command, DWORD data,
                   const QString& resolvedPath, const QStringList& arguments) {
    plmr::testing::WinHelpCall call{hwnd, toUtf8(file), command, data, toUtf8(resolvedPath), {}};
    for (const QString& argument : arguments)
        call.viewerArguments.push_back(toUtf8(argument));
    seams().calls.push_back(call);
}

void noteViewerStarted(qint64 pid) {
    seams().lastViewer = pid;
}

} // namespace plmr::help

namespace plmr::testing {

void recordWinHelp() {
    seams().recording = true;
}

void stopRecordingWinHelp() {
    seams().recording = false;
}

const std::vector<WinHelpCall>& recordedWinHelpCalls() {
    return seams().calls;
}

void clearRecordedWinHelpCalls() {
    seams().calls.clear();
}

void setHelpViewerProgram(const std::string& path) {
    seams().viewerProgram = QString::fromStdString(path);
}

void setHelpDataFolder(const std::string& path) {
    seams().dataFolder = QString::fromStdString(path);
}

long long lastStartedHelpViewer() {
    return seams().lastViewer;
}

HelpViewerState queryHelpViewer() {
    HelpViewerState state;
    const auto answer =
        plmr::help::sendToViewer({plmr::help::HelpRequest::Kind::Query, QString(), 0});
    if (!answer)
        return state;
    auto text = [&](const char* key) {
        return toUtf8(answer->value(QLatin1String(key)).toString());
    };
    state.running = true;
    state.visible = answer->value(QStringLiteral("visible")).toBool();
    state.pid = answer->value(QStringLiteral("pid")).toInteger();
    state.file = text("file");
    state.topicId = text("topic");
    state.title = text("title");
    state.text = text("text");
    state.message = text("message");
    return state;
}

} // namespace plmr::testing
