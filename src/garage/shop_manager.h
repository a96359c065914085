// shop_manager.h — the bank: an overlay shared by the garage and the maps that shows the wallet
// and exchanges diamonds for cash at the offers its template lists.
//
// The screen is one object made once from "MenuObjects/MarketParent" and kept across scene
// changes; ShopManager builds its widgets when the template is made and is the bank's
// controller (operations callable by name while the bank exists). Any scene opens and closes it
// with Open() and CloseCurrent(); the close button hands the closing back to the scene that is
// running (the garage's CloseMarket, or the map controller's "CloseMarket").
#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Label;
class Button;
}  // namespace rl

namespace redline {

class ShopManager : public rl::Component {
 public:
  static ShopManager* Instance;
  static constexpr const char* kTemplate = "MenuObjects/MarketParent";

  // One exchange: `requiredDiamond` diamonds for `cashToBuy` cash.
  struct Offer {
    int requiredDiamond = 0;
    int cashToBuy = 0;
  };
  std::vector<Offer> offers;  // from the template, in the order shown

  int requiredDiamond = 0, cashToBuy = 0;  // the offer being asked about
  int currentDiamond = 0, currentCash = 0;
  rl::Ref<rl::GameObject> confirmationParent, notEnoughDiamondParent, notEnoughDiamondPivot, background;
  rl::Ref<rl::Label> confirmationLabel, cashLabel, diamondLabel;
  std::vector<rl::Ref<rl::Button>> allButtons;

  // Makes the bank (once) and shows it over `uiRoot`'s screen; `withBackground`: its own
  // backdrop too (where nothing else is behind it). Returns the bank or null.
  static ShopManager* Open(bool withBackground);
  // Hides the bank (and its panels); does nothing when there is none.
  static void CloseCurrent();
  // Closes the confirmation or the not-enough panel when one is open; false when none is.
  bool CloseTopPanel();
  bool isOpen() const;

  void SetWalletValues();
  void AskConfirmation();
  // Asks about offer `index` (0-based); an index out of range does nothing.
  void AskOffer(size_t index);
  void Confirm();
  void CloseConfirmation();
  void CloseNotEnoughDiamonds();
  void SetActiveAllButtons(bool enabled);

  // Fields: "offers": [{"requiredDiamond": int, "cashToBuy": int}, ...] (at least one).
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Build();
};

// On the bank's close button: the running scene closes the bank.
class CloseMarketButton : public rl::Component {
 public:
  void Close();

 protected:
  void Awake() override;
};

}  // namespace redline
