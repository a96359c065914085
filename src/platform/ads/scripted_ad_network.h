// scripted_ad_network.h — a rewarded-video network whose answers a test or a scenario sets
// (`ads finished|skipped|failed|unavailable` in the scenario runner). The answer holds for
// every request until it is changed:
//   Finished     ready; a shown video reports rewarded, then closed
//   Skipped      ready; a shown video reports closed without a reward
//   Failed       ready; showing it reports showFailed
//   Unavailable  nothing loaded: not ready, and a show request reports showFailed
// Results arrive on the next Update after the show request, as a real network's would.
#pragma once
#include <string>
#include <string_view>

#include "platform/ads/ad_network.h"

namespace rl {

class ScriptedAdNetwork : public AdNetwork {
 public:
  enum class Answer { Finished, Skipped, Failed, Unavailable };
  // "finished", "skipped", "failed", "unavailable"; false for another word.
  static bool ParseAnswer(std::string_view word, Answer& answer);

  void SetAnswer(Answer answer) { answer_ = answer; }
  Answer answer() const { return answer_; }
  int shows() const { return shows_; }  // show requests that played
  int loads() const { return loads_; }  // load requests
  bool personalised() const { return personalised_; }
  const std::string& appKey() const { return appKey_; }

  const char* name() const override { return "scripted"; }
  void Initialize(const std::string& appKey, bool personalised) override;
  void SetPersonalised(bool personalised) override { personalised_ = personalised; }
  void LoadRewarded() override;
  bool IsRewardedReady() const override { return answer_ != Answer::Unavailable && !showing_; }
  bool IsShowing() const override { return showing_; }
  void ShowRewarded() override;
  void Update(float realSeconds) override;

 private:
  Answer answer_ = Answer::Unavailable;
  Answer playing_ = Answer::Unavailable;
  bool showing_ = false;
  int shows_ = 0, loads_ = 0;
  bool personalised_ = false;
  std::string appKey_;
};

}  // namespace rl
