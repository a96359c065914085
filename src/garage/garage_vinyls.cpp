// garage_vinyls.cpp — the vinyl choosers (three lists, stepped with the selector arrows beside a
// column of dots, tinted with the picker) and the underglow editor.
// Operations (callable by name): OpenPlainVinyls, OpenColorfulVinyls, OpenCamouflageVinyls,
// SelectorForward, SelectorBack, OpenLeds; SelectorArrow, UpdateShowingTexture,
// DisableSelectorArrow, MakeSelectorDots.
#include "core/car_keeper.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "garage/main_garage_manager.h"
#include "garage/tuning_color_setter.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/material.h"
#include "platform/render/projector.h"
#include "platform/render/texture.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
constexpr int kDotsAbove = 2, kDotsBelow = 4;  // dots shown either side of the selected one

// Does nothing when the reference is empty or the object has no Button, so callers need not check.
void EnableButton(const rl::Ref<rl::GameObject>& o, bool enabled) {
  if (auto* p = o.get())
    if (auto* b = p->GetComponent<rl::Button>()) b->SetIsEnabled(enabled);
}
// The texture's name within its folder ("Vinyls/Plain/010" -> "010").
std::string LeafName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void MainGarageManager::RegisterVinylOperations() {
  ExposeAll(this, {
                      {"OpenPlainVinyls", &MainGarageManager::OpenPlainVinyls},
                      {"OpenColorfulVinyls", &MainGarageManager::OpenColorfulVinyls},
                      {"OpenCamouflageVinyls", &MainGarageManager::OpenCamouflageVinyls},
                      {"SelectorForward", &MainGarageManager::SelectorForward},
                      {"SelectorBack", &MainGarageManager::SelectorBack},
                      {"OpenLeds", &MainGarageManager::OpenLeds},
                      {"LedsOff", &MainGarageManager::LedsOff},
                  });
}

// The type string is both the folder under Vinyls/ and the value compared with the car's
// currentVinylType, so it has to match both exactly.
void MainGarageManager::OpenPlainVinyls() { OpenVinylList(plainVinyls, "Plain", 2000, "PLAIN VINYLS"); }
void MainGarageManager::OpenColorfulVinyls() { OpenVinylList(colorfulVinyls, "Colorful", 2500, "COLORFUL VINYLS"); }
void MainGarageManager::OpenCamouflageVinyls() {
  OpenVinylList(camouflageVinyls, "Camouflage", 2500, "CAMOUFLAGE VINYLS");
}

// Old dots are destroyed first, so reopening a list does not pile up dots and a count of 0 simply
// clears them.
void MainGarageManager::MakeSelectorDots(size_t count) {
  for (auto& dot : ui.selectorDots)
    if (dot) engine().Destroy(dot.get());
  ui.selectorDots.clear();
  rl::GameObject* column = ui.partSelectorDots.get();
  if (!column) return;
  for (size_t i = 0; i < count; ++i) {
    rl::GameObject* dot = gameObject()->scene()->CreateObject("selectorDot" + std::to_string(i), column);
    auto* s = dot->AddComponent<rl::Sprite>();
    s->SetSpriteName("circle");
    s->SetSize({22, 22});
    s->SetColor({1, 1, 1, 0.85f});
    // Dot i sits i * dotDistance along the column. Moving the column by minus that amount for the
    // selected index therefore brings its dot to where dot 0 rests.
    s->SetAnchor(rl::Anchor::Center, {0, float(i) * float(dotDistance)});
    ui.selectorDots.push_back(dot);
  }
}

// Opens one of the three lists: loads it if needed, sets up the picker, finds the car's stored
// vinyl and places the dots. The list must outlive the menu, because currentShowingTextures keeps
// a pointer to it.
void MainGarageManager::OpenVinylList(std::vector<std::shared_ptr<rl::Texture>>& list, const char* type, int priceBase,
                                      const char* name) {
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  if (!tcs) return;
  // The list's buttons stay; the camera turns to the flank.
  SetAllActive(ui.allVinylButtons, true);
  SlideY(ui.vinylButtonsPivot, 200, 0.4f);
  currentCustomizationMenu = "Vinyls";
  TweenCamera(-130, -5, 0.2f, 1.1f, 9);
  // The list's textures, loaded once per garage.
  const std::string folder = std::string("Vinyls/") + type + "/";
  const std::vector<std::string> paths = engine().resources().List(folder, {"png"});
  // Textures that fail to load are left out, so the list holds no null entries and the names can
  // be read from it below.
  if (list.empty())
    for (const std::string& p : paths)
      if (auto t = engine().resources().Load<rl::Texture>(p)) list.push_back(t);
  currentShowingTextures = &list;
  currentShowingNames.clear();
  // Names are rebuilt in list order, so one index serves both the names and the textures.
  for (const auto& t : list) currentShowingNames.push_back(LeafName(t->name()));
  currentVinylListType = type;
  // The picker tints the vinyl from white.
  currentTextureSelectingType = "Vinyls";
  tcs->transparency = 1;
  tcs->paintingType = "vinyl";
  tcs->colorToSet = rl::Color::White();
  SetActive(ui.colorSetterParent, true);
  tcs->SetThumpPositions();
  // The list's price; nothing is remembered as installed yet.
  ShowPrice(TheManager::paintPrice(priceBase));
  // No index can equal -1000, so a negative value means that no entry of this list is on the car
  // and the install button is offered for whichever entry shows.
  currentArrayNumberToRemember = -1000;
  // The stored vinyl is selected when it belongs to this list; otherwise entry 0 shows.
  MakeSelectorDots(list.size());
  currentArrayNumber = 0;
  if (TheManager::currentCar.currentVinylType == type) {
    // The search has no early exit, so with duplicate names the last match is selected.
    for (size_t i = 0; i < currentShowingNames.size(); ++i)
      if (currentShowingNames[i] == TheManager::currentCar.currentVinylID) {
        currentArrayNumber = int(i);
        currentArrayNumberToRemember = int(i);
      }
    if (currentArrayNumberToRemember < 0) {
      // The stored design is no longer in the list: the list opens on its bare entry.
      UpdateShowingTexture();
    } else {
      // UpdateShowingTexture is not called here: it would reset the tint to white, while the
      // stored vinyl should keep its present look. Only the picker's visibility is set, hidden for
      // entry 0.
      SetActive(ui.colorSetterParent, currentArrayNumber != 0);
    }
    // A found vinyl makes both numbers equal, so install is not offered for what the car already
    // has. If it was not found, 0 differs from -1000 and install is offered.
    ShowInstall(currentArrayNumber != currentArrayNumberToRemember);
  } else {
    UpdateShowingTexture();
    ShowInstall(true);
  }
  // The selected dot sits where dot 0 rests.
  SetActive(ui.selectorDotsParent, true);
  // Set directly instead of tweened: with a dotDistance of 80 and entry 3 selected, y becomes
  // -240.
  if (auto* column = ui.partSelectorDots.get())
    column->transform().SetLocalPosition(
        {column->transform().localPosition().x, -float(dotDistance) * float(currentArrayNumber), 0});
  // The customisation panel opens under the list's name, its button reading PAINT.
  currentCustomizationName = name;
  SetActive(ui.customizationPanel, true);
  if (auto* l = ui.installLabel.get()) l->SetText("PAINT");
  // Comes last because it reads the final currentArrayNumber and, under "Visual", checks that the
  // up arrow is active in the hierarchy, which depends on the parents switched on above.
  DisableSelectorArrow();
}

void MainGarageManager::SelectorForward() {
  currentDirection = 1;
  SelectorArrow();
}

void MainGarageManager::SelectorBack() {
  currentDirection = -1;
  SelectorArrow();
}

void MainGarageManager::SelectorArrow() {
  const bool rims = currentTuningType == "Parts";
  const int count = rims ? int(rimIDs.size()) : currentShowingTextures ? int(currentShowingTextures->size()) : 0;
  const int next = currentArrayNumber + currentDirection;
  // A press past either end (the arrow is disabled there) changes nothing.
  if (count == 0 || next < 0 || next >= count) return;
  currentArrayNumber = next;
  if (auto* click = music.clickAudioSource.get()) {
    const auto& clip = rims ? music.bodyPartsSelectorClip : music.visualSelectorClip;
    if (clip) click->PlayOneShot(clip, rims ? 0.6f : 1.f);
  }
  if (auto* column = ui.partSelectorDots.get()) {
    const rl::Vec3 at = column->transform().localPosition();
    rl::Tween::MoveTo(column, {at.x, -float(currentArrayNumber) * 80.f, at.z}, 0.5f,
                      rims ? rl::Ease::InOutCubic : rl::Ease::OutQuad);
  }
  if (rims) {
    UpdateShowingRim();
    RefreshRimOffer();
  } else {
    UpdateShowingTexture();
    ShowInstall(currentArrayNumber != currentArrayNumberToRemember);
  }
  DisableSelectorArrow();
}

// Puts the selected texture on the car as a preview; nothing is saved here. Entry 0 is the bare
// one, so the picker is hidden for it.
void MainGarageManager::UpdateShowingTexture() {
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  if (!tcs || !currentShowingTextures || currentShowingTextures->empty()) return;
  // The empty check above has to come first: std::clamp with an upper bound of -1 below its lower
  // bound of 0 is undefined.
  const size_t i = size_t(std::clamp(currentArrayNumber, 0, int(currentShowingTextures->size()) - 1));
  SetActive(ui.colorSetterParent, i != 0);
  const std::shared_ptr<rl::Texture>& texture = (*currentShowingTextures)[i];
  auto& m = TheManager::materials;
  for (const auto& mat : {m.carMainMaterial, m.hoodMat, m.roofMat})
    if (mat) mat->SetTexture("_OverlayMainTex", texture);
  // Every entry starts white; the picker then tints it.
  tcs->color = rl::HsbColor(0, 0, 1, 1);
  // The picker gets the same colour as the setter, so its handles do not stay at the previous
  // entry's tint.
  if (auto* p = tcs->picker.get()) p->SetColor(tcs->color);
  tcs->ApplyColor();
}

void MainGarageManager::DisableSelectorArrow() {
  // Only the dots near the selected one show, so the column never reaches up over BACK and the
  // title: two above the ring, four below it.
  for (size_t i = 0; i < ui.selectorDots.size(); ++i)
    if (rl::GameObject* dot = ui.selectorDots[i].get()) {
      const int away = int(i) - currentArrayNumber;
      dot->SetActive(away >= -kDotsAbove && away <= kDotsBelow);
    }
  EnableButton(ui.selectorUpArrow, true);
  EnableButton(ui.selectorDownArrow, true);
  const int count = currentTuningType == "Parts" ? int(rimIDs.size())
                    : currentShowingTextures     ? int(currentShowingTextures->size())
                                                 : 0;
  if (currentTuningType == "Visual" && !(ui.selectorUpArrow && ui.selectorUpArrow->activeInHierarchy())) return;
  if (currentArrayNumber >= count - 1) EnableButton(ui.selectorDownArrow, false);
  if (currentArrayNumber <= 0) EnableButton(ui.selectorUpArrow, false);
}

// ---- Underglow -----------------------------------------------------------------------------
// OpenLeds previews a colour from the picker; LedsOff previews none (installed for nothing).

void MainGarageManager::OpenLeds() {
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  if (!tcs) return;
  currentTuningType = "Visual";
  SetAllActive(ui.allVisualButtons, false);
  currentCustomizationMenu = "Leds";
  TweenCamera(-130, -4, 0.2f, 1.1f, 5);
  tcs->paintingType = "carLed";
  tcs->materialToSet = TheManager::materials.carLedMat;
  tcs->colorToSet = tcs->materialToSet ? tcs->materialToSet->color() : rl::Color::White();
  if (!ledColorBeforeEdit) ledColorBeforeEdit = tcs->colorToSet;
  SetActive(ui.colorSetterParent, true);
  tcs->SetThumpPositions();
  ShowPrice(TheManager::paintPrice(2000));
  if (CarKeeper* ck = carKeeper.get()) {
    auto* led = ck->ledProjector ? ck->ledProjector->GetComponent<rl::Projector>() : nullptr;
    auto* shadow = ck->shadowProjector ? ck->shadowProjector->GetComponent<rl::Projector>() : nullptr;
    if (ck->ledProjector) ck->ledProjector->SetActive(true);
    if (led && shadow) {
      shadow->orthographicSize = led->orthographicSize * 0.7f;
      if (shadow->material) {
        if (ledShadowAlpha < 0) ledShadowAlpha = shadow->material->GetFloat("_Alpha");
        shadow->material->SetFloat("_Alpha", 0.5f);
      }
    }
  }
  currentCustomizationName = "LEDS";
  if (auto* l = ui.installLabel.get()) l->SetText("INSTALL");
  // The install button comes up when the picker is pressed.
  SetActive(ui.installButton, false);
  SetActive(ui.installedSprite, false);
  SetActive(ui.customizationCostParent, true);
  SetActive(ui.customizationPanel, true);
  // A car with an underglow may also go back to none.
  SetActive(ui.ledsOffButton, SaveData::GetInt(keys::Car(currentCarID, keys::kCarLedEnabled)) == 1);
}

void MainGarageManager::LedsOff() {
  if (currentCustomizationMenu != "Leds") return;
  if (CarKeeper* ck = carKeeper.get(); ck && ck->ledProjector) ck->ledProjector->SetActive(false);
  currentCustomizationName = "LEDS OFF";
  ShowPrice(0);
  if (auto* l = ui.installLabel.get()) l->SetText("REMOVE");
  SetActive(ui.installButton, true);
  SetActive(ui.customizationCostParent, true);
  SetActive(ui.installedSprite, false);
}

}  // namespace redline
