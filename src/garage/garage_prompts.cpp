// garage_prompts.cpp — the garage's small modal panels and offers.
// Operations (callable by name): PrivacyPolicyAccept, OpenInstagramFromRewarded.
#include "core/the_manager.h"
#include "garage/main_garage_manager.h"
#include "platform/device/device.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

// The game's page on the photo-sharing network: a build setting.
#ifndef REDLINE_FOLLOW_URL
#define REDLINE_FOLLOW_URL "https://www.instagram.com/redline.game/"
#endif

namespace redline {

void MainGarageManager::RegisterPromptOperations() {
  Expose("PrivacyPolicyAccept", [this] { PrivacyPolicyAccept(); });
  Expose("OpenInstagramFromRewarded", [this] { OpenInstagramFromRewarded(); });
}

void MainGarageManager::PrivacyPolicyAccept() {
  SaveData::SetInt(keys::kAcceptPrivacyPolicy, 1);
  if (ui.PrivacyPolicyPanel) ui.PrivacyPolicyPanel->SetActive(false);
}

void MainGarageManager::OpenInstagramFromRewarded() {
  // The reward is taken once; the button never comes back after it.
  if (SaveData::GetInt(keys::kInstagramFollowed) == 1) return;
  rl::Device::OpenURL(REDLINE_FOLLOW_URL);
  SaveData::AddInt(keys::Player(TheManager::visit.currentPlayerName, keys::kDiamond), 5);
  SaveData::SetInt(keys::kInstagramFollowed, 1);
  if (rl::GameObject* done = ui.instagramSuccessParent.get()) {
    if (auto* w = done->GetComponent<rl::Widget>()) w->SetAlpha(0);
    done->SetActive(true);
    TheManager::AlphaTweener(done);
  }
  if (ui.instaFollowButton) ui.instaFollowButton->SetActive(false);
  UpdateMainLabels();
}

}  // namespace redline
