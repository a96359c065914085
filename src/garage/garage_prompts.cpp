// garage_prompts.cpp — the garage's small modal panels and offers: the message box and the
// warning strip, the privacy policy and the studio's pages, the exit confirmation, the
// saved-progress strip, the review and follow prompts, the follow reward and the storage
// permission. Every panel has a button that closes it, and Escape (GoBack) closes the top one.
// Web addresses come from the settings file (core/web_pages.h) and open in the browser.
// Operations (callable by name): PrivacyPolicyAccept, OpenInstagramFromRewarded, CloseMessage,
// DisableMessage, CloseMainWarning, CloseQuestion, OpenPrivacyPolicy, OpenWebsite, ExitGameButton, ExitGameNo,
// ExitGame, CareerWillBeSaved, CloseCareerCreatedParent, DisableCareerCreatedParent,
// CareerLoadedContinue, AskForEnying, EnyingButton, NotEnyingButton, ReviewButton,
// NoReviewButton, EnyingFollow0..2, DisableEnyingAsk, AskForFollowing, Follow0..1,
// DisableFollowAsk, PermissionGranted; also OpenMessage, MainWarning, PermissionDenied.
#include "core/the_manager.h"
#include "core/web_pages.h"
#include "core/scene_loader_manager.h"
#include "core/ui_refs.h"
#include "garage/main_garage_manager.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/label.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
bool Open(const std::string& url, const char* what) {
  if (url.empty()) {
    rl::LogWarning(std::string("no address for ") + what + " in Misc/WebPages");
    return false;
  }
  return rl::Device::OpenURL(url);
}
// The first car's message, once the new player has read the welcome.
constexpr const char* kFirstCarMessage =
    "  This is your test car to help you start driving. Complete the available challenges and drive to the Car Shop "
    "to buy your first car. Good luck!";
}  // namespace

void MainGarageManager::RegisterPromptOperations() {
  ExposeAll(this, {
                      {"PrivacyPolicyAccept", &MainGarageManager::PrivacyPolicyAccept},
                      {"OpenInstagramFromRewarded", &MainGarageManager::OpenInstagramFromRewarded},
                      {"CloseMessage", &MainGarageManager::CloseMessage},
                      {"DisableMessage", &MainGarageManager::DisableMessage},
                      {"CloseMainWarning", &MainGarageManager::CloseMainWarning},
                      {"CloseQuestion", &MainGarageManager::CloseQuestion},
                      {"OpenPrivacyPolicy", &MainGarageManager::OpenPrivacyPolicy},
                      {"OpenWebsite", &MainGarageManager::OpenWebsite},
                      {"ExitGameButton", &MainGarageManager::ExitGameButton},
                      {"ExitGameNo", &MainGarageManager::ExitGameNo},
                      {"ExitGame", &MainGarageManager::ExitGame},
                      {"CareerWillBeSaved", &MainGarageManager::CareerWillBeSaved},
                      {"CloseCareerCreatedParent", &MainGarageManager::CloseCareerCreatedParent},
                      {"DisableCareerCreatedParent", &MainGarageManager::DisableCareerCreatedParent},
                      {"CareerLoadedContinue", &MainGarageManager::CareerLoadedContinue},
                      {"AskForEnying", &MainGarageManager::AskForEnying},
                      {"EnyingButton", &MainGarageManager::EnyingButton},
                      {"NotEnyingButton", &MainGarageManager::NotEnyingButton},
                      {"ReviewButton", &MainGarageManager::ReviewButton},
                      {"NoReviewButton", &MainGarageManager::NoReviewButton},
                      {"DisableEnyingAsk", &MainGarageManager::DisableEnyingAsk},
                      {"AskForFollowing", &MainGarageManager::AskForFollowing},
                      {"DisableFollowAsk", &MainGarageManager::DisableFollowAsk},
                      {"PermissionGranted", &MainGarageManager::PermissionGranted},
                  });
  // One per network page: EnyingFollow0..2, Follow0..1.
  ExposeNumbered(this, "EnyingFollow", 3, &MainGarageManager::EnyingFollowNetwork);
  ExposeNumbered(this, "Follow", 2, &MainGarageManager::FollowNetwork);
}

void MainGarageManager::FadeInPanel(const rl::Ref<rl::GameObject>& panel) {
  rl::GameObject* p = panel.get();
  if (!p) return;
  if (auto* w = p->GetComponent<rl::Widget>()) w->SetAlpha(0);
  p->SetActive(true);
  TheManager::AlphaTweener(p);
}

void MainGarageManager::SwapPivot(const rl::Ref<rl::GameObject>& show, const rl::Ref<rl::GameObject>& hide) {
  FadeInPanel(show);
  if (auto* p = show.get()) TheManager::PositionTweener(p);
  SetActive(hide, false);
}

// ---- Privacy and the follow reward ----------------------------------------------------------

void MainGarageManager::PrivacyPolicyAccept() {
  SaveData::SetInt(keys::kAcceptPrivacyPolicy, 1);
  if (ui.PrivacyPolicyPanel) ui.PrivacyPolicyPanel->SetActive(false);
  // A new player meets the garage next.
  if (newCareerCreated) ShowCareerCreatedParent();
}

void MainGarageManager::OpenPrivacyPolicy() { Open(WebPages::Load().privacyPolicy, "the privacy policy"); }
void MainGarageManager::OpenWebsite() { Open(WebPages::Load().website, "the web site"); }

void MainGarageManager::OpenInstagramFromRewarded() {
  // The reward is taken once; the button never comes back after it.
  if (SaveData::GetInt(keys::kInstagramFollowed) == 1) return;
  // Nothing is paid when the page could not be opened (no address, no browser).
  if (!Open(WebPages::Load().follow, "the follow page")) {
    MainWarning("The page could not be opened. Please try again later.");
    return;
  }
  {
    SaveData::Batch reward;  // paid once: the diamonds and the mark that they were paid together
    SaveData::AddInt(keys::Player(TheManager::visit.currentPlayerName, keys::kDiamond), 5);
    SaveData::SetInt(keys::kInstagramFollowed, 1);
  }
  if (rl::GameObject* done = ui.instagramSuccessParent.get()) {
    if (auto* w = done->GetComponent<rl::Widget>()) w->SetAlpha(0);
    done->SetActive(true);
    TheManager::AlphaTweener(done);
  }
  if (ui.instaFollowButton) ui.instaFollowButton->SetActive(false);
  UpdateMainLabels();
}

// ---- Message box and warning ----------------------------------------------------------------

void MainGarageManager::OpenMessage(const std::string& message) {
  if (auto* l = ui.messageLabel.get()) l->SetText(message);
  if (rl::GameObject* pivot = ui.messagePivot.get()) {
    pivot->transform().SetLocalScale({0.01f, 0.01f, 1});
    TheManager::ScaleTweener(pivot);
  }
  if (rl::GameObject* box = ui.messageParent.get()) {
    if (auto* w = box->GetComponent<rl::Widget>()) w->SetAlpha(1);
    box->SetActive(true);
  }
}

void MainGarageManager::CloseMessage() {
  // The box's fade runs out and hides it (DisableMessage when it ends).
  rl::GameObject* box = ui.messageParent.get();
  if (!box || !box->activeSelf()) return;
  if (auto* fade = box->GetComponent<rl::TweenAlpha>()) {
    fade->ResetToBeginning();
    fade->PlayForward();
  } else {
    DisableMessage();
  }
}

void MainGarageManager::DisableMessage() { SetActive(ui.messageParent, false); }

void MainGarageManager::MainWarning(const std::string& warningMessage) {
  if (auto* l = ui.mainWarningLabel.get()) l->SetText(warningMessage);
  if (rl::GameObject* panel = ui.mainWarningParent.get()) {
    panel->SetActive(true);
    TheManager::ScaleTweener(panel);
  }
}

void MainGarageManager::CloseMainWarning() { SetActive(ui.mainWarningParent, false); }

void MainGarageManager::CloseQuestion() { SetActive(ui.questionParent, false); }

// ---- Leaving the game -----------------------------------------------------------------------

void MainGarageManager::ExitGameButton() {
  FadeInPanel(ui.exitGameConfirmation);
  if (auto* pivot = ui.exitGamePivot.get()) TheManager::ScaleTweener(pivot);
}

void MainGarageManager::ExitGameNo() { SetActive(ui.exitGameConfirmation, false); }

void MainGarageManager::ExitGame() { engine().Quit(); }

void MainGarageManager::CareerWillBeSaved() { StartSequence(CareerWillBeSavedCo()); }

rl::Sequence MainGarageManager::CareerWillBeSavedCo() {
  rl::GameObject* strip = gameObject()->scene()->Find("careerWillBeSavedParent");
  if (!strip) co_return;
  strip->SetActive(true);
  TheManager::PositionTweener(strip);
  co_await rl::WaitRealSeconds(2.5);
  strip->SetActive(false);
}

// ---- The new player ---------------------------------------------------------------------------

void MainGarageManager::ShowCareerCreatedParent() {
  if (rl::GameObject* panel = ui.newCareerCreatedParent.get(); panel && !panel->activeSelf())
    FadeInPanel(ui.newCareerCreatedParent);
}

void MainGarageManager::CloseCareerCreatedParent() {
  SetActive(ui.newCareerCreatedParent, false);
  newCareerCreated = false;
  OpenMessage(kFirstCarMessage);
  CareerWillBeSaved();
}

void MainGarageManager::DisableCareerCreatedParent() {
  SetActive(ui.newCareerCreatedParent, false);
  newCareerCreated = false;
}

void MainGarageManager::CareerLoadedContinue() { SceneLoaderManager::LoadThroughLoader(kSceneName); }

// ---- The review prompt ----------------------------------------------------------------------

void MainGarageManager::AskForEnying() {
  FadeInPanel(ui.askForEnyingParent);
  SetActive(ui.askForEnyingPivot, true);
  for (auto* p : {&ui.notEnyingPivot, &ui.enyingPivot, &ui.enyingFollowPivot, &ui.thanksForEnyingPivot})
    SetActive(*p, false);
  if (auto* pivot = ui.askForEnyingPivot.get()) TheManager::PositionTweener(pivot);
}

void MainGarageManager::EnyingButton() {
  // "Yes": the next step asks for a review (then the follow pages).
  SwapPivot(ui.enyingPivot, ui.askForEnyingPivot);
}

void MainGarageManager::NotEnyingButton() { SwapPivot(ui.notEnyingPivot, ui.askForEnyingPivot); }

void MainGarageManager::ReviewButton() {
  // A desktop has no store page to rate in: the review goes on the game's web site.
  Open(WebPages::Load().website, "the review page");
  SwapPivot(ui.enyingFollowPivot, ui.enyingPivot);
  DisableBlur();
}

void MainGarageManager::NoReviewButton() { SwapPivot(ui.enyingFollowPivot, ui.enyingPivot); }

void MainGarageManager::EnyingFollowNetwork(int network) {
  Open(WebPages::Load().network(size_t(network)), "a social network's page");
  SwapPivot(ui.thanksForEnyingPivot, ui.enyingFollowPivot);
}

void MainGarageManager::DisableEnyingAsk() {
  DisableBlur();
  SetActive(ui.askForEnyingParent, false);
}

// ---- The follow prompt ----------------------------------------------------------------------

void MainGarageManager::AskForFollowing() {
  FadeInPanel(ui.askForFollowingParent);
  SetActive(ui.askForFollowingPivot, true);
  SetActive(ui.thanksForFollowingPivot, false);
  if (auto* pivot = ui.askForFollowingPivot.get()) TheManager::PositionTweener(pivot);
}

void MainGarageManager::FollowNetwork(int network) {
  Open(WebPages::Load().network(size_t(network)), "a social network's page");
  SetActive(ui.thanksForFollowingPivot, true);
  SetActive(ui.askForFollowingPivot, false);
}

void MainGarageManager::DisableFollowAsk() {
  DisableBlur();
  SetActive(ui.askForFollowingParent, false);
}

// ---- Storage permission ---------------------------------------------------------------------

void MainGarageManager::PermissionGranted() { StartSequence(PermissionGrantedCo()); }

rl::Sequence MainGarageManager::PermissionGrantedCo() {
  SetActive(ui.thanksForPermissionParent, true);
  SetActive(ui.permissionRequiredWindowParent, false);
  SetActive(ui.permissionDeniedParent, false);
  SetActive(ui.permissionAskParent, false);
  co_await rl::WaitRealSeconds(0.2);
  ShowFader(ui.restartSceneFirstFader.get());
  co_await rl::WaitRealSeconds(0.5);
  engine().LoadScene(kSceneName);
}

void MainGarageManager::PermissionDenied(int askedFromButton) {
  SaveData::AddInt(keys::kDeniedPermission, 1);
  if (askedFromButton == 1) {
    SetActive(ui.permissionAskParent, false);
    SetActive(ui.permissionDeniedParent, true);
  } else if (askedFromButton == 0) {
    SetActive(ui.permissionAskParent, true);
    SetActive(ui.permissionDeniedParent, false);
  }
  SetActive(ui.permissionRequiredWindowParent, true);
}

}  // namespace redline
