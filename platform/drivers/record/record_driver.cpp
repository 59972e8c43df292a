// The recording driver, for tests: it draws nothing and writes each escape
// and each text output, with its coordinates, to the port file, one line each:
//   GETPHYSPAGESIZE 2550 3300
//   STARTDOC "VORNA 1.0"
//   TEXT 0 50 "        abc"
//   NEWFRAME
//   ENDDOC
// Text is quoted with \" and \\ escaped and bytes outside printable ASCII
// written as \xNN. Its settings come from the file <port>.settings when there
// is one, lines "key=value" with the keys page width, page height (device
// units, default 2550 x 3300: Letter at 300 dpi), line height (the default
// font's height, default 50; no external leading) and resolution (300).
#include "setup_dialog.h"

#include <plmr_internal/device.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace {

struct Settings {
    int pageWidth = 2550;
    int pageHeight = 3300;
    int lineHeight = 50;
    int resolution = 300;
};

Settings readSettings(const std::string& port) {
    Settings s;
    std::ifstream in(port + ".settings");
    const std::map<std::string, int*> keys = {{"page width", &s.pageWidth},
                                              {"page height", &s.pageHeight},
                                              {"line height", &s.lineHeight},
                                              {"resolution", &s.resolution}};
    std::string line;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const auto key = keys.find(line.substr(0, equals));
        if (key == keys.end())
            continue;
        try {
            const int value = std::stoi(line.substr(equals + 1));
            if (value > 0)
                *key->second = value;
        } catch (const std::exception&) {
            // A value that is not a number leaves the default.
        }
    }
    return s;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c > 0x7E) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out + '"';
}

class RecordingDevice : public plmr::gdi::Device {
public:
    explicit RecordingDevice(const std::string& port)
        : m_settings(readSettings(port)), m_log(port, std::ios::binary | std::ios::trunc) {}

    int resolution() const override { return m_settings.resolution; }
    POINT physicalPageSize() const override {
        return POINT{m_settings.pageWidth, m_settings.pageHeight};
    }

    int startDoc(const std::string& documentName) override {
        if (!m_log || m_started)
            return SP_ERROR;
        m_started = true;
        write("STARTDOC " + quoted(documentName));
        return 1;
    }
    int newFrame() override {
        if (!m_started)
            return SP_ERROR;
        write("NEWFRAME");
        return 1;
    }
    int endDoc() override {
        if (!m_started)
            return SP_ERROR;
        m_started = false;
        write("ENDDOC");
        return 1;
    }
    int abortDoc() override {
        if (!m_started)
            return SP_ERROR;
        m_started = false;
        write("ABORTDOC");
        return 1;
    }
    void escapeDone(int escape, int result) override {
        switch (escape) {
        case STARTDOC:
        case NEWFRAME:
        case ENDDOC:
        case ABORTDOC:
            return; // written as they ran
        case GETPHYSPAGESIZE:
            write("GETPHYSPAGESIZE " + std::to_string(m_settings.pageWidth) + ' ' +
                  std::to_string(m_settings.pageHeight));
            return;
        default:
            write("ESCAPE " + std::to_string(escape) + ' ' + std::to_string(result));
        }
    }

    QPainter* painter() override { return nullptr; }
    void textOut(int x, int y, const std::string& ansiText) override {
        write("TEXT " + std::to_string(x) + ' ' + std::to_string(y) + ' ' + quoted(ansiText));
    }

    bool defaultFontMetrics(TEXTMETRIC* tm) const override {
        const int height = m_settings.lineHeight;
        *tm = TEXTMETRIC{};
        tm->tmHeight = height;
        tm->tmAscent = height - height / 5;
        tm->tmDescent = height / 5;
        tm->tmAveCharWidth = (height * 3) / 5;
        tm->tmMaxCharWidth = tm->tmAveCharWidth;
        tm->tmWeight = FW_NORMAL;
        tm->tmFirstChar = 32;
        tm->tmLastChar = 255;
        tm->tmDefaultChar = '?';
        tm->tmBreakChar = ' ';
        tm->tmPitchAndFamily = FF_MODERN; // fixed pitch
        tm->tmDigitizedAspectX = m_settings.resolution;
        tm->tmDigitizedAspectY = m_settings.resolution;
        return true;
    }

private:
    void write(const std::string& line) {
        if (m_log) {
            m_log << line << '\n';
            m_log.flush();
        }
    }

    Settings m_settings;
    std::ofstream m_log;
    bool m_started = false;
};

} // namespace

extern "C" plmr::gdi::Device* CreatePrinterDevice(const char*, const char* port, const void*) {
    return new RecordingDevice(port ? port : "");
}

extern "C" int DEVICEMODE(HWND hwnd, HINSTANCE, LPSTR lpszDevice, LPSTR lpszOutput) {
    return plmr::drivers::showSetupDialog(hwnd, lpszDevice, lpszOutput,
                                          QObject::tr("Recording Printer Setup"),
                                          QObject::tr("Escapes and text go to the output file."));
}
