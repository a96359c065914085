/*
 * Runs short scripts against a headless game and checks the result, the printed text, the error
 * messages and the number of frames stepped. One fixture drives the main garage with empty hooks;
 * the other builds a whole game with its own hooks, so that key and pad lines reach the real
 * action map. Scripts run one after another in a test share the engine and the save store, but
 * each call of a fixture's Run makes a new runner. Timing checks count frames at 60 a second, so
 * half a second is 30. A further test compares the command table with its usage texts and the
 * README.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "game_fixture.h"
#include "platform/ui/ui_tweener.h"
#include "scenario/scenario_runner.h"

namespace redline::test {

// Starts each test in MainGarage, whose buttons and labels the scripts name. The hooks passed to
// the runner are empty, so commands that need a player car or the game window fail here with a
// message of their own.
class ScenarioRunnerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("MainGarage");
  }
  // Clears both streams first, so they hold the output of this script alone. The runner is new
  // each time and counts its frames from zero, while the engine keeps its scene, time and saved
  // values from one call to the next. The name "t.txt" is used only in messages; no such file is
  // read.
  bool Run(const std::vector<std::string>& lines) {
    out.str("");
    err.str("");
    ScenarioRunner runner(*engine, Game::ScriptHooks(), out, err);
    return runner.Run(lines, "t.txt");
  }
  std::ostringstream out, err;
};

// Floats are compared with a small tolerance: 0.25 passes for 0.25001. A string value is the rest
// of the line, spaces included. The comment and the blank line count as success and print nothing.
TEST_F(ScenarioRunnerTest, StoreCommandsRoundTripEveryType) {
  EXPECT_TRUE(Run({"set int Cash 1500", "expect int Cash 1500", "set float F 0.25", "expect float F 0.25001",
                   "set string S two words", "expect string S two words", "set color C 1 0.5 0 1",
                   "expect color C 1 0.5 0 1", "# a comment", "", "print int Cash", "print string S"}))
      << err.str();
  EXPECT_EQ(out.str(), "Cash=1500\nS=two words\n");
  EXPECT_EQ(SaveData::GetInt("Cash"), 1500);
}

// Lines are numbered from 1, so the first case, which fails on its second line, reports
// "t.txt:2:". The message must also give the value found, so that a failed script can be
// understood from its log alone.
TEST_F(ScenarioRunnerTest, AFailingLineReportsItsNumberTheLineAndWhatWasFound) {
  struct Case {
    std::vector<std::string> lines;
    const char* where;
    const char* found;
  };
  const Case cases[] = {
      {{"frames 1", "expect int Cash 5"}, "t.txt:2: expect int Cash 5", "int Cash is 0, expected 5"},
      {{"expect float AudioVolume 0.5"}, "t.txt:1:", "float AudioVolume is 1, expected 0.5"},
      {{"expect label titleLabel GARAGES"}, "t.txt:1:", "reads \"GARAGE\", expected \"GARAGES\""},
      {{"expect label nothingHere x"}, "t.txt:1:", "no object named \"nothingHere\""},
      {{"expect active faderstart false"}, "t.txt:1:", "\"faderstart\" is active"},
      {{"expect scene Freeroam"}, "t.txt:1:", "the scene is MainGarage"},
      {{"call NoSuchOperation"}, "t.txt:1:", "has an operation \"NoSuchOperation\""},
      {{"click titleLabel"}, "t.txt:1:", "is not a button"},
      {{"expect range speed 10 20"}, "t.txt:1:", "speed is 0, expected 10 to 20"},
      {{"expect range timescale 2 3"}, "t.txt:1:", "timescale is 1, expected 2 to 3"},
      {{"input gas 1"}, "t.txt:1:", "no player car"},
      {{"input throttle 1"}, "t.txt:1:", "unknown input \"throttle\""},
      {{"screenshot a.png"}, "t.txt:1:", "need the game window"},
      {{"jump 3"}, "t.txt:1:", "unknown command \"jump\""},
      {{"frames lots"}, "t.txt:1:", "expected a number of frames"},
      {{"expect color C 1 2"}, "t.txt:1:", "too few words"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Run(c.lines)) << c.where;
    EXPECT_NE(err.str().find(c.where), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.found), std::string::npos) << err.str();
  }
}

// With a time scale of 0 the game's scaled time stands still, so wait has to measure unscaled
// time; otherwise a script could never get past a pause. The scale is still 0 afterwards: waiting
// does not resume the game.
TEST_F(ScenarioRunnerTest, WaitStepsGameTimeWhilePausedToo) {
  engine->time().timeScale = 0;
  const double real = engine->time().realtimeSinceStartup;
  EXPECT_TRUE(Run({"wait 0.5", "expect range timescale 0 0", "expect range fps 59 61"})) << err.str();
  EXPECT_NEAR(engine->time().realtimeSinceStartup - real, 0.5, 1e-3);
}

TEST_F(ScenarioRunnerTest, ClicksAndLabelTextsKeepTheirSpaces) {
  EXPECT_TRUE(
      Run({"click driveButton", "expect active driveParent true", "expect label freeModeButtonCaption FREE MODE"}))
      << err.str();
  // Two spaces do not match the label's single one, so runs of spaces in the expected text are not
  // collapsed.
  EXPECT_FALSE(Run({"expect label freeModeButtonCaption FREE  MODE"}));
}

}  // namespace redline::test

namespace redline::test {

// A wait that runs out is not a failure: the scene "Nowhere" never opens and the script still
// succeeds. A script that depends on the condition must follow the wait with an expect. Only a
// condition that is missing or badly formed makes the line fail.
TEST_F(ScenarioRunnerTest, WaitUntilASceneEndsEarlyOrTimesOut) {
  const auto frames = engine->time().frameCount;
  EXPECT_TRUE(
      Run({"click driveButton", "click freeModeButton", "wait 5 until scene Freeroam", "expect scene Freeroam"}))
      << err.str();
  // The full five seconds would be 300 frames.
  EXPECT_LT(engine->time().frameCount - frames, 60) << "it stopped waiting once the map was open";
  EXPECT_TRUE(Run({"wait 0.5 until scene Nowhere"}));
  EXPECT_FALSE(Run({"wait 1 until"}));
  EXPECT_NE(err.str().find("wait SECONDS until scene NAME"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, WaitUntilAnObjectIsActiveEndsEarlyOrTimesOut) {
  auto frames = engine->time().frameCount;
  EXPECT_TRUE(Run({"click driveButton", "wait 5 until active driveParent true"})) << err.str();
  EXPECT_LT(engine->time().frameCount - frames, 10) << "it stopped waiting once the drive choice was open";
  frames = engine->time().frameCount;
  // The condition never comes true, so the wait lasts its 0.5 × 60 = 30 frames and succeeds; the
  // expect after it shows that the choice is still open.
  EXPECT_TRUE(Run({"wait 0.5 until active driveParent false", "expect active driveParent true"})) << err.str();
  EXPECT_EQ(engine->time().frameCount - frames, 30) << "the drive choice stayed open: the whole half second";
  EXPECT_FALSE(Run({"wait 1 until active driveParent maybe"}));
  EXPECT_NE(err.str().find("until active NAME true|false"), std::string::npos) << err.str();
}

// The drive choice slides in over 0.35 s: settled ends once it stands still, not before, and
// an object that is missing or inactive never settles (the wait runs out, as other waits do).
TEST_F(ScenarioRunnerTest, WaitUntilSettledEndsOnceTheSlideHasFinished) {
  // The slide takes 0.35 × 60 = 21 frames. Fewer would mean that the wait took a moving object for
  // a settled one; the upper limit of 30 leaves room for a few frames at the start and for
  // noticing that it has stopped.
  auto frames = engine->time().frameCount;
  EXPECT_TRUE(Run({"click driveButton", "wait 5 until settled freeModeButton"})) << err.str();
  const auto took = engine->time().frameCount - frames;
  EXPECT_GE(took, 21) << "0.35 s of slide at 60 frames a second";
  EXPECT_LT(took, 30) << "it stopped waiting once the slide was over";
  auto* slide = Find<rl::UiTweener>("driveModesPivot");
  ASSERT_NE(slide, nullptr);
  EXPECT_FALSE(slide->isPlaying());
  // At rest already: one frame to see it has not moved.
  frames = engine->time().frameCount;
  // Settled compares positions between frames, so even an object at rest costs one step. Zero
  // frames would mean that nothing was compared.
  EXPECT_TRUE(Run({"wait 5 until settled freeModeButton"})) << err.str();
  EXPECT_EQ(engine->time().frameCount - frames, 1);
  for (const char* name : {"nothingHere", "upgradeParent"}) {
    frames = engine->time().frameCount;
    EXPECT_TRUE(Run({std::string("wait 0.5 until settled ") + name})) << err.str();
    EXPECT_EQ(engine->time().frameCount - frames, 30) << name;
  }
  EXPECT_FALSE(Run({"wait 1 until settled"}));
  EXPECT_NE(err.str().find("wait SECONDS until settled NAME"), std::string::npos) << err.str();
}

// A signal and the heartbeat hold the frames the script has stepped, written whole (no part
// file left behind); "until file" waits for a file from outside. All three take plain names
// in the working folder only.
TEST_F(ScenarioRunnerTest, SignalHeartbeatAndUntilFileWorkInTheWorkingFolderOnly) {
  // The commands resolve their plain names against the working folder, so the test moves into its
  // data folder and goes back at the end. The working folder belongs to the whole process, and
  // later tests would otherwise inherit this one.
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dataDir);
  // Reads the whole file; one that is missing gives empty text, which then fails the comparison.
  auto text = [&](const char* name) {
    std::ifstream in(dataDir / name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The heartbeat comes after two frames and no frame follows it, so the "2" must have been
  // written by the command itself.
  EXPECT_TRUE(Run({"frames 2", "heartbeat beat.txt"})) << err.str();
  EXPECT_EQ(text("beat.txt"), "2\n") << "written at once";
  // A new runner counts from zero again, so the signal after three frames writes 3 and not 5. The
  // signal keeps that number, while the heartbeat goes on being rewritten as frames pass.
  EXPECT_TRUE(Run({"heartbeat beat.txt", "frames 3", "signal ready.txt", "wait 0.1", "click driveButton",
                   "wait 5 until settled freeModeButton"}))
      << err.str();
  EXPECT_EQ(text("ready.txt"), "3\n");
  const int last = std::stoi(text("beat.txt"));
  // Three frames, then 0.1 s or 6 frames, then at least 21 for the slide make 30; seeing that the
  // slide has stopped takes one more, so the last beat is above 30.
  EXPECT_GT(last, 3 + 6 + 21) << "every frame of the waits counted";
  EXPECT_FALSE(std::filesystem::exists(dataDir / "beat.txt.part"));
  // The other way: the script waits for a file the driver writes, and runs out without it.
  auto frames = engine->time().frameCount;
  EXPECT_TRUE(Run({"wait 0.2 until file done.txt"})) << err.str();
  EXPECT_EQ(engine->time().frameCount - frames, 12);
  // The file is left empty: its existence is enough to end the wait.
  std::ofstream(dataDir / "done.txt").close();
  frames = engine->time().frameCount;
  EXPECT_TRUE(Run({"wait 5 until file done.txt"})) << err.str();
  // The condition is tested before the first step, so a file that is already there costs no frame,
  // unlike settled, which needs one.
  EXPECT_EQ(engine->time().frameCount - frames, 0);
  struct Case {
    const char* line;
    const char* found;
  };
  // Both kinds of slash are refused on every platform, and ".." is refused although it contains
  // neither. A second word is an error and not part of the name. The last case passes these checks
  // and fails only when the part file is renamed.
  const Case cases[] = {
      {"signal ../ready.txt", "expected one file name (no folder)"},
      {"signal /tmp/ready.txt", "expected one file name (no folder)"},
      {"heartbeat sub\\beat.txt", "expected one file name (no folder)"},
      {"signal ..", "expected one file name (no folder)"},
      {"signal a b", "expected one file name (no folder)"},
      {"wait 1 until file ../done.txt", "expected one file name (no folder)"},
      {"heartbeat", "too few words"},
      {"signal in-the-way", "cannot rename"},
  };
  // A file cannot be renamed over a folder, so this makes the final step of the signal fail after
  // its part file has been written. That file must then be removed.
  std::filesystem::create_directory(dataDir / "in-the-way");  // a folder where the file would go
  for (const auto& c : cases) {
    EXPECT_FALSE(Run({c.line})) << c.line;
    EXPECT_NE(err.str().find(c.found), std::string::npos) << c.line << ": " << err.str();
  }
  EXPECT_FALSE(std::filesystem::exists(dataDir / "in-the-way.part")) << "the part file is taken away";
  std::filesystem::current_path(before);
}

TEST_F(ScenarioRunnerTest, NumbersOutsideWhatAScriptCanMeanAreRejectedBeforeAnythingRuns) {
  struct Case {
    const char* line;
    const char* found;
  };
  // The largest frame count is the longest wait in frames: 36000 s × 60 = 2160000. Integers are
  // checked before narrowing: cut to 32 bits, 4294967297 would become 1, and 4294967296 would
  // become 0, which is what the missing Cash reads as, so the expect would pass wrongly. 1e39 is
  // finite as a double but beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {"frames 1e12", "expected a number of frames from 0 to 2160000"},
      {"frames nan", "expected a number of frames"},
      {"frames inf", "expected a number of frames"},
      {"frames -1", "expected a number of frames"},
      {"wait nan", "expected a number of seconds"},
      {"wait 1e9", "expected a number of seconds from 0 to 36000"},
      {"wait -inf until scene Freeroam", "expected a number of seconds"},
      {"set int Cash 4294967297", "expected an integer of 32 bits"},
      {"set int Cash -2147483649", "expected an integer of 32 bits"},
      {"expect int Cash 4294967296", "expected an integer of 32 bits"},
      {"set float F nan", "expected a number"},
      {"input gas nan", "expected a finite input value"},
      {"input steer -inf", "expected a finite input value"},
      {"teleport 0 nan 0 0", "expected X Y Z YAW"},
      {"teleport 1e300 0 0 0", "expected X Y Z YAW, each within 100000"},
      {"set float F 1e39", "expected a number within a float's range"},
      {"set color C 1 1e39 0 1", "expected four numbers for a colour"},
      {"frames 2.7", "from 0 to 2160000, a whole number"},
      {"frames 0x10", "from 0 to 2160000, a whole number"},
      {"wait 0x1p3", "expected a number of seconds"},
  };
  const auto frames = engine->time().frameCount;
  for (const auto& c : cases) {
    EXPECT_FALSE(Run({c.line})) << c.line;
    EXPECT_NE(err.str().find(c.found), std::string::npos) << c.line << "\n" << err.str();
  }
  EXPECT_EQ(engine->time().frameCount, frames) << "no rejected line stepped a frame";
  // The refused set lines must leave no key behind, not even one holding a clamped or default
  // value.
  EXPECT_FALSE(SaveData::HasKey("Cash"));
  // The edges themselves hold.
  EXPECT_TRUE(
      Run({"set int Cash 2147483647", "expect int Cash 2147483647", "set int Cash -2147483648", "frames 0", "wait 0"}))
      << err.str();
  // The smallest integer was set last in the script, so it is the one left in the store.
  EXPECT_EQ(SaveData::GetInt("Cash"), std::numeric_limits<int32_t>::min());
}

// A '#' inside a word stays in the value, as in a#b. One after a space or a tab starts a comment,
// and the blanks before it go too: L is "x" without a trailing space.
TEST_F(ScenarioRunnerTest, AHashBeginsACommentOnlyAtTheStartOrAfterASpace) {
  EXPECT_TRUE(Run({"set string K a#b", "expect string K a#b", "set string L x # a comment", "expect string L x",
                   "#comment", "  # indented comment", "set int N 3\t# after a tab"}))
      << err.str();
  EXPECT_EQ(SaveData::GetString("K"), "a#b");
  EXPECT_EQ(SaveData::GetString("L"), "x");
  EXPECT_EQ(SaveData::GetInt("N"), 3);
  // In double quotes a '#' is text, and the quotes are not part of the value.
  EXPECT_TRUE(Run({"set string Q \"a # b\"  # a comment", "expect string Q \"a # b\""})) << err.str();
  EXPECT_EQ(SaveData::GetString("Q"), "a # b");
}

// RunFile reports a path it cannot use through its result and the error stream. The stream is not
// cleared between the two calls, so each check looks for its own message.
TEST_F(ScenarioRunnerTest, AFolderOrAMissingFileIsNoScript) {
  ScenarioRunner runner(*engine, Game::ScriptHooks(), out, err);
  EXPECT_FALSE(runner.RunFile(dataDir.string()));
  EXPECT_NE(err.str().find("cannot run a folder as a script"), std::string::npos) << err.str();
  EXPECT_FALSE(runner.RunFile((dataDir / "none.txt").string()));
  EXPECT_NE(err.str().find("cannot open the script"), std::string::npos) << err.str();
}

// A script is read line by line up to a size: an endless file is refused, not read until
// memory runs out, and nothing of it runs.
TEST_F(ScenarioRunnerTest, AnEndlessFileOrAnOverlongLineIsNoScript) {
  ScenarioRunner runner(*engine, Game::ScriptHooks(), out, err);
  EXPECT_FALSE(runner.RunFile("/dev/zero"));
  EXPECT_NE(err.str().find("/dev/zero:1: a line longer than 4096 bytes"), std::string::npos) << err.str();
  const std::filesystem::path many = dataDir / "many.txt";
  {
    std::ofstream f(many);
    f << "set int Cash 7\n";
    // Each line is 9 bytes, so 200000 of them make about 1.8 million, past the total of 1048576,
    // while no single line comes near its own limit. The block closes the file before it is run.
    for (int i = 0; i < 200000; ++i) f << "frames 0\n";
  }
  err.str("");
  EXPECT_FALSE(runner.RunFile(many.string()));
  EXPECT_NE(err.str().find("longer than 1048576 bytes"), std::string::npos) << err.str();
  // The first line of the file is valid and would have set Cash to 7 if lines were run as they
  // were read. The size must therefore be known to be within the limit before the first command
  // runs.
  EXPECT_FALSE(SaveData::HasKey("Cash")) << "nothing of it ran";
  const std::filesystem::path last = dataDir / "last.txt";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // RunFile opens it.
  std::ofstream(last) << "set int Cash 5\nexpect int Cash 5";  // no newline at the end
  EXPECT_TRUE(runner.RunFile(last.string())) << err.str();
}

}  // namespace redline::test

// ---------------------------------------------------------------------------------------------
// The command table and its usage

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/input/action_map.h"

namespace redline::test {

// Checks the command table against itself and against the README, so a new or changed command
// needs its usage, help and handler, and the README's list brought up to date with them.
TEST(ScenarioCommands, EveryFormHasItsUsageHelpAndHandlerAndTheReadmeListsThem) {
  // Holds pairs of command name and kind word, so that the same kind may appear under different
  // commands, such as "int" under both set and expect.
  std::set<std::pair<std::string_view, std::string>> kinds;
  for (const auto& c : ScenarioRunner::Commands()) {
    SCOPED_TRACE(std::string(c.usage));
    ASSERT_FALSE(c.name.empty());
    EXPECT_NE(c.run, nullptr);
    EXPECT_FALSE(c.help.empty());
    // The usage starts with the name, then the kind words the form answers.
    const std::string lead = std::string(c.name) + (c.kind.empty() ? "" : " " + std::string(c.kind));
    EXPECT_EQ(c.usage.substr(0, lead.size()), lead);
    // The lead must end at a word boundary; otherwise a usage whose first word is merely longer
    // than the name would pass.
    EXPECT_TRUE(c.usage.size() == lead.size() || c.usage[lead.size()] == ' ');
    // No two forms answer the same kind of a command (the second would never run).
    std::string_view k = c.kind;
    // Splits the kind at each '|': "int|float|string|color" gives four pairs. After the last word
    // k becomes empty, which ends the loop.
    while (!k.empty()) {
      const size_t bar = k.find('|');
      EXPECT_TRUE(kinds.insert({c.name, std::string(k.substr(0, bar))}).second) << "twice: " << k.substr(0, bar);
      k = bar == std::string_view::npos ? std::string_view{} : k.substr(bar + 1);
    }
  }
  // The README shows what `redline --script-help` prints.
  const auto readme = std::filesystem::path(REDLINE_SOURCE_CONTENT_DIR).parent_path() / "README.md";
  std::ifstream in(readme);
  ASSERT_TRUE(in) << readme;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The whole usage text must appear in the README as one unbroken piece, line breaks and spacing
  // included.
  EXPECT_NE(text.find(ScenarioRunner::Usage()), std::string::npos)
      << "README.md's list of scenario commands differs from `redline --script-help`:\n"
      << ScenarioRunner::Usage();
}

// The help printed narrows with what was understood. An unknown command gets every usage; a known
// command with a missing or unknown kind gets the forms of that command; wrong values after a
// known kind get the usage of that form.
TEST_F(ScenarioRunnerTest, AnUnknownCommandPrintsTheUsageAndAWrongFormItsOwn) {
  EXPECT_FALSE(Run({"jump 3"}));
  EXPECT_NE(err.str().find("unknown command \"jump\""), std::string::npos) << err.str();
  for (const auto& c : ScenarioRunner::Commands()) EXPECT_NE(err.str().find(c.usage), std::string::npos) << c.usage;

  struct Case {
    const char* line;
    const char* found;
    const char* usage;
  };
  // After "wait 1 until" the kind of condition is missing, so the message lists the plain form and
  // the until forms beneath each other, lined up by the spaces in the expected text.
  const Case cases[] = {
      {"frames lots", "expected a number of frames", "usage: frames N"},
      {"wait 1 until", "expected \"wait N\"", "usage: wait SECONDS\n         wait SECONDS until scene NAME"},
      {"expect color C 1 2", "too few words", "usage: expect int|float|string|color KEY VALUE"},
      {"expect", "too few words for \"expect\"", "expect range READING MIN MAX"},
      {"expect weather sunny", "unknown expect \"weather\"", "expect label NAME TEXT"},
      {"set bool B 1", "unknown set \"bool\"", "set int|float|string|color KEY VALUE"},
      {"slider volumeSlider", "too few words", "usage: slider NAME VALUE"},
      {"drag colorSetterParentSquare 0.5", "too few words", "usage: drag NAME X Y"},
      {"teleport 1 2 three 4", "expected X Y Z YAW", "usage: teleport X Y Z YAW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_FALSE(Run({c.line}));
    EXPECT_NE(err.str().find(c.found), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.usage), std::string::npos) << err.str();
  }
}

// ---------------------------------------------------------------------------------------------
// Keys and controllers through the game's own actions

class ScenarioDesktopInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable array and not a string
    // literal. Each test gets a folder of its own.
    char tmpl[] = "/tmp/redline-keys-XXXXXX";
    dataDir = mkdtemp(tmpl);
    ResetProcessState();
    GameOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.contentDir = REDLINE_SOURCE_CONTENT_DIR;
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(game->Init());
  }
  // The game is destroyed before its data folder is removed, so it does not lose its files while
  // still running.
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dataDir);
  }
  // Passes the hooks of this very game, which is what lets key and pad lines reach its action map.
  // Only err is cleared, since these tests do not look at out.
  bool Run(const std::vector<std::string>& lines) {
    err.str("");
    ScenarioRunner runner(game->engine(), game->HooksForThisGame(), out, err);
    return runner.Run(lines, "t.txt");
  }
  std::filesystem::path dataDir;
  std::unique_ptr<Game> game;
  std::ostringstream out, err;
};

// Each case presses, steps one frame, releases and steps another. An event is queued and takes
// effect with the next frame, so the value is still 0 straight after the line has run. Every case
// must end at rest, because several of them share Steer and a key or stick still held would change
// the next result.
TEST_F(ScenarioDesktopInputTest, KeysAndPadReachTheActionsAtTheNextFrameAsRealEventsDo) {
  using rl::Action;
  rl::ActionMap& actions = game->actions();
  struct Case {
    std::vector<std::string> press, release;
    Action action;
    float value;
  };
  // Key names ignore case: space is pressed in lower case and let go as "Space". A name may
  // contain a space, so "Left Shift" and "Left" are two different keys, and the last word of the
  // line is the state.
  const Case cases[] = {
      {{"key S down"}, {"key S up"}, Action::Brake, 1},
      {{"key space down"}, {"key Space up"}, Action::Handbrake, 1},
      {{"key Left Shift down"}, {"key Left Shift up"}, Action::Nitro, 1},
      {{"key Left down"}, {"key Left up"}, Action::Steer, -1},
      {{"pad righttrigger 1"}, {"pad righttrigger 0"}, Action::Throttle, 1},
      {{"pad leftx -1"}, {"pad leftx 0"}, Action::Steer, -1},
      {{"pad b 1"}, {"pad b 0"}, Action::Handbrake, 1},
      {{"pad dpright 1"}, {"pad dpright 0"}, Action::Steer, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press[0]);
    ASSERT_TRUE(Run(c.press)) << err.str();
    EXPECT_EQ(actions.value(c.action), 0) << "not before the next frame";
    ASSERT_TRUE(Run({"frames 1"}));
    EXPECT_NEAR(actions.value(c.action), c.value, 1e-4f);
    EXPECT_TRUE(actions.pressed(c.action));
    ASSERT_TRUE(Run(c.release)) << err.str();
    ASSERT_TRUE(Run({"frames 1"}));
    EXPECT_EQ(actions.value(c.action), 0);
    EXPECT_TRUE(actions.released(c.action));
  }
  // A stick half-way gives its position past the dead zone.
  ASSERT_TRUE(Run({"pad leftx 0.5", "frames 1"})) << err.str();
  // Beyond the dead zone the travel is rescaled to run from 0 to 1, so there is no jump at its
  // edge. With a dead zone of 0.2, a stick at 0.5 would give 0.3 / 0.8 = 0.375.
  const float dz = rl::ActionMap::kDefaultDeadZone;
  EXPECT_NEAR(actions.value(Action::Steer), (0.5f - dz) / (1 - dz), 1e-3f);
  // A tap within one frame is still a press, as with a real keyboard.
  ASSERT_TRUE(Run({"key C down", "key C up", "frames 1"})) << err.str();
  // Both events arrive in one frame: pressed reports that the key went down, while the value is
  // the state at the end, which is up again.
  EXPECT_TRUE(actions.pressed(Action::Camera));
  EXPECT_EQ(actions.value(Action::Camera), 0);
}

// Each mistake has its own message. Everything between "key" and the last word is taken as the
// name, so "Left Shoe" is looked up whole. A pad button takes only 0 or 1, a stick axis -1 to 1,
// and a trigger 0 to 1, since it has no negative side.
TEST_F(ScenarioDesktopInputTest, KeyAndPadLinesWrittenWronglySayWhy) {
  struct Case {
    const char* line;
    const char* found;
  };
  const Case cases[] = {
      {"key S", "too few words for \"key\""},
      {"key S pressed", "expected down or up"},
      {"key NoSuchKey down", "unknown key \"NoSuchKey\""},
      {"key Left Shoe down", "unknown key \"Left Shoe\""},
      {"pad a", "too few words for \"pad\""},
      {"pad a lots", "expected a button or axis name and a number"},
      {"pad a 1 2", "expected a button or axis name and a number"},
      {"pad trigger 1", "unknown controller button or axis \"trigger\""},
      {"pad a 0.5", "button \"a\" takes 1 (pressed) or 0 (let go)"},
      {"pad lefty -1.5", "axis \"lefty\" takes -1 to 1"},
      {"pad righttrigger -0.2", "axis \"righttrigger\" takes 0 to 1"},
      {"pad lefty nan", "finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_FALSE(Run({c.line}));
    EXPECT_NE(err.str().find(c.found), std::string::npos) << err.str();
  }
  // Without the game's hooks there is no keyboard to press.
  ScenarioRunner bare(game->engine(), Game::ScriptHooks(), out, err);
  std::string what;
  // RunLine runs one line and hands its message back through the second argument, so what is
  // examined here and not err.
  EXPECT_FALSE(bare.RunLine("key S down", what));
  EXPECT_NE(what.find("no keyboard"), std::string::npos) << what;
}

// The form of the line, the state of the finger and the name of the control are checked before the
// window is. That is why these mistakes get their own messages in a headless game, and only the
// last case, which is written correctly, gets as far as the missing window.
TEST_F(ScenarioDesktopInputTest, TouchLinesWrittenWronglySayWhy) {
  struct Case {
    const char* line;
    const char* found;
  };
  const Case cases[] = {
      {"touch 0", "too few words for \"touch\""},
      {"touch one down 0.5 0.5", "expected a finger number"},
      {"touch -1 down 0.5 0.5", "expected a finger number"},
      {"touch 0.5 down 0.5 0.5", "expected a finger number"},
      {"touch 0 press 0.5 0.5", "expected down, move or up"},
      {"touch 0 move 0.5 0.5", "finger 0 is not down"},
      {"touch 0 up", "finger 0 is not down"},
      {"touch 0 down", "expected a control's name or X and Y"},
      {"touch 0 down 0.5 nan", "expected X and Y"},
      {"touch 0 down noSuchControl", "no object named \"noSuchControl\""},
      {"touch 0 down 0.5 0.5 0.5", "expected a control's name or X and Y"},
      // Headless there is no window for touches to land in.
      {"touch 0 down 0.5 0.5", "touches need the game window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each line runs with a new runner, so no finger is down at its start and a move or an up on
    // its own must be refused.
    EXPECT_FALSE(Run({c.line}));
    EXPECT_NE(err.str().find(c.found), std::string::npos) << err.str();
  }
}

}  // namespace redline::test
