// process_state.cpp — every static of the game's layers, back to its starting value.
#include "app/process_state.h"

#include "ads/advertisements.h"
#include "ads/rewarded_ad_timer.h"
#include "controls/drive_inputs.h"
#include "controls/input_in_use.h"
#include "controls/nos_button.h"
#include "controls/pedals.h"
#include "controls/steering.h"
#include "core/car_lens_flares.h"
#include "core/scene_loader_manager.h"
#include "core/the_manager.h"
#include "gameplay/event_status.h"
#include "gameplay/events/event_icon_rotator.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/menu_controller.h"
#include "garage/main_garage_manager.h"
#include "garage/shop_manager.h"

namespace redline {

void ResetProcessState() {
  TheManager::Reset();
  SceneLoaderManager::sceneNameToLoad.clear();

  // Controllers: none is alive between games; their start values are taken again at load.
  MainGarageManager::Instance = nullptr;
  MainGarageManager::hourSet = false;
  ShopManager::Instance = nullptr;
  MenuController::Instance = nullptr;
  MenuController::defMinFOV = 0;
  MenuController::defMaxFOV = 0;
  GamePlayManager::Instance = nullptr;
  EventStatus::Instance = nullptr;
  Advertisements::Instance = nullptr;
  EventIconRotator::ct = {};

  // Touch controls and the inputs they share.
  GasButton::pressed = false;
  NOSButton::pressed = false;
  ArrowsControlButton::sensitivity = 1;
  ArrowsControlButton::rightInput = 0;
  ArrowsControlButton::leftInput = 0;
  AccelerometerInputSetter::sensitivity = 1;
  DriveInputs::Reset();
  InputInUse::Set(InputKind::Keys);

  // The car's light flares fade by the distance to these.
  FrontLens::pivot = {};
  FrontLens::pivotRight = {};
  FrontLens::pivotLeft = {};
  RearLensFlare::pivot = {};

  RewardedAdTimer::ResetForNewProcess();
}

}  // namespace redline
