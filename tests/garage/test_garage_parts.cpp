// test_garage_parts.cpp — the body-parts chooser on the muscle car (level 3): stepping through
// the factory piece and the car's parts with the preview on the car, prices from the part
// templates, installing and going back to the factory piece, too little cash, backing out, and
// the fitted parts on the display cars and on the car built for the map.
#include <gtest/gtest.h>

#include <functional>

#include "core/body_parts.h"
#include "core/car_parts.h"
#include "core/stock_car_properties.h"
#include "core/number_format.h"
#include "core/part_properties.h"
#include "core/the_manager.h"
#include "game_fixture.h"
#include "owned_car_garage.h"
#include "garage/main_garage_manager.h"
#include "garage/shop_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline::test {

namespace {
std::string Text(const rl::Ref<rl::Label>& l) { return l ? l->text() : std::string("<none>"); }
bool Shown(const rl::Ref<rl::GameObject>& o) { return o && o->activeInHierarchy(); }
bool Shown(const rl::GameObject* o) { return o && o->activeInHierarchy(); }
int TemplatePrice(const std::string& path) {
  auto t = rl::Engine::Get().resources().Load<rl::Template>(path);
  const auto* p = t ? t->GetComponent<PartProperties>() : nullptr;
  return p ? p->price : -1;
}
}  // namespace

class GarageParts : public OwnedCarGarageTest {
 protected:
  // The muscle car owned, current and with its first-purchase defaults (then `history`), in the
  // showroom.
  MainGarageManager* Garage(int cash = 100000, const std::function<void()>& history = {}) {
    MainGarageManager* g = ShowroomWithOwnedCar(cash, history);
    if (g) Frames(2);
    return g;
  }
  rl::GameObject* Parts(MainGarageManager* g) { return g->partsPivot.get(); }
  rl::GameObject* Piece(MainGarageManager* g, const char* name) {
    return Parts(g) ? Parts(g)->FindChild(name) : nullptr;
  }
  void Confirm(MainGarageManager* g) {
    g->ConfirmationAskCustomization();
    ASSERT_TRUE(Shown(g->ui.buyConfirmationParent)) << "the confirmation opens";
    g->ConfirmYes();
  }
};

TEST_F(GarageParts, AChosenPartIsPreviewedPricedFromItsTemplateAndInstalled) {
  MainGarageManager* g = Garage();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(Shown(g->ui.openPartsButton->gameObject())) << "an owned car offers its parts";
  g->OpenParts();
  Frames(30);
  EXPECT_EQ(Text(g->ui.titleLabel), "PARTS");
  EXPECT_TRUE(Shown(g->ui.partsButtonsPivot));
  EXPECT_FALSE(Shown(g->ui.selectCarParent));

  g->OpenSpoilers();
  ASSERT_EQ(g->partChoices.size(), 4u) << "the factory spoiler and the car's three";
  EXPECT_EQ(g->partChoices[0].id, "010");
  EXPECT_EQ(g->currentPartChoice, 0) << "opens on what the car has";
  EXPECT_EQ(Text(g->ui.partNameLabel), "STOCK SPOILER");
  EXPECT_EQ(Text(g->ui.partCountLabel), "1 / 4");
  EXPECT_TRUE(Shown(g->ui.partInstalledSprite));
  EXPECT_FALSE(Shown(g->ui.partInstallButton->gameObject()));
  EXPECT_FALSE(g->ui.partPrevButton->isEnabled());
  EXPECT_TRUE(Shown(Piece(g, "Spoiler")));

  // The next one: on the car in place of the factory spoiler, at its template's price.
  g->NextPart();
  const int price = TemplatePrice("CarParts/030/Spoilers/020");
  ASSERT_GT(price, 0);
  EXPECT_EQ(g->currentCustomizationPrice, price);
  EXPECT_EQ(Text(g->ui.partCostLabel), FormatN0(price));
  EXPECT_EQ(Text(g->ui.partNameLabel), "LIP SPOILER");
  EXPECT_TRUE(Shown(g->ui.partInstallButton->gameObject()));
  EXPECT_FALSE(Shown(g->ui.partInstalledSprite));
  ASSERT_EQ(g->spoilers.size(), 3u);
  EXPECT_TRUE(Shown(g->spoilers[0].get()));
  EXPECT_FALSE(Shown(g->spoilers[1].get()));
  EXPECT_FALSE(Shown(Piece(g, "Spoiler")));
  // Past the last one nothing changes.
  g->NextPart();
  g->NextPart();
  g->NextPart();
  EXPECT_EQ(g->currentPartChoice, 3);
  EXPECT_FALSE(g->ui.partNextButton->isEnabled());
  g->PreviousPart();
  g->PreviousPart();
  ASSERT_EQ(g->currentPartChoice, 1);

  Confirm(g);
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 100000 - price);
  EXPECT_EQ(SaveData::GetString("030CurrentSpoilerID"), "020");
  EXPECT_EQ(Text(g->ui.cashLabel), FormatN0(100000 - price)) << "the wallet label follows";
  EXPECT_FALSE(Shown(g->ui.partChooserParent)) << "the chooser closes to the kinds";
  EXPECT_TRUE(Shown(g->ui.partsButtonsPivot));
  Frames(1);
  EXPECT_TRUE(g->spoilers.empty()) << "the chooser's copies go";
  rl::GameObject* fitted = Piece(g, "fittedSpoiler");
  ASSERT_TRUE(Shown(fitted));
  EXPECT_EQ(fitted->GetComponent<PartProperties>()->id, "020");
  EXPECT_FALSE(Shown(Piece(g, "Spoiler")));

  // Opened again: on the fitted part, which costs nothing; the factory one is free to refit.
  g->OpenSpoilers();
  EXPECT_EQ(g->currentPartChoice, 1);
  EXPECT_TRUE(Shown(g->ui.partInstalledSprite));
  EXPECT_EQ(g->currentCustomizationPrice, 0);
  EXPECT_FALSE(Shown(fitted)) << "the fitted part makes way for the chooser's";
  g->PreviousPart();
  EXPECT_EQ(g->currentCustomizationPrice, 0);
  EXPECT_EQ(Text(g->ui.partInstallLabel), "REFIT STOCK");
  EXPECT_TRUE(Shown(Piece(g, "Spoiler")));
  Confirm(g);
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 100000 - price);
  EXPECT_EQ(SaveData::GetString("030CurrentSpoilerID"), "010");
  Frames(1);
  EXPECT_EQ(Piece(g, "fittedSpoiler"), nullptr);
  EXPECT_TRUE(Shown(Piece(g, "Spoiler")));
}

TEST_F(GarageParts, TooLittleCashOpensTheBankAndBackLeavesTheCarAsStored) {
  MainGarageManager* g = Garage(100);
  ASSERT_NE(g, nullptr);
  g->OpenParts();
  g->OpenHoods();
  g->NextPart();
  g->NextPart();
  g->NextPart();
  EXPECT_EQ(Text(g->ui.partNameLabel), "HOOD SCOOP");
  EXPECT_FALSE(Shown(Piece(g, "Hood")));
  g->ConfirmationAskCustomization();
  EXPECT_FALSE(Shown(g->ui.buyConfirmationParent));
  ASSERT_NE(ShopManager::Instance, nullptr);
  EXPECT_TRUE(ShopManager::Instance->isOpen()) << "the bank instead";
  g->ApplyChanges();  // a yes reached some other way pays nothing either
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 100);
  EXPECT_EQ(SaveData::GetString("030CurrentHoodID"), "");

  g->GoBack();  // the bank
  EXPECT_FALSE(ShopManager::Instance->isOpen());
  EXPECT_EQ(g->currentMenu, "Parts");
  g->GoBack();  // the chooser
  Frames(1);
  EXPECT_TRUE(g->hoods.empty());
  EXPECT_TRUE(Shown(Piece(g, "Hood")));
  EXPECT_EQ(Piece(g, "fittedHood"), nullptr);
  EXPECT_TRUE(Shown(g->ui.partsButtonsPivot));
  g->GoBack();  // the menu
  EXPECT_EQ(g->currentMenu, "Garage");
  EXPECT_FALSE(Shown(g->ui.partsParent));
  EXPECT_TRUE(Shown(g->ui.selectCarParent));
  EXPECT_FALSE(Shown(g->ui.backButtonObject));
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 100);
}

TEST_F(GarageParts, FittedPartsShowOnTheDisplayCarsAndOnTheCarBuiltForTheMap) {
  MainGarageManager* g = Garage(100000, [] {
    SaveData::SetString("030CurrentSpoilerID", "040");
    SaveData::SetString("030CurrentHoodID", "030");
    SaveData::SetString("030CurrentRoofScoopID", "020");
    SaveData::SetString("012CurrentSpoilerID", "030");  // stored for a car not owned
  });
  ASSERT_NE(g, nullptr);
  struct Case {
    const char* fitted;
    const char* id;
    const char* factory;
  };
  for (const Case& c : {Case{"fittedSpoiler", "040", "Spoiler"}, Case{"fittedHood", "030", "Hood"},
                        Case{"fittedRoofScoop", "020", nullptr}}) {
    SCOPED_TRACE(c.fitted);
    rl::GameObject* part = Piece(g, c.fitted);
    ASSERT_TRUE(Shown(part));
    EXPECT_EQ(part->GetComponent<PartProperties>()->id, c.id);
    EXPECT_EQ(part->layer(), 9);
    if (c.factory) {
      EXPECT_FALSE(Shown(Piece(g, c.factory)));
    }
  }
  // A car on sale shows as it leaves the factory.
  for (auto& car : g->cars) {
    auto* stock = car ? car->GetComponent<StockCarProperties>() : nullptr;
    if (!stock || stock->carID != "012") continue;
    rl::GameObject* parts = car->GetComponent<PartKeeperSimple>()->partsParentPosition.get();
    EXPECT_EQ(parts->FindChild("fittedSpoiler"), nullptr);
    EXPECT_TRUE(parts->FindChild("Spoiler")->activeSelf());
  }

  // A part whose template is gone reads as the factory one.
  SaveData::SetString("030CurrentHoodID", "999");
  EXPECT_EQ(body_parts::FittedID("030", BodyPartKind::Hood), "010");

  Load("Freeroam");
  Frames(2);
  rl::GameObject* parts = TheManager::handles.currentPartsPosition.get();
  ASSERT_NE(parts, nullptr);
  rl::GameObject* spoiler = parts->FindChild("fittedSpoiler");
  ASSERT_TRUE(Shown(spoiler));
  EXPECT_EQ(spoiler->GetComponent<PartProperties>()->id, "040");
  EXPECT_EQ(spoiler->layer(), 9);
  EXPECT_FALSE(Shown(parts->FindChild("Spoiler")));
  EXPECT_TRUE(Shown(parts->FindChild("fittedRoofScoop")));
  EXPECT_EQ(parts->FindChild("fittedHood"), nullptr);
  EXPECT_TRUE(Shown(parts->FindChild("Hood")));
}

}  // namespace redline::test
