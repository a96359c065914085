// garage_labels.cpp — the wallet, unit and record labels, and the settings the garage start
// applies: units, graphics level, controller type.
// Operations: UpdateMainLabels, UpdateKMLabels, UpdateRecordLabels, UseKM, UseMile,
// SetGraphicsQuality, Low/Medium/HighGraphics, ActivateArrows/Steering/TiltController,
// ColorSettingButtons; the settings sliders: SetCameraViewDistance, SetCameraShake,
// SetAudioVolume, SetSensitivity, ShowStoredSliderValues. Callable by name: UpdateMainLabels,
// UseKM, UseMile, Low/Medium/HighGraphics, ActivateArrows/Steering/TiltController,
// SetCameraViewDistance, SetCameraShake, SetAudioVolume, SetSensitivity.
#include "core/graphics_quality.h"
#include "core/number_format.h"
#include "core/player_settings.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "platform/device/device.h"
#include "platform/audio/audio_listener.h"
#include "platform/ui/slider.h"
#include "garage/main_garage_manager.h"
#include "platform/render/image_effects.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
// Works on a copy of the button's colours and writes it back whole, so any state not changed here
// keeps its colour. A missing button is skipped, which lets callers pass optional references
// directly.
void ColorButton(const rl::Ref<rl::Button>& b, bool selected, const rl::Color& on, const rl::Color& off) {
  if (auto* button = b.get()) {
    rl::ButtonColors colors = button->colors();
    colors.defaultColor = selected ? on : off;
    // Hover and press follow the new colour, so a chosen button stays recognisable under the mouse.
    colors.hoverColor = rl::Color::Lerp(colors.defaultColor, rl::Color::White(), 0.15f);
    // For a default channel of 0.4, hover gives 0.4 + 0.15 × 0.6 = 0.49 and pressed gives 0.4 ×
    // 0.7 = 0.28.
    colors.pressedColor = rl::Color::Lerp(colors.defaultColor, rl::Color::Black(), 0.3f);
    button->SetColors(colors);
  }
}
}  // namespace

void MainGarageManager::RegisterLabelOperations() {
  ExposeAll(this, {
                      {"UpdateMainLabels", &MainGarageManager::UpdateMainLabels},
                      {"UseKM", &MainGarageManager::UseKM},
                      {"UseMile", &MainGarageManager::UseMile},
                      {"LowGraphics", &MainGarageManager::LowGraphics},
                      {"MediumGraphics", &MainGarageManager::MediumGraphics},
                      {"HighGraphics", &MainGarageManager::HighGraphics},
                      {"ActivateArrowsController", &MainGarageManager::ActivateArrowsController},
                      {"ActivateSteeringController", &MainGarageManager::ActivateSteeringController},
                      {"ActivateTiltController", &MainGarageManager::ActivateTiltController},
                      {"SetCameraViewDistance", &MainGarageManager::SetCameraViewDistance},
                      {"SetCameraShake", &MainGarageManager::SetCameraShake},
                      {"SetAudioVolume", &MainGarageManager::SetAudioVolume},
                      {"SetSensitivity", &MainGarageManager::SetSensitivity},
                  });
}

// The balances are read from the save on each call and nothing here watches for changes, so code
// that alters cash or diamonds has to call this for the wallet to follow.
void MainGarageManager::UpdateMainLabels() {
  const std::string& p = TheManager::visit.currentPlayerName;
  SetText(ui.cashLabel, FormatN0(SaveData::GetInt(keys::Player(p, keys::kCash))));
  SetText(ui.diamondLabel, FormatN0(SaveData::GetInt(keys::Player(p, keys::kDiamond))));
}

// The map labels exist only once BuildMapCards has filled mapKMLabels, which is why that method
// calls this after creating its cards.
void MainGarageManager::UpdateKMLabels() {
  for (auto& l : ui.mapKMLabels) SetText(l, TheManager::units.currentDistanceUnit);
  for (auto& l : ui.KMLabels) SetText(l, TheManager::units.currentDistanceUnit);
}

// Only the driven distance is scaled by mileMultiplier; drift and jump are shown as stored. The
// save itself is never converted, so switching units changes the display and not the record.
void MainGarageManager::UpdateRecordLabels() {
  const std::string& id = currentCarID;
  SetText(ui.totalDriveLabel, FormatN0(SaveData::GetFloat(keys::Car(id, keys::kTotalDrive)) * mileMultiplier));
  SetText(ui.bestDriftLabel, FormatN0(SaveData::GetFloat(keys::Car(id, keys::kBestDrift))));
  SetText(ui.bestJumpLabel, FormatN0(SaveData::GetFloat(keys::Car(id, keys::kBestJump))));
}

// The setting is changed first, because ShowUnits takes the multiplier and the unit text from
// TheManager::units.
void MainGarageManager::UseKM() {
  PlayerSettings::UseKM();
  ShowUnits(false);
}

void MainGarageManager::UseMile() {
  PlayerSettings::UseMile();
  ShowUnits(true);
}

// The flag picks only the speed caption and the highlighted button. Distance text and multiplier
// come from TheManager::units, so the flag must agree with the unit chosen just before.
void MainGarageManager::ShowUnits(bool miles) {
  mileMultiplier = TheManager::units.mileMultiplier;
  // The garage's speed labels read "KMH" where the map's read TheManager's "KPH".
  for (auto& l : ui.KMLabels) SetText(l, TheManager::units.currentDistanceUnit);
  for (auto& l : ui.KMHLabels) SetText(l, miles ? "MPH" : "KMH");
  ColorButton(ui.kmButton, !miles, ui.activeButtonColor, ui.deactiveButtonColor);
  ColorButton(ui.mileButton, miles, ui.activeButtonColor, ui.deactiveButtonColor);
  UpdateMainLabels();
  // This also reaches the unit labels on the map cards, which the loops above leave out.
  UpdateKMLabels();
}

// Reads the choices back instead of taking them as arguments, so a handler must store its new
// value before calling this. Each group compares one number with 0, 1 and 2, so at most one button
// per group is lit: controller 1 lights steering and dims arrows and tilt.
void MainGarageManager::ColorSettingButtons() {
  const int controller = PlayerSettings::Controller();
  // Tilt is offered only on a device with an accelerometer.
  if (rl::Button* tilt = ui.tiltControllerButton.get()) tilt->gameObject()->SetActive(rl::Device::hasAccelerometer());
  ColorButton(ui.arrowsControllerButton, controller == 0, ui.activeButtonColor, ui.deactiveButtonColor);
  ColorButton(ui.steeringControllerButton, controller == 1, ui.activeButtonColor, ui.deactiveButtonColor);
  ColorButton(ui.tiltControllerButton, controller == 2, ui.activeButtonColor, ui.deactiveButtonColor);
  const int graphics = SaveData::GetInt(keys::kCurrentGraphicsLevel);
  ColorButton(ui.lowGraphicsButton, graphics == 0, ui.activeButtonColor, ui.deactiveButtonColor);
  ColorButton(ui.mediumGraphicsButton, graphics == 1, ui.activeButtonColor, ui.deactiveButtonColor);
  ColorButton(ui.highGraphicsButton, graphics == 2, ui.activeButtonColor, ui.deactiveButtonColor);
}

// Ambient occlusion belongs to the garage camera and is switched here through the rig; the rest of
// the level goes through GraphicsQuality::Apply. A rig without the effect still gets the rest.
void MainGarageManager::SetGraphicsQuality() {
  // Low and medium switch ambient occlusion off; high has it as the camera is configured (on).
  const int level = TheManager::currentGraphicsLevel();
  if (rl::AmbientOcclusion* ao = rig.ambientOcclusion.get())
    ao->SetEnabled(GraphicsQuality::ForLevel(level).ambientOcclusion);
  GraphicsQuality::Apply(level);
}

// The level is saved before the other two calls, since neither receives it as an argument. Medium
// and high follow the same order with 1 and 2.
void MainGarageManager::LowGraphics() {
  SaveData::SetInt(keys::kCurrentGraphicsLevel, 0);
  ColorSettingButtons();
  SetGraphicsQuality();
}
void MainGarageManager::MediumGraphics() {
  SaveData::SetInt(keys::kCurrentGraphicsLevel, 1);
  ColorSettingButtons();
  SetGraphicsQuality();
}
void MainGarageManager::HighGraphics() {
  SaveData::SetInt(keys::kCurrentGraphicsLevel, 2);
  ColorSettingButtons();
  SetGraphicsQuality();
}

// Each steering type has its own sensitivity, so the slider has to be reloaded after a change.
// Otherwise it would keep showing the old type's value while SetSensitivity already writes under
// the new type's key.
void MainGarageManager::ActivateArrowsController() {
  PlayerSettings::SetController(PlayerSettings::kArrows);
  ColorSettingButtons();
  ShowStoredSliderValues();
}
void MainGarageManager::ActivateSteeringController() {
  PlayerSettings::SetController(PlayerSettings::kSteeringWheel);
  ColorSettingButtons();
  ShowStoredSliderValues();
}
// Tilt is the one choice whose refusal is handled: returning early leaves the button colours and
// the slider on the previous type.
void MainGarageManager::ActivateTiltController() {
  if (!PlayerSettings::SetController(PlayerSettings::kTilt)) return;  // no accelerometer
  ColorSettingButtons();
  ShowStoredSliderValues();
}

}  // namespace redline

namespace redline {

namespace {
// The sensitivity key and the slider's caption of the chosen steering type.
struct SensitivityOf {
  keys::Key key;
  // Points to a string literal, so it stays valid however the struct is copied.
  const char* caption;
};
// Arrows are the default branch, so any other controller value still yields a usable key and
// caption.
SensitivityOf CurrentSensitivity() {
  switch (PlayerSettings::Controller()) {
    case PlayerSettings::kSteeringWheel: return {keys::kSteeringWheelSensitivity, "WHEEL SENSITIVITY"};
    case PlayerSettings::kTilt: return {keys::kTiltSensitivity, "TILT SENSITIVITY"};
    default: return {keys::kArrowSensitivity, "ARROWS SENSITIVITY"};
  }
}
}  // namespace

// The slider position is converted to a multiplier before it is stored. ShowStoredSliderValues
// goes back through the same kGarageViewDistanceSlider, so both directions stay in step if its
// range changes.
void MainGarageManager::SetCameraViewDistance() {
  rl::Slider* s = ui.cameraViewDistanceSlider.get();
  if (!s) return;
  PlayerSettings::SetViewDistance(PlayerSettings::kGarageViewDistanceSlider.ToMultiplier(s->value()));
}

void MainGarageManager::SetCameraShake() {
  if (rl::Slider* s = ui.cameraShakeSlider.get()) PlayerSettings::SetCameraShake(s->value());
}

void MainGarageManager::SetAudioVolume() {
  rl::Slider* s = ui.audioVolumeSlider.get();
  if (!s) return;
  // The map reads the stored volume at its start; the garage's sound follows at once.
  PlayerSettings::SetAudioVolume(s->value());
  rl::AudioListener::SetVolume(s->value());
}

// The save holds the offset from 0.5, not the slider position: 0.75 is stored as 0.25, and 0.25 is
// stored as -0.25. ShowStoredSliderValues adds the 0.5 back, so the two must change together.
void MainGarageManager::SetSensitivity() {
  rl::Slider* s = ui.sensitivitySlider.get();
  if (!s) return;
  SaveData::SetFloat(keys::Player(TheManager::visit.currentPlayerName, CurrentSensitivity().key), s->value() - 0.5f);
}

// The reverse of the slider handlers: each stored value passes through the opposite conversion
// before it is shown. Every slider is optional, and a missing one does not stop the others.
void MainGarageManager::ShowStoredSliderValues() {
  const std::string& p = TheManager::visit.currentPlayerName;
  // Fetched once, so that the caption and the value are sure to belong to the same steering type.
  const SensitivityOf sensitivity = CurrentSensitivity();
  SetText(ui.sensitivityCaption, sensitivity.caption);
  if (rl::Slider* s = ui.sensitivitySlider.get())
    s->SetValue(SaveData::GetFloat(keys::Player(p, sensitivity.key)) + 0.5f, false);
  if (rl::Slider* s = ui.cameraViewDistanceSlider.get())
    s->SetValue(PlayerSettings::kGarageViewDistanceSlider.ToValue(PlayerSettings::ViewDistance()), false);
  if (rl::Slider* s = ui.cameraShakeSlider.get()) s->SetValue(PlayerSettings::CameraShake(), false);
  if (rl::Slider* s = ui.audioVolumeSlider.get()) s->SetValue(PlayerSettings::AudioVolume(), false);
}

}  // namespace redline
