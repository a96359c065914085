// text_atlas_font.cpp — the font search path.
#include "platform/ui/text_atlas_font.h"

#include <cstdlib>
#include <system_error>

namespace rl {
namespace {

// Builds an ordered list of candidate folders and picks the regular and the bold font file from
// it. The list is rebuilt from the environment on each call, and nothing is opened or parsed here.
// The order of the list is the priority, because the first match for each file is kept.
bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable path count as "no file" instead of
  // throwing.
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::vector<std::filesystem::path> FontSearchFolders(const std::filesystem::path& contentRoot) {
  std::vector<std::filesystem::path> folders;
  if (!contentRoot.empty()) folders.push_back(contentRoot / "fonts");
  // A variable that is set but empty is ignored, as is HOME below; an empty path would otherwise
  // search the working directory.
  if (const char* dir = std::getenv("REDLINE_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
  for (const char* system :
       {"/usr/share/fonts/truetype/dejavu",  // Debian, Ubuntu
        "/usr/share/fonts/dejavu",           // Fedora, openSUSE
        "/usr/share/fonts/TTF",              // Arch
        "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts", "/usr/local/share/fonts/dejavu"})
    folders.emplace_back(system);
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    folders.push_back(std::filesystem::path(home) / ".fonts");
  }
  return folders;
}

std::optional<FontFiles> FindFontFiles(const std::filesystem::path& contentRoot, std::string* error) {
  const auto folders = FontSearchFolders(contentRoot);
  FontFiles files;
  // The two files are looked for independently, so they may come from different folders. The
  // empty() checks keep the earliest hit while the loop runs on for the other file.
  for (const auto& f : folders) {
    if (files.regular.empty() && IsFile(f / kRegularFontFile)) files.regular = f / kRegularFontFile;
    if (files.bold.empty() && IsFile(f / kBoldFontFile)) files.bold = f / kBoldFontFile;
  }
  if (files.regular.empty()) {
    if (error) {
      std::string where;
      for (const auto& f : folders) where += "\n  " + f.string();
      *error =
          std::string("the UI font ") + kRegularFontFile +
          " was not found (install fonts-dejavu-core, or put it in the content folder's fonts/); searched:" + where;
    }
    return std::nullopt;
  }
  // After this, a successful result has both paths filled.
  if (files.bold.empty()) files.bold = files.regular;
  return files;
}

}  // namespace rl
