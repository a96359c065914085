/*
 * Drives a small engine frame by frame and checks when objects and components wake, update, move
 * and die. Recorder components append lines such as "R.Awake" to a shared journal, so the order of
 * calls can be compared as plain text, while their counters tell which updates ran. Tests build
 * objects first and then call Frame(), because Start, the end of destroyed objects and scene
 * changes wait for a frame, whereas Awake, OnEnable and OnDisable run inside the call that causes
 * them. Later tests cover operations called by name, cached world poses, lookups and changes made
 * while the engine is walking its own lists.
 */
#include "engine_fixture.h"

namespace rl::test {

using Journal = std::vector<std::string>;

TEST_F(EngineTest, LifecycleRunsInOrderAndStartWaitsForTheFrame) {
  GameObject* o = scene().CreateObject("o");
  auto* r = o->AddComponent<Recorder>(&journal);
  // Both calls have already run inside AddComponent, since the object is active; no frame has
  // passed yet.
  EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable"}));
  EXPECT_EQ(r->updates, 0);
  Frame();
  EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.Start"}));
  // Start and the first Update share a frame, with Start first, so one Frame() gives one journal
  // line and a count of 1.
  EXPECT_EQ(r->updates, 1);
  o->SetActive(false);
  Frame();
  EXPECT_EQ(r->updates, 1) << "an inactive object gets no Update";
  o->SetActive(true);
  engine.Destroy(o);
  EXPECT_EQ(engine.Find("o"), nullptr) << "a destroyed object is no longer found";
  Frame();
  // Switching the object off and on again adds OnDisable and OnEnable but no second Awake or
  // Start. Destroying an enabled component adds its own OnDisable before OnDestroy.
  EXPECT_EQ(journal,
            (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.OnDisable", "R.OnEnable", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(EngineTest, InactiveObjectsWaitForAwakeUntilActivated) {
  GameObject* parent = scene().CreateObject("parent");
  parent->SetActive(false);
  // The child's own flag is never touched in this test. It counts as inactive only through its
  // parent, and that alone must hold back Awake.
  GameObject* child = scene().CreateObject("child", parent);
  child->AddComponent<Recorder>(&journal);
  Frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  // The delayed Awake runs inside the parent's SetActive, before any further frame.
  EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable"}));
  engine.Destroy(parent);
  Frame();
  EXPECT_EQ(journal.back(), "R.OnDestroy");
}

TEST_F(EngineTest, DisablingAComponentStopsItsUpdatesOnly) {
  GameObject* o = scene().CreateObject("o");
  auto* r = o->AddComponent<Recorder>(&journal);
  Frame();
  r->SetEnabled(false);
  Frame();
  // Still the count from the first frame: the component was disabled before the second one,
  // although its object stayed active.
  EXPECT_EQ(r->updates, 1);
  EXPECT_EQ(journal.back(), "R.OnDisable");
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(r->updates, 2);
}

// Steps follow scaled time in slices of 0.02 s, not the number of frames. One second gives 1 /
// 0.02 = 50 steps, and the component's FixedUpdate count has to match the count of the system
// hooked to the same phase.
TEST_F(EngineTest, PhysicsStepsRunAtFiftyHertzOfGameTime) {
  GameObject* o = scene().CreateObject("o");
  auto* r = o->AddComponent<Recorder>(&journal);
  int steps = 0;
  engine.AddSystem(FramePhase::PhysicsStep, [&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    ++steps;
  });
  engine.Frames(60);  // one second at 60 frames a second
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(r->fixedUpdates, 50);
  engine.time().timeScale = 0;
  engine.Frames(60);
  EXPECT_EQ(steps, 50) << "no physics while the time scale is 0";
  engine.time().timeScale = 0.5f;
  engine.Frames(60);
  // At half speed 60 frames make 0.5 s of game time, which is 25 steps on top of the 50 counted
  // earlier.
  EXPECT_EQ(steps, 75);
}

TEST_F(EngineTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  engine.time().timeScale = 0.25f;
  engine.Frames(60);
  // 60 frames of 1/60 s at a scale of 0.25 add up to 0.25 s of game time, while the real clock
  // below reaches 1 s.
  EXPECT_NEAR(engine.time().time, 0.25, 1e-4);
  EXPECT_NEAR(engine.time().realtimeSinceStartup, 1.0, 1e-4);
  engine.Frame(2.0f);
  // The limit is applied before the scale. Scaling first would turn the 2 s frame into 0.5 s and
  // then cut that to the maximum, which is a different result.
  EXPECT_NEAR(engine.time().deltaTime, engine.time().maximumDeltaTime * 0.25f, 1e-5)
      << "one long frame takes at most maximumDeltaTime of game time";
}

TEST_F(EngineTest, DestroyIsDeferredAndChildrenGoWithTheirParent) {
  GameObject* parent = scene().CreateObject("parent");
  GameObject* child = scene().CreateObject("child", parent);
  child->AddComponent<Recorder>(&journal, "child");
  // The raw child pointer may not be used once the frame has freed the object. The Ref can still
  // be asked, and turns false when its target is gone.
  Ref<GameObject> childRef(child);
  engine.Destroy(parent);
  EXPECT_TRUE(childRef) << "still there until the end of the frame";
  // Destroying the parent marks the whole subtree at once, components included, even though the
  // objects live on until the frame ends.
  EXPECT_TRUE(child->destroyed());
  EXPECT_TRUE(child->GetComponent<Recorder>()->destroyed());
  Frame();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(journal.back(), "child.OnDestroy");
}

TEST_F(EngineTest, DestroyingOneComponentKeepsTheObject) {
  GameObject* o = scene().CreateObject("o");
  auto* r = o->AddComponent<Recorder>(&journal);
  Ref<Component> ref(r);
  engine.Destroy(r);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(engine.Find("o"), o);
}

TEST_F(EngineTest, ComponentsAddedDuringUpdateJoinTheNextFrame) {
  // The journal pointer is set only after AddComponent has returned, so Awake could not use it;
  // Update is the first to read it.
  struct Spawner : Component {
    std::vector<std::string>* journal;
    int spawned = 0;
    void Update() override {
      // The counter goes up on every Update but is 0 only on the first, so a single Recorder is
      // added however many frames follow.
      if (spawned++ == 0) gameObject()->AddComponent<Recorder>(journal, "late");
    }
  };
  GameObject* o = scene().CreateObject("o");
  o->AddComponent<Spawner>()->journal = &journal;
  Frame();
  auto* late = o->GetComponent<Recorder>();
  ASSERT_NE(late, nullptr);
  // The new component exists by the end of the frame that added it, but the round of updates in
  // progress did not pick it up.
  EXPECT_EQ(late->updates, 0);
  Frame();
  EXPECT_EQ(late->updates, 1);
}

TEST_F(EngineTest, SceneLoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
  GameObject* stays = scene().CreateObject("stays");
  stays->AddComponent<Recorder>(&journal, "stays");
  GameObject* goes = scene().CreateObject("goes");
  goes->AddComponent<Recorder>(&journal, "goes");
  engine.DontDestroyOnLoad(stays);
  engine.LoadScene("B");
  // LoadScene only records the request. Code that runs later in the same frame still sees the old
  // scene.
  EXPECT_EQ(engine.activeScene()->name(), "A");
  Frame();
  EXPECT_EQ(engine.activeScene()->name(), "B");
  EXPECT_NE(engine.Find("OnlyInB"), nullptr);
  EXPECT_EQ(engine.Find("goes"), nullptr);
  EXPECT_EQ(engine.Find("stays"), stays);
  // The journal is searched rather than compared as a whole, because only the presence or absence
  // of OnDestroy matters here, not how the two objects' lines interleave.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "goes.OnDestroy"), journal.end());
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "stays.OnDestroy"), journal.end());
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndIgnored) {
  // The capture has to exist before the call whose message it should catch.
  ScopedLogCapture log;
  engine.LoadScene("Nowhere");
  Frame();
  EXPECT_EQ(engine.activeScene()->name(), "A");
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(EngineTest, OperationsByNameReachControllersAndChildren) {
  // Engine-wide Invoke reaches this component because Awake both exposes the operation and
  // registers the component as a controller of its scene.
  struct Controller : Component {
    int calls = 0;
    void Awake() override {
      ExposeAll(this, {{"EnableCity", [](Controller& c) { ++c.calls; }}});
      gameObject()->scene()->RegisterController(this);
    }
  };
  GameObject* o = scene().CreateObject("controller");
  auto* c = o->AddComponent<Controller>();
  EXPECT_TRUE(engine.Invoke("EnableCity"));
  EXPECT_EQ(c->calls, 1);
  ScopedLogCapture log;
  EXPECT_FALSE(engine.Invoke("NoSuchOperation"));
  EXPECT_TRUE(log.Contains("NoSuchOperation"));

  // Unlike the controller above, this one registers with nothing; a broadcast finds it by walking
  // down from the root object.
  struct Listener : Component {
    int calls = 0;
    void Awake() override { ExposeAll(this, {{"Ping", &Listener::Ping}}); }
    void Ping() { ++calls; }
  };
  GameObject* root = scene().CreateObject("root");
  auto* a = root->AddComponent<Listener>();
  GameObject* kid = scene().CreateObject("kid", root);
  auto* b = kid->AddComponent<Listener>();
  GameObject* off = scene().CreateObject("off", root);
  auto* d = off->AddComponent<Listener>();
  // Switched off only after its Awake has exposed "Ping", so a count of 0 proves that the
  // broadcast skipped it, not that the operation was absent.
  off->SetActive(false);
  root->BroadcastMessage("Ping");
  EXPECT_EQ(a->calls + b->calls, 2);
  EXPECT_EQ(d->calls, 0) << "inactive children do not hear a broadcast";
}

// The three kinds of row: a member function, a function of the component that passes
// arguments, and a numbered family; a name declared again replaces the earlier row.
TEST_F(EngineTest, OperationTablesRunMembersFunctionsAndNumberedFamilies) {
  struct Panel : Component {
    std::vector<std::string> ran;
    void Open() { ran.push_back("Open"); }
    void Step(int by) { ran.push_back("Step" + std::to_string(by)); }
    void Pick(size_t i) { ran.push_back("Pick" + std::to_string(i)); }
    void Awake() override {
      ExposeAll(this, {
                          {"Open", &Panel::Open},
                          {"Next", [](Panel& p) { p.Step(1); }},
                          {"Previous", [](Panel& p) { p.Step(-1); }},
                          {"Close", [](Panel& p) { p.ran.push_back("first Close"); }},
                      });
      // Adds the rows Pick0, Pick1 and Pick2, each passing its own index to Pick. The index starts
      // at 0, so Pick3 is already outside the family.
      ExposeNumbered(this, "Pick", size_t(3), &Panel::Pick);
      ExposeAll(this, {{"Close", [](Panel& p) { p.ran.push_back("Close"); }}});
    }
  };
  auto* panel = scene().CreateObject("panel")->AddComponent<Panel>();
  for (const char* name : {"Open", "Next", "Previous", "Pick0", "Pick2", "Close"})
    EXPECT_TRUE(panel->Invoke(name)) << name;
  EXPECT_FALSE(panel->Invoke("Pick3")) << "the family has three members";
  // Being a method is not enough: Step is reachable only through the Next and Previous rows, which
  // supply its argument.
  EXPECT_FALSE(panel->HasOperation("Step"));
  EXPECT_EQ(panel->ran, (std::vector<std::string>{"Open", "Step1", "Step-1", "Pick0", "Pick2", "Close"}));
  // Open, Next, Previous and Close make four rows and the Pick family three; the second Close
  // takes the place of the first instead of adding an eighth.
  EXPECT_EQ(panel->operations().size(), 7u) << "Close is one row";
}

TEST_F(EngineTest, TransformsComposeThroughTheHierarchy) {
  GameObject* parent = scene().CreateObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* child = scene().CreateObject("child", parent);
  child->transform().SetLocalPosition({0, 0, 1});
  // The child's (0, 0, 1) is turned by its parent to (1, 0, 0) and then moved by (10, 0, 0),
  // giving (11, 0, 0).
  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 11, 1e-5) << "a yaw of 90 turns +z towards +x";
  EXPECT_NEAR(p.z, 0, 1e-5);
  // Keeping the world pose means rewriting the local one. With no parent the two are equal, so the
  // local position becomes 11 on x and the yaw 90.
  child->SetParent(nullptr, /*worldPositionStays=*/true);
  EXPECT_NEAR(child->transform().localPosition().x, 11, 1e-5);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3);
  child->SetParent(parent, /*worldPositionStays=*/false);
  // The local pose is kept, so the world pose turns with the parent: +x becomes -z.
  EXPECT_NEAR(child->transform().localPosition().x, 11, 1e-5);
  // The local (11, 0, 0) turns into (0, 0, -11), and the parent's offset of 10 on x brings it to
  // (10, 0, -11).
  EXPECT_NEAR(child->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(child->transform().position().z, -11, 1e-4);
}

// World values are kept between questions; a change anywhere up the chain, or a new parent,
// must show in every descendant, and the world version must move exactly then.
TEST_F(EngineTest, CachedWorldPosesFollowChangesUpTheChainAndNewParents) {
  // The chain is a, then b, then c, with "other" standing apart. Changes are made to a and b but
  // observed on c, so each one has to travel down the chain.
  GameObject* a = scene().CreateObject("a");
  GameObject* b = scene().CreateObject("b", a);
  GameObject* c = scene().CreateObject("c", b);
  GameObject* other = scene().CreateObject("other");
  other->transform().SetLocalPosition({0, 5, 0});
  c->transform().SetLocalPosition({0, 0, 1});
  EXPECT_NEAR(c->transform().position().z, 1, 1e-6);
  const uint64_t v0 = c->transform().worldVersion();
  EXPECT_EQ(c->transform().worldVersion(), v0) << "nothing changed";
  b->transform().SetLocalPosition(b->transform().localPosition());
  EXPECT_EQ(c->transform().worldVersion(), v0) << "setting the same value is no change";

  a->transform().SetLocalPosition({3, 0, 0});
  // The version is asked before the position, so asking for it must itself notice the change
  // further up.
  EXPECT_NE(c->transform().worldVersion(), v0);
  EXPECT_NEAR(c->transform().position().x, 3, 1e-6);
  // Two changes in a row before anyone looks, then a look: both show.
  a->transform().SetLocalEulerAngles({0, 90, 0});
  b->transform().SetLocalScale({2, 2, 2});
  // In numbers: (0, 0, 1) scaled by 2 is (0, 0, 2), turned by a it is (2, 0, 0), and a's position
  // adds 3.
  EXPECT_NEAR(c->transform().position().x, 5, 1e-5) << "turned +z to +x, doubled by b's scale";
  EXPECT_NEAR(c->transform().lossyScale().y, 2, 1e-6);
  EXPECT_NEAR(c->transform().eulerAngles().y, 90, 1e-3);
  const Mat4 m = c->transform().localToWorldMatrix();
  EXPECT_NEAR(m[3].x, 5, 1e-5);

  const uint64_t v1 = c->transform().worldVersion();
  b->SetParent(other, /*worldPositionStays=*/false);
  EXPECT_NE(c->transform().worldVersion(), v1) << "a new parent up the chain moves it";
  // Under the new parent a's turn and offset are gone but b's scale remains, so c sits at (0, 5,
  // 2).
  EXPECT_NEAR(c->transform().position().y, 5, 1e-5);
  EXPECT_NEAR(c->transform().position().z, 2, 1e-5);
  const uint64_t v2 = c->transform().worldVersion();
  a->transform().SetLocalPosition({100, 0, 0});
  EXPECT_EQ(c->transform().worldVersion(), v2) << "the old parent no longer moves it";
}

TEST_F(EngineTest, ParentingIntoOwnSubtreeIsRefused) {
  GameObject* a = scene().CreateObject("a");
  GameObject* b = scene().CreateObject("b", a);
  ScopedLogCapture log;
  a->SetParent(b);
  // Accepting the call would close a loop of parents. Both links must be as they were before it.
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(EngineTest, FindsByNamePathAndTag) {
  GameObject* car = scene().CreateObject("car");
  GameObject* body = scene().CreateObject("Body", car);
  GameObject* wheel = scene().CreateObject("WheelFL", body);
  wheel->SetTag("caliper");
  GameObject* wheel2 = scene().CreateObject("WheelFR", body);
  wheel2->SetTag("caliper");
  // The path starts below the object it is asked of, so "car" itself is not part of it.
  EXPECT_EQ(car->FindChild("Body/WheelFL"), wheel);
  EXPECT_EQ(car->FindChild("Body/Nope"), nullptr);
  // FindDescendant takes a bare name and looks at every depth; the wheel is two levels down.
  EXPECT_EQ(car->FindDescendant("WheelFR"), wheel2);
  EXPECT_EQ(scene().FindObjectsWithTag("caliper"), (std::vector<GameObject*>{wheel, wheel2}));
  wheel2->SetActive(false);
  EXPECT_EQ(scene().FindObjectsWithTag("caliper").size(), 1u);
  EXPECT_EQ(engine.Find("WheelFR"), wheel2) << "lookup by name also finds inactive objects";
}

}  // namespace rl::test

namespace rl::test {

TEST_F(EngineTest, SystemsAddedOrRemovedWhileSystemsRunDisturbNothing) {
  std::vector<std::string> calls;
  int second = 0;
  // The lambda captures "first" by reference while it is still being initialised. That works
  // because the body runs only during Frame(), after AddSystem has returned the id.
  int first = engine.AddSystem(FramePhase::Tweens, [&](float) {
    calls.push_back("first");
    // Growing the list while it is walked: the running system must stay intact.
    for (int i = 0; i < 8; ++i) engine.AddSystem(FramePhase::Render, [](float) {});
    // A system may remove itself while it runs. The line after this one uses the captured vector,
    // so the callable and its captures must outlive the removal until the call returns.
    engine.RemoveSystem(first);
    calls.push_back("first still running");
  });
  second = engine.AddSystem(FramePhase::Tweens, [&](float) { calls.push_back("second"); });
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first still running", "second"}))
      << "removing a system does not skip the next one";
  Frame();
  EXPECT_EQ(calls.back(), "second");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "first"), 1) << "a removed system runs no more";
  engine.RemoveSystem(second);
}

}  // namespace rl::test

namespace rl::test {

TEST_F(EngineTest, AComponentDestroyedBeforeItsStartNeverStarts) {
  // Creates and destroys an object within one Update, so the object has been woken and enabled but
  // its Start is still pending when it is marked for destruction.
  struct Spawner : Component {
    std::vector<std::string>* journal;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      GameObject* o = gameObject()->scene()->CreateObject("shortLived");
      o->AddComponent<Recorder>(journal, "short");
      engine().Destroy(o);
    }
  };
  scene().CreateObject("spawner")->AddComponent<Spawner>()->journal = &journal;
  Frame();
  // The second frame would expose a Start left waiting in a queue after its component had gone.
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"short.Awake", "short.OnEnable", "short.OnDisable", "short.OnDestroy"}));
}

}  // namespace rl::test
