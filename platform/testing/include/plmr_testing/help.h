// Seams for WinHelp: record its calls instead of starting the viewer, point
// it at another viewer program and data folder, and ask the running viewer
// what it shows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace plmr::testing {

struct WinHelpCall {
    HWND hwnd;
    std::string file; // as the caller named it
    UINT command;
    DWORD data;
    std::string resolvedPath;                 // the file found, empty when none
    std::vector<std::string> viewerArguments; // what the viewer would be started with
};
void recordWinHelp();
void stopRecordingWinHelp();
const std::vector<WinHelpCall>& recordedWinHelpCalls();
void clearRecordedWinHelpCalls();

// An empty path restores the default (pelmora-help beside the executable;
// <folder of the executable>/../share/pelmora).
void setHelpViewerProgram(const std::string& path);
void setHelpDataFolder(const std::string& path);

// The process id of the last viewer WinHelp started, 0 when none.
long long lastStartedHelpViewer();

// What the running viewer shows; running is false when no viewer answers.
struct HelpViewerState {
    bool running = false;
    bool visible = false; // its window is shown
    long long pid = 0;
    std::string file;
    std::string topicId; // empty while a message is shown
    std::string title;
    std::string text; // the topic as rendered, in plain text
    std::string message;
    std::vector<std::string> history; // the topic ids of Back and Forward, oldest first
    int historyPosition = -1;         // the current one's place in it
};
HelpViewerState queryHelpViewer();

} // namespace plmr::testing
