// content_errors.h — the errors found while one content file is read.
//
// Each error is one line naming the file, the object and the field:
//   CarPrefabs/010_Car: object "010_Car/Body/WheelFL", field "radius": expected a number (WheelCollider)
// The object is a path from the file's root object; the field may be nested
// ("suspensionSpring"."spring") or an entry of a list ("materials"[1]). The field reader
// (field_reader.h) writes them; templates, materials, meshes and settings collect them here, so
// the game's log and the content validator see the same lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rl {

// What reading one content object found: how many errors, and whether a required field
// rejected it.
struct ReadScope {
  int errors = 0;
  bool rejected = false;
};

class ContentErrors {
 public:
  explicit ContentErrors(std::string file = {}) : file_(std::move(file)) {}
  virtual ~ContentErrors() = default;

  // The file as the lines name it (a resource path, or empty for content made in code).
  const std::string& file() const { return file_; }

  // Adds `<file>: object "<objectPath>", field <fieldPath>: <what>`. `fieldPath` is already
  // quoted ("size", "colors"."_Color"); empty leaves the field out.
  void Add(std::string_view objectPath, std::string_view fieldPath, std::string_view what);

  const std::vector<std::string>& errors() const { return errors_; }
  bool empty() const { return errors_.empty(); }

  // "name" with its quotes, as field paths are written.
  static std::string Quote(std::string_view name);

 private:
  std::string file_;
  std::vector<std::string> errors_;
};

}  // namespace rl
