// screens_upgrade.cpp — the upgrade menu: one card per performance category with its gauge and
// level, the price of the next level on its buy button, the max mark, and the purchase effect.
#include "garage/screens.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"

namespace redline::screens {

using rl::Anchor;

void BuildUpgrade(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui) {
  rl::GameObject* menu = b.Panel("upgradeParent", parent, /*active=*/false);
  AddFade(menu, 0.4f);
  ui.upgradeParent = menu;
  // Category order: engine, turbo, tires, transmission, nitro, suspension.
  const char* prefixes[] = {"engine", "turbo", "tires", "transmission", "nitro", "suspension"};
  const char* titles[] = {"ENGINE", "TURBO", "TIRES", "TRANSMISSION", "NITRO", "SUSPENSION"};
  const char* operations[] = {"UpgradeEngine",       "UpgradeTurbo", "UpgradeTires",
                              "UpgradeTransmission", "UpgradeNitro", "UpgradeSuspension"};
  for (int i = 0; i < MainGarageManager::kCategoryCount; ++i) {
    const std::string p = prefixes[i];
    const float x = i % 2 == 0 ? -350.f : -40.f;
    const float y = 255.f + 140.f * float(i / 2);
    rl::GameObject* card =
        b.Box(p + "Card", menu, Anchor::TopRight, {x, y}, {300, 128}, Theme::kPanel, "rounded")->gameObject();
    // Gauge: a dim ring with the level's share of it lit, the level in the middle.
    b.Box(p + "Ring", card, Anchor::Left, {14, 0}, {92, 92}, {0.22f, 0.24f, 0.3f, 1}, "ring");
    rl::Sprite* fill = b.Box(p + "FillCircle", card, Anchor::Left, {14, 0}, {92, 92}, Theme::kAccent, "ring");
    fill->SetFillDirection(rl::FillDirection::Radial360);
    fill->SetFillAmount(0);
    ui.fillCircles[i] = fill->gameObject();
    b.Text(p + "LevelCaption", card, Anchor::Left, {14, -18}, {92, 20}, "LEVEL", 14, Theme::kMuted);
    ui.levelLabels[i] = b.Text(p + "LevelLabel", card, Anchor::Left, {14, 8}, {92, 38}, "0", 32);
    rl::Label* title = b.Text(p + "Title", card, Anchor::TopLeft, {120, 12}, {170, 30}, titles[i], 22);
    title->SetAlignment(rl::TextAlignment::Left);

    // The buy button carries the next level's price.
    rl::Button* buy = b.Button(p + "Button", card, Anchor::BottomRight, {-12, -12}, {166, 66}, "", controller,
                               operations[i], Theme::kAccent);
    rl::GameObject* bo = buy->gameObject();
    b.Text(p + "ButtonCaption", bo, Anchor::Top, {0, 5}, {160, 22}, "UPGRADE", 18, {0.1f, 0.08f, 0.05f, 1});
    b.Box(p + "PriceIcon", bo, Anchor::Bottom, {-58, -9}, {24, 22}, {0.1f, 0.3f, 0.1f, 1}, "cash");
    ui.priceLabels[i] =
        b.Text(p + "PriceLabel", bo, Anchor::Bottom, {14, -6}, {120, 30}, "0", 24, {0.1f, 0.08f, 0.05f, 1});
    ui.upgradeButtons[i] = buy;

    rl::GameObject* max =
        b.Box(p + "MaxObject", card, Anchor::BottomRight, {-12, -12}, {166, 66}, kGood, "rounded")->gameObject();
    b.Text(p + "MaxCaption", max, Anchor::Center, {0, 0}, {160, 40}, "MAX", 32);
    max->SetActive(false);
    ui.maxObjects[i] = max;
  }

  // The purchase effect: a flash over the button and an arrow rising out of it.
  rl::Sprite* flash =
      b.Box("upgradeEffectParent", menu, Anchor::TopRight, {0, 0}, {166, 66}, {1, 0.85f, 0.4f, 0.45f}, "rounded");
  rl::GameObject* effect = flash->gameObject();
  auto* fade = effect->AddComponent<rl::TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 0.8f;
  fade->ease = rl::Ease::InQuad;
  fade->SetEnabled(false);
  fade->AddOnFinished(nullptr, "DisableUpgradeVisual");
  rl::GameObject* arrow =
      b.Box("upgradeEffectArrow", effect, Anchor::Center, {0, 0}, {54, 54}, kGood, "arrow_up")->gameObject();
  auto* rise = arrow->AddComponent<rl::TweenPosition>();
  rise->from = {0, 0, 0};
  rise->to = {0, -70, 0};
  rise->duration = 0.8f;
  rise->ease = rl::Ease::OutCubic;
  rise->SetEnabled(false);
  effect->SetActive(false);
  ui.upgradeEffectParent = effect;
  ui.upgradeEffectArrow = arrow;
}

}  // namespace redline::screens
