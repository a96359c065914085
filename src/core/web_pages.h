// web_pages.h — the game's web addresses (privacy policy, studio site, the follow page and the
// social networks' pages), read from the settings file "Misc/WebPages" so that they change
// without a new build:
//   {"privacyPolicy": "https://...", "website": "https://...", "follow": "https://...",
//    "networks": ["https://...", "https://...", "https://..."]}
// Only http and https addresses are kept; anything else reads as empty and opens nothing.
#pragma once
#include <string>
#include <vector>

namespace redline {

struct WebPages {
  std::string privacyPolicy, website, follow;
  std::vector<std::string> networks;

  // The addresses of the settings file (reloaded on each call; empty when it is missing).
  static WebPages Load();
  // The address of network `i`, or empty.
  const std::string& network(size_t i) const;
};

}  // namespace redline
