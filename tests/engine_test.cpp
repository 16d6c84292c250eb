// The engine core: lifecycle order, frame loop and time, sequences, scenes, lookups, state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sequence.h"

namespace {

// Shared by the probes of a test, so the order of its entries is the order of the engine's calls
// across objects. Tests clear it just before the action they examine and then compare it whole.
std::vector<std::string> journal;

// Writes every entry it receives into the journal, tagged with its label.
class Probe : public engine::Component {
 public:
  // Frame steps are counted but not written unless log_frames is set. This keeps the journal down
  // to lifecycle entries, so exact comparisons do not depend on how many frames ran.
  explicit Probe(std::string label, bool log_frames = false) : label_(std::move(label)), log_frames_(log_frames) {}
  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_start() override { note("start"); }
  void on_update() override {
    ++updates;
    if (log_frames_) note("update");
  }
  void on_fixed_update() override { ++fixed_updates; }
  void on_late_update() override {
    if (log_frames_) note("late");
  }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  // Takes the collider without using it; the entry records just that a trigger was entered.
  void on_trigger_enter(engine::Collider&) override { note("trigger"); }
  int updates = 0;
  int fixed_updates = 0;

 private:
  void note(const char* what) { journal.push_back(label_ + "." + what); }
  std::string label_;
  bool log_frames_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::reset_engine();
    // Cleared after the reset, so nothing written during it can reach the test.
    journal.clear();
  }
  void TearDown() override { engine::reset_engine(); }
};

using Journal = std::vector<std::string>;

// One contributor builds a small tree: A{a1,a2} > B{b1}; C (hidden){c1} > D{d1}.
const bool lifecycle_scene = [] {
  // Runs once during static initialisation, before any test. The registration has to outlast
  // reset_engine, because each test resets the engine first and then loads the scene by name.
  engine::register_scene("LIFECYCLE_TEST", 91);
  engine::add_scene_contributor("LIFECYCLE_TEST", 20, [] {
    auto& c = engine::create_object("C");
    c.add_component<Probe>("c1");
    // C is hidden after c1 was added, yet c1 must not wake during the load: objects built by a
    // contributor wake after the building is done. Outside a load, add_component wakes a component
    // of an active object at once.
    c.set_active(false);
    // D is not hidden itself. It is inactive through its parent, so showing C has to wake d1 too.
    auto& d = engine::create_object("D", &c);
    d.add_component<Probe>("d1");
  });
  engine::add_scene_contributor("LIFECYCLE_TEST", 10, [] {
    auto& a = engine::create_object("A");
    a.add_component<Probe>("a1");
    a.add_component<Probe>("a2");
    auto& b = engine::create_object("B", &a);
    b.add_component<Probe>("b1");
  });
  return true;
}();

TEST_F(EngineTest, SceneWakesObjectsInBuildOrderAndStartsBeforeFirstStep) {
  engine::load_scene("LIFECYCLE_TEST");
  engine::step_frame();  // the load applies at the end of this frame
  EXPECT_EQ(journal, (Journal{"a1.create", "a1.enable", "a2.create", "a2.enable", "b1.create", "b1.enable"}));
  journal.clear();
  // Start is put off to the first full frame after the load, and the step follows in that same
  // frame. That is why the probe has exactly one update below.
  engine::step_frame();
  EXPECT_EQ(journal, (Journal{"a1.start", "a2.start", "b1.start"}));
  engine::GameObject* a = engine::find_any("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->get_component<Probe>()->updates, 1);
}

TEST_F(EngineTest, ShowingAHiddenObjectCreatesOnceAndCascadesInHierarchyOrder) {
  engine::load_scene("LIFECYCLE_TEST");
  // The first frame applies the load and the second starts the visible objects, so their start
  // entries are gone from the journal before C is shown.
  engine::step_frames(2);
  journal.clear();
  engine::GameObject* c = engine::find_any("C");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(engine::find("C"), nullptr) << "the game's lookup sees active objects only";
  // The calls are made inside set_active itself: the journal is complete without running a frame.
  c->set_active(true);
  EXPECT_EQ(journal, (Journal{"c1.create", "c1.enable", "d1.create", "d1.enable"}));
  journal.clear();
  c->set_active(false);
  EXPECT_EQ(journal, (Journal{"c1.disable", "d1.disable"}));
  journal.clear();
  // Create does not come a second time, but enable does. Start appears only now, because C was
  // hidden again before any frame could run it.
  c->set_active(true);
  engine::step_frame();
  EXPECT_EQ(journal, (Journal{"c1.enable", "d1.enable", "c1.start", "d1.start"}));
}

TEST_F(EngineTest, DisabledComponentWakesWithoutEnableAndStartsOnFirstEnable) {
  auto& o = engine::create_object("O");
  auto& p = o.add_component<Probe>("p");
  EXPECT_EQ(journal, (Journal{"p.create", "p.enable"}));
  journal.clear();
  auto& q = engine::create_object("Q");
  // Q is hidden before the component is added, which leaves time to disable the component before
  // it wakes. Showing Q then gives create without enable.
  q.set_active(false);
  auto& qc = q.add_component<Probe>("q");
  qc.set_enabled(false);
  q.set_active(true);
  EXPECT_EQ(journal, (Journal{"q.create"}));
  // A whole frame passes with the component disabled: neither start nor update may run, and both
  // must come after the first enable.
  engine::step_frame();
  EXPECT_EQ(qc.updates, 0);
  journal.clear();
  qc.set_enabled(true);
  engine::step_frame();
  EXPECT_EQ(journal, (Journal{"q.enable", "q.start"}));
  EXPECT_EQ(qc.updates, 1);
  EXPECT_GE(p.updates, 2);
}

TEST_F(EngineTest, DisabledComponentStopsFrameAndPhysicsSteps) {
  auto& o = engine::create_object("O");
  auto& p = o.add_component<Probe>("p");
  engine::step_frame();
  p.set_enabled(false);
  int before = p.updates;
  engine::step_frames(10);
  EXPECT_EQ(p.updates, before);
  // Zero is right even though one frame ran while enabled: a frame lasts 1/60 s, about 0.0167 s,
  // which is shorter than the physics step of 0.02 s.
  EXPECT_EQ(p.fixed_updates, 0);
}

// On a chosen frame, its per-frame step shows or hides another object, or switches a component.
class Switcher : public engine::Component {
 public:
  std::function<void()> act;
  // Frames count from 1, so the default 0 matches none of them and a switcher does nothing until a
  // test sets it.
  std::int64_t on_frame = 0;
  void on_update() override {
    if (engine::frame_count() == on_frame && act) act();
  }
};

// Has no step of its own. It stands among the stepping components to show that it does not disturb
// their order.
class Stepless : public engine::Component {};

// Who runs a frame's step follows what earlier steps of the same frame
// changed, in creation order, however long the scene has stood still.
TEST_F(EngineTest, AStepChangedByAnEarlierOneInTheSameFrameRunsAsTheChangeSays) {
  // The order of creation matters: the switcher comes first, so its change is made before the turn
  // of the other probes in the same frame.
  auto& first = engine::create_object("FIRST");
  auto& sw = first.add_component<Switcher>();
  first.add_component<Stepless>();
  auto& hidden = engine::create_object("HIDDEN");
  auto& shown_later = hidden.add_component<Probe>("h");
  auto& shown = engine::create_object("SHOWN");
  auto& stopped = shown.add_component<Probe>("s");
  auto& after = engine::create_object("AFTER").add_component<Probe>("a");
  // This frame lets the hidden probe start while it is still visible. Without it, the probe would
  // still have its start ahead of it when shown.
  engine::step_frame();
  hidden.set_active(false);
  engine::step_frames(30);
  // Counts are taken after the long pause, and the checks below use differences from them.
  const int h = shown_later.updates, s = stopped.updates, a = after.updates;

  // Hidden objects and stepless components cost nothing, and nothing is missed meanwhile.
  sw.on_frame = engine::frame_count() + 3;
  sw.act = [&] {
    hidden.set_active(true);
    stopped.set_enabled(false);
  };
  // The switch is set for the third frame from here, so these two still run the old way: the
  // hidden probe stands still and the other two gain 2 each.
  engine::step_frames(2);
  EXPECT_EQ(shown_later.updates, h);
  EXPECT_EQ(stopped.updates, s + 2);
  EXPECT_EQ(after.updates, a + 2);
  // The switching frame: the one shown already started before it was hidden,
  // so it steps at once; the one switched off does not; later ones go on.
  engine::step_frame();
  EXPECT_EQ(shown_later.updates, h + 1);
  EXPECT_EQ(stopped.updates, s + 2);
  EXPECT_EQ(after.updates, a + 3);
  // The change has to last: five more frames add 5 to the shown probe and to the later one, and
  // nothing to the disabled one.
  engine::step_frames(5);
  EXPECT_EQ(shown_later.updates, h + 6);
  EXPECT_EQ(stopped.updates, s + 2);
  EXPECT_EQ(after.updates, a + 8);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto& o = engine::create_object("DOOMED");
  o.add_component<Probe>("p");
  auto& child = engine::create_object("CHILD", &o);
  child.add_component<Probe>("c");
  // A Ref turns false once its object is gone, so it can be tested after the destruction, when a
  // plain reference would dangle.
  engine::Ref<engine::GameObject> ref = o.ref();
  engine::Ref<engine::GameObject> child_ref = child.ref();
  engine::step_frame();
  journal.clear();

  class Killer : public engine::Component {
   public:
    void on_update() override {
      // Destroys once. In a later frame the lookup would no longer find the object.
      if (done) return;
      done = true;
      engine::destroy(engine::find("DOOMED"));
      // Looks again right after the destroy call, within the same frame, where the object must
      // still be found.
      still_found = engine::find("DOOMED") != nullptr;
    }
    bool done = false;
    bool still_found = false;
  };
  auto& killer = engine::create_object("K").add_component<Killer>();
  engine::step_frame();
  EXPECT_TRUE(killer.still_found);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child_ref);
  // The parent is finished before its child, and each component is disabled before it is
  // destroyed.
  EXPECT_EQ(journal, (Journal{"p.disable", "p.destroy", "c.disable", "c.destroy"}));
  EXPECT_EQ(engine::find_any("CHILD"), nullptr);
}

struct TimeCase {
  float scale;
  int frames;
  int fixed_steps;
};

TEST_F(EngineTest, PhysicsStepCountFollowsTheTimeScale) {
  // A physics step covers 0.02 s of game time. At scale 1.1, 600 frames are 10 s of real time and
  // 11 s of game time, hence 550 steps. At 1e-4 they make 0.001 s, too little for a single step.
  for (TimeCase tc : {TimeCase{1.0f, 60, 50}, TimeCase{1.1f, 600, 550}, TimeCase{1e-4f, 600, 0}, TimeCase{0.5f, 120, 50}}) {
    // Both clocks and the step counts have to start at zero for each case, so the engine is reset
    // inside the loop, and the scale is set after the reset.
    engine::reset_engine();
    auto& p = engine::create_object("P").add_component<Probe>("p");
    engine::set_time_scale(tc.scale);
    engine::step_frames(tc.frames);
    // One step of tolerance covers rounding when the summed time lands on the edge of a step. Real
    // time, checked below, must ignore the scale.
    EXPECT_NEAR(p.fixed_updates, tc.fixed_steps, 1) << "scale " << tc.scale;
    EXPECT_NEAR(engine::time(), tc.frames / 60.0 * tc.scale, 1e-6);
    EXPECT_NEAR(engine::real_time_since_startup(), tc.frames / 60.0, 1e-5);
  }
  engine::set_time_scale(1.1f);
  EXPECT_TRUE(engine::time_scale() == 1.1f) << "the scale keeps float precision for exact comparisons";
}

TEST_F(EngineTest, FrameCounterIsConstantWithinAFrameAndSurvivesLoads) {
  engine::load_scene("LIFECYCLE_TEST");
  engine::step_frames(5);
  EXPECT_EQ(engine::frame_count(), 5);
  // A second load of the scene that is already active must not restart the counter: 5 frames and 3
  // more make 8.
  engine::load_scene("LIFECYCLE_TEST");
  engine::step_frames(3);
  EXPECT_EQ(engine::frame_count(), 8);
}

class Sequencer : public engine::Component {
 public:
  // A coroutine that notes its progress in steps. What stands before the first co_await runs
  // inside start_sequence, so "begin" is there before any frame.
  engine::Sequence game_wait() {
    steps.push_back("begin");
    co_await engine::wait_seconds(1.0f);
    steps.push_back("game");
  }
  engine::Sequence real_wait() {
    co_await engine::wait_real_seconds(0.3f);
    steps.push_back("real");
    co_await engine::next_frame();
    steps.push_back("next");
  }
  std::vector<std::string> steps;
};

TEST_F(EngineTest, SequencesWaitInGameOrRealTime) {
  auto& s = engine::create_object("S").add_component<Sequencer>();
  engine::set_time_scale(0.5f);
  engine::start_sequence(s, s.game_wait());
  EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
  // At half speed 119 frames give about 0.992 s of game time, just short of the wait. Two more
  // frames pass 1 s, with one frame to spare for rounding.
  engine::step_frames(119);
  EXPECT_EQ(s.steps.size(), 1u);
  engine::step_frames(2);
  EXPECT_EQ(s.steps.back(), "game") << "1 s of game time at half speed is 2 s of frames";

  s.steps.clear();
  // Game time almost stands still at this scale, so a wait that still ends after 18 frames, which
  // is 0.3 s, must be counting real time.
  engine::set_time_scale(1e-4f);
  engine::start_sequence(s, s.real_wait());
  engine::step_frames(17);
  EXPECT_TRUE(s.steps.empty());
  engine::step_frames(1);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"real"}));
  // Waiting for the next frame resumes exactly one frame later. The sequence then ends and is no
  // longer counted as running.
  engine::step_frames(1);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"real", "next"}));
  EXPECT_EQ(engine::running_sequences(s), 0);
}

TEST_F(EngineTest, SequenceGoesOnWhileDisabledAndEndsWithItsObject) {
  auto& o = engine::create_object("S");
  auto& s = o.add_component<Sequencer>();
  engine::start_sequence(s, s.game_wait());
  // Disabling the component leaves its sequence running; hiding the object, further down, ends it.
  s.set_enabled(false);
  engine::step_seconds(1.1);
  EXPECT_EQ(s.steps.back(), "game");

  s.steps.clear();
  engine::start_sequence(s, s.game_wait());
  o.set_active(false);
  engine::step_frame();
  EXPECT_EQ(engine::running_sequences(s), 0);
  // Showing the object again must not revive the ended sequence: after 2 s, twice its wait,
  // "begin" is still the only entry.
  o.set_active(true);
  engine::step_seconds(2);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));

  // Started anew so that the object is destroyed while a sequence is waiting in it.
  engine::start_sequence(s, s.game_wait());
  engine::destroy(&o);
  engine::step_seconds(2);  // the coroutine frame is gone with its owner; nothing dangles
}

// Two scenes with one named object each, so a lookup tells which of them is loaded. The numbers
// are build indexes, and one test loads SCENE_EXTRA by its index 93.
const bool scene_pair = [] {
  engine::register_scene("SCENE_ONE", 92);
  engine::add_scene_contributor("SCENE_ONE", 0, [] { engine::create_object("ONE_OBJECT"); });
  engine::register_scene("SCENE_EXTRA", 93);
  engine::add_scene_contributor("SCENE_EXTRA", 0, [] { engine::create_object("EXTRA_OBJECT"); });
  return true;
}();

TEST_F(EngineTest, SingleLoadReplacesSceneObjectsAndKeepsPersistentOnes) {
  engine::load_scene("SCENE_ONE");
  engine::step_frame();
  // Created after the load, as an object of the running scene. Without keep_across_loads the next
  // single load would remove it like ONE_OBJECT.
  auto& keeper = engine::create_object("KEEPER");
  engine::keep_across_loads(keeper);
  auto one = engine::find("ONE_OBJECT")->ref();
  engine::load_scene(93);
  EXPECT_NE(engine::find("ONE_OBJECT"), nullptr) << "applied at the end of the frame";
  engine::step_frame();
  EXPECT_FALSE(one);
  EXPECT_NE(engine::find("KEEPER"), nullptr);
  EXPECT_NE(engine::find("EXTRA_OBJECT"), nullptr);
  EXPECT_EQ(engine::active_scene().name, "SCENE_EXTRA");
  EXPECT_EQ(engine::active_scene().build_index, 93);
}

TEST_F(EngineTest, AdditiveLoadCompletesOnALaterFrameAndUnloads) {
  engine::load_scene("SCENE_ONE");
  engine::step_frame();
  // With a delay of 5 the operation is still open after four frames and done on the fifth. The
  // done flag and the loaded scene have to change together.
  engine::set_additive_load_delay("SCENE_EXTRA", 5);
  auto op = engine::load_scene_additive("SCENE_EXTRA");
  engine::step_frames(4);
  EXPECT_FALSE(op->done);
  EXPECT_FALSE(engine::is_scene_loaded("SCENE_EXTRA"));
  engine::step_frame();
  EXPECT_TRUE(op->done);
  EXPECT_TRUE(engine::is_scene_loaded("SCENE_EXTRA"));
  // An additive load brings in objects but does not change the active scene. Unloading it later
  // removes its own objects and leaves those of SCENE_ONE.
  EXPECT_EQ(engine::active_scene().name, "SCENE_ONE");
  EXPECT_NE(engine::find("EXTRA_OBJECT"), nullptr);
  engine::unload_scene("SCENE_EXTRA");
  engine::step_frame();
  EXPECT_FALSE(engine::is_scene_loaded("SCENE_EXTRA"));
  EXPECT_EQ(engine::find("EXTRA_OBJECT"), nullptr);
  EXPECT_NE(engine::find("ONE_OBJECT"), nullptr);
}

// A template whose inner reference must point at its own copy.
class Pointer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  bool woke = false;
  void on_create() override { woke = true; }
};

const bool crate_template = [] {
  // The builder runs for each copy and creates both objects anew, so target refers to the lid made
  // in the same run.
  engine::register_template("CRATE", [](engine::GameObject* parent) -> engine::GameObject& {
    auto& root = engine::create_object("CRATE", parent);
    auto& lid = engine::create_object("LID", &root);
    root.add_component<Pointer>().target = lid.ref();
    return root;
  });
  return true;
}();

TEST_F(EngineTest, TemplatesBuildFreshCopiesThatWakeAtOnce) {
  auto& a = engine::instantiate("CRATE", {1, 0, 0});
  auto& b = engine::instantiate("CRATE", {2, 0, 0});
  auto* pa = a.get_component<Pointer>();
  auto* pb = b.get_component<Pointer>();
  EXPECT_TRUE(pa->woke && pb->woke);
  // Each target is compared with the lid below its own root; a reference shared between the copies
  // would fail one of the two checks.
  EXPECT_EQ(pa->target.get(), a.find_child("LID"));
  EXPECT_EQ(pb->target.get(), b.find_child("LID"));
  EXPECT_FLOAT_EQ(b.transform().position().x, 2.0f);
}

TEST_F(EngineTest, LookupsSeeActiveObjectsExceptRelativeChildLookups) {
  auto& root = engine::create_object("GAME_MANAGMENT");
  auto& tll = engine::create_object("TLL", &root);
  // Both children carry the tag, and one of them is hidden. The tag lookup must therefore return
  // 1, not 2.
  tll.set_tag("KUBOK");
  auto& hidden = engine::create_object("HIDDEN", &root);
  hidden.set_tag("KUBOK");
  hidden.set_active(false);
  EXPECT_EQ(engine::find_path("/GAME_MANAGMENT/TLL"), &tll);
  EXPECT_EQ(engine::find_path("/TLL"), nullptr) << "an absolute path starts at a root";
  EXPECT_EQ(engine::find_path("/GAME_MANAGMENT/HIDDEN"), nullptr);
  // A child lookup relative to its parent finds hidden objects too, as does find_any, even with an
  // absolute path.
  EXPECT_EQ(root.find_child("HIDDEN"), &hidden);
  EXPECT_EQ(engine::find_all_with_tag("KUBOK").size(), 1u);
  EXPECT_EQ(engine::find_any("/GAME_MANAGMENT/HIDDEN"), &hidden);
  tll.add_component<Pointer>();
  // The search begins at the object itself and goes up: TLL finds its own component, while the
  // root does not find the one on its child.
  EXPECT_NE(tll.get_component_in_parent<Pointer>(), nullptr);
  EXPECT_EQ(root.get_component_in_parent<Pointer>(), nullptr);
  EXPECT_EQ(engine::find_component<Pointer>(), tll.get_component<Pointer>());
}

TEST_F(EngineTest, TransformsConvertBetweenWorldAndLocal) {
  auto& parent = engine::create_object("P");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_rotation(engine::Quat::euler(0, 90, 0));
  auto& child = engine::create_object("C", &parent);
  // The parent is turned by 90 degrees about y, so its local z axis points along world x. One unit
  // ahead of a parent at x = 10 is therefore x = 11, z = 0.
  child.transform().set_local_position({0, 0, 1});
  engine::Vec3 w = child.transform().position();
  EXPECT_NEAR(w.x, 11, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  // The way back: the offset from the parent is (0, 5, -2) in the world, and undoing the turn
  // makes it 2 along local x, with the height of 5 unchanged.
  child.transform().set_position({10, 5, -2});
  EXPECT_NEAR(child.transform().local_position().x, 2, 1e-5);
  EXPECT_NEAR(child.transform().local_position().y, 5, 1e-5);
  engine::Quat q = engine::Quat::euler(0, -90, 0);
  EXPECT_NEAR(q.euler_angles().y, 270, 1e-3) << "Euler angles read back in 0..360";
  engine::Vec3 e = engine::Quat::euler(10, 200, 30).euler_angles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 200, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

// A kept world pose must follow every change that moves it: its own, an
// ancestor's, a new parent, a scale; each read equals the chain composed by hand.
TEST_F(EngineTest, AWorldPoseReadOnceFollowsEveryChangeUpItsChain) {
  auto& root = engine::create_object("ROOT");
  auto& mid = engine::create_object("MID", &root);
  auto& leaf = engine::create_object("LEAF", &mid);
  auto& other = engine::create_object("OTHER");
  mid.transform().set_local_position({0, 2, 0});
  leaf.transform().set_local_position({1, 0, 0});
  other.transform().set_position({-50, 0, 7});
  other.transform().set_rotation(engine::Quat::euler(0, 180, 0));
  // Computes the position from local values alone, from the leaf up to the root, by scaling,
  // turning and then shifting at each level. It never reads a world pose, so it cannot repeat a
  // stale one.
  auto composed = [](const engine::GameObject& o) {
    engine::Vec3 p = o.transform().local_position();
    for (const engine::GameObject* up = o.parent(); up; up = up->parent())
      p = up->transform().local_position() +
          up->transform().local_rotation() * engine::scale(up->transform().local_scale(), p);
    return p;
  };
  auto expect_at = [&](const char* after) {
    const engine::Vec3 got = leaf.transform().position();
    const engine::Vec3 want = composed(leaf);
    EXPECT_NEAR(got.x, want.x, 1e-4) << after;
    EXPECT_NEAR(got.y, want.y, 1e-4) << after;
    EXPECT_NEAR(got.z, want.z, 1e-4) << after;
  };
  expect_at("the first read");
  // Nothing has changed since the last read, so a kept pose may be used here and must give the
  // same result.
  expect_at("a second read with nothing moved");
  root.transform().set_position({100, 0, 0});
  expect_at("the root moved");
  root.transform().set_rotation(engine::Quat::euler(0, 90, 0));
  expect_at("the root turned");
  mid.transform().set_local_scale({3, 3, 3});
  expect_at("the middle scaled");
  EXPECT_NEAR(leaf.transform().lossy_scale().x, 3, 1e-6);
  leaf.transform().set_local_position({0, 0, 4});
  expect_at("the leaf moved");
  // With false the local pose is kept, so the leaf jumps in the world. Its world scale falls from
  // 3 to 1, as OTHER is not scaled.
  leaf.set_parent(&other, false);
  expect_at("a new parent, local pose kept");
  EXPECT_NEAR(leaf.transform().lossy_scale().x, 1, 1e-6);
  const engine::Vec3 before = leaf.transform().position();
  // With true the world position is kept, and the local pose has to be worked out again under the
  // turned and scaled parents.
  leaf.set_parent(&mid, true);
  const engine::Vec3 kept = leaf.transform().position();
  EXPECT_NEAR(kept.x, before.x, 1e-3);
  EXPECT_NEAR(kept.z, before.z, 1e-3);
  expect_at("back under the middle, world pose kept");
  const engine::Quat turned = leaf.transform().rotation();
  const engine::Quat want = root.transform().local_rotation() * mid.transform().local_rotation() *
                            leaf.transform().local_rotation();
  // A quaternion and its negative describe the same turn, so the absolute value of the dot product
  // is compared with 1 instead of the single components.
  EXPECT_NEAR(std::abs(turned.x * want.x + turned.y * want.y + turned.z * want.z + turned.w * want.w), 1, 1e-5);
}

// The initial values here differ on purpose from the registered defaults below: MONEY is 0 here
// and 500 there, so reading 500 shows that the registered default was applied.
struct Record {
  static inline int MONEY = 0;
  static inline float XP = 0;
  static inline std::string LANGUAGE;
  static inline bool FLAG = false;
};
// Registers the fields by name for lookups such as "TEST_RECORD.MONEY". FLAG is given no default
// and goes back to false on a reset.
const engine::ClassState record_state{"TEST_RECORD",
                                      {engine::field("MONEY", Record::MONEY, 500), engine::field("XP", Record::XP, 0.25f),
                                       engine::field("LANGUAGE", Record::LANGUAGE, std::string("RUSSIAN")),
                                       engine::field("FLAG", Record::FLAG)}};

TEST_F(EngineTest, ClassStateResetsPrintsAndAssignsByName) {
  EXPECT_EQ(Record::MONEY, 500);
  Record::MONEY = -7;
  Record::LANGUAGE = "ENGLISH";
  const auto* money = engine::find_static_field("TEST_RECORD.MONEY");
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->text(), "-7");
  // An integer value fits the int field and is written through to the variable. A string is
  // refused with false, which the caller has to check.
  EXPECT_TRUE(money->assign(engine::FieldValue(42LL)));
  EXPECT_EQ(Record::MONEY, 42);
  EXPECT_FALSE(money->assign(engine::FieldValue(std::string("x"))));
  EXPECT_TRUE(engine::find_static_field("TEST_RECORD.FLAG")->assign(engine::FieldValue(true)));
  EXPECT_EQ(engine::find_static_field("TEST_RECORD.XP")->text(), "0.25");
  EXPECT_EQ(engine::find_static_field("TEST_RECORD.NOPE"), nullptr);
  // The reset must restore the registered values, not the ones last assigned.
  engine::reset_engine();
  EXPECT_EQ(Record::MONEY, 500);
  EXPECT_EQ(Record::LANGUAGE, "RUSSIAN");
  EXPECT_FALSE(Record::FLAG);
}

class KeyWatcher : public engine::Component {
 public:
  void on_update() override {
    // Adds the bool as 0 or 1, so each total is the number of frames on which the call returned
    // true.
    downs += engine::get_key_down("BACK");
    ups += engine::get_key_up("BACK");
    back += engine::back_key_released();
  }
  int downs = 0, ups = 0, back = 0;
};

TEST_F(EngineTest, APressIsDownOnTheNextFrameAndUpOnTheOneAfter) {
  auto& w = engine::create_object("W").add_component<KeyWatcher>();
  // The press is made between frames. The first frame sees it go down and the second sees it
  // released, together with the back key signal; three more frames must not report it again.
  engine::press("BACK");
  engine::step_frame();
  EXPECT_EQ(w.downs, 1);
  EXPECT_EQ(w.ups, 0);
  engine::step_frame();
  EXPECT_EQ(w.ups, 1);
  EXPECT_EQ(w.back, 1);
  engine::step_frames(3);
  EXPECT_EQ(w.downs, 1);
  EXPECT_EQ(w.ups, 1);
}

TEST_F(EngineTest, RandomIsSeededAndQueueable) {
  engine::random_seed(7);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(engine::random_range(0, 3));
  // The same seed has to give the same 50 numbers again.
  engine::random_seed(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::random_range(0, 3), a[i]);
  for (int v : a) EXPECT_TRUE(v >= 0 && v < 3) << "upper bound excluded";
  // Equal bounds leave no number below the upper one, so the bound itself is returned.
  EXPECT_EQ(engine::random_range(5, 5), 5);
  for (int i = 0; i < 20; ++i) {
    // With the bounds reversed, the first one is still included and the second excluded, so the
    // results run from 3 to 5 and never reach 2.
    int r = engine::random_range(5, 2);
    EXPECT_TRUE(r >= 3 && r <= 5);
  }
  // Queued values are handed out before generated ones, which lets a test fix the outcome of a
  // draw. Here each is taken by the call of its own type.
  engine::random_queue_int(2);
  engine::random_queue_float(0.75f);
  EXPECT_EQ(engine::random_range(0, 100), 2);
  EXPECT_EQ(engine::random_range(0.0f, 1.0f), 0.75f);
}

}  // namespace
