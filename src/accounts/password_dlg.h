#pragma once

#include <initializer_list>

#include "framework/dialog.h"

namespace vendriks {

class CLoginDlg;

// Lets the password boxes take every password the users file can hold,
// scrolling when it is wider than the box. Boxes of different widths would
// otherwise let a password be set that the narrower prompt cannot take back,
// locking its owner out.
void TakeWholePasswords(fw::Dialog& dialog, std::initializer_list<int> editIds);

// Password: asks a known person for the password and offers to save it, so
// that later logins under the name skip the question.
class CPasswordDlg : public fw::Dialog {
public:
    explicit CPasswordDlg(CLoginDlg* loginDialog);

    // True after a wrong password: the login opens a fresh dialog.
    bool WantsAnotherTry() const { return anotherTry_; }
    bool SaveChoice() const { return saveChoice_; }

    void OnSaveChoiceClicked();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CLoginDlg* loginDialog_;
    bool saveChoice_ = false;
    bool anotherTry_ = false;
};

}  // namespace vendriks
