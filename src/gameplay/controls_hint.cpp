// controls_hint.cpp — the first drive's hint of the controls (controls_hint.h).
#include "gameplay/controls_hint.h"

#include "platform/ui/label.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// An unknown kind also gets the keyboard text, since Keys leaves the switch for the shared return
// at the end.
std::string ControlsHint::TextFor(InputKind kind) {
  switch (kind) {
    case InputKind::Pad:
      return "RT GAS   LT BRAKE   STICK STEER   B HANDBRAKE   A NITRO\nBACK CAMERA   D-PAD DOWN RESET   START PAUSE";
    case InputKind::Touch:
      return "HOLD THE PEDALS ON THE RIGHT TO DRIVE AND BRAKE, THE ARROWS ON THE LEFT TO STEER\n"
             "THE LEVER DRIFTS, THE NITRO BUTTON BOOSTS";
    case InputKind::Keys: break;
  }
  return "W GAS   S BRAKE   A / D STEER   SPACE HANDBRAKE   SHIFT NITRO\nC CAMERA   R RESET   ESC PAUSE";
}

void ControlsHint::Start() {
  dismissed_ = SaveData::GetInt(keys::kControlsHintDismissed) == 1;
  // An unset `covered` counts as not covered. The text is left to Update.
  if (rl::GameObject* p = panel.get()) p->SetActive(!dismissed_ && !(covered && covered()));
}

void ControlsHint::Update() {
  rl::GameObject* p = panel.get();
  if (!p || dismissed_) return;
  const bool show = !(covered && covered());
  if (p->activeSelf() != show) p->SetActive(show);
  // An input change while covered is picked up on the first uncovered frame.
  if (!show) return;
  const InputKind kind = InputInUse::kind();
  // `shown_` starts as Keys, so without `written_` a keyboard player's label would never be
  // written.
  if (written_ && kind == shown_) return;
  shown_ = kind;
  written_ = true;
  if (rl::Label* l = label.get()) l->SetText(TextFor(kind));
}

void ControlsHint::Dismiss() {
  // Keeps Update from showing the panel again; the stored 1 does the same for Start on later
  // drives.
  dismissed_ = true;
  SaveData::SetInt(keys::kControlsHintDismissed, 1);
  if (rl::GameObject* p = panel.get()) p->SetActive(false);
}

}  // namespace redline
