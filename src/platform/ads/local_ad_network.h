// local_ad_network.h — the default rewarded-video network: it plays the studio's own
// promotion inside the game, drawn by the engine's UI over everything, with music. Nothing
// leaves the machine and nothing waits on anything outside the game.
//
// The game says what to promote (a Promotion: title, lines, three bars, music) through the
// chooser given at construction; the chooser is told whether the player allowed personalised
// offers. A load takes a short delay (kLoadSeconds), as a real network's would, and fails
// honestly when the chooser has nothing to promote. While a promotion plays:
//   - a countdown shows the seconds left; game time stands still (the time scale is 0) and is
//     given back as it was when the promotion ends;
//   - the close button is dim for the first kSkipAfterSeconds, then skips (closed, no reward);
//   - at the end it reports rewarded, then closed.
// A show request with nothing loaded, or while one plays, reports showFailed.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/engine/color.h"
#include "platform/engine/object.h"

namespace rl {

class Engine;
class GameObject;
class Scene;
class Label;
class Sprite;
class Button;

struct Promotion {
  std::string kicker;                               // small line above the title ("NEW IN THE CAR SHOP")
  std::string title;                                // "SPORT COUPE"
  std::string subtitle;                             // "150 DIAMONDS"
  std::vector<std::string> lines;                   // shown one after another
  std::vector<std::pair<std::string, float>> bars;  // up to three named bars, 0..1
  Color accent{1.0f, 0.62f, 0.1f, 1};
  Color body{0.85f, 0.1f, 0.1f, 1};  // the paint of the car drawn in the promotion
  std::string music;                 // audio clip path, may be empty
  float seconds = 20;                // length, 15..30
};

class LocalAdNetwork : public AdNetwork {
 public:
  static constexpr float kLoadSeconds = 1.2f;
  static constexpr float kSkipAfterSeconds = 5;
  static constexpr float kEndHoldSeconds = 1.0f;  // the last frame stays this long before closing

  using Chooser = std::function<std::optional<Promotion>(bool personalised)>;
  LocalAdNetwork(Engine& engine, Chooser chooser);
  ~LocalAdNetwork() override;

  const char* name() const override { return "local"; }
  void Initialize(const std::string& appKey, bool personalised) override;
  void SetPersonalised(bool personalised) override { personalised_ = personalised; }
  void LoadRewarded() override;
  bool IsRewardedReady() const override { return loaded_.has_value() && !showing_; }
  bool IsShowing() const override { return showing_; }
  void ShowRewarded() override;
  void Update(float realSeconds) override;

  // The close button: skips once allowed (before the end), closes after the end.
  void CloseButton();
  float secondsPlayed() const { return played_; }
  const std::optional<Promotion>& playing() const { return current_; }

 private:
  void Build();
  void BuildCar(Scene& scene, GameObject* card, Color body);
  void Animate();
  void Finish(bool rewarded);

  Engine& engine_;
  Chooser chooser_;
  bool personalised_ = false;
  bool loadedPersonalised_ = false;  // the consent the loaded promotion was chosen under
  bool initialised_ = false;
  bool loading_ = false;
  float loadLeft_ = 0;
  std::optional<Promotion> loaded_, current_;
  bool showing_ = false, ended_ = false;
  float played_ = 0, endHold_ = 0;
  float timeScaleBefore_ = 1;
  Ref<GameObject> root_;
  Ref<Label> countdown_, title_, line_, closeCaption_;
  Ref<Button> close_;
  Ref<Sprite> progress_;
  std::vector<Ref<Sprite>> stripes_, bars_;
  Ref<GameObject> card_, car_;
  std::vector<Ref<GameObject>> spokes_;
};

}  // namespace rl
