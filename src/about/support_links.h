#pragma once

// The two ways to reach the maker: the support page and the support mail
// link, handed to the desktop (failures show nothing).

namespace vendriks {

void OpenSupportPage();
void OpenSupportMail();

}  // namespace vendriks
