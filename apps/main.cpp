// main.cpp — the redline executable.
//
//   redline [--headless] [--data-dir DIR] [--content-dir DIR] [--script FILE] [--scene NAME] [--timing]
//   redline [--uncapped] [--gles | --gl]
//   redline [--headless] [--data-dir DIR] --soak SECONDS [--seed N]
//   redline --script-help
//   redline --version
//
// --headless runs without a window or sound device (null renderer, silent audio);
// --script runs a scenario script and exits with its result; --uncapped draws as fast as the
// machine can (no vsync, no frame cap), for measuring the renderer; --gles draws on an OpenGL ES
// 3.0 context as a phone does (the default of a build made with REDLINE_GLES_DEFAULT=ON, where
// --gl asks for desktop GL 3.3 instead).
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/game.h"
#include "platform/engine/log.h"
#include "scenario/scenario_runner.h"

#ifndef REDLINE_GLES_DEFAULT
#define REDLINE_GLES_DEFAULT 0
#endif

namespace {

void Usage(std::ostream& out) {
  out << "usage: redline [--headless] [--data-dir DIR] [--content-dir DIR] [--script FILE] [--scene NAME] [--timing]\n"
         "               [--uncapped] [--gles | --gl] [--soak SECONDS [--seed N]]\n"
         "  --headless         no window and no sound device\n"
         "  --data-dir DIR     keep the save store (save.db) in DIR instead of ~/.local/share/redline\n"
         "  --content-dir DIR  load game content from DIR\n"
         "  --script FILE      run a scenario script and exit with its result\n"
         "  --scene NAME       open this scene first instead of the garage\n"
         "  --timing           measure where each frame's time goes and print it at exit (slower)\n"
         "  --soak SECONDS     random play through every scene for SECONDS, printing resident memory\n"
         "  --seed N           the soak's random seed (default 1)\n"
         "  --uncapped         no vsync and no frame cap: draw as fast as the machine can (benchmarks)\n"
         "  --gles             draw on an OpenGL ES 3.0 context, as on a phone"
      << (REDLINE_GLES_DEFAULT ? " (the default)" : "")
      << "\n"
         "  --gl               draw on a desktop OpenGL 3.3 core context"
      << (REDLINE_GLES_DEFAULT ? "" : " (the default)")
      << "\n"
         "  --script-help      list the commands of scenario scripts\n"
         "  --version          print the game's version\n";
}

}  // namespace

int main(int argc, char** argv) {
  redline::GameOptions options;
  options.gles = REDLINE_GLES_DEFAULT != 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "redline: " << flag << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--headless") options.headless = true;
    else if (a == "--data-dir") options.dataDir = value("--data-dir");
    else if (a == "--content-dir") options.contentDir = value("--content-dir");
    else if (a == "--script") options.script = value("--script");
    else if (a == "--scene") options.firstScene = value("--scene");
    else if (a == "--timing") options.timing = true;
    else if (a == "--soak" || a == "--seed") {
      const std::string text = value(a.c_str());
      char* end = nullptr;
      const double v = std::strtod(text.c_str(), &end);
      if (end == text.c_str() || *end != 0 || !(v >= 0 && v <= 1e7)) {
        std::cerr << "redline: " << a << " needs a number from 0 to 10000000, not \"" << text << "\"\n";
        return 2;
      }
      if (a == "--soak") options.soakSeconds = v;
      else options.soakSeed = unsigned(v);
    } else if (a == "--uncapped") options.uncapped = true;
    else if (a == "--gles") options.gles = true;
    else if (a == "--gl") options.gles = false;
    else if (a == "--script-help") {
      redline::ScenarioRunner::PrintUsage(std::cout);
      return 0;
    } else if (a == "--version") {
      std::cout << "redline " << REDLINE_VERSION << "\n";
      return 0;
    } else if (a == "--help" || a == "-h") {
      Usage(std::cout);
      return 0;
    } else {
      std::cerr << "redline: unknown option " << a << "\n";
      Usage(std::cerr);
      return 2;
    }
  }
  rl::SetLogQuiet(!options.script.empty() || options.soakSeconds > 0);

  redline::Game game(options);
  if (!game.Init()) return 1;
  if (options.soakSeconds > 0) return game.RunSoak(options.soakSeconds, options.soakSeed);
  return options.script.empty() ? game.Run() : game.RunScript();
}
