#pragma once

#include "framework/dialog.h"

namespace vendriks {

// The support box: the support web page and e-mail address, each opened by
// a click. A modeless window of the main window, at most one at a time; it
// deletes itself when it closes.
class CSupportDlg : public fw::Dialog {
public:
    explicit CSupportDlg(QWidget* owner);

protected:
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { DeleteLater(); }

private:
    void OnWebLink();
    void OnMailLink();
};

}  // namespace vendriks
