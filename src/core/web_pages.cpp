/*
 * Reads the addresses from the settings file, passing each through ParseWebAddress before it is
 * kept. A missing file or a refused address costs only the addresses concerned and is logged as a
 * warning. The caller gets a plain value that it can query by index without checking the list's
 * size.
 */
#include "core/web_pages.h"

#include "platform/engine/content_errors.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/log.h"

namespace redline {

namespace {
constexpr const char* kPath = "Misc/WebPages";

bool ParseWebAddress(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  const bool web = s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0;
  // The character set given to find_first_of is a C string and ends at its first NUL, so a NUL
  // inside the address needs a search of its own.
  if (!web || s.find_first_of(" \t\r\n\"'\\", 0) != std::string::npos || s.find('\0') != std::string::npos)
    return false;
  out = s;
  return true;
}
}  // namespace

WebPages WebPages::Load() {
  WebPages pages;
  auto data = rl::Engine::Get().resources().LoadJson(kPath);
  if (!data) {
    rl::LogWarning(std::string(kPath) +
                   ".json could not be loaded: the privacy policy, web site and follow pages have no address");
    return pages;
  }
  rl::ContentErrors errors(kPath);
  rl::FieldReader r(*data, errors, "WebPages", "settings");
  const char* expected = "an http or https address without spaces";
  r.Value("privacyPolicy", pages.privacyPolicy, ParseWebAddress, expected);
  r.Value("website", pages.website, ParseWebAddress, expected);
  r.Value("follow", pages.follow, ParseWebAddress, expected);
  if (const nlohmann::json* list = r.Find("networks"); list && list->is_array()) {
    for (size_t i = 0; i < list->size(); ++i) {
      std::string url;
      if (!ParseWebAddress((*list)[i], url)) r.Item("networks", i).Error("", expected);
      // A refused entry is stored as an empty string so that later networks keep their index: with
      // entry 0 bad, entry 1 is still network(1).
      pages.networks.push_back(url);
    }
  }
  for (const std::string& e : errors.errors()) rl::LogWarning(e);
  return pages;
}

const std::string& WebPages::network(size_t i) const {
  // The function returns a reference, so the empty answer has to outlive the call.
  static const std::string none;
  return i < networks.size() ? networks[i] : none;
}

}  // namespace redline
