#pragma once

#include "framework/dialog.h"

namespace vendriks {

class CLoginDlg;

// Password: asks a known person for the password and offers to save it, so
// that later logins under the name skip the question.
class CPasswordDlg : public fw::Dialog {
public:
    explicit CPasswordDlg(CLoginDlg* loginDialog);

    bool SaveChoice() const { return saveChoice_; }

    void OnSaveChoiceClicked();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CLoginDlg* loginDialog_;
    bool saveChoice_ = false;
};

}  // namespace vendriks
