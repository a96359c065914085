// advertisements.h — the one wrapper every rewarded video goes through. It drives the ad
// network of the platform (platform/ads), keeps one video loading or loaded between two
// shows, and hands the outcome to the scene that asked, chosen by the scene open when the
// answer comes and by the type of the last request:
//   "MainGarage"  the garage's reward handler, for any type
//   "Freeroam"    Reward -> reward, Double -> doubleCash, EventCash/EventDiamond -> adEvent,
//                 ZeroLose -> zeroLose
//   other scenes  nobody (a video finished there pays nothing)
// Scene controllers register their handlers (SetHandlers) when they wake and drop them when
// they go. A video closed without its reward reaches the handler as Skipped, one that could
// not be shown as Failed.
//
// Settings (stored keys): "RewardedVideosOff" = 1 hides every offer (IsRewardedRedy answers
// false and nothing is loaded); "GDPR" = 1 once the consent question was answered and
// "GDPRAccepted" the answer (1 personalised offers allowed). The application key is read from
// the content setting "Misc/AdSettings" (appKey, nine hexadecimal digits).
//
// One object survives scene changes; Ensure() makes it when a scene needs it and none exists.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/reward_type.h"
#include "platform/engine/component.h"

namespace rl {
class Engine;
class AdNetwork;
}  // namespace rl

namespace redline {

class Advertisements : public rl::Component {
 public:
  static Advertisements* Instance;
  static constexpr float kRetryLoadSeconds = 5;  // after a failed load
  // A show request the network neither plays nor answers within this is answered Failed, so
  // that no panel waits on a video for ever.
  static constexpr float kAnswerSeconds = 5;

  RewardType rewardType = RewardType::Reward;  // of the last request
  bool rewarded = false;                       // the network reported a reward

  struct SceneHandlers {
    std::function<void(Result)> reward;               // Reward (and every type in the garage)
    std::function<void(Result)> doubleCash;           // Double
    std::function<void(Result, RewardType)> adEvent;  // EventCash, EventDiamond
    std::function<void(Result)> zeroLose;             // ZeroLose (the bet page's video)
  };
  // The handlers of the scene `scene` ("MainGarage", "Freeroam"); `owner` identifies who set
  // them, so that ClearHandlers from a controller that has gone leaves a newer one in place.
  static void SetHandlers(const std::string& scene, const void* owner, SceneHandlers handlers);
  static void ClearHandlers(const std::string& scene, const void* owner);

  // The surviving wrapper, made on first use; with no network yet it puts the local one in.
  static Advertisements* Ensure(rl::Engine& engine);
  // Replaces the network (the scenario runner's `ads`); the wrapper starts it and loads.
  static void UseNetwork(std::unique_ptr<rl::AdNetwork> network);
  // The local network, choosing its promotion with ChoosePromotion (promotion_chooser.h).
  static std::unique_ptr<rl::AdNetwork> MakeLocalNetwork(rl::Engine& engine);

  // Shows a rewarded video for `type`, or answers Failed at once when none is ready.
  void ShowRewardedAd(RewardType type);
  // The network's reward: grants what the last request was for, by scene and type.
  void RewardedFinished();
  // Asks the network for the next video (nothing while videos are off).
  void LoadRewarded();
  // Whether a video is loaded and may be offered now. Offers show only when this holds.
  bool IsRewardedRedy() const;
  bool IsInterstitialRedy() const { return IsRewardedRedy(); }
  // Whether a video is on screen (it takes the whole screen and the game's keys).
  bool IsShowing() const;
  // Records the consent answer: "GDPR" = 1 (answered) and "GDPRAccepted" = the choice.
  void SetGDPRSettings(bool accepted);

  static bool VideosEnabled();
  static void SetVideosEnabled(bool enabled);
  static bool ConsentAnswered();
  static bool PersonalisedAllowed();
  // The application key from content, or "" when missing or not nine hexadecimal digits.
  static std::string ApplicationKey();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Route(Result result);
  void Listen();
  bool showing_ = false;  // a show request is out and not yet answered
  bool loadPending_ = false;
  float retryIn_ = -1;
  float unanswered_ = 0;  // seconds a show request has waited with nothing on screen
};

}  // namespace redline
