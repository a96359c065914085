// resources.h — content addressed by resource path ("CarPrefabs/010_Car", "Audios/Go").
//
// A path names a file under the content root, without its extension. Paths are checked:
// no "..", no absolute paths, nothing outside the content root. A missing resource is a
// normal condition: loads give null and callers carry on. Loaded assets are cached by
// type and path until UnloadUnused() drops those nothing else holds.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace rl {

class Resources {
 public:
  explicit Resources(std::filesystem::path root = {});

  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root);

  // The content folder, in this order: `cliOverride`, $REDLINE_CONTENT, content/ beside the
  // running binary, the source tree's content/ the build was made from. Empty (with an error
  // logged) when none of them is a folder: a `cliOverride` that is not one is never passed over.
  static std::filesystem::path FindContentRoot(const std::string& cliOverride = {});

  // True for a relative path of plain segments: no "..", ".", empty segments, backslashes
  // or leading "/".
  static bool IsValidPath(std::string_view path);

  // The file of a resource path with one of `extensions` (without dots), or nothing.
  std::optional<std::filesystem::path> Resolve(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const;
  bool Exists(std::string_view path, std::initializer_list<std::string_view> extensions = {"json"}) const {
    return Resolve(path, extensions).has_value();
  }

  // A JSON resource, or null when missing. A file that does not parse is logged with its
  // name and the parser's message, and reads as missing.
  std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);

  // Resource paths of the files in `folder` with one of `extensions`, in name order. A trailing
  // "/" on the folder is optional. A missing folder gives an empty list.
  std::vector<std::string> List(std::string_view folder,
                                std::initializer_list<std::string_view> extensions = {"json"}) const;

  // Typed assets: a subsystem registers how to load its type, then Load<T>(path) caches it.
  template <class T>
  void RegisterLoader(std::function<std::shared_ptr<T>(Resources&, const std::string& path)> loader) {
    loaders_[std::type_index(typeid(T))] = [loader](Resources& r, const std::string& p) -> std::shared_ptr<void> {
      return loader(r, p);
    };
  }
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
  }
  // Every asset of type T in a folder, in name order (missing entries are skipped).
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder,
                                          std::initializer_list<std::string_view> extensions = {"json"}) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : List(folder, extensions))
      if (auto a = Load<T>(p)) out.push_back(std::move(a));
    return out;
  }
  // Puts an asset made in code under a path (generated textures and the like).
  template <class T>
  void Put(std::string_view path, std::shared_ptr<T> asset) {
    cache_[{std::type_index(typeid(T)), std::string(path)}] = std::move(asset);
  }

  // Drops cached assets that nothing outside the cache refers to. Returns how many.
  size_t UnloadUnused();
  size_t cachedCount() const { return cache_.size() + json_.size(); }

 private:
  std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);

  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> json_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(Resources&, const std::string&)>> loaders_;
};

}  // namespace rl
