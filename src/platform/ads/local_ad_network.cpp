// local_ad_network.cpp — the studio's own promotion, played full screen by the engine's UI.
//
// Sections: loading, showing, the overlay (Build), its motion (Animate), the end (Finish).
#include "platform/ads/local_ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_builder.h"

namespace rl {

namespace {
// Labels are laid out again when their text changes; most of these change once a second.
void SetTextIfNew(Label* l, const std::string& text) {
  if (l && l->text() != text) l->SetText(text);
}
constexpr int kOverlayDepth = 100000;  // above every screen of every scene
// Also the length of kStripeY; Build makes this many stripes and Animate looks up their heights by
// the same index.
constexpr int kStripes = 9;
// The stripes' heights on screen: behind the car and along the bottom, clear of the texts.
constexpr float kStripeY[kStripes] = {255, 285, 315, 345, 375, 405, 435, 650, 672};
}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, Chooser chooser) : engine_(engine), chooser_(std::move(chooser)) {}

LocalAdNetwork::~LocalAdNetwork() {
  // The overlay belongs to the engine's surviving objects; leave nothing behind if the engine
  // still runs (a network replaced mid-show).
  if (Engine::Current() == &engine_)
    if (GameObject* r = root_.get()) engine_.Destroy(r);
}

// ---- Loading ---------------------------------------------------------------------------------

void LocalAdNetwork::Initialize(const std::string&, bool personalised) {
  // The key is ignored. The player's answer takes effect when a promotion is chosen, at the end of
  // a load or just before showing.
  personalised_ = personalised;
  initialised_ = true;
}

void LocalAdNetwork::LoadRewarded() {
  // A call while one is loading or waiting does nothing and brings no second report. Otherwise
  // Update counts the time down and reports the result.
  if (loading_ || loaded_) return;
  loading_ = true;
  loadLeft_ = kLoadSeconds;
}

// ---- Showing ---------------------------------------------------------------------------------

void LocalAdNetwork::ShowRewarded() {
  // Both refusals return before any state changes, so a promotion that is already playing goes on
  // undisturbed.
  if (showing_) {
    ReportShowFailed("a promotion is already playing");
    return;
  }
  if (!loaded_) {
    ReportShowFailed(loading_ ? "the promotion is still loading" : "nothing loaded yet");
    return;
  }
  // The player's consent changed since the load: choose again under the new answer (the
  // promotion is the game's own, so this takes no time).
  if (loadedPersonalised_ != personalised_ && chooser_)
    if (auto again = chooser_(personalised_)) loaded_ = std::move(again);
  current_ = std::move(loaded_);
  // Moving out of an optional leaves it engaged, so it must be emptied by hand. Otherwise
  // LoadRewarded would think a promotion was still waiting and never load the next one.
  loaded_.reset();
  // A promotion asking for 5 seconds plays for 15, and one asking for 45 plays for 30. The lower
  // bound also keeps Animate's divisions by the length away from zero.
  current_->seconds = std::clamp(current_->seconds, 15.f, 30.f);
  showing_ = true;
  ended_ = false;
  played_ = 0;
  endHold_ = 0;
  // The old value is kept instead of assuming 1, so a game that was already paused is still paused
  // afterwards.
  timeScaleBefore_ = engine_.time().timeScale;
  engine_.time().timeScale = 0;  // the game stands still behind the promotion
  Build();
  // Places everything for time 0 at once, so the overlay is not seen in its unanimated layout
  // before the next Update.
  Animate();
}

// Runs on real time, since the promotion itself sets the game's time scale to 0. One call may
// finish a load and also advance a running show.
void LocalAdNetwork::Update(float realSeconds) {
  if (loading_) {
    loadLeft_ -= realSeconds;
    if (loadLeft_ <= 0) {
      loading_ = false;
      std::optional<Promotion> p = chooser_ ? chooser_(personalised_) : std::nullopt;
      if (p) {
        // The promotion and the answer it was chosen under are stored before the report, so a
        // listener may call ShowRewarded from inside it.
        loaded_ = std::move(p);
        loadedPersonalised_ = personalised_;
        ReportLoaded();
      } else {
        ReportLoadFailed("no promotion to show");
      }
    }
  }
  if (!showing_) return;
  if (!root_) {  // the overlay went with its scene: nothing is on screen any more
    Finish(false);
    // Finish clears current_, which Animate reads, so Update must return straight after it here
    // and at the end of the hold.
    return;
  }
  // Set again each frame, so a change of time scale made elsewhere during the show does not start
  // the game moving.
  engine_.time().timeScale = 0;
  if (!ended_) {
    played_ += realSeconds;
    if (played_ >= current_->seconds) {
      // Animate draws from played_ alone, so stopping it at the full length holds the last picture
      // and a full progress strip during the end hold.
      played_ = current_->seconds;
      // From the next frame the other branch runs, so the reward is reported once per show.
      ended_ = true;
      ReportRewarded();
    }
  } else {
    endHold_ += realSeconds;
    if (endHold_ >= kEndHoldSeconds) {
      Finish(true);
      return;
    }
  }
  Animate();
}

// Before the skip time a press does nothing. After it, closing early brings `closed` without
// `rewarded`; once the end is reached, the reward has already been reported.
void LocalAdNetwork::CloseButton() {
  if (!showing_) return;
  if (ended_) Finish(true);
  else if (played_ >= kSkipAfterSeconds) Finish(false);
}

// ---- The overlay ------------------------------------------------------------------------------

void LocalAdNetwork::Build() {
  Scene& s = engine_.persistentScene();
  const Promotion& p = *current_;
  GameObject* root = ui_build::Panel(s, "promotionParent", nullptr);
  if (auto* w = root->GetComponent<Panel>()) w->SetDepth(kOverlayDepth);
  root_ = root;
  ui_build::Blocker(s, "promotionBackground", root, {0.02f, 0.02f, 0.04f, 1});
  // Speed stripes running right to left behind the card.
  stripes_.clear();
  for (int i = 0; i < kStripes; ++i) {
    // The blend and opacity cycle with periods of 4 and 3, so neighbouring stripes differ. The
    // blend runs from 0.35 to 0.56 towards grey, and the opacity from 0.35 to 0.45.
    Color c = Color::Lerp(p.accent, Color{0.2f, 0.22f, 0.3f, 1}, 0.35f + 0.07f * float(i % 4));
    c.a = 0.35f + 0.05f * float(i % 3);
    stripes_.push_back(ui_build::Box(s, "promotionStripe" + std::to_string(i), root, Anchor::TopLeft, {0, kStripeY[i]},
                                     {220.f + 40.f * float(i % 3), 6.f + float(i % 3) * 4}, c));
  }
  GameObject* card = ui_build::Panel(s, "promotionCard", root);
  if (auto* w = card->GetComponent<Panel>()) w->SetDepth(1);  // above the stripes
  card_ = card;
  ui_build::Text(s, "promotionKicker", card, Anchor::Center, {0, -270}, {900, 34}, p.kicker, 26, p.accent);
  title_ =
      ui_build::Text(s, "promotionTitle", card, Anchor::Center, {0, -215}, {1100, 90}, p.title, 78, Color::White());
  ui_build::Text(s, "promotionSubtitle", card, Anchor::Center, {0, -150}, {900, 40}, p.subtitle, 32,
                 {0.85f, 0.88f, 0.95f, 1});
  BuildCar(s, card, p.body);
  bars_.clear();
  // At most three bars are shown, at y = 110, 156 and 202, which keeps them above the text line at
  // 262; further entries are ignored.
  for (size_t i = 0; i < p.bars.size() && i < 3; ++i) {
    const float y = 110.f + 46.f * float(i);
    ui_build::Text(s, "promotionBarName" + std::to_string(i), card, Anchor::Center, {-330, y}, {220, 30},
                   p.bars[i].first, 24, {0.8f, 0.83f, 0.9f, 1});
    ui_build::Box(s, "promotionBarBack" + std::to_string(i), card, Anchor::Center, {90, y}, {560, 18}, {1, 1, 1, 0.12f},
                  "rounded");
    Sprite* bar = ui_build::Box(s, "promotionBar" + std::to_string(i), card, Anchor::Center, {90, y}, {560, 18},
                                p.accent, "rounded");
    bar->SetFillAmount(0);
    bars_.push_back(bar);
  }
  line_ = ui_build::Text(s, "promotionLine", card, Anchor::Center, {0, 262}, {1100, 40}, "", 30, Color::White());
  // The countdown, the close button and the progress strip.
  countdown_ =
      ui_build::Text(s, "promotionCountdown", root, Anchor::TopRight, {-30, 24}, {320, 40}, "", 28, Color::White());
  Button* close = ui_build::CaptionedButton(s, "promotionCloseButton", root, Anchor::TopLeft, {24, 20}, {170, 52}, "",
                                            {0.2f, 0.22f, 0.28f, 0.9f}, Color::White());
  // The button itself gets an empty caption and this label carries the text, so Animate can change
  // it through closeCaption_.
  closeCaption_ = ui_build::Text(s, "promotionCloseLabel", close->gameObject(), Anchor::Center, {0, 0}, {170, 52}, "",
                                 22, Color::White());
  // The callback holds a bare pointer to this network, which is why the destructor removes the
  // overlay while the engine runs.
  close->SetOnClickCallback([this] { CloseButton(); });
  close_ = close;
  ui_build::Box(s, "promotionProgressBack", root, Anchor::Bottom, {0, -20}, {1240, 8}, {1, 1, 1, 0.15f});
  progress_ = ui_build::Box(s, "promotionProgress", root, Anchor::Bottom, {0, -20}, {1240, 8}, p.accent);
  progress_->SetFillAmount(0);
  if (!p.music.empty()) {
    if (auto clip = engine_.resources().Load<AudioClip>(p.music)) {
      auto* music = root->AddComponent<AudioSource>();
      music->clip = clip;
      music->loop = true;
      music->volume = 0.8f;
      music->Play();
    } else {
      LogWarning("promotion music " + p.music + " not found; playing without it");
    }
  }
}

// A side view of a car in the promotion's paint, drawn with the UI's shapes: it drives in
// from the left and rocks on its springs, its wheels turning.
void LocalAdNetwork::BuildCar(Scene& s, GameObject* card, Color body) {
  const Color dark = Color::Lerp(body, Color::Black(), 0.35f);
  // A fully transparent box serves as the car's parent, so Animate moves and rocks all the parts
  // by changing this one object.
  GameObject* car =
      ui_build::Box(s, "promotionCar", card, Anchor::Center, {0, -30}, {440, 190}, {0, 0, 0, 0})->gameObject();
  car_ = car;
  ui_build::Box(s, "promotionCarShadow", car, Anchor::Center, {0, 78}, {430, 16}, {0, 0, 0, 0.55f}, "rounded");
  ui_build::Box(s, "promotionCarCabin", car, Anchor::Center, {-14, -34}, {220, 70}, dark, "rounded");
  ui_build::Box(s, "promotionCarGlass", car, Anchor::Center, {-14, -30}, {188, 46}, {0.12f, 0.15f, 0.2f, 1}, "rounded");
  ui_build::Box(s, "promotionCarBody", car, Anchor::Center, {0, 14}, {420, 70}, body, "rounded");
  ui_build::Box(s, "promotionCarStripe", car, Anchor::Center, {0, 8}, {400, 6},
                Color::Lerp(body, Color::White(), 0.5f));
  ui_build::Box(s, "promotionCarHeadlight", car, Anchor::Center, {196, 2}, {22, 12}, {1, 0.95f, 0.7f, 1}, "rounded");
  ui_build::Box(s, "promotionCarTaillight", car, Anchor::Center, {-198, 2}, {16, 12}, {0.95f, 0.1f, 0.1f, 1},
                "rounded");
  spokes_.clear();
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -128.f : 132.f;
    const std::string n = std::to_string(i);
    ui_build::Box(s, "promotionCarTyre" + n, car, Anchor::Center, {x, 50}, {84, 84}, {0.05f, 0.05f, 0.06f, 1},
                  "circle");
    ui_build::Box(s, "promotionCarRim" + n, car, Anchor::Center, {x, 50}, {48, 48}, {0.75f, 0.77f, 0.8f, 1}, "circle");
    // Two spokes per wheel are stored one after the other, so in spokes_ an odd index is the
    // second spoke of its wheel. Animate relies on that to turn it 90 degrees and form a cross.
    for (int k = 0; k < 2; ++k) {
      Sprite* spoke = ui_build::Box(s, "promotionCarSpoke" + n + std::to_string(k), car, Anchor::Center, {x, 50},
                                    {44, 7}, {0.3f, 0.31f, 0.34f, 1});
      spokes_.push_back(spoke->gameObject());
    }
  }
}

void LocalAdNetwork::Animate() {
  const Promotion& p = *current_;
  const float t = played_;
  // The seconds left are rounded up for display: 12.3 shows as 13, and the count stays at 1 until
  // the end is reached.
  const float left = std::max(0.f, p.seconds - t);
  SetTextIfNew(countdown_.get(), ended_ ? "REWARD EARNED" : "REWARD IN " + std::to_string(int(std::ceil(left))) + " S");
  if (Button* b = close_.get()) b->SetIsEnabled(ended_ || t >= kSkipAfterSeconds);
  SetTextIfNew(closeCaption_.get(), ended_ ? std::string("CLOSE")
                                    : t >= kSkipAfterSeconds
                                        ? std::string("SKIP")
                                        : "SKIP IN " + std::to_string(int(std::ceil(kSkipAfterSeconds - t))));
  if (Sprite* s = progress_.get()) s->SetFillAmount(std::clamp(t / p.seconds, 0.f, 1.f));
  for (size_t i = 0; i < stripes_.size(); ++i) {
    Sprite* s = stripes_[i].get();
    if (!s) continue;
    const float speed = 700.f + 260.f * float(i % 4);
    const float span = 1280.f + 400.f;
    // Each stripe runs from x = 1380 down to -300 and then starts again at the right. The widest
    // is 300, so it has left the screen before it jumps. Stripe 1 after one second: 960 + 173 =
    // 1133, so x = 1680 - 1133 - 300 = 247.
    const float x = span - std::fmod(t * speed + 173.f * float(i), span) - 300.f;
    s->SetOffset({x, kStripeY[i]});
  }
  // The card slides in and breathes; the bars fill one after another.
  if (GameObject* card = card_.get()) {
    const float in = std::clamp(t / 0.6f, 0.f, 1.f);
    // A cubic ease-out: fast at first, slow at the end. At 0.3 s, in is 0.5 and ease is 0.875, so
    // the card is 112.5 from its place; it arrives at 0.6 s.
    const float ease = 1 - (1 - in) * (1 - in) * (1 - in);
    const float breathe = 1 + 0.015f * std::sin(t * 2.2f);
    card->transform().SetLocalPosition({(1 - ease) * 900.f, 0, 0});
    card->transform().SetLocalScale({breathe, breathe, 1});
  }
  if (GameObject* car = car_.get()) {
    // The car waits 0.3 s and arrives at 1.5 s, after the card has settled. Its rocking shrinks
    // meanwhile from 1.2 to 0.48 degrees and then goes on at that size.
    const float in = std::clamp((t - 0.3f) / 1.2f, 0.f, 1.f);
    const float ease = 1 - (1 - in) * (1 - in) * (1 - in);
    if (auto* w = car->GetComponent<Sprite>()) w->SetOffset({(ease - 1) * 1100.f, -30 + 3 * std::sin(t * 9.f)});
    car->transform().SetLocalEulerAngles({0, 0, 1.2f * std::sin(t * 4.5f) * (1 - ease * 0.6f)});
  }
  for (size_t i = 0; i < spokes_.size(); ++i)
    if (GameObject* sp = spokes_[i].get())
      sp->transform().SetLocalEulerAngles({0, 0, -t * 540.f + (i % 2 ? 90.f : 0.f)});
  // Bar i starts at 1 + 0.6i seconds and takes 1.5 s, so the first fills from 1.0 to 2.5 and the
  // second from 1.6 to 3.1. The indexes match p.bars because Build made the bars from the same
  // list in order.
  for (size_t i = 0; i < bars_.size(); ++i)
    if (Sprite* b = bars_[i].get())
      b->SetFillAmount(p.bars[i].second * std::clamp((t - 1.f - 0.6f * float(i)) / 1.5f, 0.f, 1.f));
  if (Label* l = line_.get(); l && !p.lines.empty()) {
    const size_t n = p.lines.size();
    // The lines share the length equally: four lines in 20 s get 5 s each, so 12 s shows index 2.
    // At exactly 20 s the division gives 4, and min keeps it at the last line, 3.
    const size_t i = std::min(n - 1, size_t(t / (p.seconds / float(n))));
    SetTextIfNew(l, p.lines[i]);
  }
  if (Label* title = title_.get()) {
    // The title swings between white and the accent colour, about once every two seconds.
    Color c = Color::Lerp(Color::White(), p.accent, 0.5f + 0.5f * std::sin(t * 3.f));
    title->SetColor(c);
  }
}

// ---- The end ----------------------------------------------------------------------------------

void LocalAdNetwork::Finish(bool watched) {
  if (!showing_) return;
  showing_ = false;
  // The game's own time scale returns before the listener hears of the close, so whatever it does
  // next finds the game as it was before the show.
  engine_.time().timeScale = timeScaleBefore_;
  if (GameObject* r = root_.get()) engine_.Destroy(r);
  root_ = {};
  stripes_.clear();
  bars_.clear();
  spokes_.clear();
  car_ = {};
  current_.reset();
  (void)watched;  // the reward was reported when the end was reached
  // Reported last, when showing_ is false and the overlay's state is cleared, so the listener can
  // ask for the next load from inside this call.
  ReportClosed();
}

}  // namespace rl
