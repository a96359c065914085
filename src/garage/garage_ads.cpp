// garage_ads.cpp — the garage's rewarded video (+1 diamond), the consent panel and the setting
// that switches videos off.
//   The reward button opens the offer (askRewardedParent); before the first video ever the
//   consent panel asks first. WATCH shows the loading panel and requests the video; the answer
//   comes back to HandleShowResult. A video finished inside the cool-down pays nothing and the
//   success panel says so; the button stays disabled while the cool-down runs.
//   Consent: "GDPR" = 1 records that the question was answered, "GDPRAccepted" the answer; the
//   settings' AD CONSENT button asks again.
// Operations (callable by name): OpenAskRewarded, CloseAskRewarded, ShowRewardedVideo,
// CloseRewardedAdSucces, ActivateGDPR, AcceptGDPRButton, DeclineGDPRButton,
// ToggleRewardedVideos. Also: HandleShowResult, ApplyRewardedVideosSetting.
#include <utility>

#include "ads/advertisements.h"
#include "ads/rewarded_ad_timer.h"
#include "core/the_manager.h"
#include "garage/main_garage_manager.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
bool openAskAfterConsent = false;  // the consent panel came before the offer
}  // namespace

void MainGarageManager::RegisterAdOperations() {
  ExposeAll(this, {
                      {"OpenAskRewarded", &MainGarageManager::OpenAskRewarded},
                      {"CloseAskRewarded", &MainGarageManager::CloseAskRewarded},
                      {"ShowRewardedVideo", &MainGarageManager::ShowRewardedVideo},
                      {"CloseRewardedAdSucces", &MainGarageManager::CloseRewardedAdSucces},
                      {"ActivateGDPR", &MainGarageManager::ActivateGDPR},
                      {"AcceptGDPRButton", &MainGarageManager::AcceptGDPRButton},
                      {"DeclineGDPRButton", &MainGarageManager::DeclineGDPRButton},
                      {"ToggleRewardedVideos", &MainGarageManager::ToggleRewardedVideos},
                  });

  Advertisements::Ensure(engine());
  Advertisements::SceneHandlers h;
  h.reward = [this](Result r) { HandleShowResult(r); };
  Advertisements::SetHandlers(kSceneName, this, std::move(h));
  openAskAfterConsent = false;
  ApplyRewardedVideosSetting();
}

// ---- The offer and the video ------------------------------------------------------------------

void MainGarageManager::OpenAskRewarded() {
  if (!Advertisements::VideosEnabled()) return;
  if (!Advertisements::ConsentAnswered()) {
    openAskAfterConsent = true;
    ActivateGDPR();
    return;
  }
  FadeInPanel(ui.askRewardedParent);
}

void MainGarageManager::CloseAskRewarded() {
  if (ui.askRewardedParent) ui.askRewardedParent->SetActive(false);
}

void MainGarageManager::ShowRewardedVideo() {
  if (!Advertisements::VideosEnabled()) return;
  if (ui.adLoadingParent) ui.adLoadingParent->SetActive(true);
  Advertisements::Ensure(engine())->ShowRewardedAd(RewardType::Reward);
}

void MainGarageManager::HandleShowResult(Result result) {
  CloseAskRewarded();
  if (ui.adLoadingParent) ui.adLoadingParent->SetActive(false);
  if (result == Result::Failed) {
    MainWarning(rl::Device::reachability() != rl::NetworkReachability::NotReachable
                    ? "Loading video... Please try again later."
                    : "Failed to show video. Check your internet connection please.");
    return;
  }
  if (result == Result::Skipped) {
    MainWarning("Video was skipped!");
    return;
  }
  if (result != Result::Finished) return;
  RewardedAdTimer::Tick();
  const bool paid = RewardedAdTimer::Paying();
  if (paid) SaveData::AddInt(keys::Player(TheManager::visit.currentPlayerName, keys::kDiamond), 1);
  if (rl::Label* l = ui.rewardAdSuccesLabel.get()) {
    if (paid) {
      l->SetText("+1 DIAMOND");
    } else {
      // The cool-down starts again below: the next paid reward is a whole cool-down away.
      l->SetText("NO DIAMOND THIS TIME: THE LAST REWARD WAS TOO RECENT. NEXT ONE IN " +
                 std::to_string(int(RewardedAdTimer::kCooldownSeconds)) + " S");
    }
  }
  FadeInPanel(ui.rewardAdSuccesParent);
  if (rl::Button* b = ui.rewardedVideoButton.get()) b->SetIsEnabled(false);
  RewardedAdTimer::Restart();
  UpdateMainLabels();
}

void MainGarageManager::CloseRewardedAdSucces() {
  if (ui.rewardAdSuccesParent) ui.rewardAdSuccesParent->SetActive(false);
}

// ---- Consent ----------------------------------------------------------------------------------

void MainGarageManager::ActivateGDPR() { FadeInPanel(ui.gdprParent); }

void MainGarageManager::AcceptGDPRButton() {
  if (Advertisements* a = Advertisements::Ensure(engine())) a->SetGDPRSettings(true);
  if (ui.gdprParent) ui.gdprParent->SetActive(false);
  if (std::exchange(openAskAfterConsent, false)) OpenAskRewarded();
}

void MainGarageManager::DeclineGDPRButton() {
  if (Advertisements* a = Advertisements::Ensure(engine())) a->SetGDPRSettings(false);
  if (ui.gdprParent) ui.gdprParent->SetActive(false);
  if (std::exchange(openAskAfterConsent, false)) OpenAskRewarded();
}

bool MainGarageManager::CloseTopAdPanel() {
  auto open = [](const rl::Ref<rl::GameObject>& o) { return o && o->activeSelf(); };
  if (open(ui.gdprParent)) {
    ui.gdprParent->SetActive(false);  // asked again before the next video
    openAskAfterConsent = false;
    return true;
  }
  if (open(ui.rewardAdSuccesParent)) {
    CloseRewardedAdSucces();
    return true;
  }
  if (open(ui.askRewardedParent)) {
    CloseAskRewarded();
    return true;
  }
  return false;
}

// ---- The setting --------------------------------------------------------------------------------

void MainGarageManager::ToggleRewardedVideos() {
  Advertisements::SetVideosEnabled(!Advertisements::VideosEnabled());
  ApplyRewardedVideosSetting();
}

void MainGarageManager::ApplyRewardedVideosSetting() {
  const bool on = Advertisements::VideosEnabled();
  if (rl::Button* b = ui.rewardedVideoButton.get()) b->gameObject()->SetActive(on);
  if (!on) {
    CloseAskRewarded();
    if (ui.adLoadingParent) ui.adLoadingParent->SetActive(false);
  }
  if (rl::Label* l = ui.rewardedVideosLabel.get()) l->SetText(on ? "VIDEOS: ON" : "VIDEOS: OFF");
}

}  // namespace redline
