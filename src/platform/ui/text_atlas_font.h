// text_atlas_font.h — finding the UI's font files (DejaVu Sans, regular and bold) on disk.
//
// Looked for, in this order: a `fonts/` folder under the content root (a phone build ships
// them there), $REDLINE_FONT_DIR, then the folders Linux distributions install DejaVu to
// (Debian's fonts-dejavu-core first). Fontconfig is not needed.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rl {

struct FontFiles {
  std::filesystem::path regular;  // DejaVuSans.ttf
  std::filesystem::path bold;     // DejaVuSans-Bold.ttf
};

inline constexpr const char* kRegularFontFile = "DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "DejaVuSans-Bold.ttf";

// The folders searched, in order (`contentRoot` empty: no content folder).
std::vector<std::filesystem::path> FontSearchFolders(const std::filesystem::path& contentRoot);

// Each file from the first folder that has it. Nothing, with a message naming every folder
// searched in `error`, when the regular font is nowhere. A missing bold font is not an error:
// the regular file stands in for it.
std::optional<FontFiles> FindFontFiles(const std::filesystem::path& contentRoot, std::string* error = nullptr);

}  // namespace rl
