#pragma once

#include "framework/dialog.h"

namespace vendriks {

class CMainDlg;

// Change Password: the old password, then the new one twice.
class CChangePasswordDlg : public fw::Dialog {
public:
    explicit CChangePasswordDlg(CMainDlg* mainWindow);

    // True after a refused entry: the main window opens a fresh dialog.
    bool WantsAnotherTry() const { return anotherTry_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Refuse(int messageId);

    CMainDlg* mainWindow_;
    bool anotherTry_ = false;
};

}  // namespace vendriks
