// screens_pause.cpp — the map's pause menu over the blurred, frozen map: a card with two tabs.
//   GENERAL   what this visit drove, drifted and jumped; resume, restart, bank, garage
//   SETTINGS  steering input (arrows, wheel, tilt), gears (automatic, manual), units (km, miles),
//             Time Trial ghosts (on, off), driving aids (ABS, ESP, drift or grip), sensitivity, control size, music
//             volume, camera distance and camera shake sliders
// Sections: helpers; general tab; settings tab; BuildPauseScreens.
#include "gameplay/screens_pause.h"

#include "core/screen_builder.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"

namespace redline {

namespace {
using rl::Anchor;

// Local to this file, and a little lighter and more opaque than the kCard of the event screens, so
// the two are changed separately.
constexpr rl::Color kCard{0.06f, 0.07f, 0.1f, 0.92f};
constexpr rl::Color kRow{0.11f, 0.12f, 0.16f, 0.95f};

// ---- Helpers ----

rl::Slider* SettingSlider(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Vec2 offset,
                          const std::string& caption, rl::GameObject* controller, const std::string& operation) {
  // `offset` is the row's top left corner, where the caption lands; the bar starts 250 further
  // right and 8 lower. For {40, 306} the bar is at {290, 314}, and the caption's {-250, -8} inside
  // it leads back to {40, 306}. Bar and caption, 20 and 36 high, share a middle line.
  rl::Sprite* back =
      b.Box(name, parent, Anchor::TopLeft, offset + rl::Vec2(250, 8), {300, 20}, {0.16f, 0.18f, 0.24f, 1}, "rounded");
  // The caption belongs to the slider, so that a slider hidden (tilt without an accelerometer)
  // takes its caption with it.
  b.Text(name + "Caption", back->gameObject(), Anchor::TopLeft, {-250, -8}, {250, 36}, caption, 20, Theme::kMuted)
      ->SetAlignment(rl::TextAlignment::Left);
  rl::Sprite* fill =
      b.Box(name + "Fill", back->gameObject(), Anchor::Left, {0, 0}, {300, 20}, Theme::kAccent, "rounded");
  fill->SetFillDirection(rl::FillDirection::Horizontal);
  rl::Sprite* thumb =
      b.Box(name + "Thumb", back->gameObject(), Anchor::Center, {0, 0}, {34, 34}, Theme::kText, "circle");
  auto* slider = back->gameObject()->AddComponent<rl::Slider>();
  // The slider moves the fill and the thumb, so both are handed over here. No value is set: the
  // saved setting has to be put in before the tab is shown.
  slider->SetForeground(fill);
  slider->SetThumb(thumb->gameObject());
  // The operation is attached by name to the slider's change event, so a typing error in the
  // string is not caught when compiling.
  slider->AddOnChange(controller, operation);
  return slider;
}

// One size and one call for the tab's small buttons, so that the rows line up. The button is
// returned because the steering, gear and unit choices are stored in pauseUi, where the chosen one
// of a group can be marked.
rl::Button* Choice(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Vec2 offset,
                   const std::string& caption, rl::GameObject* controller, const std::string& operation,
                   float width = 150) {
  return b.Button(name, parent, Anchor::TopLeft, offset, {width, 46}, caption, controller, operation);
}

// A toggle whose caption shows its state: `onName` and `offName` are the two captions.
void Toggle(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Vec2 offset,
            const std::string& label, rl::GameObject* controller, const std::string& operation,
            const std::string& onName, const std::string& onText, const std::string& offName,
            const std::string& offText, rl::Ref<rl::GameObject>& on, rl::Ref<rl::GameObject>& off, bool startsOn) {
  // Both captions lie on the same spot of an otherwise blank button, and the state is shown by
  // having exactly one of them active. Code that changes the setting must switch both, or the
  // texts will overlap or vanish.
  rl::Button* button = Choice(b, name, parent, offset, "", controller, operation, 200);
  on =
      b.Text(onName, button->gameObject(), Anchor::Center, {0, 0}, {200, 40}, label + ": " + onText, 20, Theme::kAccent)
          ->gameObject();
  off = b.Text(offName, button->gameObject(), Anchor::Center, {0, 0}, {200, 40}, label + ": " + offText, 20,
               Theme::kMuted)
            ->gameObject();
  // `startsOn` sets only what is shown and does not call the operation, so the captions still have
  // to be matched to the real setting.
  on->SetActive(startsOn);
  off->SetActive(!startsOn);
}

// ---- General tab ----

void BuildGeneralTab(ScreenBuilder& b, rl::GameObject* card, rl::GameObject* controller, MenuController& m) {
  // Unlike the settings tab, this one is not built hidden, so the menu opens on it the first time.
  rl::GameObject* tab = b.Panel("pauseGeneralParent", card);
  m.pauseUi.pauseGeneralParent = tab;
  b.Text("pauseStatsTitle", tab, Anchor::TopLeft, {40, 96}, {400, 34}, "THIS DRIVE", 24, Theme::kMuted)
      ->SetAlignment(rl::TextAlignment::Left);
  // Each entry points at the menu field its number label goes into, so one loop can lay out the
  // three boxes and fill three different fields.
  struct Stat {
    const char* name;
    const char* caption;
    rl::Ref<rl::Label>* field;
  } stats[] = {{"pauseDriveLabel", "DRIVEN", &m.pauseUi.pauseDriveLabel},
               {"pauseDriftLabel", "DRIFTED", &m.pauseUi.pauseDriftLabel},
               {"pauseJumpLabel", "JUMPED", &m.pauseUi.pauseJumpLabel}};
  for (int i = 0; i < 3; ++i) {
    // The boxes are 210 wide and 230 apart, so they start at 40, 270 and 500. The last one ends at
    // 710, inside the 740 wide card.
    const rl::Vec2 at{40.f + 230.f * i, 140};
    rl::GameObject* box =
        b.Box(std::string(stats[i].name) + "Box", tab, Anchor::TopLeft, at, {210, 120}, kRow, "rounded")->gameObject();
    b.Text(std::string(stats[i].name) + "Caption", box, Anchor::Top, {0, 12}, {200, 28}, stats[i].caption, 20,
           Theme::kMuted);
    *stats[i].field = b.Text(stats[i].name, box, Anchor::Center, {0, 6}, {200, 46}, "0.00", 40);
    rl::Label* unit =
        b.Text(std::string(stats[i].name) + "Unit", box, Anchor::Bottom, {0, -10}, {200, 24}, "KM", 18, Theme::kAccent);
    // The unit labels join the HUD's list, so that whatever changes the unit there reaches these
    // three too. The list is added to, not replaced: building the menu twice on the same
    // MenuController would put a second set in it.
    m.hud.KMLabels.emplace_back(unit);
  }
  b.Button("resumeButton", tab, Anchor::TopLeft, {40, 310}, {320, 70}, "RESUME", controller, "PlayGame",
           Theme::kAccent);
  b.Button("bankButton", tab, Anchor::TopLeft, {40, 400}, {320, 70}, "BANK", controller, "OpenMarket");
  // In free roam: restart the map or go back to the garage; during an event: leave it, buy its
  // boost, or (Parkour) go back to the last checkpoint.
  rl::GameObject* freeroam = b.Panel("pauseFreeroamParent", tab);
  // This panel and pauseChallangeParent share the right-hand column, so one of them should be
  // active at a time; free roam is the one shown at first. Both are kept in eventUi, not in
  // pauseUi. Resume and bank belong to the tab itself and stay in either case.
  m.eventUi.pauseFreeroamParent = freeroam;
  m.pauseUi.pauseBestLabel =
      b.Text("pauseBestLabel", freeroam, Anchor::TopLeft, {40, 528}, {660, 28}, "", 20, Theme::kMuted);
  b.Button("restartButton", freeroam, Anchor::TopLeft, {380, 310}, {320, 70}, "RESTART", controller,
           "RestartGameButton");
  b.Button("garageButton", freeroam, Anchor::TopLeft, {380, 400}, {320, 70}, "GARAGE", controller,
           "BackToGarageButton");
  rl::GameObject* challenge = b.Panel("pauseChallangeParent", tab, /*active=*/false);
  m.eventUi.pauseChallangeParent = challenge;
  b.Button("pauseLeaveEventButton", challenge, Anchor::TopLeft, {380, 310}, {320, 70}, "LEAVE EVENT", controller,
           "LeaveButton", {0.75f, 0.2f, 0.18f, 1});
  // The note fills the gap between the two buttons exactly: the upper one ends at 310 + 70 = 380,
  // and the lower one starts at 400.
  b.Text("pauseLeaveEventNote", challenge, Anchor::TopLeft, {380, 380}, {320, 20}, "THE STAKE IS NOT RETURNED", 16,
         Theme::kMuted);
  rl::Button* boost =
      b.Button("pauseBoostButton", challenge, Anchor::TopLeft, {380, 400}, {320, 70}, "", controller, "PauseBoost");
  // The button's own caption is empty; this label on top carries the text, and it is the label
  // that is stored, so the wording can follow the boost's state.
  m.eventUi.pauseBoostLabel =
      b.Text("pauseBoostLabel", boost->gameObject(), Anchor::Center, {0, 0}, {300, 60}, "", 22, Theme::kAccent);
  // Stored as an object so it can be hidden on its own, as it has a use only in Parkour. It stands
  // last in the column, so hiding it leaves no hole.
  m.eventUi.pauseReturnButton = b.Button("pauseReturnButton", challenge, Anchor::TopLeft, {380, 480}, {320, 60},
                                         "RETURN TO CHECKPOINT", controller, "PauseReturnParkour")
                                    ->gameObject();
}

// ---- Settings tab ----

void BuildSettingsTab(ScreenBuilder& b, rl::GameObject* card, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* tab = b.Panel("pauseSettingsParent", card, /*active=*/false);
  m.pauseUi.pauseSettingsParent = tab;
  // The caption is 46 high, like the Choice buttons, so passing the same y to both puts them on
  // one line.
  auto caption = [&](const std::string& name, float y, const std::string& text) {
    b.Text(name, tab, Anchor::TopLeft, {40, y}, {160, 46}, text, 20, Theme::kMuted)
        ->SetAlignment(rl::TextAlignment::Left);
  };
  caption("steeringCaption", 92, "STEERING");
  // The rows are 54 apart (92, 146, 200, 254), which leaves 8 between buttons 46 high. The columns
  // at 200, 360 and 520 are 160 apart for buttons 150 wide.
  m.pauseUi.arrowsActivateButton =
      Choice(b, "arrowsActivateButton", tab, {200, 92}, "ARROWS", controller, "ActivateArrowsController");
  m.pauseUi.steeringactivateButton =
      Choice(b, "steeringactivateButton", tab, {360, 92}, "WHEEL", controller, "ActivateSteeringController");
  m.pauseUi.tiltActivateButton =
      Choice(b, "tiltActivateButton", tab, {520, 92}, "TILT", controller, "ActivateTiltController");
  caption("gearsCaption", 146, "GEARS");
  m.pauseUi.EnableAutomaticShiftingButton =
      Choice(b, "EnableAutomaticShiftingButton", tab, {200, 146}, "AUTO", controller, "AutomaticShiftingButton");
  m.pauseUi.EnableManualShiftingButton =
      Choice(b, "EnableManualShiftingButton", tab, {360, 146}, "MANUAL", controller, "ManualShiftingButton");
  caption("unitsCaption", 200, "UNITS");
  m.pauseUi.kmButton = Choice(b, "kmButton", tab, {200, 200}, "KM", controller, "UseKM");
  m.pauseUi.mileButton = Choice(b, "mileButton", tab, {360, 200}, "MILES", controller, "UseMile");
  // The last argument is the caption shown until the saved setting is applied: ghosts and ABS
  // start as on, ESP as off.
  Toggle(b, "ghostsButton", tab, {520, 200}, "GHOSTS", controller, "GhostsButton", "ghostsOnObject", "ON",
         "ghostsOffObject", "OFF", m.pauseUi.ghostsOnObject, m.pauseUi.ghostsOffObject, true);
  caption("aidsCaption", 254, "AIDS");
  Toggle(b, "absButton", tab, {200, 254}, "ABS", controller, "AbsButton", "absOnObject", "ON", "absOffObject", "OFF",
         m.pauseUi.absOnObject, m.pauseUi.absOffObject, true);
  Toggle(b, "espButton", tab, {410, 254}, "ESP", controller, "EspButton", "espOnObject", "ON", "espOffObject", "OFF",
         m.pauseUi.espOnObject, m.pauseUi.espOffObject, false);
  // Put together by hand because Toggle makes its buttons 200 wide and puts a label before the
  // state. After ABS and ESP, which end at 610, just 100 is left, enough for the bare words DRIFT
  // or GRIP.
  rl::Button* grip = Choice(b, "driftGripButton", tab, {620, 254}, "", controller, "DriftGripButton", 100);
  m.pauseUi.driftOnObject =
      b.Text("driftOnObject", grip->gameObject(), Anchor::Center, {0, 0}, {100, 40}, "DRIFT", 20, Theme::kAccent)
          ->gameObject();
  m.pauseUi.gripOnObject =
      b.Text("gripOnObject", grip->gameObject(), Anchor::Center, {0, 0}, {100, 40}, "GRIP", 20)->gameObject();
  // Of the two words on the button only GRIP is left active. As with the toggles, both objects
  // must be switched together.
  m.pauseUi.driftOnObject->SetActive(false);

  // The sliders, one under another, 34 apart: seven fit above the card's bottom edge.
  struct SliderRow {
    const char* name;
    const char* caption;
    const char* op;
    // A reference to the menu's own field, so that the loop below stores the slider straight into
    // pauseUi. This works although the rows are const, because const does not reach through a
    // reference.
    rl::Ref<rl::Slider>& field;
  };
  const SliderRow sliders[] = {
      {"arrowSensitivitySlider", "ARROW SENSITIVITY", "SetArrowSensitivity", m.pauseUi.arrowSensitivitySlider},
      {"steeringWheelSensitivitySlider", "WHEEL SENSITIVITY", "SetSteeringWheelSensitivity",
       m.pauseUi.steeringWheelSensitivitySlider},
      {"tiltSensitivitySlider", "TILT SENSITIVITY", "SetTiltSensitivity", m.pauseUi.tiltSensitivitySlider},
      {"guiSizeSlider", "CONTROL SIZE", "SetGuiSizeValue", m.pauseUi.guiSizeSlider},
      {"audioVolumeSlider", "MUSIC VOLUME", "SetAudioVolume", m.pauseUi.audioVolumeSlider},
      {"cameraViewDistanceSlider", "CAMERA DISTANCE", "SetCameraViewDistance", m.pauseUi.cameraViewDistanceSlider},
      {"cameraShakeSlider", "CAMERA SHAKE", "SetCameraShake", m.pauseUi.cameraShakeSlider},
  };
  // The first slider starts just under the last row of buttons, which ends at 254 + 46 = 300. The
  // seventh row is at 306 + 6 * 34 = 510 and its bar ends at 538 on the 560 high card. An eighth,
  // at 544, would have its bar end at 572, past the edge.
  float y = 306;
  for (const SliderRow& row : sliders) {
    row.field = SettingSlider(b, row.name, tab, {40, y}, row.caption, controller, row.op);
    y += 34;
  }
}
}  // namespace

// Builds the menu hidden under `parent` and stores its parts in `m`: first the dim layer, then the
// card with its tabs, then the contents of both tabs. Pausing the game and loading the saved
// settings into the widgets are not done here; the buttons only name operations on `controller`.
void BuildPauseScreens(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* pause = b.Panel("pauseParent", parent, /*active=*/false);
  m.pauseUi.pauseParent = pause;
  auto* fade = pause->AddComponent<rl::TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.2f;
  // The menu opens with the game's time stopped. A fade on game time would stay at its first
  // value, 0, and the menu would be there but invisible.
  fade->ignoreTimeScale = true;
  // The fade waits to be enabled when the menu opens, so it is not used up while the screen is
  // still being built.
  fade->SetEnabled(false);
  b.Box("pauseDim", pause, Anchor::Center, {0, 0}, {1280, 720}, {0, 0, 0, 0.35f})->SetStretch(true);

  rl::GameObject* card = b.Box("pauseCard", pause, Anchor::Center, {0, 20}, {740, 560}, kCard, "rounded")->gameObject();
  // The title hangs from `pause`, not from the card. On a 720 high screen the card's middle is at
  // 380, so its top is at 100; the title's middle is at 60, so it ends at 85, just above the card.
  b.Text("pauseTitle", pause, Anchor::Center, {0, -300}, {400, 50}, "PAUSED", 44, Theme::kAccent);
  // Tabs along the card's top, the open one underlined.
  b.Button("pauseGeneralTab", card, Anchor::TopLeft, {40, 24}, {200, 52}, "GENERAL", controller, "OpenPauseGeneral",
           kRow);
  b.Button("pauseSettingsTab", card, Anchor::TopLeft, {260, 24}, {200, 52}, "SETTINGS", controller, "OpenPauseSettings",
           kRow);
  // Each underline has the x and width of its tab button and starts at 76, where the button (24 +
  // 52) ends. Moving a tab means moving its underline too.
  m.pauseUi.pauseGeneralActivatedSprite =
      b.Box("pauseGeneralActivatedSprite", card, Anchor::TopLeft, {40, 76}, {200, 5}, Theme::kAccent)->gameObject();
  m.pauseUi.pauseSettingsActivatedSprite =
      b.Box("pauseSettingsActivatedSprite", card, Anchor::TopLeft, {260, 76}, {200, 5}, Theme::kAccent)->gameObject();
  // Has to agree with the tabs built below: general is active and settings hidden, so only the
  // general underline may show at the start.
  m.pauseUi.pauseSettingsActivatedSprite->SetActive(false);
  BuildGeneralTab(b, card, controller, m);
  BuildSettingsTab(b, card, controller, m);
}

}  // namespace redline
