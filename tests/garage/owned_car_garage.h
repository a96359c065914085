// owned_car_garage.h — the garage tests' starting point: the muscle car "030" owned and current,
// with the defaults its first purchase stores (and then whatever `history` adds), the garage
// built again as after buying it, and the showroom open.
#pragma once
#include <functional>

#include "game_fixture.h"
#include "garage/main_garage_manager.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline::test {

class OwnedCarGarageTest : public GameTest {
 protected:
  MainGarageManager* ShowroomWithOwnedCar(int cash, const std::function<void()>& history) {
    SaveData::SetInt(keys::kGameStatus, 1);
    SaveData::SetInt(keys::kAcceptPrivacyPolicy, 1);
    SaveData::SetString(keys::kCurrentCarID, "030");
    SaveData::SetInt("030", 1);
    SaveData::SetInt(keys::kCash, cash);
    Load("MainGarage");
    Frames(2);
    MainGarageManager* g = MainGarageManager::Instance;
    if (!g) return nullptr;
    g->SetCarPrefs();
    if (history) history();
    // Built again with its defaults stored, as after buying it.
    Load("MainGarage");
    Frames(2);
    g = MainGarageManager::Instance;
    if (!g) return nullptr;
    g->OpenFirstMenu();
    g->OpenCars();
    return g;
  }
};

}  // namespace redline::test
