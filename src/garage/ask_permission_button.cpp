/*
 * Handles the storage permission along two separate paths. A click runs Request, which asks the
 * device and returns; the answer arrives in a callback and goes through Granted or Denied to the
 * garage manager. CheckPermission does not ask the device at all: at Start it tries to load a
 * known template and sets the panels by the result. Both use the mgm field when it is set and the
 * global garage instance otherwise.
 */
#include "garage/ask_permission_button.h"

#include "garage/main_garage_manager.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"

namespace redline {

bool AskPermissionButton::CheckPermissions() { return rl::Device::HasPermission(kStoragePermission); }

AskPermissionButton::AskPermissionButton() { ExposeAll(this, {{"OnClick", &AskPermissionButton::OnClick}}); }

void AskPermissionButton::Request(int askedFromButton) {
  // The callback holds a Ref instead of `this`, because the button may be destroyed before the
  // player answers; the answer is then dropped.
  rl::Ref<AskPermissionButton> self(this);
  rl::Device::RequestPermission(kStoragePermission, [self, askedFromButton](bool granted) {
    AskPermissionButton* button = self.get();
    if (!button) return;
    if (granted) {
      button->Granted(askedFromButton);
    } else {
      button->Denied(askedFromButton);
    }
  });
}

void AskPermissionButton::Granted(int askedFromButton) {
  MainGarageManager* garage = mgm ? mgm : MainGarageManager::Instance;
  // A granted answer counts only if the device also reports the permission as held; otherwise it
  // is handled as a refusal with the same askedFromButton value.
  if (!CheckPermissions()) {
    Denied(askedFromButton);
    return;
  }
  if (garage) garage->PermissionGranted();
}

void AskPermissionButton::Denied(int askedFromButton) {
  if (MainGarageManager* garage = mgm ? mgm : MainGarageManager::Instance) garage->PermissionDenied(askedFromButton);
}

void CheckPermission::Start() {
  MainGarageManager* garage = mgm ? mgm : MainGarageManager::Instance;
  const bool readable = engine().resources().Load<rl::Template>("Misc/TestObject") != nullptr;
  if (!readable)
    rl::LogWarning(
        "Misc/TestObject.json could not be loaded: the content is taken as unreadable and the storage permission is "
        "asked for");
  if (rl::GameObject* panel = PermissionRequiredParent.get()) panel->SetActive(!readable);
  // The main buttons and top bar are only ever hidden here, so with readable content they stay as
  // they were.
  if (readable || !garage) return;
  if (auto* o = garage->ui.mainButtonsParent.get()) o->SetActive(false);
  if (auto* o = garage->ui.upBarParent.get()) o->SetActive(false);
}

}  // namespace redline
