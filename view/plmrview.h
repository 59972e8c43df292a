// PLMRVIEW: the result of a conversion, one line per unit of the current dimension.
#ifndef PLMRVIEW_H
#define PLMRVIEW_H

#include "tview.h"

class ViewUnitsDlg : public TVIEWDlg {
public:
    ViewUnitsDlg(TWindowsObject* AParent, const char* AName);
    ~ViewUnitsDlg() override;

    void SetupWindow() override;
    void Next(TMessage& Msg);
    void Last(TMessage& Msg);

    DECLARE_RESPONSE_TABLE(ViewUnitsDlg);
};

#endif
