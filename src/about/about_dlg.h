#pragma once

#include "framework/dialog.h"

namespace vendriks {

// The about box: the product's name and version and the maker's lines. A
// click on the e-mail address writes to the support address.
class CAboutDlg : public fw::Dialog {
public:
    explicit CAboutDlg(QWidget* owner);

private:
    void OnMailLink();
};

}  // namespace vendriks
