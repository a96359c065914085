// shop_manager.cpp — the bank screen: its widgets, the wallet, the diamond-for-cash exchange with
// its confirmation and not-enough-diamonds panel, and opening and closing it from any scene.
// Operations: Open, CloseCurrent, SetWalletValues, AskConfirmation, AskOffer<N>, Confirm,
// CloseConfirmation, CloseNotEnoughDiamonds, SetActiveAllButtons; CloseMarketButton.Close.
#include "garage/shop_manager.h"

#include <nlohmann/json.hpp>

#include "core/number_format.h"
#include "core/screen_builder.h"
#include "core/the_manager.h"
#include "garage/main_garage_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/ui/button.h"
#include "platform/engine/field_reader.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// Awake sets this and OnDestroy clears it, so it is null until the first Open makes the bank.
// Open, CloseCurrent and the close button reach the bank through it.
ShopManager* ShopManager::Instance = nullptr;

namespace {
using rl::Anchor;
constexpr rl::Color kCash{0.35f, 0.85f, 0.35f, 1};
constexpr rl::Color kDiamond{0.35f, 0.8f, 1.0f, 1};

// The player's name is read at each call, so after a change of player the same code reads and
// writes the new player's wallet.
std::string PlayerKey(std::string_view name) { return keys::Player(TheManager::visit.currentPlayerName, name); }

// The tween is added switched off, so building a panel starts no fade. Show later hands the panel
// to AlphaTweener.
void FadeTween(rl::GameObject* o, float seconds) {
  auto* t = o->AddComponent<rl::TweenAlpha>();
  t->from = 0;
  t->to = 1;
  t->duration = seconds;
  t->ignoreTimeScale = true;  // the map opens the bank while paused
  t->SetEnabled(false);
}
// OutBack runs a little past full size before it settles at 1, which gives the box its pop. It
// also starts switched off; AskConfirmation hands the pivot to ScaleTweener.
void PopTween(rl::GameObject* o) {
  auto* t = o->AddComponent<rl::TweenScale>();
  t->from = {0.8f, 0.8f, 1};
  t->to = {1, 1, 1};
  t->duration = 0.25f;
  t->ease = rl::Ease::OutBack;
  t->ignoreTimeScale = true;
  t->SetEnabled(false);
}
// Alpha goes to 0 before the object is activated, so the panel does not appear at full strength
// before its fade. A reference whose object is gone is ignored.
void Show(const rl::Ref<rl::GameObject>& o) {
  rl::GameObject* p = o.get();
  if (!p) return;
  if (auto* w = p->GetComponent<rl::Widget>()) w->SetAlpha(0);
  p->SetActive(true);
  TheManager::AlphaTweener(p);
}
}  // namespace

void ShopManager::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  // Offers from an earlier load are dropped first, so loading again replaces the list instead of
  // adding to it.
  offers.clear();
  const nlohmann::json* list = r.Find("offers");
  if (list && !list->is_array()) r.Error("offers", "expected a list of exchange offers");
  if (list && list->is_array()) {
    for (size_t i = 0; i < list->size(); ++i) {
      Offer offer;
      rl::FieldReader o = r.Item("offers", i);
      o.Int("requiredDiamond", offer.requiredDiamond, 1, 1000000000, rl::Need::Required);
      o.Int("cashToBuy", offer.cashToBuy, 1, 1000000000, rl::Need::Required);
      // Both fields start at 0, so an entry that left either one unset is dropped here and cannot
      // become a free or empty exchange.
      if (offer.requiredDiamond <= 0 || offer.cashToBuy <= 0) continue;
      // The index of an offer counts kept entries only. If the second of three entries is dropped,
      // the third becomes offer 1, and its card and its AskOffer operation use that number.
      offers.push_back(offer);
    }
  }
  if (offers.empty()) r.Error("offers", "the bank needs at least one exchange offer");
}

void ShopManager::Awake() {
  // Only one bank may live. The early return keeps a second one from replacing Instance, exposing
  // operations or building widgets, and its OnDestroy leaves the first bank's Instance alone.
  if (Instance && Instance != this) {
    rl::LogWarning("a second bank was made; it removes itself");
    engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  TheManager::scene.marketParent = gameObject();
  // The first offer is the starting choice, so AskConfirmation has amounts to ask about even when
  // it is called by name before any AskOffer.
  if (!offers.empty()) {
    requiredDiamond = offers[0].requiredDiamond;
    cashToBuy = offers[0].cashToBuy;
  }
  // This makes one numbered operation per offer, and the card buttons in Build call them as
  // "AskOffer" plus the index. The offers must therefore be loaded before Awake runs.
  ExposeNumbered(this, "AskOffer", offers.size(), &ShopManager::AskOffer);
  ExposeAll(this, {
                      {"AskConfirmation", &ShopManager::AskConfirmation},
                      {"Confirm", &ShopManager::Confirm},
                      {"CloseConfirmation", &ShopManager::CloseConfirmation},
                      {"CloseNotEnoughDiamonds", &ShopManager::CloseNotEnoughDiamonds},
                      {"SetWalletValues", &ShopManager::SetWalletValues},
                  });
  gameObject()->scene()->RegisterController(this);
  Build();
}

// Each activation refreshes the amounts. Labels that do not exist yet are skipped by
// SetWalletValues, so this does no harm before Build has run.
void ShopManager::OnEnable() { SetWalletValues(); }

void ShopManager::OnDestroy() {
  // The check matters for a duplicate bank: when it is destroyed, the pointer to the real one must
  // stay.
  if (Instance == this) Instance = nullptr;
}

// Builds the whole screen once: backdrop, wallet, offer cards, close button and the two hidden
// panels. References to the parts that change later are kept in fields; the offer amounts are
// written into the cards here and not updated afterwards.
void ShopManager::Build() {
  rl::GameObject* root = gameObject();
  ScreenBuilder b(*root->scene());
  // Every button of the bank goes through this helper, because SetActiveAllButtons only knows
  // those listed in allButtons. One made directly with the builder would stay clickable behind an
  // open panel. An empty op gives the button no target.
  auto button = [&](const std::string& name, rl::GameObject* parent, Anchor a, rl::Vec2 at, rl::Vec2 size,
                    const std::string& caption, const std::string& op, rl::Color color = Theme::kButton) {
    rl::Button* bt = b.Button(name, parent, a, at, size, caption, op.empty() ? nullptr : root, op, color);
    allButtons.emplace_back(bt);
    return bt;
  };

  // The bank's own backdrop, for scenes with nothing behind it; else a shade over the scene.
  rl::Sprite* back = b.Box("marketBackground", root, Anchor::Center, {0, 0}, {1280, 720}, {0.05f, 0.06f, 0.09f, 1});
  back->SetStretch(true);
  background = back->gameObject();
  b.Blocker("marketShade", root, {0, 0, 0, 0.55f});

  rl::GameObject* panel = b.Panel("marketPanel", root);
  b.Box("marketBox", panel, Anchor::Center, {0, 10}, {820, 500}, Theme::kPanel, "rounded");
  b.Text("marketTitle", panel, Anchor::Center, {0, -200}, {600, 60}, "BANK", 46);
  b.Text("marketSubtitle", panel, Anchor::Center, {0, -152}, {700, 34}, "Exchange diamonds for cash", 22,
         Theme::kMuted);

  // Wallet.
  b.Box("marketCashIcon", panel, Anchor::Center, {-250, -100}, {30, 28}, kCash, "cash");
  cashLabel = b.Text("marketCashLabel", panel, Anchor::Center, {-140, -100}, {180, 38}, "0", 28);
  b.Box("marketDiamondIcon", panel, Anchor::Center, {90, -100}, {28, 28}, kDiamond, "diamond");
  diamondLabel = b.Text("marketDiamondLabel", panel, Anchor::Center, {190, -100}, {160, 38}, "0", 28);

  // One card per offer.
  const size_t n = offers.size();
  const float cardW = 230, gap = 24;
  // The row is centred on the panel. Three offers give 3 x 230 + 2 x 24 = 738, so the cards sit at
  // x = -254, 0 and 254. The test for n > 0 keeps the unsigned n - 1 from wrapping when there are
  // no offers.
  const float total = float(n) * cardW + float(n > 0 ? n - 1 : 0) * gap;
  for (size_t i = 0; i < n; ++i) {
    const float x = -total / 2 + cardW / 2 + float(i) * (cardW + gap);
    const std::string id = std::to_string(i);
    rl::Sprite* card = b.Box("offerCard" + id, panel, Anchor::Center, {x, 40}, {cardW, 190}, Theme::kButton, "rounded");
    rl::GameObject* c = card->gameObject();
    b.Box("offerDiamondIcon" + id, c, Anchor::Top, {-62, 22}, {26, 26}, kDiamond, "diamond");
    b.Text("offerDiamonds" + id, c, Anchor::Top, {18, 18}, {120, 34}, FormatN0(offers[i].requiredDiamond), 28);
    b.Text("offerFor" + id, c, Anchor::Top, {0, 56}, {200, 24}, "FOR", 18, Theme::kMuted);
    b.Box("offerCashIcon" + id, c, Anchor::Top, {-80, 86}, {28, 26}, kCash, "cash");
    b.Text("offerCash" + id, c, Anchor::Top, {16, 82}, {150, 34}, FormatN0(offers[i].cashToBuy), 28, kCash);
    button("offerButton" + id, c, Anchor::Bottom, {0, -14}, {190, 50}, "EXCHANGE", "AskOffer" + id, Theme::kAccent);
  }

  // The empty operation leaves this button unbound to the bank's root. Its click goes to the
  // CloseMarketButton component on the button itself, which picks who does the closing.
  rl::Button* close = button("closeMarketButton", panel, Anchor::Center, {0, 205}, {240, 64}, "CLOSE", "");
  close->gameObject()->AddComponent<CloseMarketButton>();
  close->AddOnClick(close->gameObject(), "Close");

  // The exchange confirmation.
  rl::GameObject* confirm = b.Panel("confirmationParent", root, /*active=*/false);
  FadeTween(confirm, 0.2f);
  b.Blocker("confirmationShade", confirm, {0, 0, 0, 0.5f});
  b.Box("confirmationBox", confirm, Anchor::Center, {0, 0}, {640, 280}, Theme::kPanel, "rounded");
  confirmationLabel = b.Text("confirmationLabel", confirm, Anchor::Center, {0, -50}, {560, 110}, "", 26);
  confirmationLabel->SetOverflow(rl::TextOverflow::ResizeHeight);
  button("exchangeYesButton", confirm, Anchor::Center, {-130, 80}, {220, 64}, "YES", "Confirm", Theme::kAccent);
  button("exchangeNoButton", confirm, Anchor::Center, {130, 80}, {220, 64}, "NO", "CloseConfirmation");
  confirmationParent = confirm;

  // Not enough diamonds.
  rl::GameObject* poor = b.Panel("notEnoughDiamondParent", root, /*active=*/false);
  FadeTween(poor, 0.2f);
  b.Blocker("notEnoughShade", poor, {0, 0, 0, 0.5f});
  // The pivot holds the box, texts and button apart from the shade, so the pop scales only the box
  // while the shade just fades in with the parent.
  rl::GameObject* pivot = b.Panel("notEnoughDiamondPivot", poor);
  PopTween(pivot);
  b.Box("notEnoughBox", pivot, Anchor::Center, {0, 0}, {600, 260}, Theme::kPanel, "rounded");
  b.Text("notEnoughTitle", pivot, Anchor::Center, {0, -70}, {540, 50}, "NOT ENOUGH DIAMONDS", 34, Theme::kAccent);
  b.Text("notEnoughText", pivot, Anchor::Center, {0, -18}, {540, 40}, "Find diamonds out on the map.", 24,
         Theme::kMuted);
  button("notEnoughOkButton", pivot, Anchor::Center, {0, 75}, {220, 64}, "OK", "CloseNotEnoughDiamonds");
  notEnoughDiamondParent = poor;
  notEnoughDiamondPivot = pivot;
}

// Makes the bank on first use, then puts it into a known state each time: on top, panels hidden,
// buttons enabled, wallet current. A caller must expect null when the template fails.
ShopManager* ShopManager::Open(bool withBackground) {
  if (!Instance) {
    rl::GameObject* made = rl::Instantiate(kTemplate, nullptr);
    // Instance is checked as well as the object, since it is set by the bank's own Awake; an
    // object without a working ShopManager counts as a failure.
    if (!made || !Instance) {
      rl::LogError("the bank could not be made from " + std::string(kTemplate));
      return nullptr;
    }
    rl::Engine::Get().DontDestroyOnLoad(made);
  }
  rl::GameObject* root = Instance->gameObject();
  if (auto* w = root->GetComponent<rl::Widget>()) {
    w->SetDepth(100);  // over every screen of the scene
    w->SetAlpha(0);
  }
  // CloseCurrent hides only the root, so a panel that was open then is still marked active.
  // Without this it would come back with the bank.
  if (Instance->confirmationParent) Instance->confirmationParent->SetActive(false);
  if (Instance->notEnoughDiamondParent) Instance->notEnoughDiamondParent->SetActive(false);
  Instance->SetActiveAllButtons(true);
  root->SetActive(true);
  TheManager::AlphaTweener(root);
  if (Instance->background) Instance->background->SetActive(withBackground);
  // Needed even though OnEnable does the same: if the bank was already active, activating it again
  // brings no OnEnable.
  Instance->SetWalletValues();
  return Instance;
}

void ShopManager::CloseCurrent() {
  if (Instance) Instance->gameObject()->SetActive(false);
}

bool ShopManager::isOpen() const { return gameObject()->activeInHierarchy(); }

// Closes at most one panel per call and tells the caller whether it did, so a back action can
// close the panel first and the bank only on the next press.
bool ShopManager::CloseTopPanel() {
  if (confirmationParent && confirmationParent->activeSelf()) {
    CloseConfirmation();
    return true;
  }
  if (notEnoughDiamondParent && notEnoughDiamondParent->activeSelf()) {
    CloseNotEnoughDiamonds();
    return true;
  }
  return false;
}

// Reads the saved wallet, not currentCash or currentDiamond, which are only working copies from
// the last question or exchange.
void ShopManager::SetWalletValues() {
  if (auto* l = cashLabel.get()) l->SetText(FormatN0(SaveData::GetInt(PlayerKey(keys::kCash))));
  if (auto* l = diamondLabel.get()) l->SetText(FormatN0(SaveData::GetInt(PlayerKey(keys::kDiamond))));
}

// Stores the chosen amounts in the fields that AskConfirmation and Confirm read, so Confirm needs
// no index.
void ShopManager::AskOffer(size_t index) {
  if (index >= offers.size()) return;
  requiredDiamond = offers[index].requiredDiamond;
  cashToBuy = offers[index].cashToBuy;
  AskConfirmation();
}

void ShopManager::AskConfirmation() {
  currentDiamond = SaveData::GetInt(PlayerKey(keys::kDiamond));
  // Having exactly the price is enough: with an offer of 50 diamonds, 50 leads to the question and
  // 49 to the not-enough panel.
  if (currentDiamond < requiredDiamond) {
    Show(notEnoughDiamondParent);
    if (auto* p = notEnoughDiamondPivot.get()) TheManager::ScaleTweener(p);
  } else {
    if (auto* l = confirmationLabel.get())
      l->SetText("Are you sure you wish to get " + FormatN0(cashToBuy) + " Cash in exchange for " +
                 FormatN0(requiredDiamond) + " Diamonds?");
    Show(confirmationParent);
  }
  // Both branches end with a panel up, so the buttons behind it are switched off; those inside the
  // panels are spared by SetActiveAllButtons.
  SetActiveAllButtons(false);
}

void ShopManager::Confirm() {
  // Read again: the wallet may have changed while the question was open.
  currentDiamond = SaveData::GetInt(PlayerKey(keys::kDiamond));
  if (currentDiamond >= requiredDiamond) {
    currentCash = SaveData::GetInt(PlayerKey(keys::kCash));
    SaveData::Batch exchange;  // both wallets change together or not at all
    // With 1000 cash, 60 diamonds and an offer of 20000 cash for 50 diamonds, the wallet becomes
    // 21000 cash and 10 diamonds. The batch ends with this block, before the labels are read again
    // below.
    SaveData::SetInt(PlayerKey(keys::kCash), currentCash + cashToBuy);
    SaveData::SetInt(PlayerKey(keys::kDiamond), currentDiamond - requiredDiamond);
  } else {
    rl::LogWarning("bank: the diamonds fell below the offer before it was confirmed; nothing exchanged");
  }
  // The question closes whether or not the exchange went through, and the labels then show what is
  // really in the wallet.
  if (confirmationParent) confirmationParent->SetActive(false);
  SetActiveAllButtons(true);
  SetWalletValues();
}

void ShopManager::CloseConfirmation() {
  SetActiveAllButtons(true);
  if (confirmationParent) confirmationParent->SetActive(false);
}

void ShopManager::CloseNotEnoughDiamonds() {
  SetActiveAllButtons(true);
  if (notEnoughDiamondParent) notEnoughDiamondParent->SetActive(false);
}

// With false, only buttons under the confirmation or not-enough panel stay enabled; with true, all
// of them are. Buttons whose object is gone are skipped.
void ShopManager::SetActiveAllButtons(bool enabled) {
  for (auto& b : allButtons)
    if (auto* button = b.get()) {
      // The panels' own buttons stay usable while their panel is up.
      const bool inPanel = (confirmationParent && b->gameObject()->IsDescendantOf(confirmationParent.get())) ||
                           (notEnoughDiamondParent && b->gameObject()->IsDescendantOf(notEnoughDiamondParent.get()));
      button->SetIsEnabled(enabled || inPanel);
    }
}

void CloseMarketButton::Awake() { ExposeAll(this, {{"Close", &CloseMarketButton::Close}}); }

void CloseMarketButton::Close() {
  // The scene decides who closes, because the garage and the map have work of their own to do at
  // that moment. In any other scene, or in the garage without its manager, the bank is simply
  // hidden.
  const std::string& scene = TheManager::scene.currentScene;
  if (scene == "MainGarage" && MainGarageManager::Instance) {
    MainGarageManager::Instance->CloseMarket();
  } else if (scene == "Gameplay") {
    // The map's controller closes the bank over the map (and resumes what it paused).
    if (!rl::Engine::Get().Invoke("CloseMarket")) ShopManager::CloseCurrent();
  } else {
    ShopManager::CloseCurrent();
  }
}

}  // namespace redline
