#include "displayguard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace plmr::startup {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

struct Opening {
    const char* program = nullptr;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    bool active = false;
};

Opening& opening() {
    static Opening state;
    return state;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Opening& o = opening();
    if (type != QtFatalMsg) {
        o.held.push_back({type, context.category ? context.category : "", text});
        return;
    }
    // The warning before the fatal message says what failed ("could not connect to display
    // :5"); the fatal one only that no platform could be opened.
    QString why = text.section(QLatin1Char('\n'), 0, 0);
    for (auto it = o.held.rbegin(); it != o.held.rend(); ++it)
        if (it->type == QtWarningMsg || it->type == QtCriticalMsg) {
            why = it->text.section(QLatin1Char('\n'), 0, 0);
            break;
        }
    std::fprintf(stderr, "%s: no display to open (%s)\n", o.program, qPrintable(why));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

bool displayNamed(const char* program) {
    const std::string platform = environment("QT_QPA_PLATFORM");
    const std::string first = platform.substr(0, platform.find(';'));
    const bool x11 = !environment("DISPLAY").empty();
    const bool wayland = !environment("WAYLAND_DISPLAY").empty();
    const char* why = nullptr;
    if (first.empty() && !x11 && !wayland)
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    else if (first.rfind("xcb", 0) == 0 && !x11)
        why = "DISPLAY is not set";
    if (!why)
        return true;
    std::fprintf(stderr, "%s: no display to open (%s)\n", program, why);
    return false;
}

DisplayOpening::DisplayOpening(const char* program) {
    Opening& o = opening();
    o.program = program;
    o.held.clear();
    o.active = true;
    o.previous = qInstallMessageHandler(holdMessage);
}

DisplayOpening::~DisplayOpening() {
    opened();
}

void DisplayOpening::opened() {
    Opening& o = opening();
    if (!o.active)
        return;
    o.active = false;
    qInstallMessageHandler(o.previous);
    std::vector<HeldMessage> held;
    held.swap(o.held);
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        if (o.previous)
            o.previous(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
}

} // namespace plmr::startup
