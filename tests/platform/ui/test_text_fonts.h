// test_text_fonts.h — the UI fonts loaded once for the text tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/text_atlas.h"

namespace rl::test {

// The fonts as the game finds them from the source tree's content folder; null (with the
// reason in `error`) when they cannot be found.
inline TextAtlas* SharedFonts(std::string* error = nullptr) {
  static std::string why;
  static std::unique_ptr<TextAtlas> atlas = TextAtlas::Load(REDLINE_SOURCE_CONTENT_DIR, &why);
  if (error) *error = why;
  return atlas.get();
}

}  // namespace rl::test
