// scripted_ad_network.cpp — the test network: answers as told, one frame later.
#include "platform/ads/scripted_ad_network.h"

namespace rl {

// Matching is exact and case-sensitive. An unknown word leaves the caller's answer untouched.
bool ScriptedAdNetwork::ParseAnswer(std::string_view word, Answer& answer) {
  if (word == "finished") answer = Answer::Finished;
  else if (word == "skipped") answer = Answer::Skipped;
  else if (word == "failed") answer = Answer::Failed;
  else if (word == "unavailable") answer = Answer::Unavailable;
  else return false;
  return true;
}

void ScriptedAdNetwork::Initialize(const std::string& appKey, bool personalised) {
  appKey_ = appKey;
  personalised_ = personalised;
}

// The result is reported inside this call, not on the next Update. Failed still reports loaded,
// because that answer only goes wrong once the video is shown.
void ScriptedAdNetwork::LoadRewarded() {
  ++loads_;
  if (answer_ == Answer::Unavailable) ReportLoadFailed("no video to load");
  else ReportLoaded();
}

void ScriptedAdNetwork::ShowRewarded() {
  if (showing_) {
    ReportShowFailed("a video is already playing");
    return;
  }
  if (answer_ == Answer::Unavailable) {
    ReportShowFailed("no video loaded");
    return;
  }
  ++shows_;
  showing_ = true;
  // Keeps the answer for this show, so a SetAnswer before the next Update affects later requests
  // only.
  playing_ = answer_;
}

void ScriptedAdNetwork::Update(float) {
  if (!showing_) return;
  // Cleared before reporting, so a handler that runs during the report sees nothing playing and
  // may request another show.
  showing_ = false;
  switch (playing_) {
    case Answer::Finished:
      ReportRewarded();
      ReportClosed();
      break;
    case Answer::Skipped: ReportClosed(); break;
    case Answer::Failed:
    case Answer::Unavailable: ReportShowFailed("the video could not be played"); break;
  }
}

}  // namespace rl
