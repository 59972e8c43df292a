// TVIEW: the paged "View - Print - Copy" dialog: a title over one page of lines, with OK, Help,
// Print, Copy and the page buttons. Subclasses fill the page and turn it.
#ifndef TVIEW_H
#define TVIEW_H

#include <owl.h>

#include <cstdint>

class TNewListBox;

class TVIEWDlg : public TDialog {
public:
    TVIEWDlg(TWindowsObject* AParent, const char* AName);
    ~TVIEWDlg() override;

    // Does nothing, not even the dialog's set-up: the subclass runs that itself.
    void SetupWindow() override;
    virtual void NEXT(TMessage& Msg);
    virtual void LAST(TMessage& Msg);

    void Ok(TMessage& Msg) override;
    void Cancel(TMessage& Msg) override;
    void HELP(TMessage& Msg);
    void PRINT(TMessage& Msg);
    void COPY(TMessage& Msg);

    std::int16_t page;
    std::int16_t initial_page;
    std::int16_t routing_pages;
    std::int16_t number_pages;
    std::int16_t help_topic;
    char help_file[100];
    char PageText[60];
    TNewListBox* LBoxID_VIEW;
    TStatic* Page_ID;

    DECLARE_RESPONSE_TABLE(TVIEWDlg);

protected:
    // Only a click, notification code 0, moves a button's handler.
    static bool isClick(const TMessage& Msg) { return Msg.LP.Hi == 0; }
};

#endif
