// screens.h — the garage's screen builders (screens_*.cpp), one function per screen group, and
// the small tween helpers they share. Each widget is named after the controller field that
// refers to it and stored in the controller's `ui` group.
#pragma once
#include <string>

#include "core/screen_builder.h"
#include "garage/main_garage_manager.h"

namespace redline::screens {

// A fade tween (opacity from -> to) on the object's widget, replayed by TheManager::AlphaTweener.
void AddFade(rl::GameObject* o, float seconds, float from = 0, float to = 1);
// A scale tween from `from` to 1, replayed by TheManager::ScaleTweener.
void AddPop(rl::GameObject* o, float from = 0.85f, float seconds = 0.3f);
// A half turn over 3 s, easing out: the celebrations' vortex, replayed when enabled.
void AddSpin(rl::GameObject* o);
// A button with an icon (atlas sprite) instead of a caption.
rl::Button* IconButton(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Anchor anchor,
                       rl::Vec2 offset, rl::Vec2 size, const std::string& icon, rl::GameObject* target,
                       const std::string& operation, rl::Color color = Theme::kButton);

constexpr rl::Color kCashColor{0.35f, 0.85f, 0.35f, 1};
constexpr rl::Color kDiamondColor{0.35f, 0.8f, 1.0f, 1};
constexpr rl::Color kGood{0.3f, 0.8f, 0.4f, 1};

void BuildShowroom(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui);
void BuildUpgrade(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui);
void BuildSettings(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui);
// The customisation menu with its editors.
void BuildVisual(ScreenBuilder& b, rl::Scene& scene, rl::GameObject* parent, rl::GameObject* controller,
                 MainGarageManager::Ui& ui);
// The body-parts menu: the kinds and the chooser of one kind.
void BuildParts(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui);
// The maps menu (made under the title and wallet bar), and the celebration of an unlocked map
// with the fader between the showroom and the list (made over every menu).
void BuildMaps(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui);
void BuildMapsOverlays(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui);
// The card of map `id` under the list's content, placed by its index; its MapKeeper holds its
// widgets.
MapKeeper* BuildMapCard(ScreenBuilder& b, rl::GameObject* content, const std::string& id, int index);
// The garage's prompts: message box, warning, exit, review, follow and permission panels.
// The rewarded-video button on the main menu (`first`), its offer, loading and success panels
// and the consent panel (over everything, under `root`).
void BuildAds(ScreenBuilder& b, rl::GameObject* first, rl::GameObject* root, rl::GameObject* controller,
              MainGarageManager::Ui& ui);
void BuildPrompts(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui);
// The buy confirmation and the purchase celebration, over every other screen.
void BuildPurchase(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui);

}  // namespace redline::screens
