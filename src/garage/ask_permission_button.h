// ask_permission_button.h — the storage permission: the button that asks for it, and the
// check at the garage's start that the game's content can be read.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class MainGarageManager;

class AskPermissionButton : public rl::Component {
 public:
  AskPermissionButton();
  static constexpr const char* kStoragePermission = "android.permission.READ_EXTERNAL_STORAGE";
  MainGarageManager* mgm = nullptr;

  // Whether the storage permission is held (always on a desktop).
  static bool CheckPermissions();
  // Asks for the permission; `askedFromButton` is 1 from the button, 0 when asked
  // automatically. The answer goes to Granted or Denied.
  void Request(int askedFromButton);
  void OnClick() { Request(1); }
  void Granted(int askedFromButton);
  void Denied(int askedFromButton);
};

// When it starts: if "Misc/TestObject" cannot be loaded, the permission-required panel hides the
// garage's main buttons and top bar; otherwise the panel is hidden.
class CheckPermission : public rl::Component {
 public:
  rl::Ref<rl::GameObject> PermissionRequiredParent;
  MainGarageManager* mgm = nullptr;

 protected:
  void Start() override;
};

}  // namespace redline
