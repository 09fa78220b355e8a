/*
 * Each opener loads its link from a string resource and hands it to the user interface's shell
 * open call.
 */
#include "about/support_links.h"

#include "framework/templates.h"
#include "framework/user_interface.h"
#include "res/resource_ids.h"

namespace vendriks {

void OpenSupportPage() { fw::GetUserInterface().ShellOpen(fw::LoadStringResource(res::str::kSupportPage)); }

void OpenSupportMail() { fw::GetUserInterface().ShellOpen(fw::LoadStringResource(res::str::kSupportMail)); }

}  // namespace vendriks
