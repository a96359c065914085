// garage_paint.cpp — the paint, metal and window-tint editors of the customisation menu: each
// opener points the camera at its part, loads the colour setter with the stored look and puts up
// its price; the picker, the softness and tint sliders and the metal swatches preview on the
// shared car materials. Storing happens at the confirmation (garage_apply.cpp).
// Operations (callable by name): OpenPaint, OpenMetal, OpenVinyls, OpenWindowStickers,
// OpenFullPaint, OpenRimPaint, OpenCaliperPaint, OpenHoodPaint, OpenRoofPaint, OpenSpoilerPaint,
// OpenFullMetal, OpenRimMetal, OpenHoodMetal, OpenRoofMetal, OpenSpoilerMetal, OpenCaliperMetal,
// MetallicButton0.., OpenWindowTint.
#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/car_keeper.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "garage/main_garage_manager.h"
#include "garage/tuning_color_setter.h"
#include "platform/engine/content_errors.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/log.h"
#include "platform/render/material.h"
#include "platform/tween/tween.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
using Mats = TheManager::CarMaterials;

// Paint editors: camera (rotation Y, position Z, Y, X, rotation X), material, part, price base.
const MainGarageManager::PaintTarget kPaint[] = {
    {"FULL BODY PAINT", nullptr, "Body", {-140, -4, 0.2f, 1, 5}, 1000},
    {"RIMS PAINT", &TheManager::materials.rimMat, "Rim", {-120, -4, 0.2f, 1, 5}, 1000},
    {"CALIPER PAINT", &TheManager::materials.caliperMat, "Caliper", {-100, -4.5f, 0.2f, 0.8f, 5}, 50},
    {"HOOD PAINT", &TheManager::materials.hoodMat, "Hood", {-155, -4, 0.45f, 0.6f, 5}, 100},
    {"ROOF PAINT", &TheManager::materials.roofMat, "Roof", {-140, -2.5f, 1, 0, 5}, 100},
    {"SPOILER PAINT", &TheManager::materials.spoilerMat, "Spoiler", {-20, -4.5f, 0.5f, 0, 5}, 100},
};
// Metal editors: the same with the part's metal price.
const MainGarageManager::PaintTarget kMetal[] = {
    {"FULL BODY METAL", nullptr, "Body", {-140, -4, 0.2f, 0.7f, 5}, 100},
    {"RIMS METAL", &TheManager::materials.rimMat, "Rim", {-120, -4, 0.2f, 0.6f, 5}, 30},
    {"HOOD METAL", &TheManager::materials.hoodMat, "Hood", {-155, -3.7f, 0.45f, 0.6f, 5}, 20},
    {"ROOF METAL", &TheManager::materials.roofMat, "Roof", {-140, -3, 0.9f, 0, 5}, 20},
    {"SPOILER METAL", &TheManager::materials.spoilerMat, "Spoiler", {-20, -4, 0.5f, 0, 5}, 7},
    {"CALIPER METAL", &TheManager::materials.caliperMat, "Caliper", {-100, -4, 0.2f, 0.7f, 5}, 5},
};

// Changes only the local Y and writes X and Z back as they were. An empty reference is ignored.
void PlaceY(const rl::Ref<rl::GameObject>& o, float y) {
  if (auto* p = o.get()) {
    const rl::Vec3 at = p->transform().localPosition();
    p->transform().SetLocalPosition({at.x, y, at.z});
  }
}
// "% 88" for 0.88.
void UpdatePercentage(const rl::Ref<rl::Label>& label, const rl::Ref<rl::Slider>& slider) {
  // The value is rounded to the nearest whole percent: 0.876 becomes 87.6 and shows as "% 88",
  // where a plain cast to int would show 87. Nothing is written unless both the label and the
  // slider are there.
  if (auto* l = label.get())
    if (auto* s = slider.get()) l->SetText("% " + std::to_string(int(std::lround(s->value() * 100))));
}
// Builds a per-car save key from its pieces, so "Hood" and "Softness" give "CurrentHoodSoftness"
// for that car. The part strings in kPaint and kMetal are therefore part of the save format:
// changing one would leave the values already stored under the old key unread.
std::string Key(const std::string& car, const char* part, const char* what) {
  return keys::Car(car, std::string("Current") + part + what);
}
}  // namespace

// Besides exposing the operations, this loads the metal swatches and wires the colour picker, so
// the editors below rely on it having run first.
void MainGarageManager::RegisterPaintOperations() {
  ExposeAll(this, {
                      {"OpenPaint", &MainGarageManager::OpenPaint},
                      {"OpenMetal", &MainGarageManager::OpenMetal},
                      {"OpenVinyls", &MainGarageManager::OpenVinyls},
                      {"OpenWindowStickers", &MainGarageManager::OpenWindowStickers},
                      {"OpenFullPaint", &MainGarageManager::OpenFullPaint},
                      {"OpenRimPaint", &MainGarageManager::OpenRimPaint},
                      {"OpenCaliperPaint", &MainGarageManager::OpenCaliperPaint},
                      {"OpenHoodPaint", &MainGarageManager::OpenHoodPaint},
                      {"OpenRoofPaint", &MainGarageManager::OpenRoofPaint},
                      {"OpenSpoilerPaint", &MainGarageManager::OpenSpoilerPaint},
                      {"OpenFullMetal", &MainGarageManager::OpenFullMetal},
                      {"OpenRimMetal", &MainGarageManager::OpenRimMetal},
                      {"OpenHoodMetal", &MainGarageManager::OpenHoodMetal},
                      {"OpenRoofMetal", &MainGarageManager::OpenRoofMetal},
                      {"OpenSpoilerMetal", &MainGarageManager::OpenSpoilerMetal},
                      {"OpenCaliperMetal", &MainGarageManager::OpenCaliperMetal},
                      {"OpenWindowTint", &MainGarageManager::OpenWindowTint},
                      // The sliders pass their values.
                      {"SoftnessChanged",
                       [](MainGarageManager& g) {
                         if (auto* s = g.ui.softnessSliderControl.get()) g.SoftnessChanged(s->value());
                       }},
                      {"TintChanged",
                       [](MainGarageManager& g) {
                         if (auto* s = g.ui.tintSliderControl.get()) g.TintChanged(s->value());
                       }},
                      {"StanceChanged",
                       [](MainGarageManager& g) {
                         // Only the two percentage labels and the install button are refreshed
                         // here; nothing in this handler moves the car.
                         UpdatePercentage(g.ui.camberPercentage, g.ui.camberSlider);
                         UpdatePercentage(g.ui.heightPercentage, g.ui.heightSlider);
                         g.ShowInstall(true);
                       }},
                  });
  // The swatches have to be read before the next call, because their count decides how many
  // numbered names are exposed: three accepted swatches give MetallicButton0 to MetallicButton2,
  // and an empty list gives none.
  metalSwatches = ReadMetalSwatches(engine().resources());
  ExposeNumbered(this, "MetallicButton", metalSwatches.size(), &MainGarageManager::MetallicButton);
  if (TuningColorSetter* tcs = ui.tuningColorSetter.get()) {
    // The picker is looked up on the colour setter's parent object; without that object the setter
    // is attached to null.
    tcs->Attach(ui.colorSetterParent ? ui.colorSetterParent->GetComponent<rl::ColorPicker>() : nullptr);
    // The callback keeps a bare pointer to this manager, so it must not be called after the
    // manager is destroyed.
    tcs->onPick = [this] { ColorPickerPressed(); };
  }
}

// Returns only the entries whose four fields all read correctly. A swatch's index is its place
// among the accepted ones, not in the file: if the second of three entries is rejected, the third
// one becomes MetallicButton1. A missing file is logged and gives an empty list.
std::vector<MainGarageManager::MetalSwatch> MainGarageManager::ReadMetalSwatches(rl::Resources& resources) {
  std::vector<MetalSwatch> metalSwatches;
  const char* path = "MenuObjects/MetalSwatches";
  auto data = resources.LoadJson(path);
  if (!data) {
    rl::LogError(std::string("the metal editors found no swatches at ") + path);
    return metalSwatches;
  }
  rl::ContentErrors errors(path);
  rl::FieldReader r(*data, errors, "MetalSwatches");
  const nlohmann::json* list = r.Find("swatches");
  if (!list || !list->is_array()) {
    r.Error("swatches", "expected a list of metal swatches");
  } else {
    for (size_t i = 0; i < list->size(); ++i) {
      rl::FieldReader o = r.Item("swatches", i);
      MetalSwatch s;
      // Each later read stands to the left of "&& ok", so it still runs after an earlier field has
      // failed. One pass then reports every bad field of an entry; with ok on the left, the reads
      // would stop at the first.
      bool ok = o.String("name", s.name, rl::Need::Required);
      ok = o.Color("metallicColor", s.metallicColor, rl::Need::Required) && ok;
      ok = o.Float("metallic", s.metallic, 0, 1, rl::Need::Required) && ok;
      ok = o.Int("priceMultiplier", s.priceMultiplier, 1, 1000, rl::Need::Required) && ok;
      if (ok) metalSwatches.push_back(s);
    }
  }
  // Problems are collected during the whole read and logged together here, and the good swatches
  // are returned all the same.
  for (const std::string& e : errors.errors()) rl::LogError(e);
  return metalSwatches;
}

// ---- Sub-menus -----------------------------------------------------------------------------

void MainGarageManager::OpenSubMenu(std::vector<rl::Ref<rl::GameObject>>& buttons, const rl::Ref<rl::GameObject>& pivot,
                                    const char* state) {
  // Shared by the paint, metal and vinyl menus. The buttons are switched on again here because the
  // paint and metal editors hide their own list when they open.
  currentTuningType = "Visual";
  SetAllActive(ui.allVisualButtons, false);
  SetAllActive(buttons, true);
  TweenCamera(-140, -4.5f, 0.2f, 0, 5);
  // The pivot is put at 200 first so that the slide to 0 starts from the same place whatever an
  // earlier slide left behind. Meanwhile the visual buttons' pivot slides the other way, to 200.
  PlaceY(pivot, 200);
  SlideY(pivot, 0, 0.6f);
  SlideY(ui.visualButtonsPivot, 200, 0.4f);
  SetActive(pivot, true);
  currentCustomizationMenu = state;
}

// The "Main" states are distinct from the editors' own "Paint" and "Metal". MetallicButton depends
// on this: it accepts "Metal" and does nothing in "MetalMain".
void MainGarageManager::OpenPaint() { OpenSubMenu(ui.allPaintButtons, ui.paintButtonsPivot, "PaintMain"); }
void MainGarageManager::OpenMetal() { OpenSubMenu(ui.allMetalButtons, ui.metalButtonsPivot, "MetalMain"); }
void MainGarageManager::OpenVinyls() { OpenSubMenu(ui.allVinylButtons, ui.vinylButtonsPivot, "VinylsMain"); }

// ---- Paint ---------------------------------------------------------------------------------

void MainGarageManager::OpenPaintEditor(const PaintTarget& t) {
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  // The check comes before anything is changed, so without a colour setter the menu stays exactly
  // as it was.
  if (!tcs) return;
  SetAllActive(ui.allPaintButtons, false);
  TweenCamera(t.camera[0], t.camera[1], t.camera[2], t.camera[3], t.camera[4]);
  // A null material pointer in the table marks the full-body entry. The other entries point at the
  // shared material slot rather than at a material, so the slot is read when the editor opens and
  // gives whatever material it holds at that moment.
  const bool full = !t.material;
  tcs->paintingType = full ? "fullBody" : "singlePart";
  const std::shared_ptr<rl::Material>& mat = full ? TheManager::materials.carMainMaterial : *t.material;
  tcs->colorToSet = mat ? mat->color() : rl::Color::White();
  // Softness lives in 0.75..1 (a missing key reads 0: the slider's end).
  const float stored = std::clamp(SaveData::GetFloat(Key(currentCarID, t.part, "Softness")), 0.75f, 1.f);
  // Stretches the stored range 0.75..1 over the slider's 0..1: a softness of 0.9 puts the slider
  // at 0.6. SoftnessChanged does the reverse, 0.6 * 0.25 + 0.75 = 0.9, so the two formulas have to
  // change together.
  if (auto* s = ui.softnessSliderControl.get()) s->SetValue((stored - 0.75f) * 4, false);
  tcs->softness = stored;
  // The setter is shared by all editors, so the metallic value left by a metal editor is cleared
  // before painting.
  tcs->metallic = 0;
  // For the full body the material is set to null, which also drops the part left by an earlier
  // editor; paintingType then tells the two cases apart.
  tcs->materialToSet = full ? nullptr : mat;
  SlideY(ui.paintButtonsPivot, 200, 0.5f);
  SetActive(ui.colorSetterParent, true);
  SetActive(ui.softnessSlider, true);
  UpdatePercentage(ui.softnessPercentage, ui.softnessSliderControl);
  tcs->SetThumpPositions();
  SetActive(ui.installButton, true);
  if (auto* l = ui.installLabel.get()) l->SetText("PAINT");
  currentCustomizationMenu = "Paint";
  // The table holds a base price, and paintPrice turns it into the one shown.
  ShowPrice(TheManager::paintPrice(t.price));
  SetActive(ui.customizationCostParent, true);
  currentCustomizationName = t.name;
  SetActive(ui.customizationPanel, true);
}

// The openers pick their row by position, so reordering kPaint would make them open the wrong
// part. The order also differs from kMetal, where the caliper comes last instead of third.
void MainGarageManager::OpenFullPaint() { OpenPaintEditor(kPaint[0]); }
void MainGarageManager::OpenRimPaint() { OpenPaintEditor(kPaint[1]); }
void MainGarageManager::OpenCaliperPaint() { OpenPaintEditor(kPaint[2]); }
void MainGarageManager::OpenHoodPaint() { OpenPaintEditor(kPaint[3]); }
void MainGarageManager::OpenRoofPaint() { OpenPaintEditor(kPaint[4]); }
void MainGarageManager::OpenSpoilerPaint() { OpenPaintEditor(kPaint[5]); }

// ---- Metal ---------------------------------------------------------------------------------

void MainGarageManager::OpenMetalEditor(const PaintTarget& t) {
  // Prepares the setter for a metal finish but applies nothing: colorToSet keeps its old value
  // until MetallicButton supplies the swatch's colour. The softness and metallic values start from
  // what is stored for this car and part.
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  if (!tcs) return;
  SetAllActive(ui.allMetalButtons, false);
  SlideY(ui.metalButtonsPivot, 200, 0.5f);
  TweenCamera(t.camera[0], t.camera[1], t.camera[2], t.camera[3], t.camera[4]);
  const bool full = !t.material;
  tcs->materialToSet = full ? nullptr : *t.material;
  // Softness lives in 0.75..1 (a missing key reads 0: the slider's end).
  const float stored = std::clamp(SaveData::GetFloat(Key(currentCarID, t.part, "Softness")), 0.75f, 1.f);
  if (auto* s = ui.softnessSliderControl.get()) s->SetValue((stored - 0.75f) * 4, false);
  tcs->paintingType = full ? "metallicFull" : "metallicSingle";
  tcs->softness = stored;
  tcs->metallic = SaveData::GetFloat(Key(currentCarID, t.part, "Metallic"));
  SetActive(ui.metalSwatchesParent, true);
  // Kept for MetallicButton, which multiplies this base by the chosen swatch's factor.
  currentMetalPrice = t.price;
  currentCustomizationMenu = "Metal";
  SetActive(ui.paintedSprite, true);
  if (auto* l = ui.installLabel.get()) l->SetText("PLATE");
  currentCustomizationName = t.name;
  // No price until a swatch is chosen.
  currentCustomizationPrice = 0;
  // Install, cost and the softness slider stay hidden until MetallicButton shows them, so the
  // player can't confirm or adjust a finish before choosing one.
  SetActive(ui.installButton, false);
  SetActive(ui.customizationCostParent, false);
  SetActive(ui.softnessSlider, false);
  SetActive(ui.customizationPanel, true);
}

void MainGarageManager::OpenFullMetal() { OpenMetalEditor(kMetal[0]); }
void MainGarageManager::OpenRimMetal() { OpenMetalEditor(kMetal[1]); }
void MainGarageManager::OpenHoodMetal() { OpenMetalEditor(kMetal[2]); }
void MainGarageManager::OpenRoofMetal() { OpenMetalEditor(kMetal[3]); }
void MainGarageManager::OpenSpoilerMetal() { OpenMetalEditor(kMetal[4]); }
void MainGarageManager::OpenCaliperMetal() { OpenMetalEditor(kMetal[5]); }

void MainGarageManager::MetallicButton(size_t swatch) {
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  // The numbered operations can be called by name at any time. Without the menu check, a swatch
  // could be applied to the target left in the setter by another editor.
  if (!tcs || swatch >= metalSwatches.size() || currentCustomizationMenu != "Metal") return;
  const MetalSwatch& s = metalSwatches[swatch];
  // Colour and metallic must both be in the setter before ApplyColor runs. The target material and
  // the softness are those set by OpenMetalEditor, or by the slider since.
  tcs->colorToSet = s.metallicColor;
  tcs->metallic = s.metallic;
  tcs->ApplyColor();
  SetActive(ui.softnessSlider, true);
  UpdatePercentage(ui.softnessPercentage, ui.softnessSliderControl);
  SetActive(ui.installButton, true);
  SetActive(ui.paintedSprite, false);
  // The multiplier is applied to the base before the price conversion: rims with a base of 30 and
  // a swatch factor of 3 ask paintPrice for 90.
  ShowPrice(TheManager::paintPrice(currentMetalPrice * s.priceMultiplier));
  SetActive(ui.customizationCostParent, true);
}

// ---- Window tint ---------------------------------------------------------------------------

void MainGarageManager::OpenWindowTint() {
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  if (!tcs) return;
  currentTuningType = "Visual";
  SetAllActive(ui.allVisualButtons, false);
  currentCustomizationMenu = "WindowTint";
  TweenCamera(-130, -4, 0.5f, 0.6f, 9);
  tcs->paintingType = "windows";
  const auto& window = TheManager::materials.windowMat;
  // The colour comes from the live window material, while the transparency below is read from the
  // alpha of the car's saved window colour.
  tcs->colorToSet = window ? window->color() : rl::Color::White();
  const float alpha = SaveData::GetColor(keys::Car(currentCarID, keys::kCurrentWindowColor)).a;
  // The slider runs 1.1 times ahead of the alpha: a stored 0.5 puts it at 0.55. TintChanged
  // divides by the same 1.1, so both must change together. The label shows the slider's position,
  // here "% 55", not the alpha.
  if (auto* s = ui.tintSliderControl.get()) s->SetValue(alpha * 1.1f, false);
  tcs->transparency = alpha;
  SetActive(ui.colorSetterParent, true);
  tcs->SetThumpPositions();
  SetActive(ui.tintSlider, true);
  UpdatePercentage(ui.transparencyPercentage, ui.tintSliderControl);
  ShowPrice(TheManager::paintPrice(200));
  currentCustomizationName = "WINDOW TINT";
  if (auto* l = ui.installLabel.get()) l->SetText("APPLY");
  SetActive(ui.customizationPanel, true);
}

// ---- Sliders and the picker ------------------------------------------------------------------

void MainGarageManager::SoftnessChanged(float value) {
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  if (!tcs) return;
  // Maps the slider's 0..1 back to a softness of 0.75..1, so the slider's lowest end still gives
  // 0.75.
  tcs->softness = value * 0.25f + 0.75f;
  UpdatePercentage(ui.softnessPercentage, ui.softnessSliderControl);
  SetActive(ui.paintedSprite, false);
  ShowInstall(true);
  // The finish shows at once while the slider is dragged.
  tcs->ApplyColor();
}

void MainGarageManager::TintChanged(float value) {
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  if (!tcs) return;
  // The new transparency has to be stored before ApplyColor at the end, which is what makes the
  // tint preview follow the slider.
  tcs->transparency = value / 1.1f;
  UpdatePercentage(ui.transparencyPercentage, ui.tintSliderControl);
  SetActive(ui.paintedSprite, false);
  ShowInstall(true);
  tcs->ApplyColor();
}

void MainGarageManager::ColorPickerPressed() {
  // In the LED editor a colour picked after "no underglow" is an underglow again.
  if (currentCustomizationMenu == "Leds" && currentCustomizationName != "LEDS") {
    // Setting the name first also makes this a one-time step: further picks find "LEDS" and skip
    // the block, so price, label and projector are restored only once.
    currentCustomizationName = "LEDS";
    ShowPrice(TheManager::paintPrice(2000));
    if (auto* l = ui.installLabel.get()) l->SetText("INSTALL");
    if (CarKeeper* ck = carKeeper.get(); ck && ck->ledProjector) ck->ledProjector->SetActive(true);
  }
  // Reached in every editor that uses the picker, so any picked colour offers the install button.
  ShowInstall(true);
}

}  // namespace redline
