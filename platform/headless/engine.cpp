// The headless engine core: object lifecycle, scenes, templates and the frame loop.
#include "platform/engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <typeinfo>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/sequence.h"
#include "platform/stored_settings.h"

namespace engine {

// Runs a game's objects without a screen: it creates and parents them, calls their components'
// entries, builds and unloads scenes, and advances time frame by frame. The running state sits in
// one State reached through st(), while registries filled at start-up live apart so that a reset
// keeps them. Destroys, scene loads, posted calls and starts are queued and carried out at set
// points of step_frame. Caches of poses, activity and step lists compare counters that each
// relevant change bumps. Destroyed things stay in memory until compact at the end of the frame.
void reset_class_state();  // class_state.cpp
void random_reset();       // random.cpp
void wall_clock_reset();   // wall_clock.cpp

namespace {

struct SceneDef {
  std::string name;
  // -1 means no index; scene_name_for_index refuses negative numbers, so such a scene is loaded by
  // name.
  int build_index = -1;
  struct Entry {
    int order;
    // Registration number, which settles the order between contributors with the same order value.
    std::uint64_t seq;
    SceneContributor fn;
    std::string source;
  };
  std::vector<Entry> contributors;
};

// One build in progress. Builds stack up when a template is copied while a scene is built, and
// objects collects what create_object made meanwhile, unwoken until finish_build.
struct BuildFrame {
  bool scene = false;
  int scene_handle = -1;
  std::vector<GameObject*> objects;
};

struct PendingAdditive {
  std::string name;
  std::int64_t complete_frame;
  std::shared_ptr<AsyncOperation> op;
};

struct PendingUnload {
  std::string name;
  std::shared_ptr<AsyncOperation> op;
};

struct Posted {
  std::int64_t frame;
  std::function<void()> fn;
};

struct Invoke {
  Ref<Component> owner;
  // An absolute game time, not a remaining delay, so the call waits while the time scale is 0.
  double at;
  std::function<void()> fn;
};

// The frame's steps, one bit each in a component's step set.
enum Step : std::uint8_t { kEarly, kUpdate, kFixed, kLate, kDraw, kSteps };

// The components a step visits: started, enabled on a shown object and
// overriding the step, in creation order, with their places in the list of
// all components. Rebuilt when anything that decides who belongs changes.
struct StepList {
  std::vector<Component*> members;
  std::vector<std::size_t> at;
  // A number membership will not reach, so the first walk builds the list.
  std::uint64_t built_at = ~0ull;
};

// Both objects and components are kept in creation order, which the searches and the frame's steps
// follow. The components list holds plain pointers while the objects own the components, so an
// entry has to leave this list before its component is freed.
struct State {
  std::vector<std::shared_ptr<GameObject>> objects;
  std::vector<Component*> components;
  std::uint64_t membership = 0;  // bumped on every change of who a step visits
  std::array<StepList, kSteps> steps;
  // Raised when something died, so compact can skip its scans in a frame without deaths.
  bool objects_dirty = false;
  bool components_dirty = false;
  std::uint64_t next_order = 1;
  std::vector<BuildFrame> builds;

  std::int64_t frame = 0;
  float scale = 1.0f;
  float interval = 1.0f / 60.0f;
  float dt = 0, unscaled_dt = 0;
  bool in_fixed = false;
  double game_time = 0, fixed_time = 0, real_time = 0, accumulator = 0;

  std::vector<SceneInfo> loaded;
  int active_handle = -1;
  int next_handle = 1;
  bool single_pending = false;
  std::string single_name;
  std::vector<PendingAdditive> additive;
  std::vector<PendingUnload> unloads;
  std::map<std::string, int, std::less<>> additive_delay;

  std::vector<Posted> posted;
  std::vector<std::shared_ptr<detail::SequenceState>> sequences;
  std::vector<Invoke> invokes;
  std::vector<Ref<Component>> pending_starts;
  std::vector<GameObject*> destroy_objects;
  std::vector<Component*> destroy_components;
  PhysicsStepper* physics = nullptr;
  std::function<void(const std::string&, bool)> scene_listener;
  std::function<void(GameObject&, bool)> activation_listener;

  // A sequence's frame holds its state, so one still running at exit is freed only here.
  ~State() {
    for (auto& q : sequences)
      if (auto h = std::exchange(q->handle, nullptr)) h.destroy();
  }
};

State& st() {
  static State s;
  return s;
}

// Registries filled by static initialisers; a reset keeps them.
std::vector<SceneDef>& scene_defs() {
  static std::vector<SceneDef> d;
  return d;
}
std::map<std::string, TemplateBuilder, std::less<>>& templates() {
  static std::map<std::string, TemplateBuilder, std::less<>> t;
  return t;
}
std::vector<std::function<void()>>& reset_hooks() {
  static std::vector<std::function<void()>> h;
  return h;
}
std::uint64_t& pose_counter() {
  static std::uint64_t c = 0;
  return c;
}
std::uint64_t& layout_counter() {
  static std::uint64_t c = 0;
  return c;
}
// Bumped whenever an object's active flag, parent or life changes: a kept
// active_in_hierarchy() answer still holds while it stands still.
std::uint64_t& activation_counter() {
  static std::uint64_t c = 1;
  return c;
}
// Lists the watched objects whose transform was touched. A transform counts as watched while its
// own number equals round; listing identifies the current list, and raising it lets an object be
// listed again after a clear.
struct PoseWatch {
  std::uint64_t round = 1;
  std::uint64_t listing = 1;
  std::vector<GameObject*> moved;
};
PoseWatch& pose_watch() {
  static PoseWatch w;
  return w;
}
std::uint64_t& contributor_seq() {
  static std::uint64_t c = 0;
  return c;
}

SceneDef* find_def(std::string_view name) {
  for (auto& d : scene_defs())
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace

// ---- lifecycle helpers (friends of Component and GameObject) ---------------

class Engine {
 public:
  static bool woken(const GameObject& o) { return o.built_; }

  // Creation and enable of one component of an active object.
  static void wake_component(Component& c) {
    GameObject& o = *c.object_;
    if (c.destroyed_) return;
    // on_create runs once, and also for a component that is switched off, as enabled_ is looked at
    // only further down. The flag goes up first so that an entry leading back here does not run it
    // again.
    if (!c.created_) {
      c.created_ = true;
      c.on_create();
    }
    // on_create may have hidden the object or asked for its end, so its state is read afresh
    // before on_enable.
    if (o.destroy_pending_ || !o.active_in_hierarchy()) return;
    if (c.enabled_ && !c.enable_notified_ && !c.destroyed_) {
      // This flag pairs the entries: on_enable is not repeated without an on_disable between,
      // whether the object was shown or the component switched on.
      c.enable_notified_ = true;
      ++st().membership;
      c.on_enable();
      // on_start waits for run_pending_starts. The queued flag keeps a component that is hidden
      // and shown again before then from being listed twice.
      if (!c.started_ && !c.start_queued_) {
        c.start_queued_ = true;
        st().pending_starts.push_back(c.ref());
      }
    }
  }

  static void wake_object(GameObject& o) {
    // Goes by index with the size read each turn, as an entry may attach further components. The
    // copied pointer keeps the current one alive through its own entry.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      std::shared_ptr<Component> c = o.components_[i];
      wake_component(*c);
      if (o.destroy_pending_ || !o.active_in_hierarchy()) return;
    }
  }

  // f on each of o's children as they were when the walk reached o (an entry
  // may re-parent them). The lists are kept per depth, so showing and hiding
  // allocates nothing once they have grown.
  template <class F>
  static void for_children_as_they_were(GameObject& o, F f) {
    if (o.children_.empty()) return;
    static std::deque<std::vector<GameObject*>> lists;  // growing keeps the outer lists in place
    static std::size_t depth = 0;
    if (lists.size() <= depth) lists.resize(depth + 1);
    std::vector<GameObject*>& kids = lists[depth];
    kids.assign(o.children_.begin(), o.children_.end());
    // Raised before f runs, so a nested walk takes the next list instead of overwriting this one;
    // Leave lowers it again, also when f throws.
    ++depth;
    struct Leave {
      std::size_t& d;
      ~Leave() { --d; }
    } leave{depth};
    for (GameObject* k : kids) f(*k);
  }

  static void wake_tree(GameObject& o) {
    if (!o.built_ || o.destroy_pending_ || !o.active_in_hierarchy()) return;
    wake_object(o);
    for_children_as_they_were(o, [&](GameObject& k) {
      if (k.parent_ == &o) wake_tree(k);
    });
  }

  static void disable_component(Component& c) {
    if (c.enable_notified_) {
      // Lowered before the entry runs, so a call leading back here does not run on_disable twice.
      c.enable_notified_ = false;
      ++st().membership;
      c.on_disable();
    }
  }

  // The object has just left the active hierarchy.
  static void sleep_tree(GameObject& o) {
    if (!o.built_) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      std::shared_ptr<Component> c = o.components_[i];
      disable_component(*c);
      // Hiding an object ends its sequences for good; showing it again does not bring them back.
      // Switching a component off leaves its sequences running.
      detail::stop_sequences(*c);
    }
    if (st().physics) st().physics->object_deactivated(o);
    for_children_as_they_were(o, [](GameObject& k) {
      // A child whose own flag is off was asleep already, so its subtree is owed no on_disable.
      if (k.active_self_) sleep_tree(k);
    });
  }

  // Ends an object in a set order: its own components, the physics notice, the children, and last
  // the unlinking from its parent. No memory is freed here; the object stays in State::objects,
  // marked dead, until compact.
  static void destroy_tree(GameObject& o) {
    if (o.dead_) return;
    // Set before the entries run, so a nested destroy of the same object returns at once and the
    // lookups stop finding it.
    o.dead_ = true;
    ++activation_counter();
    o.destroy_pending_ = true;
    // With dead_ set, active_in_hierarchy() already answers false, so the flags are climbed
    // directly to learn whether on_disable is still owed.
    bool was_active = o.built_ && o.active_in_hierarchy_ignoring_dead();
    // A copy, because each child takes itself out of o.children_ while it is destroyed.
    std::vector<GameObject*> kids = o.children_;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      std::shared_ptr<Component> c = o.components_[i];
      if (was_active) disable_component(*c);
      detail::stop_sequences(*c);
      // A component on an object that was never shown had no on_create, so it gets no on_destroy
      // either.
      if (c->created_) c->on_destroy();
      c->destroyed_ = true;
      ++st().membership;
      ++layout_counter();
    }
    if (st().physics) st().physics->object_destroyed(o);
    for (GameObject* k : kids) destroy_tree(*k);
    if (o.parent_) {
      auto& sib = o.parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
      o.parent_ = nullptr;
      ++activation_counter();
    }
    o.children_.clear();
    st().objects_dirty = true;
    st().components_dirty = true;
  }

  static void destroy_component_now(Component& c) {
    if (!c.object_ || c.removed_) return;
    // Raised before the entries, so a call from within them does not start the removal over.
    c.removed_ = true;
    if (c.object_->built_ && c.object_->active_in_hierarchy()) disable_component(c);
    detail::stop_sequences(c);
    if (c.created_) c.on_destroy();
    c.destroyed_ = true;
    ++st().membership;
    ++layout_counter();
    // Keep it alive until the compaction at the end of the frame drops it.
    st().components_dirty = true;
    auto& comps = c.object_->components_;
    // Handed to the dead list before it leaves the object's own list, or the component could be
    // freed while State::components still points at it.
    for (auto& p : comps)
      if (p.get() == &c) dead_components().push_back(p);
    std::erase_if(comps, [&](auto& p) { return p.get() == &c; });
  }

  static std::vector<std::shared_ptr<Component>>& dead_components() {
    static std::vector<std::shared_ptr<Component>> d;
    return d;
  }

  static void run_pending_starts() {
    auto& s = st();
    // A start may enable further components, which append to this same list; the size is read each
    // turn, so they start in this pass too.
    for (std::size_t i = 0; i < s.pending_starts.size(); ++i) {
      Component* c = s.pending_starts[i].get();
      if (!c) continue;
      // Cleared even if the start is then skipped: a component hidden meanwhile can queue again at
      // its next on_enable.
      c->start_queued_ = false;
      if (c->started_ || c->destroyed_ || !c->enable_notified_) continue;
      c->started_ = true;
      ++s.membership;
      c->on_start();
    }
    s.pending_starts.clear();
  }

  static bool steps_now(const Component& c) { return !c.destroyed_ && c.enable_notified_ && c.started_; }

  // The default of a step ran: the component has none of its own.
  static void lacks(Component& c, Step k) {
    const auto bit = static_cast<std::uint8_t>(1u << k);
    // Without this return each further default call would raise membership and force the step
    // lists to be rebuilt.
    if (!(c.steps_ & bit)) return;
    c.steps_ = static_cast<std::uint8_t>(c.steps_ & ~bit);
    ++st().membership;
  }

  // Visits the step's members in creation order. While nothing changes who
  // belongs, that is the list; once something does (a component shown,
  // hidden, started or destroyed by an earlier one), the rest of the walk
  // goes over every component known when it began and asks each, exactly as
  // a walk of all of them would.
  template <Step K, class F>
  static void walk(F f) {
    auto& s = st();
    StepList& l = s.steps[K];
    // The list is kept from frame to frame while membership stands still, so a steady scene pays
    // one compare here instead of a scan.
    if (l.built_at != s.membership) {
      l.members.clear();
      l.at.clear();
      const auto bit = static_cast<std::uint8_t>(1u << K);
      for (std::size_t i = 0; i < s.components.size(); ++i) {
        Component* c = s.components[i];
        if (steps_now(*c) && (c->steps_ & bit)) {
          l.members.push_back(c);
          l.at.push_back(i);
        }
      }
      l.built_at = s.membership;
    }
    // Components attached during the walk land at or past n and wait for the next walk.
    const std::size_t n = s.components.size();
    const std::uint64_t as_built = s.membership;
    std::size_t next = 0;  // the first place in the list of all not yet passed
    for (std::size_t j = 0; j < l.members.size(); ++j) {
      if (s.membership != as_built) break;
      // Noted before the call, so that if f changes membership the fallback goes on right behind
      // this component: with members at places 0, 3 and 7, a change made by the one at 3 continues
      // at 4.
      next = l.at[j] + 1;
      f(*l.members[j]);
    }
    if (s.membership == as_built) return;
    for (std::size_t i = next; i < n; ++i) {
      Component* c = s.components[i];
      // The step bit is not asked here; a component without the step runs the default, which just
      // clears its bit.
      if (steps_now(*c)) f(*c);
    }
  }

  static void register_component(Component& c) {
    st().components.push_back(&c);
    ++st().membership;
    ++layout_counter();
  }

  static void mark_built(GameObject& o) { o.built_ = true; }

  static void compact() {
    auto& s = st();
    // Comes before the objects are freed below, since the test reads each component through a
    // plain pointer.
    if (s.components_dirty) {
      if (std::erase_if(s.components, [](Component* c) { return c->destroyed_; })) ++s.membership;
      s.components_dirty = false;
    }
    dead_components().clear();
    if (s.objects_dirty) {
      // Freed newest first: the physics library takes a scene's resting
      // colliders out of its tree several times faster in that order.
      static std::vector<std::shared_ptr<GameObject>> freed;
      // Moving the pointer out leaves a null behind, which the erase below drops while keeping the
      // rest in creation order.
      for (auto& o : s.objects)
        if (o->dead_) freed.push_back(std::move(o));
      std::erase_if(s.objects, [](const std::shared_ptr<GameObject>& o) { return !o; });
      s.objects_dirty = false;
      while (!freed.empty()) freed.pop_back();
    }
  }

  static void set_persistent(GameObject& o) {
    o.persistent_ = true;
    // Scene handles count up from 1, so unloading a scene by its handle passes these objects by.
    o.scene_handle_ = -2;
    for (auto* k : o.children_) set_persistent(*k);
  }
  static void set_scene(GameObject& o, int handle) { o.scene_handle_ = handle; }
  static bool dead(const GameObject& o) { return o.dead_; }
  static bool live(const Component& c) { return !c.destroyed_; }
  // The marked subtree may stay active until the end of the frame, but its components get no
  // further on_enable and its sequences are not resumed.
  static void mark_destroy_pending(GameObject& o) {
    o.destroy_pending_ = true;
    for (auto* k : o.children_) mark_destroy_pending(*k);
  }
};

// ---- Transform -----------------------------------------------------------

void Transform::touched() {
  // The counter is shared between transforms, so of two versions the larger is the later change.
  // Children are not visited; pose_version finds the change by climbing.
  version_ = ++pose_counter();
  PoseWatch& w = pose_watch();
  // A watched object is listed once until the list is cleared, however often it moves.
  if (watch_round_ == w.round && listed_at_ != w.listing) {
    listed_at_ = w.listing;
    w.moved.push_back(&owner_);
  }
}

std::uint64_t Transform::newest_pose_version() { return pose_counter(); }

std::uint64_t Transform::begin_watch_round() {
  clear_moved_watched_objects();
  // The new number also ends the watch on earlier transforms, as their stored round no longer
  // matches.
  return ++pose_watch().round;
}

const std::vector<GameObject*>& moved_watched_objects() { return pose_watch().moved; }

void clear_moved_watched_objects() {
  PoseWatch& w = pose_watch();
  w.moved.clear();
  ++w.listing;
}

std::uint64_t Transform::pose_version() const {
  // The newest change along the chain wins: own version 5, parent 9 and grandparent 3 give 9, so a
  // move higher up shows here without having been passed down.
  std::uint64_t v = version_;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) v = std::max(v, p->transform().version_);
  return v;
}

// The same sums in the same order as walking the chain on every read, so a
// kept pose has the same bits as a fresh one.
void Transform::refresh_world_pose() const {
  // Two shortcuts keep reads cheap. If no transform changed since the last check, nothing is
  // looked at; if some did but none in this chain, the climb for the version is the whole cost.
  // All ones in world_version_ switches the first shortcut off, so a pose marked that way is
  // worked out even when the counter has not moved.
  const std::uint64_t newest = pose_counter();
  if (world_checked_at_ == newest && world_version_ != ~std::uint64_t{0}) return;
  world_checked_at_ = newest;
  const std::uint64_t version = pose_version();
  if (version == world_version_) return;
  world_version_ = version;
  GameObject* parent = owner_.parent();
  if (!parent) {
    world_position_ = local_position_;
    world_rotation_ = local_rotation_;
    world_scale_ = local_scale_;
    return;
  }
  Vec3 s = local_scale_;
  // Scales multiply axis by axis up the chain; rotations between the levels do not enter.
  for (GameObject* p = parent; p; p = p->parent()) s = engine::scale(s, p->transform().local_scale_);
  world_scale_ = s;
  const Transform& up = parent->transform();
  world_rotation_ = up.rotation() * local_rotation_;
  // The parent refreshes itself inside these calls, so the chain resolves from the root down. With
  // a parent at (10, 0, 0), scale 2 and no rotation, local (1, 0, 0) ends up at (12, 0, 0).
  world_position_ = up.transform_point(local_position_);
}

Vec3 Transform::lossy_scale() const {
  refresh_world_pose();
  return world_scale_;
}

Vec3 Transform::position() const {
  refresh_world_pose();
  return world_position_;
}

Quat Transform::rotation() const {
  refresh_world_pose();
  return world_rotation_;
}

void Transform::set_position(const Vec3& pos) {
  if (GameObject* p = owner_.parent())
    local_position_ = p->transform().inverse_transform_point(pos);
  else
    local_position_ = pos;
  touched();
}

void Transform::set_rotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left to get the
  // local part back.
  if (GameObject* p = owner_.parent())
    local_rotation_ = (p->transform().rotation().inverse() * q).normalized();
  else
    local_rotation_ = q.normalized();
  touched();
}

void Transform::set_position_and_rotation(const Vec3& p, const Quat& q) {
  set_position(p);
  set_rotation(q);
}

void Transform::set_local_position(const Vec3& p) {
  local_position_ = p;
  touched();
}
void Transform::set_local_rotation(const Quat& q) {
  local_rotation_ = q.normalized();
  touched();
}
void Transform::set_local_scale(const Vec3& s) {
  local_scale_ = s;
  touched();
}

Vec3 Transform::transform_point(const Vec3& local) const {
  return position() + rotation() * engine::scale(lossy_scale(), local);
}

Vec3 Transform::inverse_transform_point(const Vec3& world) const {
  Vec3 v = rotation().inverse() * (world - position());
  Vec3 s = lossy_scale();
  // An axis scaled to 0 cannot be undone and gives 0 instead of a division by zero. Under such a
  // parent set_position cannot reach the asked place on that axis.
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

// Multiplied on the right, so the turn is about the object's own axes as they stand, not the
// parent's.
void Transform::rotate(const Vec3& euler_deg_local) { set_local_rotation(local_rotation_ * Quat::euler(euler_deg_local)); }

void Transform::look_at(const Vec3& target, const Vec3& up) {
  Vec3 d = target - position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
  // is.
  if (d.sqr_length() < 1e-12f) return;
  set_rotation(Quat::look_rotation(d, up));
}

// ---- Component -------------------------------------------------------------

Transform& Component::transform() const { return object_->transform(); }

bool Component::is_active_and_enabled() const { return enabled_ && object_ && object_->active_in_hierarchy(); }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Outside the active hierarchy just the flag changes; wake_component reads it when the object is
  // next shown.
  if (!object_ || destroyed_ || !object_->built_ || !object_->active_in_hierarchy()) return;
  if (on)
    Engine::wake_component(*this);
  else
    Engine::disable_component(*this);
}

void Component::on_early_update() { Engine::lacks(*this, kEarly); }
void Component::on_update() { Engine::lacks(*this, kUpdate); }
void Component::on_fixed_update() { Engine::lacks(*this, kFixed); }
void Component::on_late_update() { Engine::lacks(*this, kLate); }
void Component::on_draw_gui() { Engine::lacks(*this, kDraw); }

std::string Component::type_name() const { return short_type_name(typeid(*this)); }

std::string short_type_name(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  char* dem = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string n = (status == 0 && dem) ? dem : mangled;
  // The demangler allocates its result with malloc and leaves it to the caller; freeing a null
  // after a failure does nothing.
  std::free(dem);
  auto pos = n.rfind("::");
  return pos == std::string::npos ? n : n.substr(pos + 2);
}

// ---- GameObject --------------------------------------------------------------

GameObject::GameObject(std::string name, std::uint64_t order) : name_(std::move(name)), order_(order), transform_(*this) {}
GameObject::~GameObject() = default;

bool GameObject::active_in_hierarchy() const {
  // The kept answer is stamped with the counter, so code that changes an active flag, a parent or
  // dead_ without bumping it would leave stale answers here.
  const std::uint64_t now = activation_counter();
  if (active_at_ != now) {
    active_at_ = now;
    active_ = !dead_ && active_in_hierarchy_ignoring_dead();
  }
  return active_;
}

bool GameObject::active_in_hierarchy_ignoring_dead() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_self_) return false;
  return true;
}

void GameObject::set_active(bool on) {
  if (active_self_ == on || dead_) return;
  // The comparison covers the whole chain: turning on a child of a hidden parent changes its flag
  // and tells the listener, but wakes nothing until the parent is shown.
  bool was = active_in_hierarchy();
  active_self_ = on;
  ++activation_counter();
  bool now = active_in_hierarchy();
  if (built_ && st().activation_listener) st().activation_listener(*this, on);
  if (!built_ || was == now) return;
  if (now)
    Engine::wake_tree(*this);
  else
    Engine::sleep_tree(*this);
}

int GameObject::sibling_index() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void GameObject::set_sibling_index(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The place counts among the others, as the object is already out: in A, B, C, moving A to 1
  // gives B, A, C. Values out of range end at the first or last place.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(sib.size())));
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_pose) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before the link changes, because both depend on the old parents.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  bool was = active_in_hierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  ++layout_counter();
  ++activation_counter();
  if (parent_) {
    parent_->children_.push_back(this);
    // Joining a persistent parent makes the whole subtree persistent. An object that is persistent
    // already keeps its mark and handle under an ordinary parent.
    if (parent_->persistent_) Engine::set_persistent(*this);
    else if (!persistent_) scene_handle_ = parent_->scene_handle_;
  }
  // Position and rotation are kept, but the scale is not adjusted, so the world size can change
  // under a scaled parent.
  if (keep_world_pose) {
    transform_.set_position(pos);
    transform_.set_rotation(rot);
  }
  // Needed even when the local values stay the same: the new parents may carry older versions than
  // the old ones, and a fresh number makes the kept poses of this subtree be worked out again.
  transform_.touched();
  bool now = active_in_hierarchy();
  if (built_ && was != now) {
    if (now)
      Engine::wake_tree(*this);
    else
      Engine::sleep_tree(*this);
  }
}

std::uint64_t GameObject::layout_version() { return layout_counter(); }

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

// Goes down one name per level, hidden children included. Empty parts are skipped, so "a//b"
// equals "a/b" and an empty path gives the object itself. The first living match on a level is
// taken, without going back to try a sibling of the same name.
GameObject* GameObject::find_child(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto* ch : cur->children_)
      if (ch->name_ == part && !ch->dead_) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
  std::string p;
  for (const GameObject* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

Component* GameObject::component_by_type_name(std::string_view type) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->type_name() == type) return c.get();
  return nullptr;
}

void GameObject::attach(std::shared_ptr<Component> c) {
  c->object_ = this;
  c->self_ = c;
  c->order_ = st().next_order++;
  components_.push_back(c);
  Engine::register_component(*c);
  // During a build the object is not built yet, so the component waits for finish_build and finds
  // the rest of the batch in place when its on_create runs.
  if (built_ && active_in_hierarchy() && !destroy_pending_) Engine::wake_component(*c);
}

// ---- objects -------------------------------------------------------------------

GameObject& create_object(std::string name, GameObject* parent) {
  auto& s = st();
  auto o = std::make_shared<GameObject>(std::move(name), s.next_order++);
  s.objects.push_back(o);
  GameObject& ref = *o;
  // Inside a build the object is just noted down for finish_build. Outside one it counts as built
  // at once, so components attached to it while it is active wake immediately.
  if (!s.builds.empty()) {
    s.builds.back().objects.push_back(&ref);
    Engine::set_scene(ref, s.builds.back().scene_handle);
  } else {
    Engine::mark_built(ref);
    Engine::set_scene(ref, s.active_handle);
  }
  // Comes after the scene is set, since set_parent takes the handle over from the parent.
  if (parent) ref.set_parent(parent, false);
  return ref;
}

void destroy(GameObject* object) {
  if (!object || Engine::dead(*object)) return;
  Engine::mark_destroy_pending(*object);
  st().destroy_objects.push_back(object);
}

void destroy(Component* component) {
  if (!component) return;
  // Nothing is marked yet, so the component goes on getting its steps until the end of the frame.
  st().destroy_components.push_back(component);
}

// Marks the whole tree from its root, since scene changes choose what to destroy by the roots; a
// marked child under an ordinary root would go with it.
void keep_across_loads(GameObject& object) {
  GameObject& r = object.root();
  Engine::set_persistent(r);
}

std::vector<GameObject*> all_objects_in_order() {
  std::vector<GameObject*> out;
  out.reserve(st().objects.size());
  for (auto& o : st().objects)
    if (!Engine::dead(*o)) out.push_back(o.get());
  return out;
}

void for_each_object(const std::function<bool(GameObject&)>& visit) {
  for (auto& o : st().objects)
    if (!Engine::dead(*o) && !visit(*o)) return;
}

std::vector<GameObject*> root_objects() {
  std::vector<GameObject*> out;
  for (auto& o : st().objects)
    if (!Engine::dead(*o) && !o->parent()) out.push_back(o.get());
  return out;
}

GameObject* find(std::string_view name) {
  for (auto& o : st().objects)
    if (o->name() == name && o->active_in_hierarchy()) return o.get();
  return nullptr;
}

// A leading slash ties the first name to a root object; without it the search may start on any
// level. A candidate that lacks the lower part or is hidden does not end the search, and the next
// object of that name is tried.
GameObject* find_path(std::string_view path) {
  if (path.empty()) return nullptr;
  bool absolute = path.front() == '/';
  if (absolute) path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& o : st().objects) {
    if (Engine::dead(*o) || o->name() != first) continue;
    if (absolute && o->parent()) continue;
    GameObject* hit = rest.empty() ? o.get() : o->find_child(rest);
    if (hit && hit->active_in_hierarchy()) return hit;
  }
  return nullptr;
}

std::vector<GameObject*> find_all_with_tag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (auto& o : st().objects)
    if (o->tag() == tag && o->active_in_hierarchy()) out.push_back(o.get());
  return out;
}

// Finds hidden objects too. A plain name matches on any level, but a name containing a slash is
// read from a root even without a leading one, unlike in find_path.
GameObject* find_any(std::string_view name) {
  if (name.find('/') == std::string_view::npos) {
    for (auto& o : st().objects)
      if (!Engine::dead(*o) && o->name() == name) return o.get();
    return nullptr;
  }
  if (name.front() == '/') name.remove_prefix(1);
  auto slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
  for (auto& o : st().objects) {
    if (Engine::dead(*o) || o->parent() || o->name() != first) continue;
    if (GameObject* hit = rest.empty() ? o.get() : o->find_child(rest)) return hit;
  }
  return nullptr;
}

// ---- templates and scene building ------------------------------------------------

namespace {

// Marks what a build made as built and wakes its roots, in build order. An
// inner build (a template copy made while a scene builds) joins the outer one.
void finish_build(BuildFrame frame) {
  auto& s = st();
  if (!s.builds.empty()) {
    for (auto* o : frame.objects) s.builds.back().objects.push_back(o);
    return;
  }
  // The whole batch is marked before the first wake, because wake_tree stops at an unbuilt object
  // and an entry may reach into other parts of the batch.
  for (auto* o : frame.objects) Engine::mark_built(*o);
  for (auto* o : frame.objects) {
    if (Engine::dead(*o)) continue;
    // Roots of this build: no parent, or a parent from outside it.
    GameObject* p = o->parent();
    bool inner = p && std::find(frame.objects.begin(), frame.objects.end(), p) != frame.objects.end();
    // Objects inside the batch are reached through their parents, so a parent's components wake
    // before its children's.
    if (!inner) Engine::wake_tree(*o);
  }
}

BuildingContributor& building() {
  static BuildingContributor now;
  return now;
}

// "folder/file.cpp:line": enough to find the contributor, short enough to read.
std::string source_of(std::string_view file, int line) {
  auto last = file.rfind('/');
  if (last != std::string_view::npos && last > 0) {
    auto folder = file.rfind('/', last - 1);
    file.remove_prefix(folder == std::string_view::npos ? 0 : folder + 1);
  }
  return std::string(file) + ":" + std::to_string(line);
}

void build_scene(SceneDef& def, int handle) {
  auto& s = st();
  s.builds.push_back(BuildFrame{true, handle, {}});
  // A copy, so sorting leaves the definition alone and a contributor that adds another one does
  // not disturb the loop.
  auto entries = def.contributors;
  // Equal orders fall back to registration: order 10 seq 3, order 0 seq 7 and order 10 seq 1 run
  // as seq 7, 1, 3.
  std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  // scene_data_error names the contributor held in building(), so what was there is set aside for
  // the loop and put back afterwards.
  BuildingContributor outer = std::move(building());
  for (auto& e : entries) {
    building() = {def.name, e.source};
    e.fn();
  }
  building() = std::move(outer);
  BuildFrame frame = std::move(s.builds.back());
  // Off the stack before finish_build, which would otherwise take this build for an inner one and
  // pass its objects on unwoken.
  s.builds.pop_back();
  finish_build(std::move(frame));
}

}  // namespace

void register_template(std::string name, TemplateBuilder builder) { templates()[std::move(name)] = std::move(builder); }

bool has_template(std::string_view name) { return templates().find(name) != templates().end(); }

GameObject& instantiate(std::string_view template_name, const Vec3& position, const Quat& rotation, GameObject* parent) {
  auto& s = st();
  auto it = templates().find(template_name);
  // An unknown name still yields an object, as a reference has to be returned: an empty one of
  // that name, to which position and rotation are not applied.
  if (it == templates().end()) {
    log_error("no template named \"" + std::string(template_name) + "\"");
    return create_object(std::string(template_name), parent);
  }
  int handle = s.builds.empty() ? s.active_handle : s.builds.back().scene_handle;
  s.builds.push_back(BuildFrame{false, handle, {}});
  GameObject& root = it->second(parent);
  // These are world values, and they are set before finish_build so that the copy's on_create and
  // on_enable already see them.
  root.transform().set_position(position);
  root.transform().set_rotation(rotation);
  BuildFrame frame = std::move(s.builds.back());
  s.builds.pop_back();
  finish_build(std::move(frame));
  return root;
}

void register_scene(std::string name, int build_index) {
  if (auto* d = find_def(name)) {
    // Registering again keeps the contributors. A real index replaces the old one, while -1 does
    // not wipe it.
    if (build_index >= 0) d->build_index = build_index;
    return;
  }
  scene_defs().push_back(SceneDef{std::move(name), build_index, {}});
}

void add_scene_contributor(std::string scene, int order, SceneContributor contributor, const char* added_in,
                           int added_at) {
  SceneDef* d = find_def(scene);
  if (!d) {
    // Contributors may arrive before the scene is registered, as both come from static
    // initialisers. The scene then exists without an index, and the appended entry has to be
    // looked up afresh.
    register_scene(scene, -1);
    d = find_def(scene);
  }
  d->contributors.push_back(
      {order, contributor_seq()++, std::move(contributor), source_of(added_in ? added_in : "", added_at)});
}

bool scene_registered(std::string_view name) { return find_def(name) != nullptr; }

std::vector<std::string> registered_scenes() {
  std::vector<std::string> names;
  for (auto& d : scene_defs()) names.push_back(d.name);
  return names;
}

BuildingContributor building_contributor() { return building(); }

namespace {
std::vector<std::string>& scene_data_errors() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

void scene_data_error(std::string_view problem) {
  const BuildingContributor& now = building();
  std::string line = "scene data";
  if (!now.scene.empty()) line += " of \"" + now.scene + "\" (" + now.source + ")";
  line += ": ";
  line += problem;
  log_error(line);
  scene_data_errors().push_back(std::move(line));
}

// Hands the list over and leaves it empty, so a later call returns just the problems found since.
std::vector<std::string> take_scene_data_errors() { return std::exchange(scene_data_errors(), {}); }

int scene_build_index(std::string_view name) {
  auto* d = find_def(name);
  return d ? d->build_index : -1;
}

std::string scene_name_for_index(int build_index) {
  for (auto& d : scene_defs())
    if (d.build_index == build_index && build_index >= 0) return d.name;
  return {};
}

void load_scene(std::string_view name) {
  if (!find_def(name)) {
    log_error("scene \"" + std::string(name) + "\" is not registered");
    return;
  }
  // The switch itself happens at the end of the frame, so the caller's objects outlive this call.
  // A second call before then replaces the name.
  st().single_pending = true;
  st().single_name = std::string(name);
}

void load_scene(int build_index) {
  std::string n = scene_name_for_index(build_index);
  if (n.empty()) {
    log_error("no scene has build index " + std::to_string(build_index));
    return;
  }
  load_scene(n);
}

std::shared_ptr<AsyncOperation> load_scene_additive(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!find_def(name)) {
    log_error("scene \"" + std::string(name) + "\" is not registered");
    // Done at once, or a sequence waiting for this load would wait without end.
    op->done = true;
    return op;
  }
  auto& s = st();
  int delay = 1;
  if (auto it = s.additive_delay.find(name); it != s.additive_delay.end()) delay = std::max(1, it->second);
  // At least one frame passes: asked for in frame 10 with no delay set, the scene is built at the
  // end of frame 11; with a delay of 3, at the end of frame 13.
  s.additive.push_back({std::string(name), s.frame + delay, op});
  return op;
}

std::shared_ptr<AsyncOperation> unload_scene(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  st().unloads.push_back({std::string(name), op});
  return op;
}

bool is_scene_loaded(std::string_view name) {
  for (auto& l : st().loaded)
    if (l.name == name) return true;
  return false;
}

void set_additive_load_delay(std::string_view scene, int frames) { st().additive_delay[std::string(scene)] = frames; }

SceneInfo active_scene() {
  for (auto& l : st().loaded)
    if (l.handle == st().active_handle) return l;
  return {};
}

std::vector<SceneInfo> loaded_scenes() { return st().loaded; }

bool scene_load_pending() { return st().single_pending || !st().additive.empty(); }

void set_scene_loaded_listener(std::function<void(const std::string&, bool)> listener) {
  st().scene_listener = std::move(listener);
}

void set_activation_listener(std::function<void(GameObject&, bool)> listener) {
  st().activation_listener = std::move(listener);
}

// ---- time ------------------------------------------------------------------------

std::int64_t frame_count() { return st().frame; }
float time_scale() { return st().scale; }
// A negative scale counts as 0, so game time does not run backwards.
void set_time_scale(float scale) { st().scale = scale < 0 ? 0 : scale; }
// Inside a fixed step this and time() answer for the fixed clock, so shared code can run from
// either kind of update.
float delta_time() { return st().in_fixed ? fixed_delta_time() : st().dt; }
float unscaled_delta_time() { return st().unscaled_dt; }
float fixed_delta_time() { return 0.02f; }
double time() { return st().in_fixed ? st().fixed_time : st().game_time; }
double fixed_time() { return st().fixed_time; }
double real_time_since_startup() { return st().real_time; }
// Zero or less falls back to a sixtieth of a second, which keeps the division in step_seconds
// valid.
void set_frame_interval(float seconds) { st().interval = seconds > 0 ? seconds : 1.0f / 60.0f; }
float frame_interval() { return st().interval; }

void post(std::function<void()> callback, int frames) {
  // Posted after this frame's run_posted, 0 and 1 both come due in the next frame. Posted earlier,
  // say from a fixed update, 0 still runs in this one.
  st().posted.push_back({st().frame + std::max(0, frames), std::move(callback)});
}

void set_physics_stepper(PhysicsStepper* stepper) { st().physics = stepper; }

// ---- contacts ----------------------------------------------------------------------

namespace {
// Disabled components hear contacts too; an object that went inactive meanwhile does not.
// The list is taken first, as a notice may add or remove components; a removed
// one stays in memory until the frame ends, so plain pointers do. The lists are
// kept per nesting depth, one set for every kind of notice, made at start-up
// with room for the first few depths, so a notice allocates nothing.
struct NoticeLists {
  NoticeLists() : lists(8) {
    for (auto& l : lists) l.reserve(64);
  }
  std::deque<std::vector<Component*>> lists;  // growing keeps the outer lists in place
  std::size_t depth = 0;
};
NoticeLists& notice_lists() {
  static NoticeLists l;
  return l;
}
const bool notice_lists_made = (notice_lists(), true);

template <class F>
void to_components(GameObject& o, F f) {
  if (!o.active_in_hierarchy()) return;
  auto& lists = notice_lists().lists;
  std::size_t& depth = notice_lists().depth;
  if (lists.size() <= depth) lists.resize(depth + 1);
  std::vector<Component*>& comps = lists[depth];
  comps.clear();
  for (auto& c : o.components()) comps.push_back(c.get());
  ++depth;
  struct Leave {
    std::size_t& d;
    ~Leave() { --d; }
  } leave{depth};
  for (std::size_t i = 0; i < comps.size(); ++i) {
    // The object's state is asked again before each notice, as an earlier one may have hidden it.
    // A component whose on_create has not run is passed over.
    Component* c = comps[i];
    if (c->created() && Engine::live(*c) && o.active_in_hierarchy()) f(*c);
  }
}
}  // namespace

void send_trigger_enter(GameObject& to, Collider& other) { to_components(to, [&](Component& c) { c.on_trigger_enter(other); }); }
void send_trigger_stay(GameObject& to, Collider& other) { to_components(to, [&](Component& c) { c.on_trigger_stay(other); }); }
void send_trigger_exit(GameObject& to, Collider& other) { to_components(to, [&](Component& c) { c.on_trigger_exit(other); }); }
void send_collision_enter(GameObject& to, const Collision& k) { to_components(to, [&](Component& c) { c.on_collision_enter(k); }); }
void send_collision_stay(GameObject& to, const Collision& k) { to_components(to, [&](Component& c) { c.on_collision_stay(k); }); }
void send_collision_exit(GameObject& to, const Collision& k) { to_components(to, [&](Component& c) { c.on_collision_exit(k); }); }
void send_became_visible(GameObject& to, bool visible) {
  to_components(to, [&](Component& c) { visible ? c.on_became_visible() : c.on_became_invisible(); });
}

// ---- frame loop ------------------------------------------------------------------------

namespace {

void process_destroys() {
  auto& s = st();
  // An on_destroy may queue more destroys, so passes repeat until both queues are empty. After 64
  // the rest stays queued for the next frame, so entries that keep feeding each other cannot hang
  // this one.
  for (int guard = 0; guard < 64 && (!s.destroy_objects.empty() || !s.destroy_components.empty()); ++guard) {
    auto comps = std::move(s.destroy_components);
    s.destroy_components.clear();
    for (Component* c : comps) {
      // The pointer may be stale if its object went earlier in this pass.
      bool known = std::find(s.components.begin(), s.components.end(), c) != s.components.end();
      if (known && Engine::live(*c)) Engine::destroy_component_now(*c);
    }
    auto objs = std::move(s.destroy_objects);
    s.destroy_objects.clear();
    for (GameObject* o : objs) {
      // A pointer may be stale if an earlier destroy in this pass took it with its parent.
      bool live = std::any_of(s.objects.begin(), s.objects.end(), [&](auto& p) { return p.get() == o && !Engine::dead(*p); });
      if (live) Engine::destroy_tree(*o);
    }
  }
}

void destroy_scene_objects(int handle_or_all_nonpersistent, bool all) {
  auto& s = st();
  // Picked out first, since an on_destroy may create objects and so grow s.objects under the loop.
  std::vector<GameObject*> roots;
  for (auto& o : s.objects) {
    if (Engine::dead(*o) || o->parent()) continue;
    if (all ? !o->persistent() : o->scene_handle() == handle_or_all_nonpersistent) roots.push_back(o.get());
  }
  for (auto* r : roots) Engine::destroy_tree(*r);
  // Carries out the destroys that those entries asked for, before another scene is built.
  process_destroys();
}

void process_scene_changes() {
  auto& s = st();
  // Taken out as a whole, so an unload asked for by an entry that runs here waits for the next
  // frame.
  for (auto& u : std::exchange(s.unloads, {})) {
    auto it = std::find_if(s.loaded.begin(), s.loaded.end(), [&](auto& l) { return l.name == u.name; });
    if (it == s.loaded.end()) {
      u.op->done = true;
      continue;
    }
    int h = it->handle;
    s.loaded.erase(it);
    destroy_scene_objects(h, false);
    u.op->done = true;
    u.op->progress = 1;
  }
  if (s.single_pending) {
    // Cleared before the build, so a load asked for by the new scene's own entries is kept for the
    // next frame instead of being lost.
    s.single_pending = false;
    std::string name = s.single_name;
    // The scene that saved is still there when its saves land and report.
    finish_background_writes();
    destroy_scene_objects(-1, true);
    s.loaded.clear();
    // Additive loads still waiting are dropped, yet they count as done so that whoever waits for
    // them can go on.
    for (auto& a : s.additive) a.op->done = true;
    s.additive.clear();
    s.sequences.erase(std::remove_if(s.sequences.begin(), s.sequences.end(), [](auto& q) { return q->finished; }),
                      s.sequences.end());
    SceneDef* def = find_def(name);
    SceneInfo info{name, def->build_index, s.next_handle++};
    s.loaded.push_back(info);
    s.active_handle = info.handle;
    build_scene(*def, info.handle);
    if (s.scene_listener) s.scene_listener(name, false);
  }
  for (std::size_t i = 0; i < s.additive.size();) {
    if (s.frame < s.additive[i].complete_frame) {
      s.additive[i].op->progress = 0.5f;
      ++i;
      continue;
    }
    // Taken out of the list before the build, because an entry may ask for more additive loads and
    // move the vector's contents.
    PendingAdditive a = s.additive[i];
    s.additive.erase(s.additive.begin() + static_cast<long>(i));
    SceneDef* def = find_def(a.name);
    SceneInfo info{a.name, def->build_index, s.next_handle++};
    s.loaded.push_back(info);
    // An additive scene becomes the active one only while there is none.
    if (s.active_handle < 0) s.active_handle = info.handle;
    build_scene(*def, info.handle);
    a.op->done = true;
    a.op->progress = 1;
    if (s.scene_listener) s.scene_listener(a.name, true);
  }
}

// Moves the entries that are due, in order, to a list kept from call to call,
// drops the gone ones and closes up the rest in order, then runs the due
// ones: a callback falling due costs no allocation. A callback that starts
// the same walk again gets a list of its own.
template <class T, class Gone, class Due, class Run>
void run_due(std::vector<T>& list, Gone gone, Due is_due, Run run) {
  static std::vector<T> kept_due;
  static bool in_use = false;
  std::vector<T> nested;
  std::vector<T>& due = in_use ? nested : kept_due;
  const bool was_in_use = std::exchange(in_use, true);
  std::size_t keep = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    T& e = list[k];
    if (gone(e)) continue;
    if (is_due(e))
      due.push_back(std::move(e));
    else if (keep++ != k)
      list[keep - 1] = std::move(e);
  }
  // With A waiting, B due and C waiting, B has moved out, C has slid to place 1 and keep is 2. The
  // list is whole again before a callback runs, so callbacks may append to it; what they add is
  // looked at in the next walk.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep), list.end());
  for (T& e : due) run(e);
  due.clear();
  in_use = was_in_use;
}

void run_posted() {
  auto& s = st();
  auto is_due = [&](const Posted& p) { return p.frame <= s.frame; };
  // Waiting callbacks cost nothing until one is due.
  if (std::none_of(s.posted.begin(), s.posted.end(), is_due)) return;
  run_due(s.posted, [](const Posted&) { return false; }, is_due, [](Posted& p) { p.fn(); });
}

void run_invokes() {
  auto& s = st();
  auto gone = [](const Invoke& i) { return !i.owner; };
  auto is_due = [&](const Invoke& i) { return s.game_time >= i.at; };
  if (std::none_of(s.invokes.begin(), s.invokes.end(), [&](const Invoke& i) { return gone(i) || is_due(i); }))
    return;
  run_due(s.invokes, gone, is_due, [](Invoke& i) {
    // Asked a second time, as an earlier call of this batch may have ended the owner.
    if (i.owner) i.fn();
  });
}

}  // namespace

namespace detail {
void resume_sequences();
}

// Runs one frame in a set order: clocks, fixed steps with physics, posted calls, the early and
// normal updates, sequences, delayed calls, late update and drawing, then destroys and scene
// changes. Memory is freed last, because lists and queues hold plain pointers until then.
void step_frame() {
  auto& s = st();
  ++s.frame;
  input_begin_frame();
  s.unscaled_dt = s.interval;
  // Like a real frame loop, one long frame counts for at most a third of a second.
  s.dt = std::min(s.interval, 1.0f / 3.0f) * s.scale;
  // At a time scale of 0 game time stands still and no new fixed step comes due, while real time
  // goes on.
  s.game_time += s.dt;
  s.real_time += s.unscaled_dt;

  // Comes before the steps, so a component enabled late in the last frame has had its on_start
  // when its first step arrives.
  Engine::run_pending_starts();

  const double fixed = fixed_delta_time();
  s.accumulator += s.dt;
  // The remainder carries over: at 1/60 s a frame, six frames from a fresh start run 0, 1, 1, 1, 1
  // and 1 fixed steps, five steps of 0.02 s in 0.1 s. The small allowance keeps a rounding error
  // in the sum from putting off a step that is due.
  while (s.accumulator + 1e-9 >= fixed) {
    s.accumulator -= fixed;
    s.fixed_time += fixed;
    s.in_fixed = true;
    Engine::walk<kFixed>([](Component& c) { c.on_fixed_update(); });
    if (s.physics) s.physics->simulate(static_cast<float>(fixed));
    s.in_fixed = false;
    // Runs between fixed steps too, so a component enabled by a fixed update or by physics joins
    // the next of them.
    Engine::run_pending_starts();
  }

  run_posted();
  Engine::run_pending_starts();
  Engine::walk<kEarly>([](Component& c) { c.on_early_update(); });
  Engine::walk<kUpdate>([](Component& c) { c.on_update(); });
  detail::resume_sequences();
  run_invokes();
  Engine::walk<kLate>([](Component& c) { c.on_late_update(); });
  Engine::walk<kDraw>([](Component& c) { c.on_draw_gui(); });

  // Comes before the scene changes, so single objects get their on_destroy while their scene is
  // still loaded.
  process_destroys();
  process_scene_changes();
  Engine::compact();
}

void step_frames(int n) {
  for (int i = 0; i < n; ++i) step_frame();
}

void step_seconds(double seconds) {
  // A partial frame counts as a whole one: 0.11 s at 1/60 s a frame is 6.6, so 7 frames run. The
  // small subtraction absorbs tiny rounding above a whole number, and a negative time runs no
  // frames.
  int n = static_cast<int>(std::ceil(seconds / st().interval - 1e-6));
  step_frames(std::max(0, n));
}

// ---- sequences -----------------------------------------------------------------------------

namespace detail {

SequenceState::~SequenceState() = default;

void register_sequence(Component& owner, std::shared_ptr<SequenceState> state) {
  state->owner = owner.ref();
  // A refused sequence is freed on the spot, as it does not reach the list from which the others
  // are cleaned up.
  if (!owner.game_object().active_in_hierarchy() || owner.game_object().destroy_pending()) {
    log_error("a sequence of " + owner.type_name() + " cannot start: its object is inactive");
    auto h = std::exchange(state->handle, nullptr);
    if (h) h.destroy();
    return;
  }
  // The first stretch runs inside the starting call, up to the first wait. A sequence that is done
  // by then does not join the list.
  state->handle.resume();
  if (state->finished) {
    auto h = std::exchange(state->handle, nullptr);
    if (h) h.destroy();
    return;
  }
  st().sequences.push_back(std::move(state));
}

void stop_sequences(Component& owner) {
  for (auto& q : st().sequences) {
    if (q->finished || q->owner.get() != &owner) continue;
    // Marked but left in the list, because resume_sequences may be going over it by index;
    // finished entries are dropped at the end of that pass.
    q->finished = true;
    // The handle is nulled as it is taken, so whichever clean-up path comes first destroys the
    // coroutine frame and the others find nothing.
    auto h = std::exchange(q->handle, nullptr);
    if (h) h.destroy();
  }
}

int running_sequences(const Component& owner) {
  int n = 0;
  for (auto& q : st().sequences)
    if (!q->finished && q->owner.get() == &owner) ++n;
  return n;
}

void resume_sequences() {
  auto& s = st();
  // Fixed at the start, so a sequence started by another during this pass is first looked at in
  // the next frame.
  std::size_t n = s.sequences.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy of the pointer, because a sequence that starts another may move the vector's
    // contents.
    std::shared_ptr<SequenceState> q = s.sequences[i];
    if (q->finished) continue;
    Component* owner = q->owner.get();
    if (!owner || owner->game_object().destroy_pending() || !owner->game_object().active_in_hierarchy()) {
      q->finished = true;
      if (auto h = std::exchange(q->handle, nullptr)) h.destroy();
      continue;
    }
    bool ready = false;
    switch (q->wait) {
      case WaitKind::None: ready = true; break;
      case WaitKind::GameSeconds: ready = s.game_time >= q->until; break;
      case WaitKind::RealSeconds: ready = s.real_time + 1e-9 >= q->until; break;
      case WaitKind::Frames: ready = s.frame >= q->resume_frame; break;
      // A wait without a condition counts as met. The condition is asked once per frame.
      case WaitKind::Until: ready = !q->condition || q->condition(); break;
    }
    if (!ready) continue;
    // Cleared before resuming, as the sequence arms its next wait while it runs; clearing
    // afterwards would wipe that one.
    q->wait = WaitKind::None;
    q->condition = nullptr;
    q->handle.resume();
    if (q->finished)
      if (auto h = std::exchange(q->handle, nullptr)) h.destroy();
  }
  std::erase_if(s.sequences, [](auto& q) { return q->finished; });
}

}  // namespace detail

Sequence::~Sequence() {
  // Frees a sequence that still holds its state here, such as one that was made but not started.
  if (state_ && state_->handle) {
    auto h = std::exchange(state_->handle, nullptr);
    h.destroy();
  }
}

// Turns a relative wait into a fixed end: 2 s asked for at game time 5 is due at 7, and one frame
// asked for in frame 10 is due in frame 11. Waits in game seconds follow the time scale, those in
// real seconds do not.
void Wait::arm(detail::SequenceState& q) const {
  auto& s = st();
  q.wait = kind;
  switch (kind) {
    case detail::WaitKind::GameSeconds: q.until = s.game_time + amount; break;
    case detail::WaitKind::RealSeconds: q.until = s.real_time + amount; break;
    case detail::WaitKind::Frames: q.resume_frame = s.frame + static_cast<std::int64_t>(amount); break;
    case detail::WaitKind::Until: q.condition = condition; break;
    case detail::WaitKind::None: break;
  }
}

Wait wait_seconds(float s) { return Wait{detail::WaitKind::GameSeconds, s, {}}; }
Wait wait_real_seconds(float s) { return Wait{detail::WaitKind::RealSeconds, s, {}}; }
Wait next_frame() { return Wait{detail::WaitKind::Frames, 1, {}}; }
// At least 1, so wait_frames(0) acts like next_frame().
Wait wait_frames(int frames) { return Wait{detail::WaitKind::Frames, static_cast<double>(std::max(1, frames)), {}}; }
Wait wait_until(std::function<bool()> c) { return Wait{detail::WaitKind::Until, 0, std::move(c)}; }
Wait wait_for(std::shared_ptr<AsyncOperation> op) {
  // A null operation counts as finished. The lambda holds a share of the operation, so it lives as
  // long as the wait does.
  return Wait{detail::WaitKind::Until, 0, [op] { return !op || op->done; }};
}

void start_sequence(Component& owner, Sequence sequence) { detail::register_sequence(owner, sequence.release()); }
void stop_sequences(Component& owner) { detail::stop_sequences(owner); }
int running_sequences(const Component& owner) { return detail::running_sequences(owner); }

void invoke_after(Component& owner, float game_seconds, std::function<void()> call) {
  // With 0 seconds the call comes at the next run_invokes, so still in this frame when asked for
  // from an update.
  st().invokes.push_back({owner.ref(), st().game_time + game_seconds, std::move(call)});
}

// ---- reset ---------------------------------------------------------------------------------

void on_engine_reset(std::function<void()> reset) { reset_hooks().push_back(std::move(reset)); }

// Brings the engine back to its start within the same process. Coroutine frames go first, while
// the objects they may refer to still exist; queues, objects, clocks and scenes follow, and the
// registered hooks come last and find an empty engine. Scene and template registrations stay, as
// do the listeners and the physics stepper.
void reset_engine() {
  auto& s = st();
  for (auto& q : s.sequences)
    if (auto h = std::exchange(q->handle, nullptr)) h.destroy();
  s.sequences.clear();
  s.invokes.clear();
  s.posted.clear();
  s.pending_starts.clear();
  s.destroy_objects.clear();
  s.destroy_components.clear();
  s.components.clear();
  // The step lists still hold plain pointers to the components just dropped; a new number makes
  // each list be rebuilt before it is used.
  ++s.membership;
  // Objects go without their entries running: a fresh process never had them.
  s.objects.clear();
  // Empties the list of moved objects, whose plain pointers have just gone stale.
  Transform::begin_watch_round();
  Engine::dead_components().clear();
  s.objects_dirty = s.components_dirty = false;
  s.builds.clear();
  building() = {};
  scene_data_errors().clear();
  s.frame = 0;
  s.scale = 1.0f;
  s.interval = 1.0f / 60.0f;
  s.dt = s.unscaled_dt = 0;
  s.in_fixed = false;
  s.game_time = s.fixed_time = s.real_time = s.accumulator = 0;
  s.loaded.clear();
  s.active_handle = -1;
  s.single_pending = false;
  s.additive.clear();
  s.unloads.clear();
  s.additive_delay.clear();
  input_reset();
  random_reset();
  wall_clock_reset();
  reset_class_state();
  for (auto& h : reset_hooks()) h();
}

}  // namespace engine
