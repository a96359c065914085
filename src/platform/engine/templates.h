// templates.h — game-object templates stored as JSON content, and the component registry.
//
// A template file describes one object tree:
//   { "name": "010_Car", "tag": "Player", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "StockCarProperties", "carID": "010", ... } ],
//     "children": [ { "name": "c", ... }, { "template": "Misc/HeadLight", "name": "HeadLight" } ] }
// "rotation" is Euler degrees. A child with "template" is that template's tree, with the
// child's own name, pose, tag and active flag laid over it. Component fields that refer to
// other objects of the tree name them by path from the template's root ("Body/WheelFL");
// "" is the root itself.
//
// Every field is read through the field reader (field_reader.h): a wrong optional field keeps
// its default, a missing or wrong required field leaves its component out of the object, and
// each error names the file, the object path and the field. Template::errors() lists them
// and they are logged, so the game and the content validator report bad content alike.
//
// Loading a template by path (Resources::Load<Template>) gives a prototype tree outside
// every scene: its components can be read but never run. Instantiate() makes a live copy.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/content_errors.h"
#include "platform/engine/game_object.h"

namespace rl {

class Resources;
class Scene;

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&)>;
  static ComponentRegistry& Get();

  template <class T>
  void Register(const std::string& type) {
    factories_[type] = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
  }
  bool Has(std::string_view type) const { return factories_.find(type) != factories_.end(); }
  Component* Add(GameObject& object, std::string_view type) const;
  std::vector<std::string> types() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// What a template's reading shares: the root that object paths start from, the resources
// nested templates and assets come from, the errors found (ContentErrors: each names the
// file, the object path and the field), and which component is being read. Fields are read
// with a FieldReader (field_reader.h).
class TemplateContext : public ContentErrors {
 public:
  TemplateContext(std::string file, GameObject* root, Resources* resources = nullptr)
      : ContentErrors(std::move(file)), root_(root), resources_(resources) {}
  void SetRoot(GameObject* root) { root_ = root; }
  // Keeps nested template data alive until the components have read it.
  void Keep(std::shared_ptr<const nlohmann::json> data) { kept_.push_back(std::move(data)); }

  GameObject* root() const { return root_; }
  Resources* resources() const { return resources_; }
  // The object at a path from the root ("" is the root itself); null when there is none.
  GameObject* Find(std::string_view path) const;
  // `object`'s path from the root, starting with the root's own name ("010_Car/Body/WheelFL").
  std::string PathOf(const GameObject& object) const;
  // An error about `owner` that is not one typed field's (an unknown component type).
  void Error(const GameObject& owner, std::string_view field, std::string_view what);

  // The template builder brackets each component's Load with these. EndComponent is true
  // when a required field rejected the component.
  void BeginComponent(std::string type);
  bool EndComponent();
  // The type of the component being read ("" between components), and what its reading found.
  // Readers made for a component refer to this text while its Load runs.
  const std::string& componentType() const { return componentType_; }
  ReadScope& componentScope() { return componentScope_; }

 private:
  GameObject* root_;
  Resources* resources_;
  std::vector<std::shared_ptr<const nlohmann::json>> kept_;
  std::string componentType_;
  ReadScope componentScope_;
};

class Template {
 public:
  Template(std::string path, std::shared_ptr<const nlohmann::json> data, std::unique_ptr<GameObject> prototype,
           std::vector<std::string> errors, std::vector<std::string> unread = {})
      : path_(std::move(path)),
        data_(std::move(data)),
        prototype_(std::move(prototype)),
        errors_(std::move(errors)),
        unread_(std::move(unread)) {}

  const std::string& path() const { return path_; }
  const nlohmann::json& data() const { return *data_; }
  GameObject* root() const { return prototype_.get(); }
  const std::string& name() const { return prototype_->name(); }
  template <class T>
  T* GetComponent() const {
    return prototype_->GetComponent<T>();
  }
  // Content errors found when the template was read.
  const std::vector<std::string>& errors() const { return errors_; }
  // Fields the template gives that nothing read (a misspelt or misplaced field), each naming
  // the file, the object and the field; logged as warnings when the template was read.
  const std::vector<std::string>& unreadFields() const { return unread_; }

 private:
  std::string path_;
  std::shared_ptr<const nlohmann::json> data_;
  std::unique_ptr<GameObject> prototype_;
  std::vector<std::string> errors_;
  std::vector<std::string> unread_;
};

// Registers the Template loader with a Resources instance (the engine does this).
void RegisterTemplateLoader(Resources& resources);

// Creates a live copy of a template in the active scene (or under `parent`), at a world pose.
GameObject* Instantiate(const Template& t, GameObject* parent, const Vec3& position, const Quat& rotation);
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
// By path; null (and a log line) when the template is missing.
GameObject* Instantiate(std::string_view path, GameObject* parent, const Vec3& position, const Quat& rotation);
GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

}  // namespace rl
