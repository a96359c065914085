// screens_parts.cpp — the body-parts menu: its row of kinds (spoilers, hoods, roof scoops) along
// the bottom, and the chooser of one kind: the arrows either side of the part's name and count,
// and the install button with its price or the installed mark in its place.
#include "garage/screens.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace redline::screens {

using rl::Anchor;

void BuildParts(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui) {
  rl::GameObject* menu = b.Panel("partsParent", parent, /*active=*/false);
  AddFade(menu, 0.4f);
  ui.partsParent = menu;

  // The kinds.
  rl::GameObject* row = b.Panel("partsButtonsPivot", menu);
  ui.partsButtonsPivot = row;
  const std::pair<const char*, const char*> kinds[] = {
      {"SPOILERS", "OpenSpoilers"}, {"HOODS", "OpenHoods"}, {"ROOF SCOOPS", "OpenRoofScoops"}};
  const float width = 240, gap = 16;
  for (size_t i = 0; i < 3; ++i) {
    const float x = (float(i) - 1) * (width + gap);
    rl::Button* button = b.Button(std::string("parts") + kinds[i].second, row, Anchor::Bottom, {x, -40}, {width, 72},
                                  kinds[i].first, controller, kinds[i].second);
    ui.allPartButtons.push_back(button->gameObject());
  }

  // The chooser: < name > on the left half, the offer on the right.
  rl::GameObject* chooser = b.Panel("partChooserParent", menu, /*active=*/false);
  ui.partChooserParent = chooser;
  b.Box("partChooserBox", chooser, Anchor::BottomLeft, {130, -40}, {420, 84}, Theme::kPanel, "rounded");
  ui.partPrevButton = IconButton(b, "partPrevButton", chooser, Anchor::BottomLeft, {30, -40}, {90, 84}, "arrow_left",
                                 controller, "PreviousPart");
  ui.partNextButton = IconButton(b, "partNextButton", chooser, Anchor::BottomLeft, {560, -40}, {90, 84}, "arrow_right",
                                 controller, "NextPart");
  ui.partNameLabel = b.Text("partNameLabel", chooser, Anchor::BottomLeft, {140, -82}, {400, 40}, "", 30);
  ui.partCountLabel =
      b.Text("partCountLabel", chooser, Anchor::BottomLeft, {140, -48}, {400, 26}, "", 18, Theme::kMuted);

  rl::Button* install = b.Button("partInstallButton", chooser, Anchor::BottomRight, {-40, -40}, {260, 84}, "",
                                 controller, "ConfirmationAskCustomization", Theme::kAccent);
  ui.partInstallLabel = b.Text("partInstallLabel", install->gameObject(), Anchor::Center, {0, 0}, {250, 60}, "INSTALL",
                               34, {0.1f, 0.08f, 0.05f, 1});
  ui.partInstallButton = install;
  rl::GameObject* cost = b.Panel("partCostParent", chooser);
  b.Box("partCostBox", cost, Anchor::BottomRight, {-320, -40}, {240, 84}, Theme::kPanel, "rounded");
  b.Box("partCostIcon", cost, Anchor::BottomRight, {-510, -67}, {32, 30}, kCashColor, "cash");
  ui.partCostLabel = b.Text("partCostLabel", cost, Anchor::BottomRight, {-336, -62}, {160, 40}, "0", 30);
  ui.partCostLabel->SetAlignment(rl::TextAlignment::Right);
  ui.partCostParent = cost;
  rl::GameObject* installed =
      b.Box("partInstalledSprite", chooser, Anchor::BottomRight, {-40, -40}, {260, 84}, kGood, "rounded")->gameObject();
  b.Text("partInstalledCaption", installed, Anchor::Center, {0, 0}, {250, 60}, "INSTALLED", 30);
  installed->SetActive(false);
  ui.partInstalledSprite = installed;
}

}  // namespace redline::screens
