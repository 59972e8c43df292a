// The seams of WinHelp, through its table of hooks, and the running viewer
// asked what it shows.
#include <plmr_testing/help.h>

#include "help/hooks.h"

#include "channel/helpchannel.h"

#include <QJsonArray>

namespace plmr::testing {

namespace {

struct HelpRecording {
    std::vector<WinHelpCall> calls;
    long long lastViewer = 0;
};

HelpRecording& helpRecording() {
    static HelpRecording instance;
    return instance;
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

// Installed before main, so that a viewer started before the first question
// is counted too.
[[maybe_unused]] const bool watchingViewers = [] {
    hooks::help().viewerStarted = [](qint64 pid) { helpRecording().lastViewer = pid; };
    return true;
}();

} // namespace

void recordWinHelp() {
    hooks::help().winHelp = [](HWND hwnd, const QString& file, UINT command, DWORD data,
                               const QString& resolvedPath, const QStringList& arguments) {
        WinHelpCall call{hwnd, toUtf8(file), command, data, toUtf8(resolvedPath), {}};
        for (const QString& argument : arguments)
            call.viewerArguments.push_back(toUtf8(argument));
        helpRecording().calls.push_back(call);
    };
}

void stopRecordingWinHelp() {
    hooks::help().winHelp = nullptr;
}

const std::vector<WinHelpCall>& recordedWinHelpCalls() {
    return helpRecording().calls;
}

void clearRecordedWinHelpCalls() {
    helpRecording().calls.clear();
}

void setHelpViewerProgram(const std::string& path) {
    hooks::help().viewerProgram = path;
}

void setHelpDataFolder(const std::string& path) {
    hooks::help().dataFolder = path;
}

long long lastStartedHelpViewer() {
    return helpRecording().lastViewer;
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
    for (const QJsonValue& step : answer->value(QStringLiteral("history")).toArray())
        state.history.push_back(toUtf8(step.toString()));
    state.historyPosition = int(answer->value(QStringLiteral("historyPosition")).toInteger(-1));
    return state;
}

} // namespace plmr::testing
