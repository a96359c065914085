#include "platform/engine/templates.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace rl {

using nlohmann::json;

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

Component* ComponentRegistry::Add(GameObject& object, std::string_view type) const {
  auto it = factories_.find(type);
  return it == factories_.end() ? nullptr : it->second(object);
}

std::vector<std::string> ComponentRegistry::types() const {
  std::vector<std::string> out;
  for (auto& [k, v] : factories_) out.push_back(k);
  return out;
}

GameObject* TemplateContext::ObjectAt(const json& value, const GameObject& owner, std::string_view field) {
  if (value.is_null()) return nullptr;
  if (!value.is_string()) {
    Error(owner, field, "expected an object path string");
    return nullptr;
  }
  const std::string path = value.get<std::string>();
  GameObject* o = path.empty() ? root_ : root_->FindChild(path);
  if (!o) Error(owner, field, "no object at path \"" + path + "\"");
  return o;
}

void TemplateContext::Error(const GameObject& owner, std::string_view field, const std::string& what) {
  errors_.push_back(file_ + ": object \"" + owner.name() + "\", field \"" + std::string(field) + "\": " + what);
}

namespace {

Vec3 ReadVec3(const json& j, Vec3 fallback) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

struct PendingLoad {
  Component* component;
  const json* data;
};

struct Builder {
  Scene* scene;  // null: build outside every scene (a prototype)
  Resources& resources;
  TemplateContext& ctx;
  std::vector<PendingLoad> loads;
  std::unique_ptr<GameObject> detachedRoot;

  GameObject* Build(const json& j, GameObject* parent, int depth) {
    if (!j.is_object()) {
      if (parent) ctx.Error(*parent, "children", "an entry is not an object");
      return nullptr;
    }
    std::shared_ptr<const json> nested;
    if (auto t = j.find("template"); t != j.end()) {
      const std::string path = t->is_string() ? t->get<std::string>() : std::string();
      nested = depth < 16 ? resources.LoadJson(path) : nullptr;
      if (!nested) {
        GameObject probe(j.value("name", path));
        ctx.Error(probe, "template",
                  depth < 16 ? "missing template \"" + path + "\"" : "templates nest too deeply (a loop?)");
      } else {
        ctx.Keep(nested);
      }
    }
    const json& base = nested ? *nested : j;
    auto field = [&](const char* key) -> const json* {
      if (auto it = j.find(key); it != j.end()) return &*it;
      if (nested)
        if (auto it = nested->find(key); it != nested->end()) return &*it;
      return nullptr;
    };
    const json* nameField = field("name");
    const std::string name = nameField && nameField->is_string() ? nameField->get<std::string>() : "GameObject";

    GameObject* obj;
    if (scene) {
      obj = scene->CreateObject(name, parent);
    } else if (parent) {
      obj = parent->CreateChild(name);
    } else {
      detachedRoot = std::make_unique<GameObject>(name);
      obj = detachedRoot.get();
    }
    if (!ctx.root()) ctx.SetRoot(obj);

    if (auto* t = field("tag"); t && t->is_string()) obj->SetTag(t->get<std::string>());
    if (auto* l = field("layer"); l && l->is_number_integer()) obj->SetLayer(l->get<int>());
    if (auto* p = field("position")) obj->transform().SetLocalPosition(ReadVec3(*p, Vec3(0)));
    if (auto* r = field("rotation")) obj->transform().SetLocalEulerAngles(ReadVec3(*r, Vec3(0)));
    if (auto* s = field("scale")) obj->transform().SetLocalScale(ReadVec3(*s, Vec3(1)));

    // The nested template's components and children first, then the entry's own.
    const json* sources[2] = {nested ? &base : nullptr, &j};
    for (const json* src : sources) {
      if (!src) continue;
      if (auto it = src->find("components"); it != src->end() && it->is_array()) {
        for (const json& cj : *it) {
          const std::string type = cj.is_object() ? cj.value("type", std::string()) : std::string();
          Component* c = ComponentRegistry::Get().Add(*obj, type);
          if (!c) {
            ctx.Error(*obj, "components", "unknown component type \"" + type + "\"");
            continue;
          }
          loads.push_back({c, &cj});
        }
      }
      if (auto it = src->find("children"); it != src->end() && it->is_array())
        for (const json& ch : *it) Build(ch, obj, depth + 1);
    }
    if (auto* a = field("active"); a && a->is_boolean()) obj->SetActive(a->get<bool>());
    return obj;
  }

  void LoadComponents() {
    for (auto& l : loads) {
      try {
        l.component->Load(*l.data, ctx);
      } catch (const std::exception& e) {
        ctx.Error(*l.component->gameObject(), l.data->value("type", std::string("?")),
                  std::string("bad field value: ") + e.what());
      }
    }
  }
};

}  // namespace

void RegisterTemplateLoader(Resources& resources) {
  resources.RegisterLoader<Template>([](Resources& r, const std::string& path) -> std::shared_ptr<Template> {
    auto data = r.LoadJson(path);
    if (!data) return nullptr;
    TemplateContext ctx(path, nullptr);
    Builder b{nullptr, r, ctx, {}, {}};
    b.Build(*data, nullptr, 0);
    b.LoadComponents();
    for (auto& e : ctx.errors()) LogError(e);
    return std::make_shared<Template>(path, data, std::move(b.detachedRoot), ctx.errors());
  });
}

namespace {
GameObject* InstantiateAt(const Template& t, GameObject* parent, const Vec3* position, const Quat* rotation) {
  Engine& engine = Engine::Get();
  Scene* scene = parent ? parent->scene() : engine.activeScene();
  if (!scene) {
    LogError("Instantiate(" + t.path() + "): no scene is loaded");
    return nullptr;
  }
  TemplateContext ctx(t.path(), nullptr);
  Builder b{scene, engine.resources(), ctx, {}, {}};
  engine.BeginConstruction();
  GameObject* root = b.Build(t.data(), parent, 0);
  if (root && position) root->transform().SetPosition(*position);
  if (root && rotation) root->transform().SetRotation(*rotation);
  b.LoadComponents();
  for (auto& e : ctx.errors()) LogError(e);
  engine.EndConstruction(root);
  return root;
}
}  // namespace

GameObject* Instantiate(const Template& t, GameObject* parent, const Vec3& position, const Quat& rotation) {
  return InstantiateAt(t, parent, &position, &rotation);
}

GameObject* Instantiate(const Template& t, GameObject* parent) { return InstantiateAt(t, parent, nullptr, nullptr); }

GameObject* Instantiate(std::string_view path, GameObject* parent, const Vec3& position, const Quat& rotation) {
  auto t = Engine::Get().resources().Load<Template>(path);
  if (!t) {
    LogWarning("template \"" + std::string(path) + "\" not found");
    return nullptr;
  }
  return Instantiate(*t, parent, position, rotation);
}

GameObject* Instantiate(std::string_view path, GameObject* parent) {
  auto t = Engine::Get().resources().Load<Template>(path);
  if (!t) {
    LogWarning("template \"" + std::string(path) + "\" not found");
    return nullptr;
  }
  return Instantiate(*t, parent);
}

}  // namespace rl
