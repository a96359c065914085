#include "app/game.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "ads/advertisements.h"
#include "controls/desktop_driving.h"
#include "controls/input_in_use.h"
#include "controls/nos_button.h"
#include "controls/pedals.h"
#include "controls/steering.h"
#include "core/car_keeper.h"
#include "core/car_lens_flares.h"
#include "core/car_parts.h"
#include "core/part_properties.h"
#include "core/scene_loader_manager.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "garage/camera_orbit.h"
#include "garage/car_shop_arrows_button.h"
#include "garage/main_garage_manager.h"
#include "garage/map_cards.h"
#include "garage/shop_manager.h"
#include "gameplay/driving_camera.h"
#include "gameplay/freeroam_scene.h"
#include "gameplay/race_field.h"
#include "gameplay/race_prizes.h"
#include "gameplay/world/knockable_prop.h"
#include "gameplay/world/world_components.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/device/device.h"
#include "platform/device/process_memory.h"
#include "gameplay/car_collision.h"
#include "gameplay/map/map_screen.h"
#include "platform/render/target_readback.h"
#include "gameplay/menu_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_pacer.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/render/display_presence.h"
#include "platform/ui/menu_navigator.h"
#include "racingkit/car_engine.h"
#include "racingkit/racing_kit.h"
#include "racingkit/ui_manager.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/window.h"
#include "platform/input/action_map.h"
#include "platform/input/input_router.h"
#include "platform/input/scripted_events.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_renderer.h"
#include "platform/platform.h"
#include "platform/store/folder_lock.h"
#include "platform/store/kv_store.h"
#include "save/save_data.h"
#include "save/save_keys.h"
#include "scenario/scenario_runner.h"

namespace redline {

namespace {
// How long the word that a save file was put aside stays on screen (real seconds from start).
constexpr double kMovedAsideNoticeSeconds = 20;
// A content folder without this folder is not the game's content.
constexpr const char* kRequiredContent = "CarPrefabs";
// Frames after a scene change before the renderer lets go of the shader programs the new scene
// has not drawn with, and freed memory is handed back: the renderers prune the GPU copies of
// let-go assets every 60 frames, so by then the old scene is gone from them too.
constexpr int kFramesToMemoryReturn = 150;
// Seconds between handing back freed memory within a scene.
constexpr double kSecondsBetweenMemoryReturns = 10;
std::atomic<bool> g_stop{false};
void OnStopSignal(int) { g_stop = true; }

// The first object named `name` that is active in the hierarchy, depth first in scene order.
rl::GameObject* FirstActiveNamed(const rl::GameObject& object, const std::string& name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return const_cast<rl::GameObject*>(&object);
  for (size_t i = 0; i < object.childCount(); ++i)
    if (rl::GameObject* found = FirstActiveNamed(*object.child(i), name)) return found;
  return nullptr;
}

rl::GameObject* FirstActiveNamed(const rl::Scene& scene, const std::string& name) {
  for (const auto& root : scene.roots())
    if (rl::GameObject* found = FirstActiveNamed(*root, name)) return found;
  return nullptr;
}
}  // namespace

// Only keeps the options. Nothing is opened or written until Init.
Game::Game(GameOptions options) : options_(std::move(options)) {}

Game::~Game() {
  router_.reset();
  if (renderer_) renderer_->SetOverlay(nullptr);
  ui_.reset();
  if (renderer_) renderer_->Detach();
  engine_.reset();
  renderer_.reset();
  rl::SetAudioBackend(nullptr);
  actions_.reset();
  window_.reset();
  if (store_) {
    store_->Flush();
    SaveData::Bind(nullptr);
  }
  rl::ShutdownPlatform();
}

std::filesystem::path Game::DefaultDataDir() {
  // Only an absolute XDG_DATA_HOME counts. With XDG_DATA_HOME=data and HOME=/home/me the result is
  // /home/me/.local/share/redline; with neither usable, the current directory serves.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "redline";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "redline";
  return std::filesystem::current_path() / "redline-data";
}

void Game::RegisterAll(rl::Engine& engine) {
  rl::RegisterPlatform(engine);
  auto& reg = rl::ComponentRegistry::Get();
  reg.Register<StockCarProperties>("StockCarProperties");
  reg.Register<CarKeeper>("CarKeeper");
  reg.Register<PartKeeperSimple>("PartKeeperSimple");
  reg.Register<LensFlaresArray>("LensFlaresArray");
  reg.Register<LayerEditor>("LayerEditor");
  reg.Register<MeshShadowEditor>("MeshShadowEditor");
  reg.Register<PartProperties>("PartProperties");
  reg.Register<FrontLens>("FrontLens");
  reg.Register<RearLensFlare>("RearLensFlare");
  reg.Register<LensFlareDistance>("LensFlareDistance");
  reg.Register<GasButton>("GasButton");
  reg.Register<BrakeButton>("BrakeButton");
  reg.Register<BrakeButtonForLight>("BrakeButtonForLight");
  reg.Register<HandBrakeButton>("HandBrakeButton");
  reg.Register<NOSButton>("NOSButton");
  reg.Register<ArrowsControlButton>("ArrowsControlButton");
  reg.Register<SteeringWheel>("SteeringWheel");
  reg.Register<AccelerometerInputSetter>("AccelerometerInputSetter");
  reg.Register<SceneOpenerButton>("SceneOpenerButton");
  RegisterWorldComponents(reg);
  reg.Register<ShopManager>("ShopManager");
  reg.Register<CloseMarketButton>("CloseMarketButton");
  reg.Register<CameraRotateAroundObject>("CameraRotateAroundObject");
  reg.Register<CameraRotateButton>("CameraRotateButton");
  reg.Register<CarShopArrowsButton>("CarShopArrowsButton");
  reg.Register<MapKeeper>("MapKeeper");
  reg.Register<CarCollision>("CarCollision");
  reg.Register<RacePrizes>("RacePrizes");
  engine.RegisterScene(MainGarageManager::kSceneName, &MainGarageManager::BuildScene);
  engine.RegisterScene(SceneLoaderManager::kSceneName, &SceneLoaderManager::BuildScene);
  engine.RegisterScene("Freeroam", &BuildFreeroamScene);
  racingkit::RegisterRacingKit(engine, &SceneLoaderManager::LoadThroughLoader, &DressCareerRace);
}

namespace {
// A fault that stops the game before its window opens: the log line, and for a player at the
// screen (a windowed run that no script drives) the system's message box too, since nothing
// else would tell them why the game did not start.
bool StopWith(const GameOptions& options, const std::string& log, const std::string& player) {
  std::cerr << "redline: " << log << "\n";
  if (!options.headless && options.script.empty() && options.soakSeconds <= 0)
    rl::Window::ShowErrorBox("Redline cannot start", player);
  return false;
}

// What the player is told when the save store cannot be used at all.
std::string StoreRefusedText(const std::filesystem::path& dataDir, const std::string& message) {
  if (message.find("newer version") != std::string::npos)
    return "Your save was made by a newer version of Redline. Update the game to go on playing; the save is left as it "
           "is.";
  if (message.find("it is a folder") != std::string::npos)
    return "The save file's place, " + (dataDir / "save.db").string() +
           ", is taken by a folder. Move that folder away and start the game again.";
  return "The save cannot be opened: " + message;
}
}  // namespace

bool Game::Init() {
  // A desktop without a display would get SDL's offscreen window: the game is told to go headless.
  if (!options_.headless) {
    if (const std::string why = rl::NoDisplayReason(); !why.empty()) {
      std::cerr << "redline: " << why << "; running headless\n";
      options_.headless = true;
    }
  }
  // No content, no game: stop before anything is written.
  const auto content = rl::Resources::FindContentRoot(options_.contentDir.string());
  if (content.empty()) {
    return StopWith(options_, "no game content found; pass --content-dir with the game's content folder",
                    "The game's content was not found. Install the game again.");
  }
  if (std::error_code ec; !std::filesystem::is_directory(content / kRequiredContent, ec)) {
    return StopWith(options_,
                    content.string() + " holds no game content (no " + kRequiredContent +
                        " folder); pass --content-dir with the game's content folder",
                    "The game's content was not found. Install the game again.");
  }

  const auto dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  std::string message;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);  // if it fails, the store says why
  if (rl::FolderLock::Acquire(dataDir, &lock_, &message) == rl::FolderLock::Result::HeldByOther) {
    return StopWith(options_, message + "; close it first",
                    "Redline is already running with this save. Close it first.");
  }
  store_ = rl::KeyValueStore::Open(dataDir / "save.db", &message);
  if (!store_) {
    return StopWith(options_, "cannot open the save store in " + dataDir.string() + ": " + message,
                    StoreRefusedText(dataDir, message));
  }
  SaveData::Bind(store_.get());
  // A save file that could not be read was put aside: the player is told, not only the log.
  if (const std::string moved = SaveNotice::MovedAsideText(message); !moved.empty())
    saveNotice_.Announce(moved, kMovedAsideNoticeSeconds);

  engine_ = std::make_unique<rl::Engine>(content);
  RegisterAll(*engine_);
  // Headless, scripted and soak runs never start the browser: the address is only recorded.
  rl::Device::SetOpenUrlEnabled(!options_.headless && options_.script.empty() && options_.soakSeconds <= 0);
  if (!options_.headless) {
    rl::WindowOptions windowOptions;
    windowOptions.gles = options_.gles;
    if (options_.uncapped) {
      windowOptions.vsync = false;
      windowOptions.frameCap = -1;
    }
    window_ = rl::Window::Create(windowOptions);
    if (window_ && options_.gles && !window_->gles())
      rl::LogWarning("no OpenGL ES 3.0 context could be made; drawing on desktop GL");
    if (window_) renderer_ = rl::GlRenderer::Create();
    // Sound comes with the window; without a device the game plays on silently.
    if (window_) rl::SdlMixerBackend::InstallOrStaySilent();
    if (!renderer_) {
      std::cerr << "redline: no game window could be opened (no display or no OpenGL 3.3); running headless\n";
      window_.reset();
    } else {
      engine_->screen() = {window_->drawableWidth(), window_->drawableHeight()};
    }
  }
  if (!renderer_) renderer_ = std::make_unique<rl::NullRenderer>();
  renderer_->AttachTo(*engine_);
  // Render targets shown on the HUD are copied for the UI right after the 3D pass.
  engine_->AddSystem(rl::FramePhase::Render, [this](float) { rl::TargetReadback::Run(*renderer_); });
  if (window_) {
    ui_ = rl::UiRenderer::Create(engine_->resources().root());
    if (ui_) ui_->AttachTo(*engine_);
    // A frame that would show what the window shows already is not drawn (a paused game, a
    // still garage); benchmarks, which run uncapped, draw every frame.
    if (ui_) renderer_->SetOverlay(ui_.get());
    if (ui_ && !options_.uncapped) renderer_->options().skipUnchangedFrames = true;
    if (options_.timing) StartTiming();
    router_ = std::make_unique<rl::InputRouter>(*engine_);
    router_->SetWindowSize(window_->width(), window_->height());
    // Tilt steering is offered only where SDL finds an accelerometer.
    rl::Device::ProbeAccelerometer();
  }
  // Headless too: scripted keys and controller input (`key`, `pad`) go through the actions.
  actions_ = std::make_unique<rl::ActionMap>();
  if (window_) actions_->OpenControllers();
  navigator_ = std::make_unique<rl::MenuNavigator>(*engine_);
  engine_->LoadSceneNow(options_.firstScene);
  saveNotice_.Update(*engine_, *store_);
  return engine_->activeScene() != nullptr;
}

namespace {
// The player's car of the circuit race (the racing kit's car 0), when that scene is open.
const racingkit::CarEngine* KitPlayerCar() {
  // Looked up afresh on each call, because the car belongs to the open scene. No scene, no race
  // manager in it, or an empty car list all give null.
  rl::Scene* scene = rl::Engine::Get().activeScene();
  const racingkit::UiManager* race = scene ? scene->FindComponent<racingkit::UiManager>() : nullptr;
  return race && !race->car.empty() ? race->car[0].get() : nullptr;
}
}  // namespace

ScenarioHooks Game::ScriptHooks() {
  ScenarioHooks hooks;
  hooks.ads = [](const std::string& answer, std::string& why) {
    if (answer == "local") {
      Advertisements::UseNetwork(Advertisements::MakeLocalNetwork(rl::Engine::Get()));
      return true;
    }
    rl::ScriptedAdNetwork::Answer a;
    if (!rl::ScriptedAdNetwork::ParseAnswer(answer, a)) {
      why = "unknown answer " + answer;
      return false;
    }
    auto* scripted = dynamic_cast<rl::ScriptedAdNetwork*>(rl::AdService::network());
    if (!scripted) {
      auto fresh = std::make_unique<rl::ScriptedAdNetwork>();
      scripted = fresh.get();
      scripted->SetAnswer(a);
      Advertisements::UseNetwork(std::move(fresh));
    } else {
      scripted->SetAnswer(a);
      if (Advertisements::Instance) Advertisements::Instance->LoadRewarded();
    }
    return true;
  };
  hooks.reading = [](const std::string& name, std::string& why) -> std::optional<double> {
    rl::GameObject* car = TheManager::handles.carObject.get();
    const racingkit::CarEngine* kitCar = car ? nullptr : KitPlayerCar();
    if (kitCar) car = kitCar->gameObject();
    if (name == "x" || name == "y" || name == "z" || name == "yaw") {
      if (!car) {
        why = "no player car in this scene";
        return std::nullopt;
      }
      const rl::Vec3 p = car->transform().position();
      if (name == "x") return p.x;
      if (name == "y") return p.y;
      if (name == "z") return p.z;
      return car->transform().eulerAngles().y;
    }
    // The map's score in progress (metres) and the wallet.
    if (name == "score") {
      if (!MenuController::Instance) {
        why = "no map controller in this scene";
        return std::nullopt;
      }
      return MenuController::Instance->score.scoreToShow;
    }
    if (name == "cash") return SaveData::GetInt(keys::kCash);
    if (name == "ghostsplit") {
      if (!MenuController::Instance || !MenuController::Instance->ghost.shownSplit) {
        why = "no time against a ghost is shown";
        return std::nullopt;
      }
      return *MenuController::Instance->ghost.shownSplit;
    }
    // Crash damage of the player's car (its damage reading, its deepest dent in metres) and
    // the street props knocked over in this scene.
    if (name == "damage" || name == "dent") {
      const rl::VehicleController* vc = TheManager::handles.carController.get();
      if (!vc) {
        why = "no player car in this scene";
        return std::nullopt;
      }
      return name == "damage" ? vc->damage() : vc->deepestDent();
    }
    if (name == "knocked") {
      rl::Engine* e = rl::Engine::Current();
      rl::Scene* scene = e ? e->activeScene() : nullptr;
      if (!scene) {
        why = "no scene";
        return std::nullopt;
      }
      int knocked = 0;
      std::vector<KnockableProp*> props;
      for (const auto& root : scene->roots()) {
        props.clear();
        root->GetComponentsInChildren(props, true);
        for (const KnockableProp* p : props) knocked += p->knocked() ? 1 : 0;
      }
      return knocked;
    }
    static const char* kCarReadings[] = {"speed", "gear", "rpm", "nitro", "drifting", "grounded"};
    bool carReading = false;
    for (const char* r : kCarReadings) carReading |= name == r;
    if (carReading && kitCar && (name == "speed" || name == "gear" || name == "rpm")) {
      // The race's car: km/h of its whole speed, the gear its display shows (1-6), its revs.
      if (name == "speed") return kitCar->body() ? glm::length(kitCar->body()->velocity()) * 3.6 : 0.0;
      if (name == "gear") return kitCar->GetCurrentGear() + 1;
      return kitCar->GetCurrentRPM();
    }
    if (carReading) {
      const rl::VehicleController* vc = TheManager::handles.carController.get();
      if (!vc) {
        why = "no player car in this scene";
        return std::nullopt;
      }
      if (name == "speed") return vc->speed();
      if (name == "gear") return vc->currentGear();
      if (name == "rpm") return vc->engineRPM();
      if (name == "nitro") return vc->NoS;
      if (name == "drifting") return vc->drifting() ? 1 : 0;
      return vc->groundedWheelCount() > 0 ? 1 : 0;
    }
    why = "unknown reading \"" + name + "\"";
    return std::nullopt;
  };
  hooks.input = [](const std::string& name, float value, std::string& why) {
    DriveInput input;
    if (!DesktopDriving::Parse(name, input)) {
      why = "unknown input \"" + name + "\"";
      return false;
    }
    if (!TheManager::handles.carController || TheManager::scene.menu) {
      why = TheManager::scene.menu ? "no player car to drive in the garage" : "no player car in this scene";
      return false;
    }
    DesktopDriving::Hold(input, value);
    return true;
  };
  hooks.teleport = [](float x, float y, float z, float yaw, std::string& why) {
    rl::GameObject* car = TheManager::handles.carObject.get();
    if (!car || TheManager::scene.menu) {
      why = TheManager::scene.menu ? "no player car to drive in the garage" : "no player car in this scene";
      return false;
    }
    // Moving the transform teleports the body; it arrives at rest.
    car->transform().SetPosition({x, y, z});
    car->transform().SetRotation(rl::QuatFromEuler({0, yaw, 0}));
    if (auto* body = car->GetComponent<rl::Rigidbody>()) {
      body->SetVelocity(rl::Vec3(0));
      body->SetAngularVelocity(rl::Vec3(0));
    }
    if (auto* rig = TheManager::handles.carCamera.get()) rig->Snap();
    if (MenuController* menu = MenuController::Instance) menu->CarPlaced();
    return true;
  };
  hooks.gotoObject = [](const std::string& name, float kmh, std::string& why) {
    rl::GameObject* car = TheManager::handles.carObject.get();
    rl::Engine* engine = rl::Engine::Current();
    if (!car || TheManager::scene.menu || !engine || !engine->activeScene()) {
      why = TheManager::scene.menu ? "no player car to drive in the garage" : "no player car in this scene";
      return false;
    }
    rl::GameObject* target = FirstActiveNamed(*engine->activeScene(), name);
    if (!target) {
      why = "no active object named \"" + name + "\"";
      return false;
    }
    // On the ground under the object (a trigger's centre may stand above the road), facing
    // the object's own way, level.
    rl::Vec3 at = target->transform().position();
    rl::RaycastFilter filter;
    filter.ignoreBody = car->GetComponent<rl::Rigidbody>();
    rl::RaycastHit hit;
    if (rl::PhysicsWorld::Of(*engine).Raycast(at + rl::Vec3(0, 3, 0), {0, -1, 0}, 12, filter, &hit))
      at.y = hit.point.y + 0.05f;
    const rl::Vec3 forward = target->transform().rotation() * rl::Vec3(0, 0, 1);
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    car->transform().SetPosition(at);
    car->transform().SetRotation(rl::QuatFromEuler({0, yaw, 0}));
    if (auto* body = car->GetComponent<rl::Rigidbody>()) {
      body->SetVelocity(rl::QuatFromEuler({0, yaw, 0}) * rl::Vec3(0, 0, kmh / 3.6f));
      body->SetAngularVelocity(rl::Vec3(0));
    }
    if (auto* rig = TheManager::handles.carCamera.get()) rig->Snap();
    if (MenuController* menu = MenuController::Instance) menu->CarPlaced();
    return true;
  };
  return hooks;
}

ScenarioHooks Game::HooksForThisGame() {
  ScenarioHooks hooks = ScriptHooks();
  hooks.stepFrame = [this](float seconds) { Frame(seconds); };
  hooks.fps = [this] {
    const size_t n = std::min(frameIndex_, frameSeconds_.size());
    double total = 0;
    for (size_t i = 0; i < n; ++i) total += frameSeconds_[i];
    return total > 0 ? double(n) / total : 0.0;
  };
  hooks.key = [this](const std::string& name, bool down, std::string& why) {
    return rl::InjectKeyNamed(*actions_, name, down, why);
  };
  hooks.pad = [this](const std::string& name, float value, std::string& why) {
    return rl::InjectPadNamed(*actions_, name, value, why);
  };
  // Touches arrive as SDL's own finger events, through the window's event queue to the input
  // router, as a touch screen's do.
  hooks.touch = [this](const std::string& phase, int64_t finger, float x, float y, float dx, float dy,
                       std::string& why) {
    if (!window_) {
      why = "touches need the game window (run without --headless)";
      return false;
    }
    return rl::QueueTouchNamed(phase, finger, x, y, dx, dy, why);
  };
  hooks.reading = [this, base = hooks.reading](const std::string& name, std::string& why) -> std::optional<double> {
    if (name == "gles") return window_ && window_->gles() ? 1 : 0;
    return base(name, why);
  };
  hooks.screenshot = [this](const std::string& file, std::string& why) {
    if (!window_) {
      why = "screenshots need the game window (run without --headless)";
      return false;
    }
    if (!renderer_->SaveScreenshotPng(file)) {
      why = "could not write " + file;
      return false;
    }
    return true;
  };
  return hooks;
}

void Game::ReturnFreeMemory() {
  // The rl:: prefix is needed: a bare name would find this member function and recurse. The totals
  // kept here feed the soak's summary.
  const double ms = rl::ReturnFreeMemory();
  ++memoryReturns_.count;
  memoryReturns_.totalMs += ms;
  memoryReturns_.maxMs = std::max(memoryReturns_.maxMs, ms);
}

void Game::Frame(float seconds) {
  actions_->NewFrame();
  if (window_) {
    if (!window_->PumpEvents({router_.get(), actions_.get()})) engine_->Quit();
    if (window_->TakeExposed()) renderer_->RedrawNextFrame();
    if (window_->TakeResized()) {
      engine_->screen() = {window_->drawableWidth(), window_->drawableHeight()};
      router_->SetWindowSize(window_->width(), window_->height());
    }
    FeedSteeringWheel();
  }
  ApplyDesktopActions();
  store_->RetryPending();
  saveNotice_.Update(*engine_, *store_);
  engine_->Frame(seconds);
  if (window_) renderer_->frameSkipped() ? window_->KeepShownFrame() : window_->SwapBuffers();
  if (engine_->activeScene() != lastScene_) {
    lastScene_ = engine_->activeScene();
    framesToMemoryReturn_ = kFramesToMemoryReturn;
    timingWarmUp_ = kTimingWarmUpFrames;
  }
  if (framesToMemoryReturn_ >= 0 && framesToMemoryReturn_-- == 0) {
    // What the new scene draws with has been built by now; the variants only earlier scenes
    // (or earlier graphics settings) needed go, and are built again if ever needed.
    renderer_->ReleaseUnusedPrograms(kFramesToMemoryReturn);
    ReturnFreeMemory();
  }
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (now >= nextMemoryReturn_) {
    if (nextMemoryReturn_ > 0) ReturnFreeMemory();
    nextMemoryReturn_ = now + kSecondsBetweenMemoryReturns;
  }
  if (lastFrameEnd_ > 0) frameSeconds_[frameIndex_++ % frameSeconds_.size()] = now - lastFrameEnd_;
  if (timingWarmUp_ > 0 && --timingWarmUp_ == 0) {
    // The averages are of the last scene opened, from its second second: loading, fading in and
    // the first frames' new programs are not what a player sees play.
    const double renderEnd = timing_.renderEnd, uiEnd = timing_.uiEnd;
    timing_ = {};
    timing_.renderEnd = renderEnd;
    timing_.uiEnd = uiEnd;
  }
  if (options_.timing && window_ && lastFrameEnd_ > 0 && timing_.uiEnd > 0 && timingWarmUp_ == 0) {
    const rl::RenderStats& st = renderer_->stats();
    ++timing_.frames;
    timing_.frame += (now - lastFrameEnd_) * 1000;
    timing_.drawCalls += st.drawCalls;
    timing_.triangles += st.triangles;
    timing_.decals += st.decals;
    timing_.flares += st.flares;
    timing_.particles += st.particles;
    timing_.stillPictures += st.stillPictures;
    timing_.shadow += st.shadowMs;
    timing_.opaque += st.opaqueMs;
    timing_.seeThrough += st.seeThroughMs;
    timing_.effects += st.effectsMs;
    timing_.ui += timing_.uiEnd - timing_.renderEnd;
    if (ui_) {
      timing_.uiRedrawn += ui_->stats().redrawnPixels;
      timing_.uiLaidOver += ui_->stats().compositedPixels;
    }
    timing_.present += now * 1000 - timing_.uiEnd;
  }
  lastFrameEnd_ = now;
}

namespace {
// Uses the same steady clock as Frame, which lets Frame subtract these stamps from its own time.
double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Game::StartTiming() {
  renderer_->options().timing = true;
  // The renderer's own stages end waiting for the GPU; these stamps bracket the UI the same way.
  engine_->AddSystem(rl::FramePhase::Render, [this](float) { timing_.renderEnd = NowMs(); });
  // Waits for the GPU before stamping, since otherwise the UI's drawing would still be queued and
  // its cost would show up under present.
  engine_->AddSystem(rl::FramePhase::Overlay, [this](float) {
    renderer_->WaitForGpu();
    timing_.uiEnd = NowMs();
  });
}

void Game::ReportTiming() const {
  if (!options_.timing || timing_.frames == 0) return;
  const double n = timing_.frames;
  const double stages =
      timing_.shadow + timing_.opaque + timing_.seeThrough + timing_.effects + timing_.ui + timing_.present;
  std::fprintf(stderr,
               "timing over %d frames (ms a frame): frame %.2f | shadow map %.2f, opaque %.2f, see-through %.2f, "
               "effects %.2f, UI %.2f, present %.2f, logic and the rest %.2f | %.0f draw calls, %.0f triangles, %.1f "
               "decals, %.1f flares, %.0f particles | "
               "UI drawn again %.0f pixels, laid over %.0f | %d still pictures\n",
               timing_.frames, timing_.frame / n, timing_.shadow / n, timing_.opaque / n, timing_.seeThrough / n,
               timing_.effects / n, timing_.ui / n, timing_.present / n, (timing_.frame - stages) / n,
               timing_.drawCalls / n, timing_.triangles / n, timing_.decals / n, timing_.flares / n,
               timing_.particles / n, timing_.uiRedrawn / n, timing_.uiLaidOver / n, timing_.stillPictures);
}

void Game::FeedSteeringWheel() {
  // The on-screen wheel turns with the finger (or mouse) that holds it, around its centre.
  if (router_->pointerCount() == 0) {
    steeringWheel_ = nullptr;
    return;
  }
  if (!steeringWheel_)
    if (rl::Scene* scene = engine_->activeScene()) steeringWheel_ = scene->FindComponent<SteeringWheel>();
  if (SteeringWheel* wheel = steeringWheel_.get())
    FeedTouch(*wheel, *router_,
              rl::UiLayout({float(engine_->screen().width), float(engine_->screen().height)}, router_->scaleMode()));
}

void Game::ApplyDesktopActions() {
  using rl::Action;
  DesktopDriving::ReadActions(*actions_);
  // A video on screen has the whole screen: no pause, view, back or menu keys until it is gone
  // (the promotion holds the time scale, which a pause would otherwise take back too early).
  if (Advertisements::Instance && Advertisements::Instance->IsShowing()) {
    navigator_->Clear();
    return;
  }
  if (rl::VehicleController* car = TheManager::handles.carController.get();
      car && !TheManager::scene.menu && !car->automaticGear) {
    if (actions_->pressed(Action::GearUp)) car->GearUp();
    if (actions_->pressed(Action::GearDown)) car->GearDown();
  }
  // The full map takes the map, zoom, pan and menu keys while it is open; M and the pad's Back
  // open and close it; pause (or the menus' back) closes its popup, then the map.
  if (MapScreen* map = MapScreen::Instance; map && TheManager::scene.currentScene == "Gameplay") {
    if (map->IsOpen()) {
      if (actions_->pressed(Action::Map) || actions_->pressed(Action::Pause) || actions_->pressed(Action::Back)) {
        if (map->selectedEvent() && !actions_->pressed(Action::Map)) map->CloseMapPopup();
        else map->CloseMap();
      } else {
        if (actions_->pressed(Action::ZoomIn)) map->MapZoomIn();
        if (actions_->pressed(Action::ZoomOut)) map->MapZoomOut();
        if (actions_->pressed(Action::Confirm)) {
          if (map->selectedEvent()) map->SetRoute();
          else map->MapSelectCentre();
        }
        // Arrows, the d-pad and the left stick move the map (600 reference pixels a second).
        const rl::Vec2 move{actions_->value(Action::MenuLeft) - actions_->value(Action::MenuRight),
                            actions_->value(Action::MenuUp) - actions_->value(Action::MenuDown)};
        if (move != rl::Vec2(0)) map->PanBy(move * 600.f * engine_->time().unscaledDeltaTime);
      }
      navigator_->Clear();
      return;
    }
    if (actions_->pressed(Action::Map)) {
      map->OpenMap();
      if (map->IsOpen()) return;
    }
  }
  // The map's controller answers the camera and pause keys; pause again resumes.
  if (MenuController* menu = MenuController::Instance; menu && TheManager::scene.currentScene == "Gameplay") {
    if (actions_->pressed(Action::Camera) && !menu->paused) menu->ChangeCamera();
    if (actions_->pressed(Action::Pause)) {
      if (menu->paused) menu->PlayGame();
      else menu->PauseGame();
    }
  } else if (actions_->pressed(Action::Camera)) {
    CycleDrivingCamera();
  }
  // The kind of input in use, for the screens that name the controls.
  switch (actions_->lastDevice()) {
    case rl::InputDevice::Keyboard: InputInUse::Set(InputKind::Keys); break;
    case rl::InputDevice::Gamepad: InputInUse::Set(InputKind::Pad); break;
    case rl::InputDevice::Pointer: InputInUse::Set(InputKind::Touch); break;
    case rl::InputDevice::None: break;
  }
  // In the garage, Escape and the gamepad's B do what the back button does (a colour marker
  // held by the keys is let go first).
  if (actions_->pressed(Action::Back) && InGarage() && !navigator_->Release()) engine_->Invoke("GoBack");
  // R or the pad's d-pad down puts the car back on its feet (the map) or on the route (the race).
  if (actions_->pressed(Action::Reset) && !InGarage() && engine_->time().timeScale != 0 && !RaceFinished())
    engine_->Invoke("ResetCar");
  NavigateMenus();
}

bool Game::InGarage() const {
  // The open scene, not the last one the game's own scenes noted: the circuit race keeps no
  // such note, and must not be taken for the garage it was opened from.
  const rl::Scene* scene = engine_->activeScene();
  return scene && scene->name() == MainGarageManager::kSceneName &&
         TheManager::scene.currentScene == MainGarageManager::kSceneName;
}

bool Game::RaceFinished() const {
  const rl::Scene* scene = engine_->activeScene();
  const racingkit::UiManager* race = scene ? scene->FindComponent<racingkit::UiManager>() : nullptr;
  return race && race->finished();
}

void Game::NavigateMenus() {
  using rl::Action;
  // Menus are in use in the garage, in a map while it stands still (pause, the bank) and on the
  // race's results board (the computer drives the car on); while driving the same keys and d-pad
  // steer and the highlight stays away. An event's entry and result panels take the menu keys
  // too, once the car stands still.
  const MenuController* map = MenuController::Instance;
  const rl::VehicleController* vc = TheManager::handles.carController.get();
  const bool eventPanel = map && map->EventMenuOpen() && (!vc || std::abs(vc->speed()) < 5);
  if (!InGarage() && engine_->time().timeScale != 0 && !RaceFinished() && !eventPanel) {
    navigator_->Clear();
    return;
  }
  rl::NavMove move = rl::NavMove::None;
  if (actions_->pressed(Action::MenuUp)) move = rl::NavMove::Up;
  else if (actions_->pressed(Action::MenuDown)) move = rl::NavMove::Down;
  else if (actions_->pressed(Action::MenuLeft)) move = rl::NavMove::Left;
  else if (actions_->pressed(Action::MenuRight)) move = rl::NavMove::Right;
  // A direction held repeats after 0.4 s, 12 times a second (a slider or a colour marker keeps
  // moving while the key is down).
  constexpr double kRepeatDelay = 0.4, kRepeatEvery = 1.0 / 12;
  const double now = engine_->time().realtimeSinceStartup;
  if (move != rl::NavMove::None) {
    heldMenuMove_ = int(move);
    nextMenuRepeat_ = now + kRepeatDelay;
  } else if (heldMenuMove_ != 0) {
    const Action held = heldMenuMove_ == int(rl::NavMove::Up)     ? Action::MenuUp
                        : heldMenuMove_ == int(rl::NavMove::Down) ? Action::MenuDown
                        : heldMenuMove_ == int(rl::NavMove::Left) ? Action::MenuLeft
                                                                  : Action::MenuRight;
    if (!actions_->active(held)) {
      heldMenuMove_ = 0;
    } else if (now >= nextMenuRepeat_) {
      move = rl::NavMove(heldMenuMove_);
      nextMenuRepeat_ = now + kRepeatEvery;
    }
  }
  // Keys or a pad in use: each screen shows its main button highlighted.
  const rl::InputDevice device = actions_->lastDevice();
  navigator_->SetShowMainButton(device == rl::InputDevice::Keyboard || device == rl::InputDevice::Gamepad);
  const rl::UiLayout layout({float(engine_->screen().width), float(engine_->screen().height)},
                            router_ ? router_->scaleMode() : rl::UiScaleMode::MatchHeight);
  // The modifier counts when it was down at any time of this frame (a quick Shift+arrow may
  // come and go within one frame, or let go in the frame of the arrow).
  const bool fast =
      actions_->active(Action::MenuFast) || actions_->pressed(Action::MenuFast) || actions_->released(Action::MenuFast);
  navigator_->Update(layout, move, actions_->pressed(Action::Confirm), fast);
}

int Game::RunScript() {
  ScenarioRunner runner(*engine_, HooksForThisGame(), std::cout, std::cerr);
  const bool ok = runner.RunFile(options_.script);
  ReportTiming();
  // Flushed before counting, so that what remains unsaved is what the store could not write. Any
  // such change turns even a successful script into exit code 1.
  store_->Flush();
  if (const size_t lost = store_->UnsavedCount(); lost > 0) {
    std::cerr << "redline: " << lost << " change(s) of this run could not be saved: " << store_->SaveProblem() << "\n";
    return 1;
  }
  return ok ? 0 : 1;
}

// Called by Run and RunSoak but not by RunScript, so during a script these signals keep their
// default effect.
void Game::InstallStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

// Lets the soak, which is compiled separately, read the flag that is private to this file.
bool Game::StopRequested() { return g_stop; }

int Game::Run() {
  InstallStopSignals();
  using clock = std::chrono::steady_clock;
  // The window paces its own frames; headless, keep to the target frame rate instead of spinning.
  const bool paceHere = !window_ && !options_.uncapped;
  rl::FramePacer pacer;
  auto last = clock::now();
  while (!g_stop && !engine_->quitRequested()) {
    // Read on every turn because the game can change its target while running; zero or less means
    // 60.
    const int target = engine_->targetFrameRate() > 0 ? engine_->targetFrameRate() : 60;
    if (paceHere && pacer.rate() != target) pacer.SetRate(target);
    pacer.Wait();
    const auto now = clock::now();
    // Measured from one loop start to the next, so time spent waiting counts as game time and the
    // game keeps to real speed.
    Frame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  ReportTiming();
  // A closed window and a stop signal both leave the loop above and reach this last write before
  // the exit code 0.
  store_->Flush();
  return 0;
}

}  // namespace redline
