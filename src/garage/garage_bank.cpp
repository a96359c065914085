// garage_bank.cpp — the bank over the garage: opened from the wallet's bank button and whenever
// a purchase lacks the money, closed back to the garage's menu with the wallet refreshed.
// Operations (callable by name): OpenMarket, CloseMarket.
#include "core/the_manager.h"
#include "garage/main_garage_manager.h"
#include "garage/shop_manager.h"
#include "platform/render/image_effects.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void MainGarageManager::RegisterBankOperations() {
  ExposeAll(this, {
                      {"OpenMarket", &MainGarageManager::OpenMarket},
                      {"CloseMarket", &MainGarageManager::CloseMarket},
                  });
}

void MainGarageManager::OpenMarket() {
  if (rl::BlurEffect* blur = rig.blurEffect.get()) {
    blur->blurSize = 6;
    blur->SetEnabled(true);
  }
  FreezeFrame();
  // The maps menu hides the turntable, so there the bank brings its own backdrop.
  if (!ShopManager::Open(/*withBackground=*/currentMenu == "Maps")) return;
  if (ui.mainMenuParent) ui.mainMenuParent->SetActive(false);
  if (ui.bankAdvisorArrow) ui.bankAdvisorArrow->SetActive(false);
  SaveData::SetInt(keys::kBankOpened, 1);
}

void MainGarageManager::CloseMarket() {
  UpdateMainLabels();
  ShopManager::CloseCurrent();
  DisableBlur();
  if (ui.mainMenuParent) ui.mainMenuParent->SetActive(true);
}

}  // namespace redline
