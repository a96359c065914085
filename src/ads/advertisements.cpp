// advertisements.cpp — the rewarded-video wrapper: start-up, requests, the network's answers
// and their routing to the scene that asked.
//
// Sections: handlers and settings, start-up, requests, answers.
#include "ads/advertisements.h"

#include <cctype>
#include <map>

#include "ads/promotion_chooser.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/local_ad_network.h"
#include "platform/engine/content_errors.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// Ties one ad network to the game: Ensure or a scene makes the object, Awake claims Instance and
// installs the listener, and Start initialises the network and asks for the first video. A show
// request goes out through ShowRewardedAd, and its outcome comes back through the listener, or
// through the timeout in Update, to Route, which calls the handler registered for the scene active
// at that moment. The handler table is static and keyed by scene name, so it does not depend on
// the component's lifetime. After a close or a failed show, the next video is requested.
Advertisements* Advertisements::Instance = nullptr;

namespace {

constexpr const char* kSettingsPath = "Misc/AdSettings";
constexpr const char* kGarageScene = "MainGarage";
constexpr const char* kMapScene = "Freeroam";

struct Registered {
  const void* owner = nullptr;
  Advertisements::SceneHandlers handlers;
};
// A function-local static, so the table is built on first use, whichever scene registers first.
std::map<std::string, Registered>& Handlers() {
  static std::map<std::string, Registered> handlers;
  return handlers;
}

// Empty when there is no engine or no active scene; Route then finds no scene it serves and drops
// the result.
std::string ActiveScene() {
  rl::Engine* e = rl::Engine::Current();
  return e && e->activeScene() ? e->activeScene()->name() : std::string();
}

// Field check for ApplicationKey: "1a2b3c4d5" passes, while eight digits or a number instead of a
// string do not. `out` is written only on success, so a rejected key leaves the caller's empty
// string as it was.
bool NineHexDigits(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() != 9) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  out = s;
  return true;
}

}  // namespace

// ---- Handlers and settings ---------------------------------------------------------------------

void Advertisements::SetHandlers(const std::string& scene, const void* owner, SceneHandlers handlers) {
  Handlers()[scene] = Registered{owner, std::move(handlers)};
}

void Advertisements::ClearHandlers(const std::string& scene, const void* owner) {
  auto it = Handlers().find(scene);
  // When scene B's controller registers under the same name before A's is torn down, A's late call
  // finds B as owner and removes nothing.
  if (it != Handlers().end() && it->second.owner == owner) Handlers().erase(it);
}

bool Advertisements::VideosEnabled() { return SaveData::GetInt(keys::kRewardedVideosOff) != 1; }

void Advertisements::SetVideosEnabled(bool enabled) {
  SaveData::SetInt(keys::kRewardedVideosOff, enabled ? 0 : 1);
  // Turning videos on asks for one straight away, since LoadRewarded did nothing while they were
  // off and no retry may be running.
  if (enabled && Instance) Instance->LoadRewarded();
}

bool Advertisements::ConsentAnswered() { return SaveData::GetInt(keys::kGDPR) == 1; }

// Without a recorded answer this is false, whatever the accepted key holds.
bool Advertisements::PersonalisedAllowed() { return ConsentAnswered() && SaveData::GetInt(keys::kGDPRAccepted) == 1; }

std::string Advertisements::ApplicationKey() {
  std::string key;
  auto data = rl::Engine::Get().resources().LoadJson(kSettingsPath);
  if (!data) return key;
  rl::ContentErrors errors(kSettingsPath);
  rl::FieldReader r(*data, errors, "AdSettings", "settings");
  r.Value("appKey", key, NineHexDigits, "nine hexadecimal digits");
  for (const std::string& e : errors.errors()) rl::LogWarning(e);
  return key;
}

// ---- Start-up -----------------------------------------------------------------------------------

std::unique_ptr<rl::AdNetwork> Advertisements::MakeLocalNetwork(rl::Engine& engine) {
  return std::make_unique<rl::LocalAdNetwork>(engine, &ChoosePromotion);
}

Advertisements* Advertisements::Ensure(rl::Engine& engine) {
  if (Instance) return Instance;
  // The network is put in place before the component exists, so that Start has one to initialise.
  // A network installed earlier is kept.
  if (!rl::AdService::network()) rl::AdService::Use(MakeLocalNetwork(engine));
  rl::GameObject* o = engine.persistentScene().CreateObject("Advertisements");
  return o->AddComponent<Advertisements>();
}

void Advertisements::UseNetwork(std::unique_ptr<rl::AdNetwork> network) {
  rl::AdService::Use(std::move(network));
  // Without a wrapper the network is only installed; Start initialises it later.
  if (!Instance) return;
  // A request still out on the old network is forgotten here without a result being routed;
  // otherwise Update would time it against the new one.
  Instance->showing_ = false;
  Instance->loadPending_ = false;
  if (rl::AdNetwork* n = rl::AdService::network()) n->Initialize(ApplicationKey(), PersonalisedAllowed());
  Instance->LoadRewarded();
}

// A second wrapper destroys its object and returns before Listen, so the survivor's callbacks stay
// installed. Start, Update and OnDestroy test Instance for the same reason: the duplicate must not
// drive the network or shut it down.
void Advertisements::Awake() {
  if (Instance && Instance != this) {
    engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  if (gameObject()->parent() == nullptr) engine().DontDestroyOnLoad(gameObject());
  Listen();
}

void Advertisements::Start() {
  if (Instance != this) return;
  const std::string key = ApplicationKey();
  if (key.empty()) rl::LogWarning("no application key for the ad network in Misc/AdSettings");
  if (rl::AdNetwork* n = rl::AdService::network()) n->Initialize(key, PersonalisedAllowed());
  LoadRewarded();
}

void Advertisements::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  // The wrapper lives as long as its engine; the network, which draws with that engine, goes
  // with it.
  rl::AdService::SetListener({});
  rl::AdService::Reset();
}

void Advertisements::Listen() {
  rl::AdListener l;
  l.loaded = [this] { loadPending_ = false; };
  l.loadFailed = [this](const std::string& why) {
    loadPending_ = false;
    rl::LogInfo("no rewarded video loaded: " + why);
    // Starts the countdown in Update; a negative retryIn_ means no retry is due.
    retryIn_ = kRetryLoadSeconds;
  };
  l.rewarded = [this] { RewardedFinished(); };
  l.closed = [this] {
    // Read before the flag is cleared: a reward has already been routed as Finished by
    // RewardedFinished, so the close that follows must not send Skipped as well.
    const bool paid = rewarded;
    showing_ = false;
    rewarded = false;
    if (!paid) Route(Result::Skipped);
    LoadRewarded();
  };
  l.showFailed = [this](const std::string& why) {
    rl::LogInfo("rewarded video not shown: " + why);
    showing_ = false;
    Route(Result::Failed);
    LoadRewarded();
  };
  rl::AdService::SetListener(std::move(l));
}

// ---- Requests -----------------------------------------------------------------------------------

void Advertisements::LoadRewarded() {
  rl::AdNetwork* n = rl::AdService::network();
  // Also keeps a ready video from being requested twice and holds back loading while one plays;
  // the closed callback asks again afterwards.
  if (!n || !VideosEnabled() || n->IsRewardedReady() || n->IsShowing()) return;
  loadPending_ = true;
  retryIn_ = -1;
  n->LoadRewarded();
}

bool Advertisements::IsRewardedRedy() const {
  const rl::AdNetwork* n = rl::AdService::network();
  return VideosEnabled() && n && !showing_ && n->IsRewardedReady();
}

bool Advertisements::IsShowing() const {
  const rl::AdNetwork* n = rl::AdService::network();
  return n && n->IsShowing();
}

// The type is stored because the answer arrives later and carries none; Route reads it then.
void Advertisements::ShowRewardedAd(RewardType type) {
  rewardType = type;
  rewarded = false;
  rl::AdNetwork* n = rl::AdService::network();
  if (IsRewardedRedy()) {
    showing_ = true;
    // Each request gets the full waiting time, with nothing carried over from an earlier one.
    unanswered_ = 0;
    n->ShowRewarded();
    return;
  }
  // No video (none loaded, one already playing, or videos off): answered at once.
  if (n && VideosEnabled() && !showing_) LoadRewarded();
  Route(Result::Failed);
}

void Advertisements::SetGDPRSettings(bool accepted) {
  SaveData::SetInt(keys::kGDPR, 1);  // answered; stored saves read 1 this way
  SaveData::SetInt(keys::kGDPRAccepted, accepted ? 1 : 0);
  if (rl::AdNetwork* n = rl::AdService::network()) n->SetPersonalised(accepted);
}

void Advertisements::Update() {
  if (Instance != this) return;
  rl::AdNetwork* n = rl::AdService::network();
  if (!n) return;
  if (retryIn_ > 0) {
    // Counted in unscaled time, so slowed or paused game time does not hold up the retry.
    retryIn_ -= engine().time().unscaledDeltaTime;
    if (retryIn_ <= 0) LoadRewarded();
  }
  n->Update(engine().time().unscaledDeltaTime);
  // Tested after the network's own update, so an answer given during that call has already cleared
  // showing_. Time counts only while nothing is on screen: at 60 frames a second, Failed is routed
  // after roughly 300 such frames, and a playing video resets the count.
  if (showing_ && !n->IsShowing()) {
    unanswered_ += engine().time().unscaledDeltaTime;
    if (unanswered_ > kAnswerSeconds) {
      rl::LogWarning(std::string("the ") + n->name() + " ad network did not answer a show request");
      showing_ = false;
      Route(Result::Failed);
      LoadRewarded();
    }
  } else {
    unanswered_ = 0;
  }
}

// ---- Answers --------------------------------------------------------------------------------------

void Advertisements::RewardedFinished() {
  // Set before routing and left set until the close, which uses it to tell a paid video from a
  // skipped one.
  rewarded = true;
  Route(Result::Finished);
}

// The scene is looked up now, not when the video was requested: a video asked for on the map but
// finished in the garage goes to the garage's handler. An unset handler is passed over silently.
void Advertisements::Route(Result result) {
  const std::string scene = ActiveScene();
  auto it = Handlers().find(scene);
  if (it == Handlers().end()) return;
  // Calling through the copy keeps the running function alive even if it replaces or clears its
  // own entry.
  const SceneHandlers h = it->second.handlers;  // a handler may change the table
  if (scene == kGarageScene) {
    if (h.reward) h.reward(result);
  } else if (scene == kMapScene) {
    switch (rewardType) {
      case RewardType::Reward:
        if (h.reward) h.reward(result);
        break;
      case RewardType::Double:
        if (h.doubleCash) h.doubleCash(result);
        break;
      case RewardType::EventCash:
      case RewardType::EventDiamond:
        if (h.adEvent) h.adEvent(result, rewardType);
        break;
      case RewardType::ZeroLose:
        if (h.zeroLose) h.zeroLose(result);
        break;
      default: break;
    }
  }
}

}  // namespace redline
