// save_notice.h — the line across the top of the screen that tells the player their progress
// cannot be saved, and why, for as long as that lasts (the store logs it once as well); and, for
// the first moments of a run, that a save file that could not be read was put aside.
#pragma once
#include <string>

namespace rl {
class Engine;
class GameObject;
class KeyValueStore;
}  // namespace rl

namespace redline {

class SaveNotice {
 public:
  static constexpr const char* kObjectName = "saveProblemNotice";
  static constexpr const char* kLabelName = "saveProblemNoticeText";

  // The text shown for a store's problem: what happened in words a player knows (the folder
  // cannot be written, the disk is full), short enough for one line of the band.
  static std::string Text(const std::string& problem);

  // The text shown when the store was not a valid store and was moved aside: `message` is what
  // KeyValueStore::Open said. Empty for any other message.
  static std::string MovedAsideText(const std::string& message);

  // Shows `text` in the band until `until` (real seconds since start), while saving works.
  void Announce(const std::string& text, double until);

  // Shows the notice while the store cannot save (creating it the first time, in the scene that
  // survives scene changes), and hides it once saving works again.
  void Update(rl::Engine& engine, const rl::KeyValueStore& store);

 private:
  rl::GameObject* object_ = nullptr;
  std::string shown_;
  std::string announcement_;
  double announcedUntil_ = 0;
};

}  // namespace redline
