// test_garage_customisation.cpp — the customisation editors on a level-3 car (the muscle car):
// what each stores at the confirmation, their prices, the picker and sliders previewing on the
// shared materials, backing out of every editor leaving the save and the car as they were, the
// vinyl selector's ends, the underglow, rims and stance, and the body-part loaders.
#include <gtest/gtest.h>

#include <set>

#include "core/car_keeper.h"
#include "core/car_parts.h"
#include "core/part_properties.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "game_fixture.h"
#include "owned_car_garage.h"
#include "platform/input/input_router.h"
#include "platform/ui/ui_layout.h"
#include "garage/main_garage_manager.h"
#include "garage/shop_manager.h"
#include "garage/tuning_color_setter.h"
#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/projector.h"
#include "platform/ui/button.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline::test {

namespace {
// A null label yields a text that no expected caption equals, so the check fails with a readable
// message instead of crashing.
std::string Text(const rl::Ref<rl::Label>& l) { return l ? l->text() : std::string("<none>"); }
// Uses the state in the hierarchy, so an object that is active itself but sits under a closed
// panel counts as hidden.
bool Shown(const rl::Ref<rl::GameObject>& o) { return o && o->activeInHierarchy(); }
// The entries that differ, "key: before -> after" a line; empty when the maps are equal.
std::string Diff(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
  std::string out;
  std::set<std::string> keys;
  for (auto& [k, v] : before) keys.insert(k);
  for (auto& [k, v] : after) keys.insert(k);
  for (const std::string& k : keys) {
    auto a = before.find(k), b = after.find(k);
    const std::string va = a == before.end() ? "<none>" : a->second, vb = b == after.end() ? "<none>" : b->second;
    if (va != vb) out += k + ": " + va + " -> " + vb + "\n";
  }
  return out;
}
}  // namespace

// Fixture for the editors. Snapshot captures what is stored and Look what is on screen; tests take
// both before an action and compare them afterwards through Diff, so a preview that leaks into the
// save, or lingers on the car, is named by its key.
class GarageCustomisation : public OwnedCarGarageTest {
 protected:
  // The muscle car (level 3) owned, current and with its first-purchase defaults, in the
  // customisation menu.
  MainGarageManager* Garage(int cash = 1000000, const std::function<void()>& history = {}) {
    // The history callback runs after the default values are stored and before the garage is built
    // the second time, so what it writes overrides the defaults and is what the rebuilt car wears.
    MainGarageManager* g = ShowroomWithOwnedCar(cash, history);
    if (!g) return nullptr;
    g->OpenVisual();
    Frames(2);
    return g;
  }
  TuningColorSetter& Setter(MainGarageManager* g) { return *g->ui.tuningColorSetter.get(); }
  rl::ColorPicker& Picker(MainGarageManager* g) { return *g->ui.colorSetterParent->GetComponent<rl::ColorPicker>(); }
  // Takes the same two steps as a player: ask, then accept. The assertion leaves just this helper
  // when the panel stays closed, so ConfirmYes is skipped but the calling test carries on to its
  // own checks.
  void Confirm(MainGarageManager* g) {
    g->ConfirmationAskCustomization();
    ASSERT_TRUE(Shown(g->ui.buyConfirmationParent)) << "the confirmation opens";
    g->ConfirmYes();
  }

  // Every key an editor may write for the car, the wallet and how many keys there are.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> out;
    for (const char* part : {"Body", "Hood", "Roof", "Spoiler", "Rim", "Caliper", "Window", "Vinyl", "CarLed"}) {
      for (const char* what : {"Color", "Softness", "Metallic"}) {
        const std::string k = std::string("030Current") + part + what;
        // Colours are stored as four channels and the other two values as floats, so each kind
        // needs its own getter. The lambda turns a colour into one comparable string.
        out[k] = std::string(what) == "Color" ? [&] {
          const rl::Color c = SaveData::GetColor(k);
          return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
        }()
                                              : std::to_string(SaveData::GetFloat(k));
      }
    }
    for (const char* k : {"030CurrentVinylType", "030CurrentVinylName", "030CurrentRimID", "030CurrentTireSizeID"})
      out[k] = SaveData::GetString(k);
    out["camber"] = std::to_string(SaveData::GetFloat("030CurrentCamberValue"));
    out["height"] = std::to_string(SaveData::GetFloat("030CurrentSuspensionHeightValue"));
    out["leds"] = std::to_string(SaveData::GetInt("030CarLedEnabled"));
    out["cash"] = std::to_string(SaveData::GetInt(keys::kCash));
    // A key written with the very value its getter returns when it is missing would look unchanged
    // above. The count gives it away, as it does for keys that are not listed here.
    out["keys"] = std::to_string(store->KeyCount());
    return out;
  }
  // How the car looks: the shared materials, its wheels, stance and underglow.
  std::map<std::string, std::string> Look(MainGarageManager* g) {
    std::map<std::string, std::string> out;
    auto& m = TheManager::materials;
    const std::pair<const char*, std::shared_ptr<rl::Material>> mats[] = {
        {"body", m.carMainMaterial}, {"hood", m.hoodMat},       {"roof", m.roofMat},     {"spoiler", m.spoilerMat},
        {"rim", m.rimMat},           {"caliper", m.caliperMat}, {"window", m.windowMat}, {"side", m.sideBackWindowMat},
        {"led", m.carLedMat}};
    for (const auto& [name, mat] : mats) {
      // A material that is absent is left out of the map; if it is absent in both looks, no
      // difference is reported.
      if (!mat) continue;
      for (const char* c : {"_Color", "_OverlayColor"}) {
        const rl::Color v = mat->GetColor(c);
        out[std::string(name) + c] =
            std::to_string(v.r) + "," + std::to_string(v.g) + "," + std::to_string(v.b) + "," + std::to_string(v.a);
      }
      for (const char* f : {"_Glossiness", "_ReflectionGlossiness", "_Metallic"})
        out[std::string(name) + f] = std::to_string(mat->GetFloat(f));
      // The vinyl is compared by texture name, so two different designs in the same tint still
      // count as a change.
      auto t = mat->GetTexture("_OverlayMainTex");
      out[std::string(name) + "vinyl"] = t ? t->name() : "none";
    }
    auto* scp = g->scp;
    for (int i = 0; scp && i < 4; ++i) {
      rl::GameObject* rim = scp->rimsFirst[size_t(i)].get();
      // Name, visibility and scale are all recorded because the rim editor hides the mounted
      // wheels, and a purchase can change both design and size.
      out["rim" + std::to_string(i)] = rim ? rim->name() + (rim->activeInHierarchy() ? " shown " : " hidden ") +
                                                 std::to_string(rim->transform().localScale().y)
                                           : "none";
      rl::GameObject* tire = scp->tiresFirst[size_t(i)].get();
      out["tire" + std::to_string(i)] =
          tire ? tire->name() + (tire->activeInHierarchy() ? " shown" : " hidden") : "none";
    }
    if (auto* vc = TheManager::handles.carController.get())
      for (int i = 0; i < 4; ++i)
        out["wheel" + std::to_string(i)] = std::to_string(vc->wheel(i)->camber) + "/" +
                                           std::to_string(vc->wheel(i)->suspensionDistance) + "/" +
                                           std::to_string(vc->wheel(i)->gameObject()->transform().localPosition().x);
    if (CarKeeper* ck = g->carKeeper.get()) {
      out["ledShown"] = ck->ledProjector && ck->ledProjector->activeSelf() ? "on" : "off";
      // The shadow belongs to the look because opening the LED editor resizes it, and backing out
      // has to bring the old size back.
      if (auto* p = ck->shadowProjector ? ck->shadowProjector->GetComponent<rl::Projector>() : nullptr) {
        out["shadow"] = std::to_string(p->orthographicSize);
        out["shadowAlpha"] = p->material ? std::to_string(p->material->GetFloat("_Alpha")) : "none";
      }
    }
    return out;
  }
};

TEST_F(GarageCustomisation, PaintingTheBodyStoresTheColourAndMetallicZeroOnTheFourBodyMaterials) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(TheManager::currentCar.currentCarLevel, 3);
  EXPECT_TRUE(g->music.visualPaintClip && g->music.visualSelectorClip) << "the paint and selector sounds";
  // The metallic values start at 1 so that the zeros found after the purchase prove that painting
  // wrote them; the defaults could otherwise pass the check by themselves.
  for (const char* part : {"Body", "Hood", "Roof", "Spoiler"})
    SaveData::SetFloat(std::string("030Current") + part + "Metallic", 1);
  g->OpenPaint();
  g->OpenFullPaint();
  EXPECT_EQ(g->currentCustomizationPrice, 3000);
  EXPECT_EQ(Text(g->ui.customizationCostLabel), "3,000");
  EXPECT_EQ(Text(g->ui.installLabel), "PAINT");
  // Dragging the picker repaints the car at once; nothing is stored yet.
  Picker(g).hueStrip()->PointerAt({2.f / 3, 0.5f});  // blue
  Picker(g).hueStrip()->PointerEnd();
  // The corner (1, 0) of the square is the pure hue at full strength. With the strip at 2/3 that
  // gives blue 1 and red 0, the values checked below.
  Picker(g).square()->PointerAt({1, 0});
  Picker(g).square()->PointerEnd();
  for (const auto& m : {TheManager::materials.carMainMaterial, TheManager::materials.hoodMat,
                        TheManager::materials.roofMat, TheManager::materials.spoilerMat}) {
    EXPECT_NEAR(m->color().b, 1, 1e-4f);
    EXPECT_NEAR(m->color().r, 0, 1e-4f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Metallic"), 0);
  }
  // The materials are already blue here while the stored colour is not, which separates the
  // preview from the purchase.
  EXPECT_NE(SaveData::GetColor("030CurrentBodyColor").b, 1.f);
  Confirm(g);
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 1000000 - 3000);
  for (const char* part : {"Body", "Hood", "Roof", "Spoiler"}) {
    SCOPED_TRACE(part);
    const std::string k = std::string("030Current") + part;
    EXPECT_FLOAT_EQ(SaveData::GetFloat(k + "Metallic"), 0);
    EXPECT_NEAR(SaveData::GetColor(k + "Color").b, 1, 1e-4f);
    EXPECT_NEAR(SaveData::GetColor(k + "Color").r, 0, 1e-4f);
    EXPECT_FLOAT_EQ(SaveData::GetFloat(k + "Softness"), 0.97f) << "the stored softness, untouched";
  }
  EXPECT_FALSE(Shown(g->ui.customizationPanel)) << "the editor closed";
  EXPECT_EQ(g->currentCustomizationMenu, "PaintMain");
  EXPECT_FALSE(Shown(g->ui.buyConfirmationParent));
  EXPECT_EQ(Text(g->ui.cashLabel), "997,000");
}

TEST_F(GarageCustomisation, TheSoftnessSliderSpansThreeQuartersToOne) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  g->OpenPaint();
  // An editor opened on the stored 0.97 shows the slider at 0.88 and "% 88".
  g->OpenHoodPaint();
  // The slider covers softness 0.75 to 1, so the stored 0.97 sits at (0.97 - 0.75) / 0.25 = 0.88.
  EXPECT_NEAR(g->ui.softnessSliderControl->value(), 0.88f, 1e-4f);
  EXPECT_EQ(Text(g->ui.softnessPercentage), "% 88");
  EXPECT_EQ(g->currentCustomizationPrice, 300);
  struct Case {
    float slider, stored;
  };
  // Both ends and the middle are tried: 0.75 + 0.5 x 0.25 = 0.875. The editor is reopened in each
  // round because confirming closes it.
  for (const Case& c : {Case{0, 0.75f}, Case{1, 1.f}, Case{0.5f, 0.875f}}) {
    SCOPED_TRACE(c.slider);
    g->OpenHoodPaint();
    g->ui.softnessSliderControl->SetValue(c.slider);
    EXPECT_NEAR(TheManager::materials.hoodMat->GetFloat("_ReflectionGlossiness"), c.stored, 1e-5f) << "previewed";
    Confirm(g);
    EXPECT_NEAR(SaveData::GetFloat("030CurrentHoodSoftness"), c.stored, 1e-5f);
    // The chosen softness goes unscaled into the reflection value and is multiplied by
    // softnessMultiplier for the plain glossiness, so the two properties are checked against
    // different numbers.
    EXPECT_NEAR(TheManager::materials.hoodMat->GetFloat("_Glossiness"), c.stored * TheManager::softnessMultiplier,
                1e-5f);
  }
}

TEST_F(GarageCustomisation, AMetalEditorPricesOnlyOnceASwatchIsChosen) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  // Starts one past the last index to mean "not found", so the assertion after the loop stops the
  // test before an invalid index reaches MetallicButton.
  size_t copper = g->metalSwatches.size();
  for (size_t i = 0; i < g->metalSwatches.size(); ++i)
    if (g->metalSwatches[i].priceMultiplier == 2) copper = i;
  ASSERT_LT(copper, g->metalSwatches.size()) << "a swatch of multiplier 2";
  g->OpenMetal();
  g->OpenHoodMetal();
  EXPECT_FALSE(Shown(g->ui.installButton));
  EXPECT_FALSE(Shown(g->ui.customizationCostParent));
  EXPECT_TRUE(Shown(g->ui.paintedSprite));
  // Asking before a swatch is picked must leave the panel shut; this covers a call that arrives
  // although the install button is hidden.
  g->ConfirmationAskCustomization();  // nothing to install yet
  EXPECT_FALSE(Shown(g->ui.buyConfirmationParent));
  g->MetallicButton(copper);
  EXPECT_EQ(g->currentCustomizationPrice, 120) << "20 x 2 x level 3";
  EXPECT_EQ(Text(g->ui.customizationCostLabel), "120");
  EXPECT_EQ(Text(g->ui.installLabel), "PLATE");
  EXPECT_FALSE(Shown(g->ui.paintedSprite));
  // The expected values come from the swatch table itself, so changing a swatch's colour or
  // metallic value does not break the test.
  const MainGarageManager::MetalSwatch s = g->metalSwatches[copper];
  EXPECT_FLOAT_EQ(TheManager::materials.hoodMat->GetFloat("_Metallic"), s.metallic);
  Confirm(g);
  EXPECT_FLOAT_EQ(SaveData::GetFloat("030CurrentHoodMetallic"), s.metallic);
  EXPECT_NEAR(SaveData::GetColor("030CurrentHoodColor").r, s.metallicColor.r, 1e-4f);
  EXPECT_FLOAT_EQ(SaveData::GetFloat("030CurrentBodyMetallic"), 0) << "only the hood";
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 1000000 - 120);
}

TEST_F(GarageCustomisation, BackingOutOfAnyEditorLeavesTheSaveAndTheCarAsTheyWere) {
  // A car with some history: plated rims, a vinyl, a stance.
  MainGarageManager* g = Garage(1000000, [] {
    SaveData::SetFloat("030CurrentRimMetallic", 0.6f);
    SaveData::SetString("030CurrentVinylType", "Colorful");
    SaveData::SetString("030CurrentVinylName", "030");
    SaveData::SetFloat("030CurrentCamberValue", 4);
    SaveData::SetFloat("030CurrentSuspensionHeightValue", 0.1f);
  });
  ASSERT_NE(g, nullptr);
  // Both references are taken in the customisation menu, the state that each round of the loop
  // returns to before the next editor opens.
  const auto saved = Snapshot();
  const auto look = Look(g);
  struct Editor {
    const char* name;
    std::function<void()> open;  // opens the editor and changes its preview
    // Steps back from the editor to the garage menu: 3 where a paint, metal or vinyl menu lies in
    // between, 2 for editors opened straight from the customisation menu.
    int backs;
  };
  auto drag = [g, this] {
    Picker(g).square()->PointerAt({0.3f, 0.6f});
    Picker(g).hueStrip()->PointerAt({0.8f, 0.5f});
    Picker(g).square()->PointerEnd();
  };
  const Editor editors[] = {
      {"full paint",
       [&] {
         g->OpenPaint();
         g->OpenFullPaint();
         drag();
         g->ui.softnessSliderControl->SetValue(0.1f);
       },
       3},
      {"rim paint",
       [&] {
         g->OpenPaint();
         g->OpenRimPaint();
         drag();
       },
       3},
      {"caliper paint",
       [&] {
         g->OpenPaint();
         g->OpenCaliperPaint();
         drag();
       },
       3},
      {"body metal",
       [&] {
         g->OpenMetal();
         g->OpenFullMetal();
         g->MetallicButton(0);
       },
       3},
      {"spoiler metal",
       [&] {
         g->OpenMetal();
         g->OpenSpoilerMetal();
         g->MetallicButton(2);
         g->ui.softnessSliderControl->SetValue(0);
       },
       3},
      {"tint",
       [&] {
         g->OpenWindowTint();
         g->ui.tintSliderControl->SetValue(0.9f);
         drag();
       },
       2},
      {"plain vinyls",
       [&] {
         g->OpenVinyls();
         g->OpenPlainVinyls();
         g->SelectorForward();
         g->SelectorForward();
         drag();
       },
       3},
      {"camouflage vinyls",
       [&] {
         g->OpenVinyls();
         g->OpenCamouflageVinyls();
         g->SelectorForward();
         drag();
       },
       3},
      {"leds",
       [&] {
         g->OpenLeds();
         drag();
       },
       2},
      {"rims",
       [&] {
         g->OpenRims();
         g->SelectorForward();
         g->LargerRimButton();
         g->LargerRimButton();
       },
       2},
      {"stance",
       [&] {
         g->OpenTuningStance();
         g->ui.camberSlider->SetValue(1);
         g->ui.heightSlider->SetValue(0);
         // The stance sliders act on the wheels during the frame update, so the preview needs
         // frames to run before it can be seen.
         Frames(3);
       },
       2},
  };
  for (const Editor& e : editors) {
    SCOPED_TRACE(e.name);
    e.open();
    Frames(2);
    // Guards the test itself: an editor that previewed nothing would pass the comparisons below
    // without proving that anything is undone.
    EXPECT_NE(Diff(look, Look(g)), "") << "the editor previews a change";
    // Goes back one menu at a time, as a player would, so the restoring has to work along the real
    // path out. The menu check afterwards catches a wrong step count.
    for (int i = 0; i < e.backs; ++i) g->GoBack();
    Frames(2);
    EXPECT_EQ(g->currentMenu, "Garage");
    EXPECT_EQ(Diff(saved, Snapshot()), "");
    EXPECT_EQ(Diff(look, Look(g)), "");
    // Reopens the customisation menu so the next editor starts where the first one did.
    g->OpenVisual();
  }
}

TEST_F(GarageCustomisation, OneCashShortOpensTheBankAndStoresNothing) {
  // One below the price of 18000, the closest balance that must still be refused.
  MainGarageManager* g = Garage(17999);
  ASSERT_NE(g, nullptr);
  // The mark is written before the snapshot because the snapshot counts keys. If opening the bank
  // created it, the count would rise by one and the comparison would fail although no
  // customisation was stored.
  SaveData::SetInt(keys::kBankOpened, 0);  // the bank's own mark, set when it opens
  const auto saved = Snapshot();
  g->OpenTuningStance();
  EXPECT_EQ(g->currentCustomizationPrice, 18000) << "3 x 3 x 500 x 4";
  EXPECT_EQ(Text(g->ui.customizationCostLabel), "18,000");
  g->ui.camberSlider->SetValue(0.8f);
  g->ConfirmationAskCustomization();
  EXPECT_FALSE(Shown(g->ui.buyConfirmationParent));
  ASSERT_NE(ShopManager::Instance, nullptr);
  EXPECT_TRUE(ShopManager::Instance->isOpen());
  // Calls the purchase directly, past the confirmation panel, so the balance has to be checked
  // there as well as when asking.
  g->ApplyChanges();  // even a direct yes pays nothing below the balance
  EXPECT_EQ(Diff(saved, Snapshot()), "");
  EXPECT_EQ(SaveData::GetInt(keys::kBankOpened), 1);
  // At exactly the balance it goes through and leaves 0.
  SaveData::SetInt(keys::kCash, 18000);
  // Closing the bank leaves the stance editor open with its slider still at 0.8, so the next
  // question is about the same change.
  g->CloseMarket();
  g->ConfirmationAskCustomization();
  EXPECT_EQ(Text(g->ui.buyConfirmationTitle), "APPLY THIS CHANGE?");
  EXPECT_EQ(Text(g->ui.buyPriceLabel), "18,000");
  EXPECT_EQ(Text(g->ui.buyBankLabel), "18,000");
  g->ConfirmYes();
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 0);
  // Full camber is 15, so the slider's 0.8 stores 0.8 x 15 = 12.
  EXPECT_FLOAT_EQ(SaveData::GetFloat("030CurrentCamberValue"), 12);
}

TEST_F(GarageCustomisation, TheStanceSlidersDriveTheSuspensionEveryFrame) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  SaveData::SetFloat("030CurrentCamberValue", 6);
  SaveData::SetFloat("030CurrentSuspensionHeightValue", 0.12f);
  // The save was changed after the garage was built, so the same stance is put on the car by hand
  // to keep the two in step.
  TheManager::SetSuspension(6, 0.12f);
  g->OpenTuningStance();
  // Camber 6 of 15 is 0.4. A height of 0.12 is the middle of a range running from 0.02 to 0.22.
  EXPECT_NEAR(g->ui.camberSlider->value(), 0.4f, 1e-5f) << "the sliders open on the car's stance";
  EXPECT_NEAR(g->ui.heightSlider->value(), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(TheManager::handles.carController->steerInput, 0) << "wheels straight";
  g->ui.camberSlider->SetValue(1);
  g->ui.heightSlider->SetValue(1);
  // The slider values reach the wheels in the next frame, so one frame must pass before they are
  // read.
  Frames(1);
  auto* vc = TheManager::handles.carController.get();
  EXPECT_FLOAT_EQ(vc->wheel(0)->camber, 15);
  EXPECT_FLOAT_EQ(vc->wheel(3)->suspensionDistance, 0.22f);
  Confirm(g);
  EXPECT_FLOAT_EQ(SaveData::GetFloat("030CurrentCamberValue"), 15);
  EXPECT_FLOAT_EQ(SaveData::GetFloat("030CurrentSuspensionHeightValue"), 0.22f);
  // Opening the editor had set the steering to 0. Confirming leaves through the same step as
  // backing out, which restores the display pose of -0.5.
  EXPECT_FLOAT_EQ(vc->steerInput, -0.5f) << "the back step turns the wheels back";
}

TEST_F(GarageCustomisation, ARimIsStoredWithTheSizeTheEditorShows) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  g->OpenRims();
  ASSERT_GE(g->rimIDs.size(), 10u) << "at least ten rim designs";
  // Ten different designs, not one mesh under ten names.
  std::set<std::string> shapes;
  // Each mesh's vertex positions are serialised into a set, where identical shapes collapse into
  // one entry. Equal sizes therefore mean that no two designs share a shape.
  for (const std::string& id : g->rimIDs) {
    auto mesh = rl::Engine::Get().resources().LoadJson("Wheels/Meshes/Rim_" + id);
    ASSERT_TRUE(mesh) << id;
    shapes.insert((*mesh)["positions"].dump());
  }
  EXPECT_EQ(shapes.size(), g->rimIDs.size());
  EXPECT_EQ(g->rimIDs[size_t(g->currentArrayNumber)], "030") << "opens on the mounted rim";
  // Levels run against the IDs: tyre 070 is level 0 and tyre 030 is level 4, with 6 as the
  // largest.
  EXPECT_EQ(g->currentRimSizeLevel, 4) << "stock tyre 030";
  for (auto& o : g->scp->rimsFirst) EXPECT_FALSE(o->activeSelf()) << "the mounted wheels make way";
  // Size limits and the bar.
  for (int i = 0; i < 5; ++i) g->LargerRimButton();
  EXPECT_EQ(g->currentRimSizeLevel, 6);
  EXPECT_FALSE(g->ui.largerRimButton->isEnabled());
  EXPECT_TRUE(g->ui.smallerRimButton->isEnabled());
  // Six steps of 0.166666 make 0.999996. The tolerance is tight enough to tell this from a bar at
  // exactly 1, which would be 0.000004 off.
  EXPECT_NEAR(g->ui.rimSizeBar->value(), 0.999996f, 1e-6f);
  for (int i = 0; i < 9; ++i) g->SmallerRimButton();
  EXPECT_EQ(g->currentRimSizeLevel, 0);
  EXPECT_FALSE(g->ui.smallerRimButton->isEnabled());
  EXPECT_EQ(g->selectedTireSizeID, "070");
  ASSERT_EQ(g->tirePreviews.size(), 7u) << "a tyre per size";
  for (size_t t = 0; t < g->tirePreviews.size(); ++t)
    EXPECT_EQ(g->tirePreviews[t][0]->activeSelf(), g->tireIDs[t] == "070") << g->tireIDs[t];
  // Previews are indexed by design, then by wheel. Design 0 is checked whichever one is selected,
  // so the size has to reach hidden previews too, or a step to another rim would show the wrong
  // size.
  EXPECT_FLOAT_EQ(g->rimPreviews[0][0]->transform().localScale().y, 0.75f);
  // Each rim's own price, unscaled by the car's level.
  g->SelectorForward();
  const int i = g->currentArrayNumber;
  auto t = rl::Engine::Get().resources().Load<rl::Template>("Wheels/Rims/" + g->rimIDs[size_t(i)]);
  // The expected price is read from the rim's own template, so this holds for any price list and
  // fails if the level factor of 3 slips in.
  EXPECT_EQ(g->currentCustomizationPrice, t->GetComponent<PartProperties>()->price);
  for (size_t m = 0; m < g->rimPreviews.size(); ++m) EXPECT_EQ(g->rimPreviews[m][1]->activeSelf(), int(m) == i);
  // Index and ID are copied before confirming, because the purchase closes the editor and clears
  // its previews.
  const std::string chosen = g->rimIDs[size_t(i)];
  Confirm(g);
  EXPECT_EQ(SaveData::GetString("030CurrentRimID"), chosen);
  EXPECT_EQ(SaveData::GetString("030CurrentTireSizeID"), "070");
  EXPECT_TRUE(g->rimPreviews.empty()) << "the previews are gone";
  EXPECT_EQ(g->scp->rimsFirst[0]->name(), chosen) << "the car wears the new rim";
  EXPECT_FLOAT_EQ(g->scp->rimsFirst[0]->transform().localScale().y, 0.75f);

  // The editor opens again at the fitted rim and size: installed, nothing to pay.
  g->OpenRims();
  // The design, the tyre size and the level must all come from the save now, since the car no
  // longer wears its stock wheels.
  EXPECT_EQ(g->rimIDs[size_t(g->currentArrayNumber)], chosen);
  EXPECT_EQ(g->selectedTireSizeID, "070");
  EXPECT_EQ(g->currentRimSizeLevel, 0);
  EXPECT_TRUE(Shown(g->ui.installedSprite));
  EXPECT_FALSE(Shown(g->ui.installButton));
  EXPECT_EQ(g->currentCustomizationPrice, 0);
  // Another size of the fitted rim costs nothing; stepping away and back to it, nothing again.
  g->LargerRimButton();
  EXPECT_TRUE(Shown(g->ui.installButton));
  // Here the install button and the price part ways: a new size is a change that can be installed,
  // yet it is free because the design is already owned.
  EXPECT_EQ(g->currentCustomizationPrice, 0);
  // There is an entry before this one, since the chosen rim was reached by stepping forward.
  g->SelectorBack();
  EXPECT_GT(g->currentCustomizationPrice, 0) << "another rim costs its price";
  g->SelectorForward();
  EXPECT_EQ(g->currentCustomizationPrice, 0);
  g->SmallerRimButton();
  EXPECT_TRUE(Shown(g->ui.installedSprite)) << "back on what is fitted";
  // A new rim keeps the size fitted before (it is not reset to the stock one).
  g->SelectorBack();
  // The balance is read at this point because the first rim's price has already been taken from
  // it.
  const int cash = SaveData::GetInt("Cash");
  const int price = g->currentCustomizationPrice;
  Confirm(g);
  // The stock tyre is 030, so finding 070 shows that the earlier size was kept.
  EXPECT_EQ(SaveData::GetString("030CurrentTireSizeID"), "070");
  EXPECT_EQ(SaveData::GetInt("Cash"), cash - price);
}

TEST_F(GarageCustomisation, TheVinylChooserSelectsTheStoredEntryAndStopsAtBothEnds) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  g->OpenVinyls();
  g->OpenPlainVinyls();
  ASSERT_GE(g->plainVinyls.size(), 9u);
  // The stored name 000 is found at the head of the list, which makes this entry both the bare
  // choice and the installed one.
  EXPECT_EQ(g->currentArrayNumber, 0) << "the stored plain 000";
  EXPECT_EQ(g->ui.selectorDots.size(), g->plainVinyls.size());
  EXPECT_TRUE(Shown(g->ui.installedSprite));
  EXPECT_FALSE(Shown(g->ui.colorSetterParent)) << "no tint for the bare choice";
  EXPECT_FALSE(g->ui.selectorUpArrow->GetComponent<rl::Button>()->isEnabled());
  // The price field holds the list price even on the installed vinyl, whereas the rim editor sets
  // it to 0 for the fitted rim.
  EXPECT_EQ(g->currentCustomizationPrice, 6000);
  g->SelectorForward();
  EXPECT_TRUE(Shown(g->ui.colorSetterParent));
  EXPECT_TRUE(Shown(g->ui.installButton));
  EXPECT_EQ(TheManager::materials.carMainMaterial->GetTexture("_OverlayMainTex"), g->plainVinyls[1]);
  while (g->currentArrayNumber + 1 < int(g->plainVinyls.size())) g->SelectorForward();
  EXPECT_FALSE(g->ui.selectorDownArrow->GetComponent<rl::Button>()->isEnabled());
  // Far down the list the dots above the ring stop short of BACK: two of them show.
  {
    Frames(40);  // the column slides to the selected dot
    rl::InputRouter router(rl::Engine::Get());
    // Dots and BACK button are both measured in the layout's reference units for a 1280 by 720
    // screen, so their positions can be compared directly.
    const rl::UiLayout layout({1280, 720}, router.scaleMode());
    const rl::UiRect back = layout.ReferenceRect(*rl::Engine::Get().Find("backButtonObject"));
    int shown = 0;
    for (size_t i = 0; i < g->ui.selectorDots.size(); ++i) {
      rl::GameObject* dot = g->ui.selectorDots[i].get();
      // Negative means above the selected dot. Dots from two above to four below stay visible; on
      // the last entry nothing lies below, so distances -2, -1 and 0 leave three.
      const int away = int(i) - g->currentArrayNumber;
      EXPECT_EQ(dot->activeSelf(), away >= -2 && away <= 4) << i;
      shown += dot->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 3) << "the last entry: two above it and itself";
    for (auto& dot : g->ui.selectorDots) {
      if (dot->activeSelf()) {
        // Y grows downwards here, so a dot's upper edge must lie more than 20 units below the
        // lower edge of BACK.
        EXPECT_GT(layout.ReferenceRect(*dot).min.y, back.max().y + 20);
      }
    }
  }
  g->SelectorForward();  // past the end: nothing
  EXPECT_EQ(g->currentArrayNumber, int(g->plainVinyls.size()) - 1);
  while (g->currentArrayNumber > 0) g->SelectorBack();
  EXPECT_TRUE(Shown(g->ui.installedSprite)) << "back on the stored vinyl";
  g->GoBack();
  // A colourful list on a car with a plain vinyl previews its entry 0 at once.
  g->OpenColorfulVinyls();
  EXPECT_EQ(g->currentArrayNumber, 0);
  // The stored type is Plain, so nothing in this list counts as installed, and entry 0 is put on
  // the car without a step by the player.
  EXPECT_EQ(TheManager::materials.hoodMat->GetTexture("_OverlayMainTex"), g->colorfulVinyls[0]);
  EXPECT_EQ(g->currentCustomizationPrice, 7500);
  Confirm(g);
  EXPECT_EQ(SaveData::GetString("030CurrentVinylType"), "Colorful");
  EXPECT_EQ(SaveData::GetString("030CurrentVinylName"), "000");
  const rl::Color tint = SaveData::GetColor("030CurrentVinylColor");
  // With channels no higher than 1, a sum of 3 is reached by white alone.
  EXPECT_FLOAT_EQ(tint.r + tint.g + tint.b, 3) << "entry 0 stores white";
  EXPECT_EQ(TheManager::currentCar.currentVinylType, "Colorful");
  // A tinted design.
  g->OpenCamouflageVinyls();
  g->SelectorForward();
  g->SelectorForward();
  // A third of the way along the strip is green, so the tint must come out with green 1 and red 0.
  Picker(g).hueStrip()->PointerAt({1.f / 3, 0.5f});
  Picker(g).square()->PointerAt({1, 0});
  Picker(g).square()->PointerEnd();
  EXPECT_NEAR(TheManager::materials.roofMat->GetColor("_OverlayColor").g, 1, 1e-4f);
  Confirm(g);
  // Two steps from entry 0 land on the third design, whose name is 020.
  EXPECT_EQ(SaveData::GetString("030CurrentVinylName"), "020");
  EXPECT_NEAR(SaveData::GetColor("030CurrentVinylColor").r, 0, 1e-4f);
}

TEST_F(GarageCustomisation, AStoredVinylMissingFromItsListOpensOnTheBareEntry) {
  MainGarageManager* g = Garage(1000000, [] {
    SaveData::SetString("030CurrentVinylType", "Plain");
    SaveData::SetString("030CurrentVinylName", "950");  // a design no longer made
  });
  ASSERT_NE(g, nullptr);
  g->OpenVinyls();
  g->OpenPlainVinyls();
  EXPECT_EQ(g->currentArrayNumber, 0);
  // No list index can equal -1000, so no entry is taken for the installed one. That is why the
  // bare entry offers the install button here, unlike when 000 is stored.
  EXPECT_EQ(g->currentArrayNumberToRemember, -1000);
  EXPECT_EQ(TheManager::materials.carMainMaterial->GetTexture("_OverlayMainTex"), g->plainVinyls[0]);
  EXPECT_TRUE(Shown(g->ui.installButton)) << "the bare entry is not what is stored";
  EXPECT_FALSE(Shown(g->ui.colorSetterParent));
}

TEST_F(GarageCustomisation, AConfirmationWithNothingToStoreCostsNothing) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  g->OpenPaint();
  g->OpenHoodPaint();
  g->BackButton();
  g->BackButton();
  g->BackButton();
  g->OpenParts();  // the parts menu before a kind is chosen has nothing to install
  EXPECT_EQ(g->currentMenu, "Parts");
  // The name and price are set by hand to imitate leftovers from a closed editor. The balance
  // easily covers 500, so a refusal has to come from there being nothing to install.
  g->currentCustomizationName = "HOOD PAINT";  // as an editor left it before the menu forgot it
  g->currentCustomizationPrice = 500;
  g->ApplyChanges();
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 1000000);
  g->OpenParts();
  g->currentCustomizationName = "SPOILERS";  // a kind's name with no chooser open
  g->currentCustomizationPrice = 500;
  g->ApplyChanges();
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 1000000);
  EXPECT_EQ(SaveData::GetString("030CurrentSpoilerID"), "010");
  g->BackButton();
  // An editor whose choice is off its list (nothing chosen) stores nothing and is paid nothing.
  g->OpenVisual();
  g->OpenVinyls();
  g->OpenPlainVinyls();
  ASSERT_EQ(g->currentCustomizationName, "PLAIN VINYLS");
  const std::string vinyl = SaveData::GetString("030CurrentVinylName");
  // An index equal to the list's size is the first one past its end, so it names no vinyl. The
  // purchase must notice this before it takes money or reads a name.
  g->currentArrayNumber = int(g->currentShowingNames.size());
  g->currentCustomizationPrice = 2000;
  g->ApplyChanges();
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 1000000);
  EXPECT_EQ(SaveData::GetString("030CurrentVinylName"), vinyl);
}

TEST_F(GarageCustomisation, TheUnderglowShowsWhileEditedAndStaysOnceInstalled) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  CarKeeper* ck = g->carKeeper.get();
  ASSERT_TRUE(ck && ck->ledProjector && ck->shadowProjector);
  auto* shadow = ck->shadowProjector->GetComponent<rl::Projector>();
  auto* led = ck->ledProjector->GetComponent<rl::Projector>();
  // Kept so the shadow can be compared with its own former size once the editor has been left.
  const float restSize = shadow->orthographicSize;
  EXPECT_FALSE(ck->ledProjector->activeSelf());
  g->OpenLeds();
  EXPECT_TRUE(ck->ledProjector->activeSelf());
  // While the underglow shows, the shadow shrinks to 0.7 of the LED projector's size.
  EXPECT_NEAR(shadow->orthographicSize, led->orthographicSize * 0.7f, 1e-5f);
  EXPECT_FALSE(Shown(g->ui.installButton)) << "up once the picker is pressed";
  EXPECT_EQ(g->currentCustomizationPrice, 6000);
  Picker(g).square()->PointerAt({1, 0});
  Picker(g).square()->PointerEnd();
  EXPECT_TRUE(Shown(g->ui.installButton));
  g->GoBack();
  EXPECT_FALSE(ck->ledProjector->activeSelf()) << "no LEDs bought: the projector goes again";
  EXPECT_NEAR(shadow->orthographicSize, restSize, 1e-5f);
  g->OpenLeds();
  // Half way along the strip is cyan: red 0, green 1 and blue 1, as checked in the save below.
  Picker(g).hueStrip()->PointerAt({0.5f, 0.5f});
  Picker(g).square()->PointerAt({1, 0});
  Picker(g).square()->PointerEnd();
  Confirm(g);
  EXPECT_EQ(SaveData::GetInt("030CarLedEnabled"), 1);
  const rl::Color c = SaveData::GetColor("030CurrentCarLedColor");
  EXPECT_NEAR(c.r, 0, 1e-4f);
  EXPECT_NEAR(c.g, 1, 1e-4f);
  EXPECT_NEAR(c.b, 1, 1e-4f);
  EXPECT_TRUE(ck->ledProjector->activeSelf()) << "installed";

  // Taken off again: the editor offers no underglow, for nothing.
  EXPECT_FALSE(Shown(g->ui.ledsOffButton)) << "only inside the LED editor";
  g->OpenLeds();
  ASSERT_TRUE(Shown(g->ui.ledsOffButton));
  // Removal is free, so the balance is noted here and must be the same after the confirmation.
  const int cash = SaveData::GetInt("Cash");
  g->LedsOff();
  EXPECT_FALSE(ck->ledProjector->activeSelf()) << "the preview of none";
  EXPECT_EQ(g->currentCustomizationPrice, 0);
  EXPECT_EQ(Text(g->ui.installLabel), "REMOVE");
  // A price of 0 still goes through the confirmation, and only then is the enabled flag cleared;
  // until that point the missing glow is a preview.
  Confirm(g);
  EXPECT_EQ(SaveData::GetInt("030CarLedEnabled"), 0);
  EXPECT_EQ(SaveData::GetInt("Cash"), cash);
  EXPECT_FALSE(ck->ledProjector->activeSelf()) << "off for good";
  EXPECT_FALSE(Shown(g->ui.ledsOffButton));
  g->OpenLeds();
  EXPECT_FALSE(Shown(g->ui.ledsOffButton)) << "nothing to take off";
}

TEST_F(GarageCustomisation, TheWindowTintOpensAtTheStoredAlpha) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  SaveData::SetColor("030CurrentWindowColor", {0.1f, 0.1f, 0.1f, 0.5f});
  g->OpenWindowTint();
  // The slider value is the alpha times 1.1, so a stored 0.5 opens at 0.55 and moving to 0.88
  // gives 0.88 / 1.1 = 0.8.
  EXPECT_NEAR(g->ui.tintSliderControl->value(), 0.55f, 1e-5f);
  EXPECT_EQ(g->currentCustomizationPrice, 600);
  EXPECT_EQ(Text(g->ui.installLabel), "APPLY");
  g->ui.tintSliderControl->SetValue(0.88f);
  EXPECT_NEAR(Setter(g).transparency, 0.8f, 1e-5f);
  // The alpha is followed through three places: the setter's transparency, the shared window
  // material, and the save after confirming.
  EXPECT_NEAR(TheManager::materials.windowMat->color().a, 0.8f, 1e-5f);
  Confirm(g);
  EXPECT_NEAR(SaveData::GetColor("030CurrentWindowColor").a, 0.8f, 1e-5f);
}

TEST_F(GarageCustomisation, EveryCarHasBodyPartsTheLoadersPutOnIt) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  auto& r = rl::Engine::Get().resources();
  for (const std::string& path : r.List("CarPrefabs/")) {
    // The ID is the three characters after the folder, so "CarPrefabs/030" gives "030", which also
    // names the car's parts folder.
    const std::string id = path.substr(std::string("CarPrefabs/").size(), 3);
    SCOPED_TRACE(id);
    EXPECT_GE(r.List("CarParts/" + id + "/Spoilers/").size(), 3u);
    EXPECT_GE(r.List("CarParts/" + id + "/Hoods/").size(), 3u);
    EXPECT_GE(r.List("CarParts/" + id + "/RoofScoops/").size(), 3u);
  }
  // Each part sits on its car: its box overlaps the car's body, reaching at most 0.4 m past it.
  auto box = [&r](const std::string& mesh) {
    // The box starts inside out, so the first vertex sets both corners. A mesh that is missing or
    // has no vertices stays inverted, which the lo.x <= hi.x assertion below catches.
    rl::Vec3 lo(1e9f), hi(-1e9f);
    auto data = r.LoadJson(mesh);
    if (!data) return std::pair(lo, hi);
    for (const auto& p : (*data)["positions"]) {
      const rl::Vec3 v(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    return std::pair(lo, hi);
  };
  for (const std::string& path : r.List("CarPrefabs/")) {
    const std::string id = path.substr(std::string("CarPrefabs/").size(), 3);
    const auto [bodyLo, bodyHi] = box("CarPrefabs/Meshes/" + id + "_Body");
    for (const char* kind : {"Spoilers", "Hoods", "RoofScoops"}) {
      for (const std::string& part : r.List("CarParts/" + id + "/" + kind + "/")) {
        SCOPED_TRACE(part);
        auto t = r.Load<rl::Template>(part);
        ASSERT_TRUE(t && t->GetComponent<PartProperties>());
        EXPECT_GT(t->GetComponent<PartProperties>()->price, 0);
        // Folder names are plural and mesh names singular, so the kind is mapped to its stem: a
        // spoiler template named 010 uses the mesh Spoiler_010. Comparing through std::string
        // matches the text; two plain char pointers would compare addresses.
        const std::string stem = kind == std::string("Spoilers") ? "Spoiler"
                                 : kind == std::string("Hoods")  ? "Hood"
                                                                 : "RoofScoop";
        const auto [lo, hi] = box("CarParts/" + id + "/Meshes/" + stem + "_" + t->name());
        ASSERT_LE(lo.x, hi.x) << "a mesh with vertices";
        // On each axis the part must stay within the body's box widened by 0.4: a body that ends
        // at 2.0 allows a part up to 2.4.
        for (int k = 0; k < 3; ++k) {
          EXPECT_GE(lo[k], bodyLo[k] - 0.4f) << "axis " << k;
          EXPECT_LE(hi[k], bodyHi[k] + 0.4f) << "axis " << k;
        }
      }
    }
  }
  // The loaders are called directly, without the parts menu. They must leave the spoilers hidden
  // under the shared pivot, so that showing one is a separate step.
  g->InstantiateSpoilers();
  g->InstantiateHoods();
  ASSERT_GE(g->spoilers.size(), 3u);
  ASSERT_GE(g->hoods.size(), 3u);
  for (auto& s : g->spoilers) {
    EXPECT_EQ(s->parent(), g->partsPivot.get());
    EXPECT_FALSE(s->activeSelf());
  }
  // Sets by hand the state UpdateShowingPart works from: the list, the index and the direction.
  // The pointer refers to the manager's own list, so reloading the parts would change what it
  // shows.
  g->currentShowingArray = &g->spoilers;
  g->currentArrayNumber = 0;
  g->currentDirection = 1;
  g->UpdateShowingPart();
  EXPECT_TRUE(g->spoilers[0]->activeSelf());
  g->currentArrayNumber = 1;
  // Moving one entry on must hide the part shown before as well as show the new one, or two
  // spoilers would sit on the car at once.
  g->UpdateShowingPart();
  EXPECT_FALSE(g->spoilers[0]->activeSelf());
  EXPECT_TRUE(g->spoilers[1]->activeSelf());
}

}  // namespace redline::test
