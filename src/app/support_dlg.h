#pragma once

#include "framework/dialog.h"

namespace vendriks {

class CMainDlg;

// The support box: the support web page and e-mail address, each opened by
// a click. A modeless window of the main window, at most one at a time; it
// tells the main window when it closes and deletes itself.
class CSupportDlg : public fw::Dialog {
public:
    explicit CSupportDlg(CMainDlg* mainWindow);

protected:
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }
    void PostNcDestroy() override { DeleteLater(); }

private:
    void Close();
    void OnWebLink();
    void OnMailLink();

    CMainDlg* mainWindow_;
};

}  // namespace vendriks
