// fuzz_template.cpp — the JSON template loader on any file: the input is the content file
// Fuzz/Input.json of a scratch content folder (so it may name itself, or Fuzz/Other, as a
// nested template), loaded as a template with every component type of the game registered,
// then instantiated into a scene and destroyed. Whatever the file holds, the game goes on.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/game.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"

namespace {

std::filesystem::path g_root;
rl::Engine* g_engine = nullptr;

void Write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/redline-fuzz-template-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  g_root = pattern;
  std::filesystem::create_directories(g_root / "Fuzz");
  std::ofstream(g_root / "Fuzz" / "Other.json") << R"({"name": "Other", "children": [{"template": "Fuzz/Input"}]})";
  rl::SetLogQuiet(true);
  g_engine = new rl::Engine(g_root);
  redline::Game::RegisterAll(*g_engine);
  g_engine->RegisterScene("Fuzz", [](rl::Scene&) {});
  g_engine->LoadSceneNow("Fuzz");
  std::atexit([] {
    delete g_engine;
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return -1;  // content files are small; larger inputs only slow the search
  Write(g_root / "Fuzz" / "Input.json", data, size);
  rl::Resources& resources = g_engine->resources();
  resources.UnloadUnused();
  if (auto t = resources.Load<rl::Template>("Fuzz/Input")) {
    if (rl::GameObject* root = rl::Instantiate(*t)) g_engine->Destroy(root);
    g_engine->Frame(1.f / 60);
  }
  resources.UnloadUnused();
  return 0;
}
