// CLIP: the text clipboard, open for one window from construction until close.
#ifndef CLIP_H
#define CLIP_H

#include <windows.h>

class Clipboard {
public:
    explicit Clipboard(HWND hwnd);
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // Replace the clipboard's text; nonzero when the clipboard took it.
    int copyText(const char* string);
    int addText(const char* string);
    // The clipboard's text, owned by this object until close or the next pasteText; null
    // when there is none.
    char* pasteText();
    int hasText();
    void close();
    void reportError();

    HWND hWindow;
    int clipboard_open;
    char* string;

private:
    enum class Contents { Replace, Keep };
    int putText(const char* text, Contents contents);

    // Whether OpenClipboard succeeded: a clipboard another window holds is neither used nor
    // closed by this object.
    bool m_opened;
};

#endif
