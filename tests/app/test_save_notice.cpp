// test_save_notice.cpp — the band's text says what happened in a player's words, on one line.
#include <gtest/gtest.h>

#include "app/save_notice.h"

namespace redline {
namespace {

TEST(SaveNoticeText, SaysWhatHappenedInAPlayersWordsOnOneShortLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"cannot open /d/save.db: not an SQLite database: unable to open database file: Read-only file system (code 14)",
       "the save folder cannot be written"},
      {"cannot create /d/save.db: the folder cannot be written (Permission denied)",
       "the save folder cannot be written"},
      {"could not save key 'Cash' to /d/save.db: attempt to write a readonly database (code 8)",
       "the save folder cannot be written"},
      {"could not save key 'Cash' to /d/save.db: database or disk is full (code 13)", "the disk is full"},
      {"could not save 3 change(s) to /d/save.db: database is locked (code 5)",
       "another program is using the save file"},
      {"could not save key 'Cash' to /d/save.db: disk I/O error (code 10)", "the save file cannot be written"},
  };
  for (const auto& [problem, says] : cases) {
    const std::string text = SaveNotice::Text(problem);
    EXPECT_EQ(text, std::string("Progress cannot be saved: ") + says + ". Saving resumes once it works again.");
    // The band is 1280 wide with a 20 px font (about 10 px a character): one line.
    EXPECT_LE(text.size(), 110u) << "one line of the band: " << text;
    EXPECT_EQ(text.find("SQLite"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace redline
