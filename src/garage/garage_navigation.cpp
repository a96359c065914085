// garage_navigation.cpp — which garage menu is open, the openers, the one back button that
// returns a level at a time (undoing any preview), the camera rig's moves, the title, the
// frozen blurred background behind overlays, and the look-at-the-car view.
// Operations: OpenFirstMenu, OpenCars, OpenSettings, OpenVisual, OpenParts, LookButton,
// BackButton, GoBack, TweenCamera, ChangeTitle, SetActiveAllButtons, FreezeFrame, DisableBlur.
#include "core/car_keeper.h"
#include "core/car_lens_flares.h"
#include "core/car_parts.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "garage/camera_orbit.h"
#include "garage/main_garage_manager.h"
#include "garage/shop_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// Maps each string to the method of the same name. LeaveLook and the two Restore methods are not
// in the table: GoBack and BackButton call them directly.
void MainGarageManager::RegisterNavigationOperations() {
  ExposeAll(this, {
                      {"OpenFirstMenu", &MainGarageManager::OpenFirstMenu},
                      {"OpenCars", &MainGarageManager::OpenCars},
                      {"OpenSettings", &MainGarageManager::OpenSettings},
                      {"OpenVisual", &MainGarageManager::OpenVisual},
                      {"OpenParts", &MainGarageManager::OpenParts},
                      {"LookButton", &MainGarageManager::LookButton},
                      {"BackButton", &MainGarageManager::BackButton},
                      {"GoBack", &MainGarageManager::GoBack},
                  });
}

namespace {
// Default ease for the four helpers below. Only MoveLocal lets a caller replace it.
constexpr rl::Ease kCameraEase = rl::Ease::InOutCubic;

// Shows a panel from transparent with its fade tween.
void FadeIn(const rl::Ref<rl::GameObject>& o) {
  rl::GameObject* p = o.get();
  if (!p) return;
  // Alpha goes to 0 while the panel is still inactive, so it never shows at full strength before
  // the fade starts. A panel without a Widget skips this and is still activated.
  if (auto* w = p->GetComponent<rl::Widget>()) w->SetAlpha(0);
  p->SetActive(true);
  TheManager::AlphaTweener(p);
}
// The euler angles are an absolute world-space target, not an amount to turn by. An empty
// reference does nothing, as in the three helpers after this one, so callers need not check the
// rig.
void RotateWorld(const rl::Ref<rl::GameObject>& o, const rl::Vec3& euler, float seconds = 1) {
  if (auto* p = o.get()) rl::Tween::RotateTo(p, euler, seconds, kCameraEase, rl::LoopType::Once, rl::Space::World);
}
void MoveWorld(const rl::Ref<rl::GameObject>& o, const rl::Vec3& to, float seconds = 1) {
  if (auto* p = o.get()) rl::Tween::MoveTo(p, to, seconds, kCameraEase, rl::LoopType::Once, rl::Space::World);
}
// Unlike the world helpers, this and RotateLocal leave the loop type and the space to the tween's
// own defaults.
void MoveLocal(const rl::Ref<rl::GameObject>& o, const rl::Vec3& to, float seconds, rl::Ease ease = kCameraEase) {
  if (auto* p = o.get()) rl::Tween::MoveTo(p, to, seconds, ease);
}
void RotateLocal(const rl::Ref<rl::GameObject>& o, const rl::Vec3& to, float seconds = 1) {
  if (auto* p = o.get()) rl::Tween::RotateTo(p, to, seconds, kCameraEase);
}
// A UI pivot slid to a vertical offset (reference pixels, y down).
}  // namespace

// ---- Openers -------------------------------------------------------------------------------

void MainGarageManager::OpenFirstMenu() {
  // currentMenu is not touched here. GoBack sets it to "Garage" before calling, and the first menu
  // and the showroom share that name, so which of them is open shows only in carsMenuParent being
  // active.
  SetActive(ui.firstMenuParent, true);
  SetActive(ui.carsMenuParent, false);
  SetActive(ui.driveParent, false);
  SetActive(ui.carDashboardParent, true);
  RotateWorld(rig.cameraCenter, {0, -140, 0});
  MoveWorld(rig.cameraCenter, startedCameraCenterPos);
  // The orbit reset and the turn of the rotate pivot to zero go together wherever the camera moves
  // to a new view. The reset alone would leave the pivot's own rotation in place.
  if (orbit) orbit->reset = true;
  RotateLocal(rig.cameraRotatePivot, {0, 0, 0});

  // The stored current car becomes the one on the turntable again.
  const std::string stored = SaveData::GetString(keys::kCurrentCarID);
  // Exactly the cars whose ID matches the stored one stay active. With four cars and a match at
  // index 2, cars 0, 1 and 3 are hidden and currentCarNumber becomes 2. Empty slots are skipped
  // but still count in the index.
  for (size_t i = 0; i < cars.size(); ++i) {
    rl::GameObject* car = cars[i].get();
    if (!car) continue;
    const auto* stock = car->GetComponent<StockCarProperties>();
    const bool current = stock && stock->carID == stored;
    car->SetActive(current);
    if (current) currentCarNumber = int(i);
  }
  // An empty list has to leave here, before currentCarNumber is used as an index below.
  if (cars.empty()) return;
  // Must come before the next line, which copies the ID out of the state TheManager has just
  // refreshed.
  TheManager::GetCurrentCarValues(true);
  currentCarID = TheManager::currentCar.currentCarID;
  rl::GameObject* shown = cars[size_t(currentCarNumber)].get();
  if (!shown) return;
  scp = shown->GetComponent<StockCarProperties>();
  // These handles and keepers must point at the car now shown before the update calls below. Other
  // code reaches the car through them too: leaving the stance editor steers through
  // handles.carController.
  TheManager::handles.carObject = shown;
  TheManager::handles.carController = shown->GetComponent<rl::VehicleController>();
  currentPartKeeper = shown->GetComponent<PartKeeperSimple>();
  carKeeper = shown->GetComponent<CarKeeper>();
  if (CarKeeper* ck = carKeeper.get()) {
    // The flare pivots are static, one for the whole class rather than one per car, so they have
    // to be moved over whenever another car is shown.
    RearLensFlare::pivot = ck->rearLensPivot;
    FrontLens::pivot = ck->headLensPivot;
  }
  if (PartKeeperSimple* keeper = currentPartKeeper.get()) partsPivot = keeper->partsParentPosition;
  if (scp) currentPrice = scp->price;
  UpdateCarValues();
  UpdateMaterials();
  UpdateCarLeds();
  TheManager::SetPartColors();
  KeepCarSamePlace();
  UpdateRecordLabels();
  SetActiveArrows();
}

void MainGarageManager::OpenCars() {
  // The showroom uses the same menu name as the first menu. GoBack tells them apart by
  // carsMenuParent, which is activated below.
  currentMenu = "Garage";
  SetActive(ui.firstMenuParent, false);
  SetActive(ui.driveParent, false);
  SetActive(ui.carsMenuParent, true);
  SetActive(ui.selectCarParent, true);
  RotateWorld(rig.cameraCenter, {0, -145, 0});
  // The same centre position and yaw that BackButton returns to when it leaves the customisation
  // or parts menu, so the showroom looks alike from either direction.
  MoveWorld(rig.cameraCenter, {-0.818f, 1.25f, 0.5f});
  if (orbit) orbit->reset = true;
  RotateLocal(rig.cameraRotatePivot, {0, 0, 0});
  RefreshShownCar();
  UpdateCarValues();  // the price and the bars of the car on the turntable
  SetActiveArrows();
}

// Everything needed to come back is recorded before it is changed: the showroom flag and the
// dashboard flag are read before their objects are hidden, the title before it is replaced.
// BackButton uses all three.
void MainGarageManager::OpenSettings() {
  // Which screen to come back to: the showroom, the drive choice or the main menu.
  settingsFromShowroom = ui.carsMenuParent && ui.carsMenuParent->activeSelf();
  ShowStoredSliderValues();
  // Settings is an overlay, so it has its own state variable and currentMenu keeps the menu
  // underneath. BackButton then reads currentMenu to decide what to show again.
  currentAltMenu = "SettingsMenu";
  titleBeforeSettings = ui.titleLabel ? ui.titleLabel->text() : std::string("GARAGE");
  ChangeTitle("SETTINGS");
  if (rl::BlurEffect* blur = rig.blurEffect.get()) {
    blur->blurSize = 6;
    blur->SetEnabled(true);
  }
  // Only starts a sequence: the dim image appears a frame later, after the menus below have been
  // hidden.
  FreezeFrame();
  SetActive(ui.carsMenuParent, false);
  SetActive(ui.driveParent, false);
  SetActive(ui.firstMenuParent, false);
  // Remembers whether the dashboard was showing, so that closing settings does not bring up one
  // that was already hidden. An empty reference counts as hidden.
  settingsHidDashboard = ui.carDashboardParent && ui.carDashboardParent->activeSelf();
  SetActive(ui.carDashboardParent, false);
  FadeIn(ui.settingsParent);
  SetActive(ui.topLeftButtonsParent, false);
  SetActive(ui.backButtonObject, true);
}

void MainGarageManager::OpenVisual() {
  ChangeTitle("CUSTOMIZE");
  currentMenu = "Visual";
  // "Main" is the top level of this menu. BackButton leaves for the showroom from here, while any
  // deeper state first steps back towards it.
  currentCustomizationMenu = "Main";
  SetActive(ui.performanceDashboardParent, false);
  // Makes the car on the turntable the stored current one. OpenFirstMenu picks its car by this
  // same key, so that car is the one it shows later.
  SaveData::SetString(keys::kCurrentCarID, currentCarID);
  if (auto* c = rig.cameraCenter.get()) {
    // Only the height changes: x and z are kept. From the showroom position (-0.818, 1.25, 0.5)
    // the centre sinks to (-0.818, 1, 0.5).
    const rl::Vec3 p = c->transform().position();
    MoveWorld(rig.cameraCenter, {p.x, 1, p.z});
  }
  FadeIn(ui.visualParent);
  SetActive(ui.selectCarParent, false);
  SetActive(ui.carDashboardParent, false);  // the editors use the bottom of the screen
  SetActive(ui.topLeftButtonsParent, false);
  SetActive(ui.backButtonObject, true);
  if (auto* l = ui.installLabel.get()) l->SetText("PAINT");
}

void MainGarageManager::OpenParts() {
  ChangeTitle("PARTS");
  currentMenu = "Parts";
  currentCustomizationMenu = "Main";
  currentCustomizationName.clear();  // nothing to install until a kind is chosen
  currentPartKind = -1;
  SaveData::SetString(keys::kCurrentCarID, currentCarID);
  if (auto* c = rig.cameraCenter.get()) {
    const rl::Vec3 p = c->transform().position();
    MoveWorld(rig.cameraCenter, {p.x, 1, p.z});
  }
  FadeIn(ui.partsParent);
  // Both are set explicitly so the menu opens on the list of kinds, whatever state the chooser was
  // left in.
  SetActive(ui.partsButtonsPivot, true);
  SetActive(ui.partChooserParent, false);
  SetActive(ui.selectCarParent, false);
  SetActive(ui.performanceDashboardParent, false);
  SetActive(ui.carDashboardParent, false);  // the chooser uses the bottom of the screen
  SetActive(ui.topLeftButtonsParent, false);
  SetActive(ui.backButtonObject, true);
  if (auto* l = ui.partInstallLabel.get()) l->SetText("INSTALL");
}

// Opens the look view. LeaveLook undoes it step by step, so a change to the slide, the fade or the
// camera pivot here needs its counterpart there.
void MainGarageManager::LookButton() {
  SetActive(ui.cameraAroundButton, true);
  SetActive(ui.lookMenuParent, true);
  currentMenu = "LookCar";
  SetActiveAllButtons(false);
  // The main buttons slide off the bottom of the screen and fade out.
  SlideY(ui.mainButtonsPivot, 300, 0.5f, rl::Ease::OutCubic);
  if (rl::GameObject* main = ui.mainButtonsParent.get()) {
    if (auto* fade = main->GetComponent<rl::TweenAlpha>()) {
      // LeaveLook reuses this same fade component with the two ends swapped, so both methods set
      // from and to before each start.
      fade->from = 1;
      fade->to = 0;
    }
    TheManager::AlphaTweener(main);
  }
  MoveLocal(rig.cameraAnimPivot, {0, 0.1f, -4.5f}, 1);
}

// Leaving the look view: the main buttons come back and the camera returns to its rest.
void MainGarageManager::LeaveLook() {
  SetActive(ui.lookMenuParent, false);
  currentMenu = "Garage";
  SetActiveAllButtons(true);
  // Offset 0 is the resting place of the buttons, and 300 is where LookButton slid them.
  SlideY(ui.mainButtonsPivot, 0, 0.5f, rl::Ease::OutCubic);
  if (rl::GameObject* main = ui.mainButtonsParent.get()) {
    if (auto* fade = main->GetComponent<rl::TweenAlpha>()) {
      fade->from = 0;
      fade->to = 1;
    }
    TheManager::AlphaTweener(main);
  }
  MoveLocal(rig.cameraAnimPivot, camAnimStartPosition, 1);
  if (orbit) orbit->reset = true;
  RotateLocal(rig.cameraRotatePivot, {0, 0, 0});
}

// ---- Back ----------------------------------------------------------------------------------

void MainGarageManager::BackButton() {
  // Every press.
  SetActive(ui.customizationPanel, false);
  SetActive(ui.normalCustomizationParent, true);
  // The dots are destroyed first and the list is emptied afterwards, so no references to destroyed
  // objects stay in it.
  for (auto& dot : ui.selectorDots)
    if (dot) engine().Destroy(dot.get());
  ui.selectorDots.clear();
  SetActiveAllButtons(true);
  if (orbit) orbit->reset = true;
  SetActive(ui.installedSprite, false);

  // A. The settings overlay.
  if (currentAltMenu == "SettingsMenu") {
    SetActive(ui.settingsParent, false);
    // "Garage" covers two screens, so the flag taken in OpenSettings decides between showroom and
    // first menu.
    if (currentMenu == "Garage") {
      if (settingsFromShowroom) {
        SetActive(ui.carsMenuParent, true);
        SetActive(ui.selectCarParent, true);
      } else {
        SetActive(ui.firstMenuParent, true);
      }
    }
    if (currentMenu == "Drive") SetActive(ui.driveParent, true);
    if (settingsHidDashboard) SetActive(ui.carDashboardParent, true);
    SetActive(ui.topLeftButtonsParent, true);
    SetActive(ui.backButtonObject, false);
    DisableBlur();
    // Ends the overlay state. If it stayed set, the next press would run this section again, and
    // GoBack would keep coming here instead of going on to the menus.
    currentAltMenu.clear();
    UpdateKMLabels();
    ChangeTitle(titleBeforeSettings.empty() ? std::string("GARAGE") : titleBeforeSettings);
  }

  // B. The upgrade menu.
  if (currentMenu == "Upgrade") {
    ChangeTitle("GARAGE");
    SetActive(ui.upgradeParent, false);
    SetActive(ui.selectCarParent, true);
    SetActive(ui.topLeftButtonsParent, true);
    SetActive(ui.backButtonObject, false);
    RotateWorld(rig.cameraCenter, {0, -145, 0});
    MoveWorld(rig.cameraCenter, startedCameraCenterPos);
    currentMenu = "Garage";
    SetActive(ui.cameraAroundButton, true);
    if (orbit) orbit->reset = true;
    SetActive(ui.performanceBarsParent, true);
  }

  // C. The customisation menus, one level per press.
  if (currentMenu == "Visual") {
    SetActive(ui.paintedSprite, false);
    // Shared by the paint, vinyl, metal, LED and tint editors. The camera eases back to its
    // resting distance over two seconds while the centre returns to height 1, keeping its x and z.
    // The yaw is not changed.
    auto returnCamera = [this] {
      MoveLocal(rig.myCamera, {0, 0, cameraStartZ}, 2, rl::Ease::OutCubic);
      if (auto* c = rig.cameraCenter.get()) {
        const rl::Vec3 p = c->transform().position();
        rl::Tween::MoveTo(c, {p.x, 1, p.z}, 1, rl::Ease::OutCubic, rl::LoopType::Once, rl::Space::World);
      }
    };
    // The branches below form one chain on this copy, so a press goes up a single level. From the
    // paint editor it takes three: "Paint" to "PaintMain", then to "Main", then out to "Garage".
    const std::string state = currentCustomizationMenu;
    if (state == "Main") {
      ChangeTitle("GARAGE");
      SetActive(ui.performanceDashboardParent, true);
      currentMenu = "Garage";
      TweenCamera(-140, cameraStartZ, 0, 0, 5);
      SetActive(ui.visualParent, false);
      SetActive(ui.selectCarParent, true);
      SetActive(ui.carDashboardParent, true);
      SetActive(ui.topLeftButtonsParent, true);
      SetActive(ui.backButtonObject, false);
      RotateWorld(rig.cameraCenter, {0, -145, 0});
      MoveWorld(rig.cameraCenter, {-0.818f, 1.25f, 0.5f});
    } else if (state == "PaintMain" || state == "VinylsMain" || state == "MetalMain") {
      SetAllActive(ui.allVisualButtons, true);
      SetAllActive(ui.allPaintButtons, false);
      const auto& pivot = state == "PaintMain"    ? ui.paintButtonsPivot
                          : state == "VinylsMain" ? ui.vinylButtonsPivot
                                                  : ui.metalButtonsPivot;
      // The button row being left slides away to 200 while the main customisation row returns to
      // 0.
      SlideY(pivot, 200, 0.4f, rl::Ease::OutCubic);
      SlideY(ui.visualButtonsPivot, 0, 0.6f, rl::Ease::OutCubic);
      currentCustomizationMenu = "Main";
    } else if (state == "Paint") {
      SetAllActive(ui.allPaintButtons, true);
      SlideY(ui.paintButtonsPivot, 0, 0.6f, rl::Ease::OutCubic);
      for (auto* o : {&ui.colorSetterParent, &ui.installButton, &ui.customizationCostParent, &ui.softnessSlider})
        SetActive(*o, false);
      // Whatever colour was being tried in the editor is dropped here. The vinyl, metal and tint
      // branches make the same call.
      TheManager::SetPartColors();
      returnCamera();
      currentCustomizationMenu = "PaintMain";
    } else if (state == "Vinyls") {
      SetAllActive(ui.allVinylButtons, true);
      SlideY(ui.vinylButtonsPivot, 0, 0.6f, rl::Ease::OutCubic);
      for (auto* o : {&ui.selectorDotsParent, &ui.colorSetterParent, &ui.installButton, &ui.customizationCostParent})
        SetActive(*o, false);
      TheManager::SetPartColors();
      returnCamera();
      currentCustomizationMenu = "VinylsMain";
    } else if (state == "Metal") {
      SetAllActive(ui.allMetalButtons, true);
      // The row is put at 200 at once, so the slide to 0 starts from there wherever the row was
      // before.
      if (auto* p = ui.metalButtonsPivot.get()) {
        const rl::Vec3 at = p->transform().localPosition();
        p->transform().SetLocalPosition({at.x, 200, at.z});
      }
      SlideY(ui.metalButtonsPivot, 0, 0.6f, rl::Ease::OutCubic);
      for (auto* o : {&ui.selectorDotsParent, &ui.colorSetterParent, &ui.installButton, &ui.customizationCostParent,
                      &ui.metalSwatchesParent, &ui.softnessSlider})
        SetActive(*o, false);
      TheManager::SetPartColors();
      returnCamera();
      currentCustomizationMenu = "MetalMain";
    } else if (state == "Leds" || state == "WindowTint") {
      SetAllActive(ui.allVisualButtons, true);
      SlideY(ui.visualButtonsPivot, 0, 0.6f, rl::Ease::OutCubic);
      for (auto* o : {&ui.selectorDotsParent, &ui.colorSetterParent, &ui.installButton, &ui.customizationCostParent,
                      &ui.ledsOffButton})
        SetActive(*o, false);
      // LEDs and window tint leave the same way except for the undo: LEDs have their own update
      // call, while tint goes through the part colours and has a slider to hide.
      if (state == "Leds") {
        UpdateCarLeds();
      } else {
        SetActive(ui.tintSlider, false);
        TheManager::SetPartColors();
      }
      returnCamera();
      currentCustomizationMenu = "Main";
    } else if (state == "Rims" || state == "TuningStance") {
      if (state == "Rims") {
        SetActive(ui.selectorDotsParent, false);
      } else {
        SetActive(ui.tuningStanceParent, false);
      }
      SlideY(ui.visualButtonsPivot, 0, 0.5f, rl::Ease::OutCubic);
      SetAllActive(ui.allVisualButtons, true);
      SetActive(ui.installButton, false);
      if (auto* c = rig.cameraCenter.get()) {
        const rl::Vec3 p = c->transform().position();
        MoveWorld(rig.cameraCenter, {p.x, 1, p.z});
      }
      if (state == "Rims") {
        TweenCamera(-140, cameraStartZ, 0, 0, 5);
        SetActive(ui.customizationCostParent, false);
        SetActive(ui.rimSizeSetterParent, false);
        // The order matters: the previews go first, then the stored rim and tyre size are read
        // back into currentCar, and only then are the wheels rebuilt from it.
        DestroyRimPreviews();
        // The editor started from the stock size; the car goes back to what is stored.
        const std::string& id = currentCarID;
        // A car with no saved rim has no key, and currentRimID then stays as it is instead of
        // being overwritten. The tyre size below follows the same rule.
        if (SaveData::HasKey(keys::Car(id, keys::kCurrentRimID)))
          TheManager::currentCar.currentRimID = SaveData::GetString(keys::Car(id, keys::kCurrentRimID));
        if (SaveData::HasKey(keys::Car(id, keys::kCurrentTireSizeID)))
          TheManager::currentCar.currentTireSizeID = SaveData::GetString(keys::Car(id, keys::kCurrentTireSizeID));
        // Builds from TheManager::currentCar, so calling it before the two reads above would put
        // the edited size back on the car.
        RestoreStoredWheels();
      } else {
        RestoreStoredStance();
        TweenCamera(-140, cameraStartZ, 0, 0, 5);
        SetActive(ui.customizationCostParent, false);
        if (auto* vc = TheManager::handles.carController.get()) vc->steerInput = -0.5f;
      }
      currentCustomizationMenu = "Main";
    }
  }

  // D. The body-parts menu: the chooser closes to the kinds, the kinds to the showroom.
  if (currentMenu == "Parts") {
    // One press takes "Chooser" to "Main" and a second leaves the menu. Any state other than
    // "Chooser" leaves at once.
    if (currentCustomizationMenu == "Chooser") {
      ClosePartChooser();
      currentCustomizationMenu = "Main";
    } else {
      ChangeTitle("GARAGE");
      currentMenu = "Garage";
      ClosePartChooser();
      SetActive(ui.partsParent, false);
      SetActive(ui.performanceDashboardParent, true);
      SetActive(ui.selectCarParent, true);
      SetActive(ui.carDashboardParent, true);
      SetActive(ui.topLeftButtonsParent, true);
      SetActive(ui.backButtonObject, false);
      TweenCamera(-140, cameraStartZ, 0, 0, 5);
      RotateWorld(rig.cameraCenter, {0, -145, 0});
      MoveWorld(rig.cameraCenter, {-0.818f, 1.25f, 0.5f});
    }
  }
}

void MainGarageManager::RestoreStoredWheels() {
  // The previews go; the car's stored rims and tyres come back.
  rl::GameObject* car = cars.empty() ? nullptr : cars[size_t(currentCarNumber)].get();
  auto* keeper = car ? car->GetComponent<PartKeeperSimple>() : nullptr;
  auto* stock = car ? car->GetComponent<StockCarProperties>() : nullptr;
  // Leaves before anything is destroyed, so a car lacking either component keeps the wheels it
  // has.
  if (!keeper || !stock) return;
  for (auto* list : {&stock->rimsFirst, &stock->tiresFirst})
    for (auto& o : *list)
      if (o) engine().Destroy(o.get());
  // A car with no tyre type recorded is given "Standard".
  const std::string tireType =
      TheManager::currentCar.currentTireType.empty() ? std::string("Standard") : TheManager::currentCar.currentTireType;
  TheManager::InstantiateWheels(keeper->wheelPositions, TheManager::currentCar.currentRimID, tireType,
                                TheManager::currentCar.currentTireSizeID, stock->rimsFirst, stock->tiresFirst);
}

// Reads camber and height straight from the save, so unlike the wheels it needs nothing reloaded
// into currentCar first.
void MainGarageManager::RestoreStoredStance() {
  const std::string& id = currentCarID;
  TheManager::SetSuspension(SaveData::GetFloat(keys::Car(id, keys::kCurrentCamberValue)),
                            SaveData::GetFloat(keys::Car(id, keys::kCurrentSuspensionHeightValue)));
}

// Each press closes one thing: every branch that acts returns, apart from the last, which ends the
// method anyway. The order of the tests is therefore the priority, and a new overlay has to be
// placed by what it covers.
void MainGarageManager::GoBack() {
  // Overlays first, the top-most one: the prompts over everything, then the bank and the
  // confirmations.
  auto open = [](const rl::Ref<rl::GameObject>& o) { return o && o->activeSelf(); };
  if (open(ui.exitGameConfirmation)) {
    ExitGameNo();
    return;
  }
  if (open(ui.messageParent)) {
    DisableMessage();
    return;
  }
  if (open(ui.newCareerCreatedParent)) {
    DisableCareerCreatedParent();
    return;
  }
  if (open(ui.questionParent)) {
    CloseQuestion();
    return;
  }
  if (open(ui.mainWarningParent)) {
    CloseMainWarning();
    return;
  }
  if (open(ui.askForEnyingParent)) {
    DisableEnyingAsk();
    return;
  }
  if (open(ui.askForFollowingParent)) {
    DisableFollowAsk();
    return;
  }
  // A true result means the press has been used up on an ad panel.
  if (CloseTopAdPanel()) return;
  if (ShopManager* shop = ShopManager::Instance; shop && shop->isOpen()) {
    // A panel inside the bank closes before the bank itself, which goes only when no inner panel
    // was there to close.
    if (!shop->CloseTopPanel()) CloseMarket();
    return;
  }
  if (ui.buyConfirmationParent && ui.buyConfirmationParent->activeSelf()) {
    BuyNo();
    return;
  }
  if (ui.purchasedCarParent && ui.purchasedCarParent->activeSelf()) {
    ClosePurchased();
    return;
  }
  if (ui.mapUnlockedParent && ui.mapUnlockedParent->activeSelf()) {
    CloseMapUnlocked();
    return;
  }
  if (currentMenu == "Maps") {
    BackToCarsButton();
    return;
  }
  // Settings is tested through currentAltMenu and ahead of the plain menus, because currentMenu
  // still names the screen beneath it.
  if (currentAltMenu == "SettingsMenu" || currentMenu == "Upgrade" || currentMenu == "Visual" ||
      currentMenu == "Parts") {
    BackButton();
    return;
  }
  if (currentMenu == "LookCar") {
    LeaveLook();
    return;
  }
  // On the first menu itself currentMenu is "Garage" but carsMenuParent is inactive, so nothing
  // matches and the press has no effect.
  if (currentMenu == "Drive" || (currentMenu == "Garage" && ui.carsMenuParent && ui.carsMenuParent->activeSelf())) {
    currentMenu = "Garage";
    ChangeTitle("GARAGE");
    OpenFirstMenu();
  }
}

// ---- Shared --------------------------------------------------------------------------------

void MainGarageManager::TweenCamera(float cameraCenterRotationY, float cameraObjectPositionZ,
                                    float cameraObjectPositionY, float cameraObjectPositionX,
                                    float cameraCenterRotationX) {
  RotateWorld(rig.cameraCenter, {cameraCenterRotationX, cameraCenterRotationY, 0});
  MoveLocal(rig.myCamera, {cameraObjectPositionX, cameraObjectPositionY, cameraObjectPositionZ}, 1);
  if (orbit) orbit->reset = true;
  RotateLocal(rig.cameraRotatePivot, {0, 0, 0});
}

// Returns at once, with the new text appearing about a quarter of a second later. An earlier
// change still waiting is not cancelled, so two quick calls both write the label.
void MainGarageManager::ChangeTitle(const std::string& text) { StartSequence(ChangeTitleCo(text)); }

// The text is taken by value because the sequence outlives the call: a reference to a temporary
// such as "GARAGE" would dangle after the wait.
rl::Sequence MainGarageManager::ChangeTitleCo(std::string text) {
  if (auto* title = ui.titleLabel.get()) TheManager::AlphaTweener(title->gameObject());
  co_await rl::WaitRealSeconds(0.25);
  // The label is fetched again rather than kept across the wait, since it may have gone in the
  // meantime.
  if (auto* title = ui.titleLabel.get()) title->SetText(text);
}

void MainGarageManager::SetActiveAllButtons(bool active) {
  for (auto* b : {&ui.rightArrow, &ui.leftArrow, &ui.settingsButton, &ui.bankButton})
    if (auto* button = b->get()) button->SetIsEnabled(active);
  // Has to run last: the loop switches both arrows on or off alike, and this call then settles
  // them.
  SetActiveArrows();
}

void MainGarageManager::FreezeFrame() {
  // Drops a freeze still in progress, so at most one is pending and freezeCo refers to it.
  StopSequence(freezeCo);
  freezeCo = StartSequence(FreezeFrameCo());
}

rl::Sequence MainGarageManager::FreezeFrameCo() {
  // The garage goes on drawing under the blur; the dim image over it sets the overlay apart.
  co_await rl::NextFrame();
  if (auto* image = ui.renderedTextureObject.get()) image->SetActive(true);
  // The flag goes up one frame after the dim image is shown, so code reading it never sees it set
  // before the image is up.
  co_await rl::NextFrame();
  freezing = true;
}

void MainGarageManager::DisableBlur() {
  // Must come first. If settings closes within a frame of opening, a sequence still waiting would
  // otherwise resume and show the dim image over the menu the player has returned to.
  StopSequence(freezeCo);
  freezing = false;
  if (auto* cam = rig.myCamera.get())
    if (auto* camera = cam->GetComponent<rl::Camera>()) camera->SetEnabled(true);
  SetActive(ui.renderedTextureObject, false);
  if (rl::BlurEffect* blur = rig.blurEffect.get()) blur->SetEnabled(false);
}

}  // namespace redline
