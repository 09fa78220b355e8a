/*
 * Builds the about box from its template; a click on its mail label opens the support mail link.
 */
#include "about/about_dlg.h"

#include "about/support_links.h"
#include "res/resource_ids.h"

namespace vendriks {

CAboutDlg::CAboutDlg(QWidget* owner) : Dialog(res::kDlgAbout, owner) {
    MapClick(res::about::kMailLink, &CAboutDlg::OnMailLink);
}

void CAboutDlg::OnMailLink() { OpenSupportMail(); }

}  // namespace vendriks
