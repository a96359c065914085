// save_notice.cpp — SaveNotice: a dark band with one line of text, above every scene's UI.
#include "app/save_notice.h"

#include "platform/engine/engine.h"
#include "platform/store/kv_store.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace redline {

// Matching is by case-sensitive substring and the first branch that fits wins; a problem that fits
// none keeps the general wording.
std::string SaveNotice::Text(const std::string& problem) {
  // One short line the player can act on; the store's full reason is in the log.
  auto has = [&problem](const char* what) { return problem.find(what) != std::string::npos; };
  const char* why = "the save file cannot be written";
  // Tested before the folder branch, so "cannot be written: No space left" is reported as a full
  // disk and not as an unwritable folder.
  if (has("disk is full") || has("No space left")) {
    why = "the disk is full";
  } else if (has("Read-only file system") || has("Permission denied") || has("readonly database") ||
             has("Operation not permitted") || has("cannot be written")) {
    why = "the save folder cannot be written";
  } else if (has("database is locked") || has("busy")) {
    why = "another program is using the save file";
  }
  return std::string("Progress cannot be saved: ") + why + ". Saving resumes once it works again.";
}

std::string SaveNotice::MovedAsideText(const std::string& message) {
  if (message.find("was not a valid store") == std::string::npos) return {};
  if (message.find("that could still be read") != std::string::npos)
    return "Your save file was damaged and was put aside. What could still be read was kept.";
  return "Your save file could not be read and was put aside. The game starts anew.";
}

// Only records the text and its deadline; Update does the drawing. A second call replaces the
// first, and an empty text announces nothing.
void SaveNotice::Announce(const std::string& text, double until) {
  announcement_ = text;
  announcedUntil_ = until;
}

void SaveNotice::Update(rl::Engine& engine, const rl::KeyValueStore& store) {
  const std::string& problem = store.SaveProblem();
  const bool announcing = !announcement_.empty() && engine.time().realtimeSinceStartup < announcedUntil_;
  if (problem.empty() && !announcing) {
    if (object_ && object_->activeSelf()) object_->SetActive(false);
    // Forgetting the shown text makes the next notice set its label again, even with the same
    // wording.
    shown_.clear();
    return;
  }
  // A save problem takes precedence over an announcement, which returns if the problem clears
  // before its deadline.
  const std::string text = problem.empty() ? announcement_ : Text(problem);
  // Built once and then only switched on and off. The plain pointer relies on the persistent scene
  // keeping the object alive between calls.
  if (!object_) {
    object_ = engine.persistentScene().CreateObject(kObjectName);
    auto* band = object_->AddComponent<rl::Sprite>();
    band->SetColor({0.08f, 0.02f, 0.02f, 0.85f});
    band->SetAnchor(rl::Anchor::Top, {0, 0});
    band->SetPivot({0.5f, 0});
    band->SetSize({1280, 44});
    band->SetDepth(10000);
    // Inside this block the name hides the outer string, so the label gets its wording further
    // down.
    rl::GameObject* text = object_->CreateChild(kLabelName);
    auto* label = text->AddComponent<rl::Label>();
    label->SetStretch(true);
    label->SetFontSize(20);
    label->SetColor({1, 0.55f, 0.45f, 1});
  }
  if (!object_->activeSelf()) object_->SetActive(true);
  if (shown_ != text) {
    shown_ = text;
    if (auto* label = object_->GetComponentInChildren<rl::Label>(true)) label->SetText(text);
  }
}

}  // namespace redline
