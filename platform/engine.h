// The engine core: scene objects, components, scenes, templates and the frame loop.
//
// Game code is a set of components on scene objects; the engine calls their
// entries (creation, enable, start, per-frame, physics step, ...) in the order
// docs/ARCHITECTURE.md describes. Everything here runs on the one main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace engine {

class GameObject;
class Component;
class Collider;     // platform/physics.h
struct Collision;   // platform/physics.h
struct SceneInfo;

// A weak reference to an object or component: tests as gone once the engine
// has destroyed its target (at the end of the frame Destroy was asked in).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : weak_(p), raw_(p.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : weak_(o.weak()), raw_(o.get()) {}

  T* get() const { return weak_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }
  const std::weak_ptr<T>& weak() const { return weak_; }

 private:
  std::weak_ptr<T> weak_;
  T* raw_ = nullptr;
};

// Position, rotation and scale of an object, local to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 position() const;
  void set_position(const Vec3& p);
  Quat rotation() const;
  void set_rotation(const Quat& q);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(const Vec3& deg) { set_rotation(Quat::euler(deg)); }
  void set_position_and_rotation(const Vec3& p, const Quat& q);

  const Vec3& local_position() const { return local_position_; }
  void set_local_position(const Vec3& p);
  const Quat& local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Quat& q);
  Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_euler_angles(const Vec3& deg) { set_local_rotation(Quat::euler(deg)); }
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_scale(const Vec3& s);
  Vec3 lossy_scale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transform_point(const Vec3& local) const;
  Vec3 inverse_transform_point(const Vec3& world) const;
  Vec3 transform_direction(const Vec3& local) const { return rotation() * local; }
  Vec3 inverse_transform_direction(const Vec3& world) const { return rotation().inverse() * world; }

  void translate(const Vec3& world_delta) { set_position(position() + world_delta); }
  void rotate(const Vec3& euler_deg_local);
  void look_at(const Vec3& target, const Vec3& up = Vec3::up());

  GameObject& game_object() const { return owner_; }
  // Bumped on every change of this transform or of an ancestor's; physics uses
  // it to notice a pose set by hand (a teleport).
  std::uint64_t pose_version() const;
  // The newest version of any transform: while it stands still, nothing moved.
  static std::uint64_t newest_pose_version();
  // Move notices for the physics world: a transform watched in the current
  // round is listed by moved_watched_objects() the first time it changes
  // after the list was last cleared. A new round watches nothing.
  static std::uint64_t begin_watch_round();
  void watch_moves(std::uint64_t round) const { watch_round_ = round; }
  bool watched(std::uint64_t round) const { return watch_round_ == round; }

 private:
  friend class GameObject;
  GameObject& owner_;
  Vec3 local_position_{};
  Quat local_rotation_ = Quat::identity();
  Vec3 local_scale_ = Vec3::one();
  std::uint64_t version_ = 0;
  void touched();
  // The world pose, kept until this transform or an ancestor changes: the
  // chain is walked once per change, not on every read.
  void refresh_world_pose() const;
  mutable std::uint64_t world_checked_at_ = 0;  // newest_pose_version() when last checked
  mutable std::uint64_t world_version_ = ~std::uint64_t{0};  // pose_version() it was computed at
  mutable Vec3 world_position_{};
  mutable Quat world_rotation_ = Quat::identity();
  mutable Vec3 world_scale_ = Vec3::one();
  mutable std::uint64_t watch_round_ = 0;
  std::uint64_t listed_at_ = 0;
};

// The objects whose watched transform changed since the list was last
// cleared, each once, in the order they changed. A new watch round clears it;
// so does the physics world once it has looked at them.
const std::vector<GameObject*>& moved_watched_objects();
void clear_moved_watched_objects();

// The base of every component. Entries are virtual and empty by default.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& game_object() const { return *object_; }
  Transform& transform() const;

  // The enabled flag stops the per-frame, physics, after-update and draw
  // entries; contact notices and running sequences go on regardless.
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool is_active_and_enabled() const;
  bool created() const { return created_; }
  bool started() const { return started_; }

  // The class name without namespaces ("GAME", "VTX_CarControllerV3").
  virtual std::string type_name() const;

  // Engine entries.
  virtual void on_create() {}      // first activation of the object (also when created hidden, shown later)
  virtual void on_enable() {}
  virtual void on_start() {}       // once, before the first frame step
  // The frame's steps. A component that does not override one leaves the
  // frame's list for it the first time the empty default runs.
  virtual void on_early_update();  // every frame, before any component's per-frame step
  virtual void on_update();
  virtual void on_fixed_update();
  virtual void on_late_update();
  virtual void on_draw_gui();      // immediate-mode drawing, after the after-update step
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_stay(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}
  virtual void on_collision_enter(const Collision&) {}
  virtual void on_collision_stay(const Collision&) {}
  virtual void on_collision_exit(const Collision&) {}
  virtual void on_became_visible() {}
  virtual void on_became_invisible() {}

  Ref<Component> ref() const { return Ref<Component>(self_.lock()); }
  template <class T>
  Ref<T> ref_as() const {
    return Ref<T>(std::dynamic_pointer_cast<T>(self_.lock()));
  }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  std::weak_ptr<Component> self_;
  bool enabled_ = true;
  bool created_ = false;
  bool enable_notified_ = false;  // on_enable ran and on_disable has not
  bool started_ = false;
  bool start_queued_ = false;
  bool destroyed_ = false;        // destroy asked or done
  bool removed_ = false;          // taken off its object
  std::uint64_t order_ = 0;       // creation order, for the frame walks
  std::uint8_t steps_ = 0x1f;     // the frame steps it may override, one bit each
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(std::string name, std::uint64_t order);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool compare_tag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const;
  // Showing runs creation (first time) and enable for each newly active
  // object's components, objects in hierarchy order; hiding runs disable.
  void set_active(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  void set_parent(GameObject* parent, bool keep_world_pose = true);
  // Place among the parent's children (0 first); a root reports 0. A place
  // beyond the last one is the last one.
  int sibling_index() const;
  void set_sibling_index(int index);
  // Bumped whenever a component is added or destroyed anywhere or an object
  // changes parent: a lookup kept from when it last stood still still holds.
  static std::uint64_t layout_version();
  GameObject& root();
  // "A/B/C" under this object; sees hidden objects too.
  GameObject* find_child(std::string_view relative_path) const;
  std::string path() const;  // "/ROOT/CHILD"

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::static_pointer_cast<Component>(c));
    return ref;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <class T>
  bool has_component() const { return get_component<T>() != nullptr; }
  // This object first, then upward through the parents.
  template <class T>
  T* get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  // This object first, then its children depth first.
  template <class T>
  T* get_component_in_children(bool include_hidden = false) const {
    if (!include_hidden && !active_in_hierarchy()) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->get_component_in_children<T>(include_hidden)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_hidden = false) const {
    std::vector<T*> out;
    collect_in_children<T>(out, include_hidden);
    return out;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  Component* component_by_type_name(std::string_view type) const;

  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }
  bool destroy_pending() const { return destroy_pending_; }
  bool persistent() const { return persistent_; }
  int scene_handle() const { return scene_handle_; }
  std::uint64_t order() const { return order_; }

 private:
  friend class Transform;
  friend class Component;
  friend class Engine;
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_hidden) const {
    if (!include_hidden && !active_in_hierarchy()) return;
    for (auto* t : get_components<T>()) out.push_back(t);
    for (auto* ch : children_) ch->collect_in_children<T>(out, include_hidden);
  }
  void attach(std::shared_ptr<Component> c);
  void bump_versions();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_in_hierarchy_ignoring_dead() const;
  // active_in_hierarchy() as of the activation count it was worked out at.
  mutable std::uint64_t active_at_ = 0;
  mutable bool active_ = false;
  bool active_self_ = true;
  bool built_ = false;   // its scene or template has finished building
  bool dead_ = false;    // destroyed; dropped at the end of the frame
  bool destroy_pending_ = false;
  bool persistent_ = false;
  int scene_handle_ = -1;
  std::uint64_t order_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

// A class's name without its namespaces ("Text", "WEATHER_CONTROL").
std::string short_type_name(const std::type_info& type);

// ---- objects -------------------------------------------------------------

// A new object in the scene being built, or in the active scene at run time.
// Built objects wake when their scene finishes building; at run time the
// components added to an active object wake at once.
GameObject& create_object(std::string name, GameObject* parent = nullptr);
// Deferred to the end of the frame; the object's children go with it.
void destroy(GameObject* object);
void destroy(Component* component);
// Keep a root object across single scene loads.
void keep_across_loads(GameObject& object);

// Active objects only, as the game's own lookups see them.
GameObject* find(std::string_view name);
// "/ROOT/CHILD" from a root; active objects only.
GameObject* find_path(std::string_view absolute_path);
std::vector<GameObject*> find_all_with_tag(std::string_view tag);
// Also hidden objects: for scene building, the runner and tests. A path
// ("/A/B" or "A/B") or a bare name.
GameObject* find_any(std::string_view name_or_path);

// Every live object, in creation order (for walks and dumps).
std::vector<GameObject*> all_objects_in_order();
// The same walk without a copy of the list; stops when `visit` returns false.
// `visit` must not create or destroy objects.
void for_each_object(const std::function<bool(GameObject&)>& visit);
std::vector<GameObject*> root_objects();

template <class T>
T* find_component() {
  T* found = nullptr;
  for_each_object([&](GameObject& o) {
    if (o.active_in_hierarchy()) found = o.get_component<T>();
    return found == nullptr;
  });
  return found;
}
template <class T>
std::vector<T*> find_components() {
  std::vector<T*> out;
  for_each_object([&](GameObject& o) {
    if (o.active_in_hierarchy())
      for (auto* t : o.get_components<T>()) out.push_back(t);
    return true;
  });
  return out;
}
// ---- templates -----------------------------------------------------------

using TemplateBuilder = std::function<GameObject&(GameObject* parent)>;
void register_template(std::string name, TemplateBuilder builder);
bool has_template(std::string_view name);
// Builds a fresh copy, wakes it at once (creation and enable) and returns it.
GameObject& instantiate(std::string_view template_name, const Vec3& position = {}, const Quat& rotation = Quat::identity(),
                        GameObject* parent = nullptr);

// ---- scenes --------------------------------------------------------------

struct SceneInfo {
  std::string name;
  int build_index = -1;
  int handle = -1;
};

// Each subsystem adds its own objects to a scene; contributors run in
// ascending `order`, so the record's object can come before the truck's.
// A contributor is known by the source line that added it (the defaults
// take the caller's file and line).
using SceneContributor = std::function<void()>;
void register_scene(std::string name, int build_index);
void add_scene_contributor(std::string scene, int order, SceneContributor contributor,
                           const char* added_in = __builtin_FILE(), int added_at = __builtin_LINE());
bool scene_registered(std::string_view name);
// Every registered scene, in registration order.
std::vector<std::string> registered_scenes();
// The scene and the contributor ("folder/file.cpp:line") now building; both
// empty outside a contributor.
struct BuildingContributor {
  std::string scene;
  std::string source;
};
BuildingContributor building_contributor();
// A mistake in scene data (a path with nothing at it, a missing component):
// logged, and kept with the scene and the contributor being built until
// taken, so the runner's load and the test fixture fail on it. A reset
// forgets them, as a new process would.
void scene_data_error(std::string_view problem);
std::vector<std::string> take_scene_data_errors();
int scene_build_index(std::string_view name);  // -1 if unknown
std::string scene_name_for_index(int build_index);

struct AsyncOperation {
  bool done = false;
  float progress = 0;
};

// Replaces every non-persistent object; applied at the end of the frame.
void load_scene(std::string_view name);
void load_scene(int build_index);
// Completes on a later frame (see set_additive_load_delay).
std::shared_ptr<AsyncOperation> load_scene_additive(std::string_view name);
std::shared_ptr<AsyncOperation> unload_scene(std::string_view name);
bool is_scene_loaded(std::string_view name);
void set_additive_load_delay(std::string_view scene, int frames);  // default 1
SceneInfo active_scene();
std::vector<SceneInfo> loaded_scenes();
bool scene_load_pending();
// The runner's transcript hooks: a scene finished loading; an object's own
// active flag changed by set_active (not at build time).
void set_scene_loaded_listener(std::function<void(const std::string&, bool additive)> listener);
void set_activation_listener(std::function<void(GameObject&, bool active)> listener);

// ---- time and the frame loop --------------------------------------------

std::int64_t frame_count();  // 1 on the first stepped frame; survives scene loads
float time_scale();
void set_time_scale(float scale);
float delta_time();           // scaled; the fixed step inside the physics step
float unscaled_delta_time();
float fixed_delta_time();     // 0.02 s of scaled time
double time();                // scaled game seconds since start
double fixed_time();
double real_time_since_startup();
void set_frame_interval(float seconds);  // real seconds per frame, default 1/60
float frame_interval();

// Runs one frame: pending starts, physics steps with contacts, posted
// callbacks, per-frame steps, timed sequences, after-update steps, drawing,
// then end-of-frame destroys and scene loads.
void step_frame();
void step_frames(int n);
// Frames until `seconds` of real time have passed.
void step_seconds(double seconds);

// Main-thread callbacks of asynchronous platform work: run during the frame
// `frames` frames from now, before the per-frame steps.
void post(std::function<void()> callback, int frames = 1);

// The physics world the platform plugs in; stepped once per fixed step after
// the components' physics steps.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual void simulate(float dt) = 0;
  virtual void object_destroyed(GameObject&) {}
  virtual void object_deactivated(GameObject&) {}
};
void set_physics_stepper(PhysicsStepper* stepper);

// Contact notices go to every component of the object, enabled or not.
void send_trigger_enter(GameObject& to, Collider& other);
void send_trigger_stay(GameObject& to, Collider& other);
void send_trigger_exit(GameObject& to, Collider& other);
void send_collision_enter(GameObject& to, const Collision& c);
void send_collision_stay(GameObject& to, const Collision& c);
void send_collision_exit(GameObject& to, const Collision& c);
void send_became_visible(GameObject& to, bool visible);

// ---- process state --------------------------------------------------------

// Everything a fresh process would have: no objects, no scenes loaded, time 0,
// class-level fields at their start values, platform stand-ins reset.
void reset_engine();
// Platform modules register their own reset here.
void on_engine_reset(std::function<void()> reset);

// ---- internal access for sequences ----------------------------------------
namespace detail {
struct SequenceState;
void register_sequence(Component& owner, std::shared_ptr<SequenceState> state);
void stop_sequences(Component& owner);
int running_sequences(const Component& owner);
}  // namespace detail

}  // namespace engine
