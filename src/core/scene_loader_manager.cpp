#include "core/scene_loader_manager.h"

#include "platform/engine/field_reader.h"

#include "core/graphics_quality.h"
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace redline {

std::string SceneLoaderManager::sceneNameToLoad;

void SceneLoaderManager::LoadThroughLoader(const std::string& target) {
  sceneNameToLoad = target;
  rl::Engine::Get().LoadScene(kSceneName);
}

void SceneLoaderManager::BuildScene(rl::Scene& scene) {
  scene.CreateObject("SceneLoaderManager")->AddComponent<SceneLoaderManager>();
}

void SceneLoaderManager::Start() {
  rl::Engine& engine = rl::Engine::Get();
  engine.resources().UnloadUnused();
  TheManager::GetCurrentCarValues(true);
  std::string target = sceneNameToLoad;
  if (!engine.HasScene(target)) {
    // A bad target must not leave the player on the loading screen for good.
    rl::LogError("loading scene: no scene named \"" + target + "\"; opening the garage instead");
    target = "MainGarage";
  }
  // Every scene opened this way (the map, the race) is built with the stored level's drawing.
  GraphicsQuality::Apply(TheManager::currentGraphicsLevel());
  engine.LoadScene(target);
}

SceneOpenerButton::SceneOpenerButton() { ExposeAll(this, {{"OnClick", &SceneOpenerButton::OnClick}}); }

void SceneOpenerButton::OnClick() {
  // The time scale belongs to the engine, not to a scene, so a paused or slowed value would
  // otherwise carry over.
  rl::Engine::Get().time().timeScale = 1;
  SceneLoaderManager::LoadThroughLoader(sceneName);
}

void SceneOpenerButton::Load(const nlohmann::json& data, rl::TemplateContext& ctx) {
  rl::FieldReader(data, ctx, *gameObject()).String("sceneName", sceneName, rl::Need::Required);
}

}  // namespace redline
