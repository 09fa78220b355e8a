/*
 * Wires the support dialog's two link clicks to opening the support page or mail, and closes it
 * through the main window.
 */
#include "app/support_dlg.h"

#include "app/support_links.h"
#include "mainwnd/main_dlg.h"
#include "res/resource_ids.h"

namespace vendriks {

CSupportDlg::CSupportDlg(CMainDlg* mainWindow) : Dialog(res::kDlgSupport, mainWindow), mainWindow_(mainWindow) {
    MapClick(res::support::kWebLink, &CSupportDlg::OnWebLink);
    MapClick(res::support::kMailLink, &CSupportDlg::OnMailLink);
}

void CSupportDlg::Close() {
    // The main window is told before DestroyWindow, because PostNcDestroy then queues the dialog's
    // deletion.
    mainWindow_->OnChildWindowClosed(TemplateId());
    DestroyWindow();
}

void CSupportDlg::OnWebLink() { OpenSupportPage(); }

void CSupportDlg::OnMailLink() { OpenSupportMail(); }

}  // namespace vendriks
