// scene_loader_manager.h — the loading scene between any two scenes.
// Every change of scene stores its target in sceneNameToLoad and loads "SceneLoader";
// the loader releases unused assets, reloads the current car's values and opens the target.
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace rl {
class Scene;
}

namespace redline {

class SceneLoaderManager : public rl::Component {
 public:
  static std::string sceneNameToLoad;
  static constexpr const char* kSceneName = "SceneLoader";

  // Sets the target and loads the loading scene (at the end of this frame).
  static void LoadThroughLoader(const std::string& target);
  // Builds the loading scene.
  static void BuildScene(rl::Scene& scene);

 protected:
  void Start() override;
};

// A button that opens a scene through the loading scene, at normal game speed.
class SceneOpenerButton : public rl::Component {
 public:
  SceneOpenerButton();
  std::string sceneName;
  void OnClick();
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
