/*
 * Checks sequences, the coroutines that a component starts and that the engine resumes as frames
 * pass. StartSequence runs the body up to its first wait and returns a handle; each later frame
 * resumes the body once its wait is over. Waits can count game seconds, real seconds or frames.
 * The Flow component logs each step it reaches, so the tests advance a known number of frames and
 * compare the log.
 */
#include "engine_fixture.h"

namespace rl::test {

namespace {
// Runs a caller-supplied flow as a timed sequence and records its steps.
class Flow : public Component {
 public:
  std::vector<std::string> steps;
  SequenceHandle handle;
  Sequence Waits() {
    steps.push_back("begin");
    co_await WaitSeconds(0.3);
    steps.push_back("after 0.3 game s");
    co_await WaitRealSeconds(0.5);
    steps.push_back("after 0.5 real s");
    co_await NextFrame();
    steps.push_back("next frame");
    co_await WaitFrames(10);
    steps.push_back("after 10 frames");
  }
  // It never ends by itself. It ticks once when started and once per frame, so two frames give
  // three ticks.
  Sequence Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame();
    }
  }
};
}  // namespace

TEST_F(EngineTest, SequenceRunsToItsFirstWaitAtOnceThenFollowsItsWaits) {
  auto* f = scene().CreateObject("o")->AddComponent<Flow>();
  f->handle = f->StartSequence(f->Waits());
  EXPECT_EQ(f->steps, (std::vector<std::string>{"begin"}));
  engine.Frames(17);  // 0.283 s
  EXPECT_EQ(f->steps.size(), 1u);
  engine.Frames(1);  // 0.3 s
  EXPECT_EQ(f->steps.back(), "after 0.3 game s");
  // 30 frames at 60 a second make up the 0.5 real seconds.
  engine.Frames(30);
  EXPECT_EQ(f->steps.back(), "after 0.5 real s");
  engine.Frames(1);
  EXPECT_EQ(f->steps.back(), "next frame");
  engine.Frames(9);
  EXPECT_EQ(f->steps.back(), "next frame");
  engine.Frames(1);
  EXPECT_EQ(f->steps.back(), "after 10 frames");
  EXPECT_FALSE(engine.sequences().IsRunning(f->handle));
}

TEST_F(EngineTest, GameSecondsStandStillWhilePausedButRealSecondsRun) {
  struct Two : Component {
    bool game = false, real = false;
    Sequence G() {
      co_await WaitSeconds(0.2);
      game = true;
    }
    Sequence R() {
      co_await WaitRealSeconds(0.2);
      real = true;
    }
  };
  auto* t = scene().CreateObject("o")->AddComponent<Two>();
  t->StartSequence(t->G());
  t->StartSequence(t->R());
  // The 60 frames last one real second but no game time, so only the real wait of 0.2 s can end.
  // The 13 frames afterwards give about 0.217 game seconds.
  engine.time().timeScale = 0;
  engine.Frames(60);
  EXPECT_FALSE(t->game);
  EXPECT_TRUE(t->real);
  engine.time().timeScale = 1;
  engine.Frames(13);
  EXPECT_TRUE(t->game);
}

TEST_F(EngineTest, SequencesStopByHandleAndWithTheirObject) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject*, Flow*)> stop;
  };
  const Case cases[] = {
      {"handle", [](Engine&, GameObject*, Flow* f) { f->StopSequence(f->handle); }},
      {"deactivate", [](Engine&, GameObject* o, Flow*) { o->SetActive(false); }},
      {"deactivate parent", [](Engine&, GameObject* o, Flow*) { o->parent()->SetActive(false); }},
      {"destroy", [](Engine& e, GameObject* o, Flow*) { e.Destroy(o); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = scene().CreateObject("parent");
    GameObject* o = scene().CreateObject("o", parent);
    auto* f = o->AddComponent<Flow>();
    f->handle = f->StartSequence(f->Forever());
    engine.Frames(2);
    ASSERT_EQ(f->steps.size(), 3u);
    // In the destroy case o and f are dangling after the frames below. The Ref tells whether they
    // may still be used, and the handle is copied out of f beforehand.
    const Ref<GameObject> alive(o);
    const SequenceHandle handle = f->handle;
    c.stop(engine, o, f);
    engine.Frames(3);
    if (alive) {
      EXPECT_EQ(f->steps.size(), 3u);
      // Reactivating does not bring a stopped sequence back.
      o->SetActive(true);
      parent->SetActive(true);
      engine.Frames(2);
      EXPECT_EQ(f->steps.size(), 3u);
    }
    EXPECT_FALSE(engine.sequences().IsRunning(handle));
    engine.Destroy(parent);
    // Destruction waits for the end of a frame, so this one clears the tree before the next case
    // creates objects with the same names.
    engine.Frame(1.f / 60);
  }
}

TEST_F(EngineTest, SequenceCanStopItselfAndStartOthers) {
  struct Self : Component {
    int a = 0, b = 0;
    SequenceHandle mine;
    Sequence B() {
      ++b;
      co_return;
    }
    Sequence A() {
      ++a;
      StartSequence(B());
      co_await NextFrame();
      StopSequence(mine);
      ++a;  // still runs up to the next wait
      co_await NextFrame();
      ++a;
    }
  };
  auto* s = scene().CreateObject("o")->AddComponent<Self>();
  // mine is filled in only after A has reached its first wait. A uses it after that wait, when the
  // value is there.
  s->mine = s->StartSequence(s->A());
  engine.Frames(5);
  // The stop takes effect at the next wait, so the second increment counts and the third is never
  // reached.
  EXPECT_EQ(s->a, 2);
  EXPECT_EQ(s->b, 1);
  EXPECT_EQ(engine.sequences().RunningCount(), 0u);
}

TEST_F(EngineTest, StartingOnAnInactiveObjectDoesNothing) {
  GameObject* o = scene().CreateObject("o");
  auto* f = o->AddComponent<Flow>();
  o->SetActive(false);
  ScopedLogCapture log;
  EXPECT_FALSE(f->StartSequence(f->Forever()));
  // Calling Forever() only creates the sequence; its body has not run, as not even the first tick
  // was logged.
  EXPECT_TRUE(f->steps.empty());
  EXPECT_TRUE(log.Contains("inactive"));
}

}  // namespace rl::test
