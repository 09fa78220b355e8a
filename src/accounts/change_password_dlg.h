#pragma once

#include "accounts/account_context.h"
#include "framework/dialog.h"

namespace vendriks {

// Change Password: the old password, then the new one twice.
class CChangePasswordDlg : public fw::Dialog {
public:
    CChangePasswordDlg(AccountContext& account, QWidget* owner);

    // True after a refused entry: the main window opens a fresh dialog.
    bool WantsAnotherTry() const { return anotherTry_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Refuse(int messageId);

    AccountContext& account_;
    bool anotherTry_ = false;
};

}  // namespace vendriks
