#pragma once

#include "accounts/account_context.h"
#include "framework/dialog.h"

namespace vendriks {

// Change Password: the old password, then the new one twice.
class CChangePasswordDlg : public fw::Dialog {
public:
    CChangePasswordDlg(AccountContext& account, QWidget* owner);


protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:

    AccountContext& account_;
};

}  // namespace vendriks
