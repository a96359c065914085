// ui_manager_display.cpp — the race display every frame: speed, gear, rpm, lap, position and
// the finish.
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "racingkit/ai_control.h"
#include "racingkit/car_engine.h"
#include "racingkit/track_manager.h"
#include "racingkit/ui_manager.h"

namespace redline::racingkit {

namespace {
// The display's units from the forward speed in m/s. (The engine model's own readings scale by
// 3.2369363 and 4.6, the units its top speed and gearbox are tuned in; a driver reads true ones.)
constexpr float kKmhPerMetreSecond = 3.6f;
constexpr float kMphPerMetreSecond = 2.2369363f;

// "007", "042", "180": at least three digits.
std::string ThreeDigits(int v) {
  std::string s = std::to_string(v);
  if (v < 10) return "00" + s;
  if (v < 100) return "0" + s;
  return s;
}

void SetText(const rl::Ref<rl::Label>& label, const std::string& text) {
  if (rl::Label* l = label.get()) l->SetText(text);
}

const char* Ordinal(int position) {
  switch (position) {
    case 1: return "1st";
    case 2: return "2nd";
    case 3: return "3rd";
    default: return "4th";
  }
}
}  // namespace

// The display goes first because it may set finished_, which the stuck check then sees in the same
// frame.
void UiManager::Update() {
  UpdateDisplay();
  WatchForStuck();
}

int UiManager::Posicao() const {
  if (carControl.size() < kCars) return 1;
  const TrackManager* t0 = carControl[0].get();
  if (!t0) return 1;
  const float d0 = t0->_progressDistance;
  int ahead = 0;
  for (size_t i = 1; i < kCars; ++i) {
    const TrackManager* t = carControl[i].get();
    if (!t) continue;
    // A tie ends the count at once, whatever was found before. With car 0 at 300 and the others at
    // 310, 250 and 290 the result is 2; change the 290 to 300 and it is 4.
    if (t->_progressDistance == d0) return 4;
    if (t->_progressDistance > d0) ++ahead;
  }
  return 1 + ahead;
}

void UiManager::UpdateDisplay() {
  CarEngine* c0 = car.empty() ? nullptr : car[0].get();
  if (!c0) return;
  const float mps = c0->GetCurrentMPS();
  const float mph = mps * kMphPerMetreSecond, kph = mps * kKmhPerMetreSecond;
  // Fractions are cut off, not rounded: 10.5 m/s shows as 037 in Km/h or 23 in mph. Standing still
  // or rolling backwards reads 000.
  if ((c0->speedTypeMPH ? mph : kph) > 0) {
    if (c0->speedTypeMPH) {
      const std::string n = std::to_string(int(mph));
      SetText(txtKm, "mph");
      SetText(txtSpeed, n);
      SetText(txtSpeedPainel, n + " mph");
    } else {
      const std::string n = ThreeDigits(int(kph));
      SetText(txtKm, "Km/h");
      SetText(txtSpeed, n);
      SetText(txtSpeedPainel, n + " Km/h");
    }
  } else {
    SetText(txtSpeed, "000");
  }
  const int gear = c0->GetCurrentGear();
  // A gear without a picture, including a negative one, leaves the last picture showing.
  if (rl::Sprite* img = imgGear.get(); img && gear >= 0 && size_t(gear) < sptGear.size())
    img->SetSpriteName(sptGear[size_t(gear)]);
  const float rpm = c0->GetCurrentRPM();
  // The slider takes a fraction, so 3000 rpm of 6000 is 0.5; a maximum of zero or less gives 0
  // instead of dividing by it.
  if (rl::Slider* s = rpmSlider.get()) s->SetValue(rpmSliderMax > 0 ? rpm / rpmSliderMax : 0, false);
  SetText(txtRPMPainel, std::to_string(int(rpm)));

  // The final text is rewritten every frame of the race and before the lap check below, so it
  // already holds the finishing position when the finish shows. After that it stays frozen, even
  // if other cars go past.
  if (running && !finished_) {
    const int position = Posicao();
    SetText(pos1, std::to_string(position));
    if (TrackManager* t0 = carControl.empty() ? nullptr : carControl[0].get()) t0->_startPosition = position;
    SetText(txtFinal, std::string("You finished ") + Ordinal(position) + ".");
  }
  if (TrackManager* t0 = carControl.empty() ? nullptr : carControl[0].get()) lap = t0->CurrentLap();
  // The shown lap stops at the total. With three laps, progress 5580 makes lap 4: the label still
  // reads 3/3 and the finish begins.
  SetText(txtLap, std::to_string(std::min(lap, totalLaps)) + "/" + std::to_string(totalLaps));
  if (lap > totalLaps && !finished_) ShowFinish();
}

// Setting finished_ first makes this run once, since the display calls it only while the flag is
// false. It also freezes the position and blocks further resets.
void UiManager::ShowFinish() {
  finished_ = true;
  if (auto* b = btoCams.get()) b->SetActive(false);
  if (auto* o = resetOffer.get()) o->SetActive(false);
  for (const auto& c : drivingControls)
    if (rl::GameObject* o = c.get()) o->SetActive(false);
  if (auto* m = finalMenu.get()) m->SetActive(true);
  // Every selectable camera goes off, whichever was active, before the final one comes on.
  for (const auto& c : cameras)
    if (rl::GameObject* o = c.get()) o->SetActive(false);
  if (auto* f = finalCam.get()) f->SetActive(true);
  // The car drives on by itself after the flag.
  if (CarEngine* c0 = car.empty() ? nullptr : car[0].get())
    if (c0->gameObject()->GetComponent<AiControl>()) AiDrivesPlayerCar();
}

}  // namespace redline::racingkit
