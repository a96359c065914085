/*
 * Turns resource paths into files under a content root and hands out shared, cached results. Typed
 * loads go through LoadErased to the loader registered for the type, so registration has to come
 * before the first load of that type. JSON goes through Resolve, which is also where a path is
 * checked against the root. The two caches are separate, and neither remembers a failure, so a
 * load that gave null is tried again on the next call.
 */
#include "platform/engine/resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace rl {

namespace {

// Where the parser stops in `text`, as "line L, column C" (both from 1).
std::string ErrorPlace(const std::string& text) {
  // A handler that accepts every value, so the parse runs on until the parser itself gives up. The
  // only thing kept is the position passed to parse_error.
  struct Locator : nlohmann::json_sax<nlohmann::json> {
    size_t at = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
      at = position;
      return false;
    }
  } locator;
  // The strict and comment settings must match those in LoadJson, or this second parse could stop
  // at a different place from the one that failed.
  nlohmann::json::sax_parse(text, &locator, nlohmann::json::input_format_t::json, true, /*ignore_comments=*/true);
  const size_t end = std::min(locator.at, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < end; ++i)
    if (text[i] == '\n') line++, lineStart = i + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart);
}

}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}

// Both caches are keyed by path alone, without the root, so entries from the old root would answer
// for the new one if kept. Assets added with Put go too, while registered loaders stay. Callers
// that still hold an asset keep it alive.
void Resources::SetRoot(fs::path root) {
  root_ = std::move(root);
  json_.clear();
  cache_.clear();
}

fs::path Resources::FindContentRoot(const std::string& cliOverride) {
  auto usable = [](const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
  };
  if (!cliOverride.empty()) {
    if (usable(cliOverride)) return cliOverride;
    LogError("content folder " + cliOverride + " (from --content-dir) does not exist");
    return {};
  }
  // An empty variable counts as unset. Unlike the command-line override, a bad value here only
  // warns and the search goes on.
  if (const char* env = std::getenv("REDLINE_CONTENT"); env && *env) {
    if (usable(env)) return env;
    LogWarning(std::string("REDLINE_CONTENT=") + env + " is not a folder; looking elsewhere");
  }
  char exe[4096];
  // readlink does not write a terminating zero, so one byte is held back for the one added below.
  // A failure gives -1 and skips this step.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = 0;
    const fs::path dir = fs::path(exe).parent_path();
    // For a binary in /opt/game/bin this tries /opt/game/bin/content, then
    // /opt/game/share/redline/content. weakly_canonical removes the ".." from the second form.
    for (const fs::path& candidate : {dir / "content", dir / ".." / "share" / "redline" / "content"})
      if (usable(candidate)) return fs::weakly_canonical(candidate);
  }
#ifdef REDLINE_SOURCE_CONTENT_DIR
  if (usable(REDLINE_SOURCE_CONTENT_DIR)) return REDLINE_SOURCE_CONTENT_DIR;
#endif
  LogError("no content folder found; pass --content-dir or set REDLINE_CONTENT");
  return {};
}

// Looks only at the text and never touches the disk; links are dealt with in Resolve.
bool Resources::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // `<=` lets the loop see the empty segment after a trailing slash. In "a/" that segment ends at
  // the path's end and passes; in "a//b" the empty one ends at 2 of 4 and is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view seg = path.substr(start, end - start);
    // A trailing slash (folder) leaves one empty last segment, which is fine.
    if (seg.empty() && end != path.size()) return false;
    if (seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path,
                                           std::initializer_list<std::string_view> extensions) const {
  // A trailing slash is valid for a folder but cannot name a file. The validity test must come
  // first because back() needs a non-empty path. An empty root would make the lookup relative to
  // the working directory.
  if (!IsValidPath(path) || path.back() == '/' || root_.empty()) return std::nullopt;
  std::error_code ec;
  // Order matters: the first extension with an existing file wins. The extension is appended
  // rather than replaced, so "Car.v2" becomes "Car.v2.json".
  for (std::string_view ext : extensions) {
    fs::path file = root_ / (std::string(path) + "." + std::string(ext));
    if (fs::is_regular_file(file, ec)) {
      // Symbolic links must not lead outside the content folder.
      const fs::path real = fs::weakly_canonical(file, ec);
      // Both sides are resolved before comparing, since the root may itself be reached through a
      // link. With base /c, /c/Audios/Go.json gives "Audios/Go.json", while /d/x.json gives
      // "../d/x.json" and is refused. Comparing whole components also keeps /c2 from passing as
      // part of /c. A refusal ends the search without trying later extensions.
      const fs::path base = fs::weakly_canonical(root_, ec);
      auto rel = real.lexically_relative(base);
      if (rel.empty() || *rel.begin() == "..") {
        LogError("resource " + std::string(path) + " points outside the content folder; ignored");
        return std::nullopt;
      }
      return file;
    }
  }
  return std::nullopt;
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
  if (auto it = json_.find(path); it != json_.end()) return it->second;
  auto file = Resolve(path, {"json"});
  if (!file) return nullptr;
  std::ifstream in(*file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    LogError("content file " + file->string() + " cannot be read; treated as missing");
    return nullptr;
  }
  nlohmann::json parsed;
  // A field given twice in one object: the parser keeps the last silently, so it is named here
  // (with the object's "name", or its "type" for a component) and the last one is used.
  std::vector<std::vector<std::string>> seen;  // the keys of each object being read
  std::vector<std::vector<std::string>> twice;
  std::vector<std::string> duplicates;
  // `seen` and `twice` are parallel stacks with one level per open object, so equal keys in a
  // parent and its child do not clash: {"a":1,"b":{"a":2},"a":3} reports only the outer "a".
  // Returning true keeps every value in the result.
  auto check = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& value) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) {
      seen.emplace_back();
      twice.emplace_back();
    } else if (event == Event::key && !seen.empty()) {
      const std::string& k = value.get_ref<const std::string&>();
      if (std::find(seen.back().begin(), seen.back().end(), k) != seen.back().end()) {
        twice.back().push_back(k);
      } else {
        seen.back().push_back(k);
      }
    } else if (event == Event::object_end && !seen.empty()) {
      // Reported at the object's end because only then is `value` complete, so "name" is found
      // even when it follows the repeated field.
      if (!twice.back().empty()) {
        std::string object = "an object";
        for (const char* id : {"name", "type"})
          if (auto it = value.find(id); it != value.end() && it->is_string()) {
            object = "object \"" + it->get<std::string>() + "\"";
            break;
          }
        for (const std::string& k : twice.back()) duplicates.push_back(object + ", field \"" + k + "\"");
      }
      seen.pop_back();
      twice.pop_back();
    }
    return true;
  };
  // parse_error derives from exception, so its handler has to stand first.
  try {
    parsed = nlohmann::json::parse(text, check, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's message names the line and column: "parse error at line 3, column 7: ...".
    std::string what = e.what();
    // Cuts the library's bracketed prefix. That prefix spells "parse_error" with an underscore, so
    // the search finds the readable text after it.
    if (auto at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
    LogError("content file " + file->string() + " is not valid JSON (" + what + "); treated as missing");
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    // Anything else the parser refuses (a number too large for any type) says no place: find it.
    std::string what = e.what();
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    LogError("content file " + file->string() + " is not valid JSON (parse error at " + ErrorPlace(text) + ": " + what +
             "); treated as missing");
    return nullptr;
  }
  for (const std::string& d : duplicates)
    LogWarning("content file " + file->string() + ": " + d + " is given twice; the last one is used");
  auto shared = std::make_shared<const nlohmann::json>(std::move(parsed));
  json_.emplace(std::string(path), shared);
  return shared;
}

std::vector<std::string> Resources::List(std::string_view folder,
                                         std::initializer_list<std::string_view> extensions) const {
  std::vector<std::string> out;
  std::string f(folder);
  // The slash is needed because `f` is also the prefix of each returned path: "Audios" yields
  // "Audios/Go". An empty folder stays empty and lists the root itself.
  if (!f.empty() && f.back() != '/') f += '/';
  if (!f.empty() && !IsValidPath(f)) return out;
  std::error_code ec;
  const fs::path dir = root_ / f;
  if (root_.empty() || !fs::is_directory(dir, ec)) return out;
  for (auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string ext = entry.path().extension().string();
    // extension() includes the dot, so it is dropped before comparing. The size test comes first
    // because substr(1) throws on an empty string.
    for (std::string_view want : extensions)
      if (ext.size() > 1 && ext.substr(1) == want) out.push_back(f + entry.path().stem().string());
  }
  // Directory order is unspecified. Two files such as Go.ogg and Go.wav give the same path, and
  // unique removes only neighbours, so the sort must come first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
  if (!IsValidPath(path)) {
    LogWarning("resource path \"" + std::string(path) + "\" is not a valid content path");
    return nullptr;
  }
  // The type is part of the key, so one path can be cached as several types, and the cast back in
  // Load<T> matches what was stored.
  const auto key = std::make_pair(type, std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    LogError(std::string("no loader registered for asset type ") + type.name());
    return nullptr;
  }
  // The loader receives this object and may load other assets, changing `cache_` meanwhile; no
  // iterator into the cache is used after the call.
  auto asset = loader->second(*this, key.second);
  if (asset) cache_.emplace(key, asset);
  return asset;
}

// A count of 1 means the cache is the sole holder. Typed assets go first, so JSON held only by a
// dropped asset is freed in the same call. An asset visited before the cached one that holds it
// stays until the next call.
size_t Resources::UnloadUnused() {
  size_t dropped = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.use_count() == 1) {
      it = cache_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  for (auto it = json_.begin(); it != json_.end();) {
    if (it->second.use_count() == 1) {
      it = json_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace rl
