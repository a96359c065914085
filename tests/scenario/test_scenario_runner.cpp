#include <sstream>

#include "game_fixture.h"
#include "scenario/scenario_runner.h"

namespace redline::test {

class ScenarioRunnerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("MainGarage");
  }
  bool Run(const std::vector<std::string>& lines) {
    out.str("");
    err.str("");
    ScenarioRunner runner(*engine, Game::ScriptHooks(), out, err);
    return runner.Run(lines, "t.txt");
  }
  std::ostringstream out, err;
};

TEST_F(ScenarioRunnerTest, StoreCommandsRoundTripEveryType) {
  EXPECT_TRUE(Run({"set int Cash 1500", "expect int Cash 1500", "set float F 0.25", "expect float F 0.25001",
                   "set string S two words", "expect string S two words", "set color C 1 0.5 0 1",
                   "expect color C 1 0.5 0 1", "# a comment", "", "print int Cash", "print string S"}))
      << err.str();
  EXPECT_EQ(out.str(), "Cash=1500\nS=two words\n");
  EXPECT_EQ(SaveData::GetInt("Cash"), 1500);
}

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

TEST_F(ScenarioRunnerTest, WaitStepsGameTimeWhilePausedToo) {
  engine->time().timeScale = 0;
  const double real = engine->time().realtimeSinceStartup;
  EXPECT_TRUE(Run({"wait 0.5", "expect range timescale 0 0", "expect range fps 59 61"})) << err.str();
  EXPECT_NEAR(engine->time().realtimeSinceStartup - real, 0.5, 1e-3);
}

TEST_F(ScenarioRunnerTest, ClicksAndLabelTextsKeepTheirSpaces) {
  EXPECT_TRUE(Run({"click driveButton", "expect active driveParent true",
                   "expect label freeModeButtonCaption FREE MODE"}))
      << err.str();
  EXPECT_FALSE(Run({"expect label freeModeButtonCaption FREE  MODE"}));
}

}  // namespace redline::test

namespace redline::test {

TEST_F(ScenarioRunnerTest, WaitUntilASceneEndsEarlyOrTimesOut) {
  const auto frames = engine->time().frameCount;
  EXPECT_TRUE(Run({"click driveButton", "click freeModeButton", "wait 5 until scene Freeroam", "expect scene Freeroam"}))
      << err.str();
  EXPECT_LT(engine->time().frameCount - frames, 60) << "it stopped waiting once the map was open";
  EXPECT_TRUE(Run({"wait 0.5 until scene Nowhere"}));
  EXPECT_FALSE(Run({"wait 1 until"}));
  EXPECT_NE(err.str().find("wait SECONDS until scene NAME"), std::string::npos);
}

}  // namespace redline::test
