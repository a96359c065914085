// The maps menu: the cards and their locks, unlocking for cash, the centred card, starting a
// map; the settings sliders.
#include "core/number_format.h"
#include "game_fixture.h"
#include "garage/map_cards.h"
#include "garage/shop_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "save/save_keys.h"

namespace redline::test {

class GarageMaps : public GameTest {
 protected:
  MainGarageManager* OpenMaps() {
    Load("MainGarage");
    Frames(2);
    MainGarageManager* g = MainGarageManager::Instance;
    g->PrivacyPolicyAccept();
    g->DisableCareerCreatedParent();  // the first launch's welcome
    g->OpenCars();
    g->OpenMaps();
    Frames(30);
    return g;
  }
  // Centres card `index` with the arrows, as a player would, and lets the list settle.
  void CentreOn(MainGarageManager* g, int index) {
    while (g->currentMapArrayNo < index) {
      g->ClickedMapArrowRight();
      Frames(3);
    }
    while (g->currentMapArrayNo > index) {
      g->ClickedMapArrowLeft();
      Frames(3);
    }
  }
  int IndexOf(MainGarageManager* g, const std::string& id) {
    for (size_t i = 0; i < g->mapKeepers.size(); ++i)
      if (g->mapKeepers[i] && g->mapKeepers[i]->mapID == id) return int(i);
    return -1;
  }
  static int Cash() { return SaveData::GetInt(keys::kCash); }
};

// A fresh install: one card per map template, in id order, with the free map unlocked and
// showing its records, the others locked with their price; the menu opens on the first card.
TEST_F(GarageMaps, FreshInstallShowsTheFreeMapUnlockedAndTheOthersLocked) {
  MainGarageManager* g = OpenMaps();
  ASSERT_GE(g->mapKeepers.size(), 2u);
  EXPECT_EQ(g->currentMenu, "Maps");
  EXPECT_TRUE(g->ui.mapsMenuParent->activeSelf());
  EXPECT_FALSE(g->ui.carsMenuParent->activeSelf());
  EXPECT_EQ(g->ui.mapMenuPivot.get(), nullptr) << "the placeholder goes once the cards are made";
  MapKeeper* free = g->mapKeepers[0].get();
  EXPECT_EQ(free->mapID, "010");
  EXPECT_EQ(free->mapSceneName, "Freeroam");
  EXPECT_TRUE(free->unlocked);
  EXPECT_TRUE(free->unlockedParent->activeSelf());
  EXPECT_FALSE(free->lockedParent->activeSelf());
  EXPECT_EQ(free->mapTexture->spriteName(), "MapTextures/010");
  int locked = 0;
  for (auto& k : g->mapKeepers) {
    if (k->unlocked) continue;
    ++locked;
    EXPECT_GT(k->mapPrice, 0);
    EXPECT_EQ(k->costLabel->text(), FormatN0(k->mapPrice));
    EXPECT_TRUE(k->lockedParent->activeSelf());
  }
  EXPECT_GE(locked, 1);
  // Traffic in the city is the drive choice's TRAFFIC MODE, free: no card sells it again.
  for (auto& k : g->mapKeepers) EXPECT_FALSE(k->trafficMode && k->mapSceneName == "Freeroam") << k->mapID;
  EXPECT_NE(IndexOf(g, "030"), -1);
  EXPECT_EQ(g->mapKeepers[size_t(IndexOf(g, "030"))]->mapSceneName, "RaceTrack");
  EXPECT_EQ(g->currentMapArrayNo, 0);
  EXPECT_TRUE(g->ui.nextMapButton->isEnabled());
  EXPECT_FALSE(g->ui.leftMapArrow->isEnabled());
  EXPECT_TRUE(g->ui.rightMapArrow->isEnabled());
  // The centred card is the large one; a neighbour is smaller.
  EXPECT_FLOAT_EQ(g->mapParents[0]->transform().localScale().x, 1.0f);
  EXPECT_LT(g->mapParents[1]->transform().localScale().x, 0.6f);
  // The first card is never bought: pressing it asks nothing.
  SaveData::SetInt(keys::kCash, 1'000'000);
  g->mapParents[0]->GetComponent<MapButton>()->OnClick();
  EXPECT_FALSE(g->ui.buyConfirmationParent->activeSelf());
}

// The card scale by distance from the centre.
TEST_F(GarageMaps, CardScaleFollowsTheDistanceFromTheCentre) {
  const struct {
    float offset, scale;
  } cases[] = {{0, 1}, {0.25f, 1}, {-0.25f, 1}, {0.5f, 1 / 1.2f}, {1.35f, 1 / 1.8f}, {-5, 1 / 1.8f}};
  for (const auto& c : cases) EXPECT_NEAR(MapParentSizeSetter::ScaleAt(c.offset), c.scale, 1e-5f) << c.offset;
}

// The arrows walk the list and stop at its ends; the centred card follows the largest card.
TEST_F(GarageMaps, ArrowsWalkTheListAndStopAtItsEnds) {
  MainGarageManager* g = OpenMaps();
  const int last = int(g->mapParents.size()) - 1;
  for (int i = 1; i <= last + 1; ++i) {
    g->ClickedMapArrowRight();
    Frames(3);
    EXPECT_EQ(g->currentMapArrayNo, std::min(i, last));
  }
  EXPECT_FALSE(g->ui.rightMapArrow->isEnabled());
  EXPECT_TRUE(g->ui.leftMapArrow->isEnabled());
  EXPECT_FLOAT_EQ(g->mapParents[size_t(last)]->transform().localScale().x, 1.0f);
  // A locked map cannot be started.
  EXPECT_FALSE(g->mapKeepers[size_t(last)]->unlocked);
  EXPECT_FALSE(g->ui.nextMapButton->isEnabled());
  CentreOn(g, 0);
  EXPECT_FALSE(g->ui.leftMapArrow->isEnabled());
  g->ClickedMapArrowLeft();
  Frames(3);
  EXPECT_EQ(g->currentMapArrayNo, 0);
}

// A map costing exactly the balance unlocks and leaves 0; the card, the start button and the
// stored key follow, and a second yes changes nothing.
TEST_F(GarageMaps, AMapCostingExactlyTheBalanceUnlocksAndLeavesZero) {
  MainGarageManager* g = OpenMaps();
  const int i = IndexOf(g, "030");
  ASSERT_GT(i, 0);
  MapKeeper* k = g->mapKeepers[size_t(i)].get();
  SaveData::SetInt(keys::kCash, k->mapPrice);
  CentreOn(g, i);
  k->gameObject()->GetComponent<MapButton>()->OnClick();
  EXPECT_EQ(g->currentPrice, k->mapPrice);
  ASSERT_TRUE(g->ui.buyConfirmationParent->activeSelf());
  EXPECT_EQ(g->ui.buyPriceLabel->text(), FormatN0(k->mapPrice));
  EXPECT_EQ(g->ui.buyBankLabel->text(), FormatN0(k->mapPrice));
  EXPECT_EQ(g->ui.confirmYesCaption->text(), "YES, UNLOCK");
  g->ConfirmYes();
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(SaveData::GetInt(keys::Map("030")), 1);
  EXPECT_TRUE(k->unlocked);
  EXPECT_TRUE(k->unlockedParent->activeSelf());
  EXPECT_FALSE(k->lockedParent->activeSelf());
  EXPECT_TRUE(g->ui.nextMapButton->isEnabled());
  EXPECT_FALSE(g->ui.buyConfirmationParent->activeSelf());
  EXPECT_TRUE(g->ui.mapUnlockedParent->activeSelf());
  EXPECT_EQ(g->ui.cashLabel->text(), "0");
  // Escape closes the celebration; another yes (or press) buys nothing more.
  g->GoBack();
  EXPECT_FALSE(g->ui.mapUnlockedParent->activeSelf());
  SaveData::SetInt(keys::kCash, 100'000);
  k->gameObject()->GetComponent<MapButton>()->OnClick();
  EXPECT_FALSE(g->ui.buyConfirmationParent->activeSelf());
  g->UnlockMapYes();
  EXPECT_EQ(Cash(), 100'000);
  // Unlocked for good: the next garage shows it unlocked.
  Load("MainGarage");
  Frames(2);
  g = MainGarageManager::Instance;
  g->OpenCars();
  g->OpenMaps();
  Frames(30);
  EXPECT_TRUE(g->mapKeepers[size_t(i)]->unlocked);
}

// One cash short: the bank opens and nothing is stored; a no leaves everything as it was.
TEST_F(GarageMaps, OneShortOpensTheBankAndNoChangesNothing) {
  MainGarageManager* g = OpenMaps();
  const int i = IndexOf(g, "030");
  MapKeeper* k = g->mapKeepers[size_t(i)].get();
  CentreOn(g, i);
  SaveData::SetInt(keys::kCash, k->mapPrice - 1);
  k->gameObject()->GetComponent<MapButton>()->OnClick();
  EXPECT_FALSE(g->ui.buyConfirmationParent->activeSelf());
  ASSERT_NE(ShopManager::Instance, nullptr);
  EXPECT_TRUE(ShopManager::Instance->isOpen());
  EXPECT_EQ(Cash(), k->mapPrice - 1);
  EXPECT_EQ(SaveData::GetInt(keys::Map("030")), 0);
  EXPECT_FALSE(k->unlocked);
  g->GoBack();
  EXPECT_FALSE(ShopManager::Instance->isOpen());
  SaveData::SetInt(keys::kCash, k->mapPrice);
  k->gameObject()->GetComponent<MapButton>()->OnClick();
  ASSERT_TRUE(g->ui.buyConfirmationParent->activeSelf());
  g->GoBack();  // no
  EXPECT_FALSE(g->ui.buyConfirmationParent->activeSelf());
  EXPECT_EQ(Cash(), k->mapPrice);
  EXPECT_EQ(SaveData::GetInt(keys::Map("030")), 0);
}

// A press on a card beside the centred one changes nothing.
TEST_F(GarageMaps, APressOnACardBesideTheCentredOneDoesNothing) {
  MainGarageManager* g = OpenMaps();
  SaveData::SetInt(keys::kCash, 1'000'000);
  // The locked circuit centred; the free map beside it pressed.
  const int centre = IndexOf(g, "030");
  CentreOn(g, centre);
  for (const char* id : {"010"}) {
    g->mapKeepers[size_t(IndexOf(g, id))]->gameObject()->GetComponent<MapButton>()->OnClick();
    EXPECT_EQ(g->currentMapArrayNo, centre);
    EXPECT_FALSE(g->ui.buyConfirmationParent->activeSelf()) << id;
  }
  EXPECT_EQ(Cash(), 1'000'000);
  // The centred card itself asks.
  g->mapKeepers[size_t(centre)]->gameObject()->GetComponent<MapButton>()->OnClick();
  EXPECT_TRUE(g->ui.buyConfirmationParent->activeSelf());
}

// The list opens on the last map started; a stored id that names no card leaves it where it
// starts, on the largest card.
TEST_F(GarageMaps, TheListOpensOnTheLastMap) {
  SaveData::SetString(keys::kLastMap, "030");
  MainGarageManager* g = OpenMaps();
  EXPECT_EQ(g->currentMapArrayNo, IndexOf(g, "030"));
  EXPECT_FLOAT_EQ(g->mapParents[size_t(IndexOf(g, "030"))]->transform().localScale().x, 1.0f);
  SaveData::SetString(keys::kLastMap, "999");
  g = OpenMaps();
  EXPECT_EQ(g->currentMapArrayNo, 0);
}

// Starting a map stores it as the last map and leaves through the loading scene with the map's
// own mode: the traffic map to the city with traffic, the circuit to its race. A map whose
// scene is not in the game says so and stays.
TEST_F(GarageMaps, StartingAMapLeavesForItsSceneOrSaysItIsNotReady) {
  SaveData::SetInt(keys::Map("030"), 1);
  MainGarageManager* g = OpenMaps();
  MapKeeper* track = g->mapKeepers[size_t(IndexOf(g, "030"))].get();
  const std::string trackScene = track->mapSceneName;
  track->mapSceneName = "NoSuchScene";
  CentreOn(g, IndexOf(g, "030"));
  g->SelectMap();
  Frames(30);
  EXPECT_TRUE(g->ui.messageParent->activeSelf());
  EXPECT_EQ(engine->activeScene()->name(), "MainGarage");
  EXPECT_EQ(SaveData::GetString(keys::kLastMap), "");
  g->CloseMessage();
  Frames(30);
  EXPECT_FALSE(g->ui.messageParent->activeSelf());

  // The free map, as the card says: no traffic, whatever the last drive chose.
  TheManager::scene.trafficMode = true;
  CentreOn(g, IndexOf(g, "010"));
  g->SelectMap();
  EXPECT_EQ(SaveData::GetString(keys::kLastMap), "010");
  EXPECT_EQ(TheManager::scene.currentMapID, "010");
  EXPECT_FALSE(TheManager::scene.trafficMode);
  EXPECT_TRUE(FramesUntilScene("Freeroam"));

  g = OpenMaps();
  EXPECT_EQ(g->currentMapArrayNo, IndexOf(g, "010")) << "the list opens on the last map";
  TheManager::scene.trafficMode = true;
  EXPECT_EQ(trackScene, "RaceTrack");
  ASSERT_TRUE(engine->HasScene(trackScene));
  CentreOn(g, IndexOf(g, "030"));
  g->SelectMap();
  EXPECT_EQ(SaveData::GetString(keys::kLastMap), "030");
  EXPECT_FALSE(TheManager::scene.trafficMode);
  EXPECT_TRUE(FramesUntilScene("RaceTrack"));
}

// A car shown in the showroom but not owned does not become the car that drives.
TEST_F(GarageMaps, AMapStartsWithAnOwnedCar) {
  Load("MainGarage");
  Frames(2);
  MainGarageManager* g = MainGarageManager::Instance;
  const std::string owned = SaveData::GetString(keys::kCurrentCarID);
  g->OpenCars();
  g->ShowroomStep(1);
  ASSERT_NE(g->currentCarID, owned);
  ASSERT_FALSE(g->ShownCarOwned());
  g->OpenMaps();
  Frames(30);
  g->SelectMap();
  EXPECT_EQ(SaveData::GetString(keys::kCurrentCarID), owned);
  EXPECT_TRUE(FramesUntilScene("Freeroam"));
  EXPECT_EQ(TheManager::currentCar.currentCarID, owned);
}

// Back returns to the showroom with the turntable and the garage camera; Escape does the same.
TEST_F(GarageMaps, BackReturnsToTheShowroom) {
  for (bool escape : {false, true}) {
    MainGarageManager* g = OpenMaps();
    EXPECT_FALSE(g->rig.carPosition->activeSelf());
    if (escape) g->GoBack();
    else g->BackToCarsButton();
    Frames(30);
    EXPECT_EQ(g->currentMenu, "Garage");
    EXPECT_FALSE(g->ui.mapsMenuParent->activeSelf());
    EXPECT_TRUE(g->ui.carsMenuParent->activeSelf());
    EXPECT_TRUE(g->rig.carPosition->activeSelf());
    EXPECT_TRUE(g->ui.topLeftButtonsParent->activeSelf());
    // Reopening reuses the cards.
    const rl::GameObject* first = g->mapParents[0].get();
    g->OpenMaps();
    Frames(30);
    EXPECT_EQ(g->mapParents[0].get(), first);
  }
}

// Miles: the cards' unit labels say MI and the drift figures are converted.
TEST_F(GarageMaps, MilesRewriteTheCardsUnitsAndFigures) {
  SaveData::SetFloat(keys::MapTotalDrift("010"), 10000);
  SaveData::SetInt(keys::MapBestScore("010"), 123456);
  MainGarageManager* g = OpenMaps();
  EXPECT_EQ(g->mapKeepers[0]->totalDriftLabel->text(), "10,000");
  EXPECT_EQ(g->mapKeepers[0]->bestScoreLabel->text(), "123,456");
  g->UseMile();
  for (auto& k : g->mapKeepers) EXPECT_EQ(k->totalDriftKMLabel->text(), "MI");
  g->ShowMapCard(*g->mapKeepers[0]);
  EXPECT_EQ(g->mapKeepers[0]->totalDriftLabel->text(), "6,214");
}

// The settings sliders: camera distance 0.9 to 1.15, sensitivity of the chosen steering type
// -0.5 to 0.5, volume 0 to 1 (the garage's sound follows); the sliders show what is stored.
TEST_F(GarageMaps, SettingsSlidersStoreTheirValues) {
  rl::Device::SetHasAccelerometer(true);  // a device that can steer by tilting
  Load("MainGarage");
  Frames(2);
  MainGarageManager* g = MainGarageManager::Instance;
  g->OpenSettings();
  rl::Slider* view = g->ui.cameraViewDistanceSlider.get();
  rl::Slider* volume = g->ui.audioVolumeSlider.get();
  rl::Slider* sens = g->ui.sensitivitySlider.get();
  ASSERT_TRUE(view && volume && sens);
  EXPECT_NEAR(view->value(), (SaveData::GetFloat(keys::kCarViewDistanceMultiplier) - 0.9f) / 0.25f, 1e-5f);
  const struct { float slider, stored; } views[] = {{0, 0.9f}, {1, 1.15f}, {0.5f, 1.025f}};
  for (const auto& c : views) {
    view->SetValue(c.slider);
    EXPECT_NEAR(SaveData::GetFloat(keys::kCarViewDistanceMultiplier), c.stored, 1e-5f) << c.slider;
  }
  volume->SetValue(0.25f);
  EXPECT_NEAR(SaveData::GetFloat(keys::kAudioVolume), 0.25f, 1e-5f);
  EXPECT_NEAR(rl::AudioListener::masterVolume(), 0.25f, 1e-5f);
  const struct {
    void (MainGarageManager::*choose)();
    keys::Key key;
    const char* caption;
  } types[] = {{&MainGarageManager::ActivateArrowsController, keys::kArrowSensitivity, "ARROWS SENSITIVITY"},
               {&MainGarageManager::ActivateSteeringController, keys::kSteeringWheelSensitivity, "WHEEL SENSITIVITY"},
               {&MainGarageManager::ActivateTiltController, keys::kTiltSensitivity, "TILT SENSITIVITY"}};
  float v = 0.1f;
  for (const auto& t : types) {
    (g->*t.choose)();
    EXPECT_EQ(g->ui.sensitivityCaption->text(), t.caption);
    sens->SetValue(v);
    EXPECT_NEAR(SaveData::GetFloat(t.key), v - 0.5f, 1e-5f) << t.caption;
    v += 0.3f;
  }
  // Each type's slider comes back at its own stored value.
  g->ActivateArrowsController();
  EXPECT_NEAR(sens->value(), 0.1f, 1e-5f);
  g->ActivateTiltController();
  EXPECT_NEAR(sens->value(), 0.7f, 1e-5f);
  g->BackButton();
  g->OpenSettings();
  EXPECT_NEAR(view->value(), 0.5f, 1e-5f);
  EXPECT_NEAR(volume->value(), 0.25f, 1e-5f);
}

}  // namespace redline::test
