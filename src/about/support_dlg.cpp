/*
 * Builds the support box and routes clicks on its web and mail labels to the shared openers, which
 * hand the links to the desktop.
 */
#include "about/support_dlg.h"

#include "about/support_links.h"
#include "res/resource_ids.h"

namespace vendriks {

CSupportDlg::CSupportDlg(QWidget* owner) : Dialog(res::kDlgSupport, owner) {
    MapClick(res::support::kWebLink, &CSupportDlg::OnWebLink);
    MapClick(res::support::kMailLink, &CSupportDlg::OnMailLink);
}

void CSupportDlg::OnWebLink() { OpenSupportPage(); }

void CSupportDlg::OnMailLink() { OpenSupportMail(); }

}  // namespace vendriks
