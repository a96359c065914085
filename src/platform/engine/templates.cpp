#include "platform/engine/templates.h"

#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace rl {

using nlohmann::json;

// Created on the first call, so types can be registered during static initialisation whatever
// order the source files initialise in.
ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

// Gives null for an unregistered type and leaves the report to the caller, which knows the file
// and the object.
Component* ComponentRegistry::Add(GameObject& object, std::string_view type) const {
  auto it = factories_.find(type);
  return it == factories_.end() ? nullptr : it->second(object);
}

std::vector<std::string> ComponentRegistry::types() const {
  std::vector<std::string> out;
  for (auto& [k, v] : factories_) out.push_back(k);
  return out;
}

GameObject* TemplateContext::Find(std::string_view path) const {
  if (!root_) return nullptr;
  return path.empty() ? root_ : root_->FindChild(path);
}

// Collects the ancestors upwards and joins their names in reverse. It stops at root_, so the
// parents a live copy hangs under stay out of the path; with no root set it climbs to the topmost
// ancestor.
std::string TemplateContext::PathOf(const GameObject& object) const {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o; o = o->parent()) {
    chain.push_back(o);
    if (o == root_) break;
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name();
  }
  return path;
}

void TemplateContext::Error(const GameObject& owner, std::string_view field, std::string_view what) {
  std::string text(what);
  if (!componentType_.empty()) text += " (" + componentType_ + ")";
  Add(PathOf(owner), field.empty() ? std::string() : Quote(field), text);
}

void TemplateContext::BeginComponent(std::string type) {
  componentType_ = std::move(type);
  componentScope_ = {};
}

// The flag is copied before the reset. Clearing the scope keeps one component's rejection from
// carrying over to the next.
bool TemplateContext::EndComponent() {
  const bool rejected = componentScope_.rejected;
  componentType_.clear();
  componentScope_ = {};
  return rejected;
}

namespace {

struct PendingLoad {
  Component* component;
  std::string type;
  const json* data;
  bool ownFile;  // written in the file being read, not in a template it includes
};

constexpr int kMaxNesting = 16;  // templates inside templates (deeper is taken for a loop)
constexpr int kMaxDepth = 128;   // objects inside objects
// Objects in one tree: a template that names another several times grows fast (a car is a few
// hundred objects); past this the rest is left out.
constexpr int kMaxObjects = 20000;

// The templates an entry is inside, innermost first: a template that appears in its own chain
// includes itself.
struct IncludeChain {
  // Links live on the stack of the Build calls and view strings owned elsewhere, so a chain is
  // valid only during the recursion below the call that made it.
  std::string_view path;
  const IncludeChain* outer;
  bool Has(std::string_view p) const {
    for (const IncludeChain* c = this; c; c = c->outer)
      if (c->path == p) return true;
    return false;
  }
};

// The fields an object entry itself may give; everything else in it is named as unread.
bool IsObjectField(std::string_view key) {
  for (std::string_view known :
       {"name", "template", "tag", "layer", "position", "rotation", "scale", "active", "components", "children"})
    if (key == known) return true;
  return false;
}

struct Builder {
  Scene* scene;  // null: build outside every scene (a prototype)
  Resources& resources;
  TemplateContext& ctx;
  std::vector<PendingLoad> loads;
  std::unique_ptr<GameObject> detachedRoot;
  int objects = 0;
  bool tooManyReported = false;
  // Where fields nothing reads are named (a misspelt field); null when they are not looked for
  // (an instance of a template already read once).
  std::vector<std::string>* unreadFields = nullptr;

  void Unread(const GameObject& obj, const std::string& field, std::string_view what) {
    if (unreadFields)
      unreadFields->push_back(ctx.file() + ": object \"" + ctx.PathOf(obj) + "\", field " +
                              ContentErrors::Quote(field) + ": " + std::string(what) + "; ignored");
  }

  // `nesting` counts the templates this entry is inside, `depth` its ancestors; `includes`
  // names those templates.
  GameObject* Build(const json& j, GameObject* parent, int nesting, int depth, const IncludeChain* includes) {
    if (!j.is_object()) return nullptr;
    ++objects;
    // A "template" entry stands for that template's tree, with the entry's fields laid over it.
    std::shared_ptr<const json> nested;
    std::string nestedError;
    if (auto t = j.find("template"); t != j.end()) {
      if (!t->is_string()) {
        nestedError = "expected a template path";
      } else if (includes && includes->Has(t->get_ref<const std::string&>())) {
        nestedError = "template \"" + t->get<std::string>() + "\" includes itself";
      } else if (nesting >= kMaxNesting) {
        nestedError = "templates nest too deeply (a loop?)";
      } else if (!Resources::IsValidPath(t->get_ref<const std::string&>())) {
        nestedError = "template path \"" + t->get<std::string>() +
                      "\" refused: a path inside the content folder, without \"..\", \".\" or a leading \"/\"";
      } else {
        nested = resources.LoadJson(t->get_ref<const std::string&>());
        if (!nested) {
          nestedError = "missing template \"" + t->get<std::string>() + "\"";
        } else if (!nested->is_object()) {
          nestedError = "template \"" + t->get<std::string>() + "\" does not hold an object";
          nested = nullptr;
        } else {
          ctx.Keep(nested);
        }
      }
    }
    // The entry's own value of a field wins over the nested template's.
    std::string name = "GameObject";
    const json& nameSource = j.contains("name") || !nested ? j : *nested;
    auto n = nameSource.find("name");
    const bool nameBad = n != nameSource.end() && !n->is_string();
    if (n != nameSource.end() && n->is_string()) name = n->get<std::string>();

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

    FieldReader entry(j, ctx, *obj);
    if (!nestedError.empty()) entry.Error("template", nestedError);
    if (unreadFields && nesting == 0)
      for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsObjectField(it.key())) Unread(*obj, it.key(), "not a field of an object entry");
    if (nameBad) FieldReader(nameSource, ctx, *obj).Error("name", "expected a string");

    // The object's own fields: the entry's, else the nested template's.
    std::optional<FieldReader> base;
    if (nested) base.emplace(*nested, ctx, *obj);
    auto reader = [&](const char* key) -> FieldReader& { return base && !entry.Has(key) ? *base : entry; };
    std::string tag;
    if (reader("tag").String("tag", tag)) obj->SetTag(tag);
    int layer = 0;
    if (reader("layer").Int("layer", layer, 0, 31)) obj->SetLayer(layer);
    Vec3 v(0);
    if (reader("position").Vec3("position", v)) obj->transform().SetLocalPosition(v);
    if (reader("rotation").Vec3("rotation", v)) obj->transform().SetLocalEulerAngles(v);
    if (reader("scale").Vec3("scale", v)) obj->transform().SetLocalScale(v);

    // The nested template's components and children first, then the entry's own.
    const IncludeChain inside{
        nested ? std::string_view(j.find("template")->get_ref<const std::string&>()) : std::string_view(), includes};
    FieldReader* sources[2] = {base ? &*base : nullptr, &entry};
    for (FieldReader* source : sources) {
      if (!source) continue;
      FieldReader& fields = *source;
      const int childNesting = source == &entry ? nesting : nesting + 1;
      const IncludeChain* childIncludes = source == &entry ? includes : &inside;
      if (const json* list = fields.Find("components")) {
        if (!list->is_array()) fields.Error("components", "expected a list of component entries");
        for (size_t i = 0; list->is_array() && i < list->size(); ++i)
          AddComponent(fields, (*list)[i], *obj, i, nesting == 0 && source == &entry);
      }
      if (const json* list = fields.Find("children")) {
        if (!list->is_array()) fields.Error("children", "expected a list of object entries");
        for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
          const json& child = (*list)[i];
          if (!child.is_object()) {
            fields.Item("children", i).Error("", "expected an object entry {\"name\": ...}");
          } else if (depth + 1 >= kMaxDepth) {
            fields.Item("children", i)
                .Error("", "objects nest too deeply (more than " + std::to_string(kMaxDepth) + ")");
          } else if (objects >= kMaxObjects) {
            if (!tooManyReported)
              fields.Item("children", i)
                  .Error("",
                         "more than " + std::to_string(kMaxObjects) + " objects in one template; the rest is left out");
            tooManyReported = true;
          } else {
            Build(child, obj, childNesting, depth + 1, childIncludes);
          }
        }
      }
    }
    bool active = true;
    if (reader("active").Bool("active", active)) obj->SetActive(active);
    return obj;
  }

  void AddComponent(FieldReader& fields, const json& entry, GameObject& obj, size_t index, bool ownFile) {
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      // Reported through the reader; the quick path above is the usual one.
      FieldReader item = fields.Item("components", index);
      if (!entry.is_object()) {
        item.Error("", "expected a component entry {\"type\": ...}");
      } else {
        std::string name;
        item.Own("component").String("type", name, Need::Required);
      }
      return;
    }
    const std::string& name = type->get_ref<const std::string&>();
    Component* c = ComponentRegistry::Get().Add(obj, name);
    if (!c) {
      fields.Item("components", index).Error("type", "unknown component type \"" + name + "\"");
      return;
    }
    loads.push_back({c, name, &entry, ownFile});
  }

  // Every component reads its fields once the whole tree exists (so that object paths
  // resolve). A component a required field rejects is taken off its object before it ever
  // wakes; the object and the rest of the tree carry on without it.
  void LoadComponents() {
    for (auto& l : loads) {
      ctx.BeginComponent(l.type);
      bool threw = false;
      std::optional<ReadWatch> watch;
      if (unreadFields && l.ownFile) watch.emplace(*l.data);
      try {
        l.component->Load(*l.data, ctx);
      } catch (const std::exception& e) {
        // A reader's mistake, not the file's: every field goes through FieldReader, which
        // never throws. Whatever Load had done is not trusted.
        FieldReader(*l.data, ctx, *l.component->gameObject()).Reject("", std::string("reading failed: ") + e.what());
        threw = true;
      }
      if (watch && !threw)
        for (const std::string& field : watch->Unread())
          if (field != "type") Unread(*l.component->gameObject(), field, "not read by " + l.type);
      if (ctx.EndComponent() || threw) l.component->gameObject()->DiscardUnwoken(l.component);
    }
    loads.clear();
  }
};

}  // namespace

void RegisterTemplateLoader(Resources& resources) {
  resources.RegisterLoader<Template>([](Resources& r, const std::string& path) -> std::shared_ptr<Template> {
    auto data = r.LoadJson(path);
    if (!data) return nullptr;
    if (!data->is_object()) {
      LogError(path + ": a template file must hold one object {\"name\": ...}");
      return nullptr;
    }
    TemplateContext ctx(path, nullptr, &r);
    Builder b{nullptr, r, ctx, {}, {}};
    std::vector<std::string> unread;
    b.unreadFields = &unread;
    const IncludeChain self{path, nullptr};
    b.Build(*data, nullptr, 0, 0, &self);
    b.LoadComponents();
    for (auto& e : ctx.errors()) LogError(e);
    for (auto& w : unread) LogWarning(w);
    return std::make_shared<Template>(path, data, std::move(b.detachedRoot), ctx.errors(), std::move(unread));
  });
}

namespace {
// A null position or rotation keeps what the template gives for the root. A parent's scene is used
// before the active one, and with neither nothing is built.
GameObject* InstantiateAt(const Template& t, GameObject* parent, const Vec3* position, const Quat* rotation) {
  Engine& engine = Engine::Get();
  Scene* scene = parent ? parent->scene() : engine.activeScene();
  if (!scene) {
    LogError("Instantiate(" + t.path() + "): no scene is loaded");
    return nullptr;
  }
  TemplateContext ctx(t.path(), nullptr, &engine.resources());
  Builder b{scene, engine.resources(), ctx, {}, {}};
  // No return lies between this and EndConstruction, so the two stay paired. EndConstruction gets
  // a null root if Build made nothing.
  engine.BeginConstruction();
  const IncludeChain self{t.path(), nullptr};
  GameObject* root = b.Build(t.data(), parent, 0, 0, &self);
  // The world pose replaces the template's own before LoadComponents, so components that look at
  // the transform while loading see the final placement.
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
  // The local pointer holds the template for the whole call, which matters because the builder
  // keeps raw pointers into its JSON.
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
