// Physics: rigid bodies, colliders, terrain, contacts, joints, the character controller and world queries.
//
// Bodies and colliders are components; the world is built from them at each
// physics step (0.02 s), so adding, enabling, hiding or destroying them needs
// no extra call. A body's step writes its pose back to its object; setting
// the object's pose by hand teleports the body. A collider belongs to the
// nearest Rigidbody on its object or above it (a compound body); a collider
// with no body above it is static. Contact notices reach the components of
// the collider's object and of its body's object (see engine::send_*).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"

namespace engine {

class Rigidbody;
class Collider;

namespace detail {
struct PhysicsAccess;  // the world's hands on the components' private state
struct BodySlot;
struct ColliderSlot;
struct JointSlot;
}  // namespace detail

// ---- plain data ---------------------------------------------------------------

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Freeze flags in world axes; combine with |.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has_flag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

// A surface kind. Two colliders share a material when name and id agree.
struct PhysicsMaterial {
  std::string name = "Default";
  int id = 0;
  float dynamic_friction = 0.6f;
  float static_friction = 0.6f;
  float bounciness = 0.0f;
  friend bool operator==(const PhysicsMaterial& a, const PhysicsMaterial& b) { return a.id == b.id && a.name == b.name; }
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;                      // away from the other collider, towards this one
  float separation = 0;             // negative while penetrating
  Collider* this_collider = nullptr;
  Collider* other_collider = nullptr;
};

// What a collision notice carries, seen from the receiving side. The pointers
// are valid during the notice.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  GameObject* game_object = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;     // the other collider's body, if any
  std::vector<ContactPoint> contacts;
  Vec3 relative_velocity;             // the other side's velocity minus this side's, before the step
  float relative_speed() const { return relative_velocity.length(); }
  int contact_count() const { return static_cast<int>(contacts.size()); }
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* game_object() const;  // the collider's object
};

// ---- rigid body -----------------------------------------------------------------

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float kg);
  // In the object's local axes, metres from its origin. Until set, the
  // volume-weighted centre of the body's colliders.
  Vec3 center_of_mass() const;
  void set_center_of_mass(const Vec3& local);
  void reset_center_of_mass();
  Vec3 world_center_of_mass() const;

  float drag() const { return drag_; }
  void set_drag(float d) { drag_ = d < 0 ? 0 : d; }
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float d) { angular_drag_ = d < 0 ? 0 : d; }
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool on);
  bool is_kinematic() const { return kinematic_; }
  void set_kinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void set_constraints(RigidbodyConstraints c);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void set_interpolation(RigidbodyInterpolation i) { interpolation_ = i; }

  Vec3 velocity() const;
  void set_velocity(const Vec3& v);
  Vec3 angular_velocity() const;  // radians per second, world axes
  void set_angular_velocity(const Vec3& w);
  // Velocity of a world point moving with the body.
  Vec3 point_velocity(const Vec3& world_point) const;

  // Forces act during the next physics step; impulses and velocity changes at once.
  void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
  void add_relative_force(const Vec3& local_force, ForceMode mode = ForceMode::Force);
  void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void add_force_at_position(const Vec3& force, const Vec3& world_point, ForceMode mode = ForceMode::Force);
  // Falls off linearly from `force` at the centre to 0 at `radius`.
  void add_explosion_force(float force, const Vec3& centre, float radius, float upwards_modifier = 0,
                           ForceMode mode = ForceMode::Force);

  // The body's pose in the world (its object's pose as of the last step or teleport).
  Vec3 position() const;
  Quat rotation() const;
  // Kinematic bodies: move there during the next step, pushing dynamic bodies.
  void move_position(const Vec3& p);
  void move_rotation(const Quat& q);

  void on_create() override;
  void on_enable() override;
  void on_disable() override;

 private:
  friend struct detail::PhysicsAccess;
  float mass_ = 1.0f;
  Vec3 com_{};
  bool com_set_ = false;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  // Values asked for before the body is in the world.
  Vec3 pending_velocity_{};
  Vec3 pending_angular_velocity_{};
  detail::BodySlot* slot_ = nullptr;
};

// ---- colliders ----------------------------------------------------------------------

enum class ColliderKind { Box, Sphere, Capsule, Plane, Terrain, Character };

// The enabled flag of the component switches the collider off and on.
class Collider : public Component {
 public:
  ~Collider() override;

  virtual ColliderKind kind() const = 0;
  bool is_trigger() const { return trigger_; }
  void set_trigger(bool on);
  const PhysicsMaterial& material() const { return material_; }
  void set_material(PhysicsMaterial m);
  // Offset of the shape in the object's local space.
  const Vec3& center() const { return center_; }
  void set_center(const Vec3& c);

  // The body it belongs to at present; null for a static collider.
  Rigidbody* attached_rigidbody() const;
  const std::string& tag() const { return game_object().tag(); }
  bool compare_tag(std::string_view t) const { return game_object().compare_tag(t); }
  // True if the world point lies inside the shape.
  bool contains(const Vec3& world_point) const;
  // The closest point of the shape's world bounds to `p` (p itself when inside).
  Vec3 closest_point_on_bounds(const Vec3& p) const;

  void on_enable() override;
  void on_disable() override;

 protected:
  Collider();
  void shape_changed();

 private:
  friend struct detail::PhysicsAccess;
  bool trigger_ = false;
  PhysicsMaterial material_;
  Vec3 center_{};
  detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size, const Vec3& center = {}) : size_(size) { set_center(center); }
  ColliderKind kind() const override { return ColliderKind::Box; }
  const Vec3& size() const { return size_; }
  void set_size(const Vec3& s);

 private:
  Vec3 size_ = Vec3::one();
};

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = {}) : radius_(radius) { set_center(center); }
  ColliderKind kind() const override { return ColliderKind::Sphere; }
  float radius() const { return radius_; }
  void set_radius(float r);

 private:
  float radius_ = 0.5f;
};

// A capsule along local axis `direction` (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1) : radius_(radius), height_(height), direction_(direction) {}
  ColliderKind kind() const override { return ColliderKind::Capsule; }
  float radius() const { return radius_; }
  void set_radius(float r);
  float height() const { return height_; }
  void set_height(float h);
  int direction() const { return direction_; }
  void set_direction(int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// Static flat ground: the plane through the object's position, facing its up.
class PlaneCollider : public Collider {
 public:
  ColliderKind kind() const override { return ColliderKind::Plane; }
};

// Height grid and texture weights of a terrain. The terrain's object position
// is its corner (minimum x and z); it is not rotated.
struct TerrainData {
  int samples_x = 2, samples_z = 2;   // height samples along x and z
  Vec3 size{100, 0, 100};             // extent along x and z (y unused)
  std::vector<float> heights;         // metres above the object, index z * samples_x + x
  int alpha_x = 0, alpha_z = 0;       // texture-weight cells along x and z
  int layers = 0;                     // texture count
  std::vector<float> weights;         // (z * alpha_x + x) * layers + texture

  static TerrainData flat(const Vec3& size, int samples, float height = 0);
  float height(int ix, int iz) const { return heights[static_cast<std::size_t>(iz * samples_x + ix)]; }
  void set_height(int ix, int iz, float h) { heights[static_cast<std::size_t>(iz * samples_x + ix)] = h; }
  // Sizes the weight grid; every cell starts with texture 0 at weight 1.
  void set_texture_grid(int cells_x, int cells_z, int texture_count);
  void set_weight(int cx, int cz, int texture, float w);
  // Local coordinates from the corner; heights between samples follow the
  // collision triangles.
  float height_at_local(float lx, float lz) const;
  float weight_at_local(int texture, float lx, float lz) const;
};

class TerrainCollider : public Collider {
 public:
  TerrainCollider() = default;
  explicit TerrainCollider(TerrainData data) : data_(std::move(data)) {}
  ColliderKind kind() const override { return ColliderKind::Terrain; }
  const TerrainData& data() const { return data_; }
  void set_data(TerrainData data);
  // The lowest and highest sample (metres above the object), worked out once for the data.
  std::pair<float, float> height_range() const {
    if (!range_) {
      const auto [lo, hi] = std::minmax_element(data_.heights.begin(), data_.heights.end());
      range_ = lo == data_.heights.end() ? std::pair{0.0f, 0.0f} : std::pair{*lo, *hi};
    }
    return *range_;
  }
  // World height of the surface at (x, z); the object's height outside the grid.
  float height_at(float x, float z) const;
  // The weight of terrain texture i at (x, z); 0 outside the grid.
  float texture_weight(int texture, float x, float z) const;
  bool covers(float x, float z) const;

 private:
  TerrainData data_ = TerrainData::flat({100, 0, 100}, 2);
  mutable std::optional<std::pair<float, float>> range_;
};

// ---- character controller -----------------------------------------------------------

// A capsule moved by hand (a walker): it slides along walls, stands on the
// ground and sets off triggers; bodies do not push it.
class CharacterController : public Collider {
 public:
  ColliderKind kind() const override { return ColliderKind::Character; }
  float radius = 0.5f;
  float height = 2.0f;
  float step_offset = 0.3f;

  // Moves by `motion` (world metres) at once. Returns true if it hit something sideways.
  bool move(const Vec3& motion);
  // Moves at `speed` (m/s, vertical part ignored) for this frame's time, with gravity.
  bool simple_move(const Vec3& speed);
  bool is_grounded() const { return grounded_; }
  Vec3 velocity() const { return velocity_; }

 private:
  friend struct detail::PhysicsAccess;
  bool grounded_ = false;
  float fall_speed_ = 0;
  Vec3 velocity_{};
};

// ---- joints ---------------------------------------------------------------------------

// A joint ties its object's body to `connected_body` (or to the world when
// none). It is inert while its object is inactive, and removes itself when a
// force or torque above its limit breaks it.
class Joint : public Component {
 public:
  ~Joint() override;
  Ref<Rigidbody> connected_body() const { return connected_; }
  void set_connected_body(Rigidbody* body);
  // In this object's local space.
  const Vec3& anchor() const { return anchor_; }
  void set_anchor(const Vec3& a);
  const Vec3& axis() const { return axis_; }
  void set_axis(const Vec3& a);
  float break_force = std::numeric_limits<float>::infinity();
  float break_torque = std::numeric_limits<float>::infinity();
  bool enable_collision = false;
  bool broken() const { return broken_; }
  enum class Type { Fixed, Hinge, Ball };
  virtual Type type() const = 0;

 protected:
  Joint();

 private:
  friend struct detail::PhysicsAccess;
  Ref<Rigidbody> connected_;
  Vec3 anchor_{};
  Vec3 axis_{1, 0, 0};
  bool broken_ = false;
  detail::JointSlot* slot_ = nullptr;
};

class FixedJoint : public Joint {
 public:
  Type type() const override { return Type::Fixed; }
};
class HingeJoint : public Joint {
 public:
  Type type() const override { return Type::Hinge; }
};
// Position locked at the anchor, rotation free (a tow coupling).
class ConfigurableJoint : public Joint {
 public:
  Type type() const override { return Type::Ball; }
};

// ---- world queries --------------------------------------------------------------------

namespace physics {

inline constexpr int kAllLayers = -1;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int layer_bit(int layer) { return 1 << layer; }

// The nearest hit along the ray. A collider the ray starts inside is skipped.
bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float max_distance = kInfinity,
             int layer_mask = kDefaultRaycastLayers, bool hit_triggers = false);
bool raycast(const Vec3& origin, const Vec3& direction, float max_distance = kInfinity,
             int layer_mask = kDefaultRaycastLayers, bool hit_triggers = false);
// Every hit, nearest first.
std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float max_distance = kInfinity,
                                    int layer_mask = kDefaultRaycastLayers, bool hit_triggers = false);
// Colliders touching or inside the sphere, in creation order.
std::vector<Collider*> overlap_sphere(const Vec3& centre, float radius, int layer_mask = kAllLayers,
                                      bool hit_triggers = true);
// Colliders touching or inside the box (half extents along its own axes, turned by `orientation`), in creation order.
std::vector<Collider*> overlap_box(const Vec3& centre, const Vec3& half_extents, const Quat& orientation = Quat::identity(),
                                   int layer_mask = kAllLayers, bool hit_triggers = true);

// The first active terrain (in creation order) that covers (x, z), else the first one; null if none.
TerrainCollider* active_terrain(float x, float z);
TerrainCollider* active_terrain();
// World height of the ground at (x, z): the terrain covering it, else a
// ground plane, else 0.
float terrain_height(float x, float z);
// The weight of terrain texture i at (x, z); 0 without a terrain there.
float terrain_texture_weight(int texture, float x, float z);
const PhysicsMaterial& physics_material(const Collider& c);

Vec3 gravity();
void set_gravity(const Vec3& g);
// Pairs of layers whose colliders pass through each other.
void ignore_layer_collision(int layer_a, int layer_b, bool ignore = true);
bool layer_collision_ignored(int layer_a, int layer_b);

// Work that runs inside each physics step, in registration order: before the
// world moves (forces for the step) and after (reading the result).
class StepListener {
 public:
  StepListener();
  virtual ~StepListener();
  StepListener(const StepListener&) = delete;
  StepListener& operator=(const StepListener&) = delete;
  virtual void before_physics_step(float dt) = 0;
  virtual void after_physics_step(float dt) = 0;
};

// A ray for a part of a body (a wheel): skips the body's own colliders and triggers.
bool raycast_from_body(const Rigidbody* own, const Vec3& origin, const Vec3& direction, float max_distance,
                       RaycastHit& hit);

// Every Rigidbody that exists, on shown or hidden objects, in creation order;
// cheaper than a walk of all objects for what only bodies can do.
// `visit` must not create or destroy components.
void for_each_body(const std::function<void(Rigidbody&)>& visit);

// Counters of the last step, for tests and the benchmark.
struct StepStats {
  int bodies = 0;
  int static_colliders = 0;
  int triggers = 0;
  int contact_pairs = 0;
  std::int64_t steps = 0;
  // The library's objects made for colliders and bodies since the world was
  // built (collision objects, shapes, compounds, rigid bodies): a collider
  // that leaves the world and comes back unchanged makes none.
  std::int64_t objects_made = 0;
};
StepStats step_stats();

// Blocks the physics library has taken from the heap since the program
// started. It keeps the small blocks it frees and hands them out again, so a
// scene that has run for a while adds none; under the address checker every
// block is the heap's (library_memory_pooled() says which).
std::uint64_t library_heap_blocks();
bool library_memory_pooled();

}  // namespace physics
}  // namespace engine
