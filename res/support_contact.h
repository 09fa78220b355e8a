#pragma once

// Where users reach the maker of Vendriks. The about and support boxes show
// these addresses and hand them to the shell, so each is written only here.

namespace vendriks::res {

// The page about the product that the support box's web label opens.
constexpr const char* kSupportPageUrl = "https://www.vendriks.example/support";
// The shorter site address that the web label shows.
constexpr const char* kWebSiteAddress = "www.vendriks.example";
// The address the e-mail labels show; the shell gets it as a mail link.
constexpr const char* kSupportMailAddress = "support@vendriks.example";
// The mail link is the scheme, one blank, then the address.
constexpr const char* kMailtoScheme = "mailto:";

}  // namespace vendriks::res
