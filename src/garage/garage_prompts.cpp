// garage_prompts.cpp — the garage's small modal panels.
// Operations (callable by name): PrivacyPolicyAccept.
#include "garage/main_garage_manager.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void MainGarageManager::RegisterPromptOperations() {
  Expose("PrivacyPolicyAccept", [this] { PrivacyPolicyAccept(); });
}

void MainGarageManager::PrivacyPolicyAccept() {
  SaveData::SetInt(keys::kAcceptPrivacyPolicy, 1);
  if (ui.PrivacyPolicyPanel) ui.PrivacyPolicyPanel->SetActive(false);
}

}  // namespace redline
