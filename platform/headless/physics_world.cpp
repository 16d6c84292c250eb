// The physics world: builds bodies and colliders from the scene, steps, reports contacts, answers queries.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/headless/physics_memory.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace engine {
namespace detail {

namespace {

// Mirrors the scene into a Bullet dynamics world and runs it. Components register a slot, their
// setters mostly mark it dirty, and sync turns the slots into Bullet objects when something has
// changed. A step runs sync, the before-step listeners, drag, stepSimulation, the pose write-back
// and the after-step listeners, then compares this step's collider pairs with the last step's to
// send enter, stay and exit notices. Queries sync first unless a step is running. One World is
// shared by all of it, and its epoch tells caches when to start over.
btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// Rotations read back from Bullet carry rounding, so they are brought to unit length before they
// reach a Transform.
Quat ours(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}.normalized(); }
btTransform bt(const Vec3& p, const Quat& q) { return btTransform(bt(q), bt(p)); }

// The solver keeps contact points a little apart; closer than this counts as touching.
constexpr float kTouchDistance = 0.02f;
// Caps a ray's length, so an infinite max_distance still gives finite end points. A hit's distance
// is its fraction times the capped length.
constexpr float kRayLimit = 20000.0f;

// Decides which pairs pair_allowed lets through and how an ObjInfo is read: a Body finds its
// collider through a child index, the other kinds store it directly.
enum class ObjKind { Body, Static, Trigger, Character };

// Searches the object's own component list, so a component that exists but is not held there
// counts as not taking part.
bool attached(const Component& c) {
  for (auto& p : c.game_object().components())
    if (p.get() == &c) return true;
  return false;
}

// Relative pose of `from` in the frame of its ancestor `to`, from the local transforms.
void relative_pose(const GameObject& from, const GameObject& to, Vec3& pos, Quat& rot) {
  pos = {};
  rot = Quat::identity();
  // Climbs from the child, applying each object's scale, rotation and offset in turn. The ancestor
  // itself adds just its world scale at the end: a child at x = 1 under an ancestor scaled by 2
  // comes out at x = 2.
  for (const GameObject* o = &from; o && o != &to; o = o->parent()) {
    const Transform& t = o->transform();
    pos = t.local_position() + t.local_rotation() * scale(t.local_scale(), pos);
    rot = t.local_rotation() * rot;
  }
  pos = scale(to.transform().lossy_scale(), pos);
}

float abs_max(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

// What the user pointer of a Bullet object leads to, so callbacks can get back to the scene. Each
// one lives inside a slot held by unique_ptr, so its address stays put while the slot lists grow.
struct ObjInfo {
  ObjKind kind = ObjKind::Static;
  BodySlot* body = nullptr;        // Body, and a trigger that rides on a body
  ColliderSlot* collider = nullptr;  // Static, Trigger, Character
};

// One collider's side of the Bullet world. A solid on a body has just a shape, which the body's
// compound refers to; standalone solids, triggers and characters have an object of their own as
// well. The link to the owner and the child index have meaning only while live is set.
struct ColliderSlot {
  Collider* c = nullptr;
  std::uint64_t serial = 0;
  bool live = false;         // in the world
  bool reset = false;        // left and came back since the last step: its contacts start over
  bool shape_dirty = true;
  BodySlot* body = nullptr;  // owner while live
  bool trigger = false;
  int child_index = -1;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // static solids, triggers, characters
  std::unique_ptr<btCollisionObject> kept_object;  // the object while out of the world, for its way back
  ObjInfo info;
  std::vector<float> heights;  // the height field's samples, owned here for the shape
  // The collider's share when its body's mass, centre and inertia are divided up. Planes and
  // terrains have 0, and owner_of keeps them off bodies.
  float volume = 0;
  Vec3 rel_pos;   // pose in the body's object frame, shape centre included
  Quat rel_rot;
  // The scale the shape was built at; sync rebuilds the shape when the object's world scale no
  // longer equals it.
  Vec3 built_scale = Vec3::one();
  std::uint64_t pose_version = ~0ull;
};

// One rigidbody's side of the Bullet world. dirty asks the next sync for rebuild_body. in_world is
// kept apart from live because a collider joining or leaving pulls the body out of Bullet until
// that rebuild, though the rigidbody still takes part.
struct BodySlot {
  Rigidbody* rb = nullptr;
  std::uint64_t serial = 0;
  bool live = false;
  bool dirty = true;
  bool in_world = false;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btRigidBody> kept_body;  // the body while out of the world, for its way back
  ObjInfo info;
  std::vector<ColliderSlot*> children;  // by compound child index; null for the placeholder
  Vec3 com;                             // in use, object local
  btVector3 inertia{1, 1, 1};
  bool kinematic = false;
  std::uint64_t pose_version = ~0ull;
  // Velocities taken before the step. Collision notices build their relative velocity from these,
  // because after the step the solver has already changed the bodies' own.
  Vec3 pre_v, pre_w;
  // Set by move_position and move_rotation on a kinematic body and used up by the next stepping
  // sync. Each half can be set without the other.
  bool has_target_pos = false, has_target_rot = false;
  Vec3 target_pos;
  Quat target_rot;
};

// The Bullet constraint of one joint. a and b are the bodies it was built with, so sync_joints can
// tell when either has changed; b stays null when the joint is anchored to the world.
struct JointSlot {
  Joint* j = nullptr;
  std::uint64_t serial = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodySlot* a = nullptr;
  BodySlot* b = nullptr;
  bool dirty = true;
};

// Gives the world's code access to the components' own members, by reference where the world
// writes them as well as reads them.
struct PhysicsAccess {
  static BodySlot*& slot(Rigidbody& r) { return r.slot_; }
  static ColliderSlot*& slot(Collider& c) { return c.slot_; }
  static JointSlot*& slot(Joint& j) { return j.slot_; }
  static bool com_set(const Rigidbody& r) { return r.com_set_; }
  static Vec3 com(const Rigidbody& r) { return r.com_; }
  static Vec3& pending_v(Rigidbody& r) { return r.pending_velocity_; }
  static Vec3& pending_w(Rigidbody& r) { return r.pending_angular_velocity_; }
  static Joint::Type type(const Joint& j) { return j.type(); }
  static void set_broken(Joint& j) { j.broken_ = true; }
  static bool& grounded(CharacterController& c) { return c.grounded_; }
  static float& fall(CharacterController& c) { return c.fall_speed_; }
  static Vec3& velocity(CharacterController& c) { return c.velocity_; }
};

namespace {

// Contact points kept per touching pair.
constexpr std::size_t kPairPoints = 8;

// One touching pair of a step. a is the collider with the lower serial, so the record looks the
// same whichever order Bullet reports the two in. Trigger pairs carry no points.
struct PairRec {
  ColliderSlot* a = nullptr;
  ColliderSlot* b = nullptr;
  bool trigger = false;
  std::vector<ContactPoint> points;  // seen from a
};

// Pair keys to their place in a step's list, sorted by key.
using PairIndex = std::vector<std::pair<std::uint64_t, std::size_t>>;

bool key_below(const std::pair<std::uint64_t, std::size_t>& e, std::uint64_t key) { return e.first < key; }

// The result points into the index and holds until the index changes; null means the pair is not
// there.
const std::size_t* find_pair(const PairIndex& index, std::uint64_t key) {
  auto it = std::lower_bound(index.begin(), index.end(), key, key_below);
  return it != index.end() && it->first == key ? &it->second : nullptr;
}

// The smaller serial goes into the high half, so 7 and 3 give (3 << 32) | 7 in either order. The
// two halves stay apart as long as serials fit in 32 bits.
std::uint64_t pair_key(const ColliderSlot* a, const ColliderSlot* b) {
  std::uint64_t x = a->serial, y = b->serial;
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

class World;
World& world();

class World final : public PhysicsStepper {
 public:
  World() {
    physics::install_library_memory();
    build_dynamics();
    reserve_contact_lists();
    for (BodyRays& r : body_rays_) r.near.reserve(64);
    // Registered after the world and its lists exist, because from here on the engine can call in.
    set_physics_stepper(this);
    on_engine_reset([this] { reset(); });
  }

  // ---- registration ----
  BodySlot* add(Rigidbody& r) {
    auto s = std::make_unique<BodySlot>();
    s->rb = &r;
    // Bodies, colliders and joints share one counter that a reset does not restart. A larger
    // serial therefore means created later, and a cache can tell a new slot from an old one that
    // had the same address.
    s->serial = ++serial_;
    s->info.kind = ObjKind::Body;
    s->info.body = s.get();
    BodySlot* p = s.get();
    bodies_.push_back(std::move(s));
    structure_dirty_ = true;
    return p;
  }
  ColliderSlot* add(Collider& c) {
    auto s = std::make_unique<ColliderSlot>();
    s->c = &c;
    s->serial = ++serial_;
    ColliderSlot* p = s.get();
    colliders_.push_back(std::move(s));
    terrains_dirty_ = true;
    structure_dirty_ = true;
    return p;
  }
  JointSlot* add(Joint& j) {
    auto s = std::make_unique<JointSlot>();
    s->j = &j;
    s->serial = ++serial_;
    JointSlot* p = s.get();
    joints_.push_back(std::move(s));
    structure_dirty_ = true;
    return p;
  }
  void remove(BodySlot* s) {
    // Constraints go before the body because they refer to it. take_out_body then frees the body's
    // colliders, which stay registered and get a new owner, or stand alone, at the next sync.
    touched();
    for (auto& j : joints_)
      if (j->a == s || j->b == s) remove_constraint(*j);
    take_out_body(*s);
    std::erase_if(bodies_, [&](auto& p) { return p.get() == s; });
    structure_dirty_ = true;
  }
  void remove(ColliderSlot* s) {
    // Left in the list with no collider and dropped by the next walk, so a
    // scene of thousands of colliders unloads in one pass, not one per collider.
    touched();
    // Purging the remembered pairs means that the next step finds no ended contact to report for a
    // collider that is gone.
    take_out_collider(*s, true);
    s->kept_object.reset();  // gone for good
    terrains_dirty_ = true;
    lists_dirty_ = true;
    s->c = nullptr;
    ++removed_colliders_;
    structure_dirty_ = true;
  }
  void remove(JointSlot* s) {
    remove_constraint(*s);
    std::erase_if(joints_, [&](auto& p) { return p.get() == s; });
    structure_dirty_ = true;
  }
  void add_listener(physics::StepListener* l) { listeners_.push_back(l); }
  // While a step walks the listeners a removed one leaves a hole, so the walk
  // needs no copy of the list; the holes go when the step ends.
  void remove_listener(physics::StepListener* l) {
    if (walking_listeners_)
      std::replace(listeners_.begin(), listeners_.end(), l, static_cast<physics::StepListener*>(nullptr));
    else
      std::erase(listeners_, l);
  }

  // ---- PhysicsStepper ----
  void simulate(float dt) override;
  void object_destroyed(GameObject& o) override { object_left(o); }
  void object_deactivated(GameObject& o) override { object_left(o); }

  // Through the object's own components: a scene unload leaves every
  // object, and a walk of all colliders per object would be quadratic.
  void object_left(GameObject& o) {
    structure_dirty_ = true;
    // reset makes the next sync take the collider out and forget its pairs. An object switched off
    // and on between two steps so gets an enter notice again, not a stay.
    for (auto& p : o.components())
      if (auto* c = dynamic_cast<Collider*>(p.get()))
        if (ColliderSlot* s = PhysicsAccess::slot(*c)) s->reset = true;
  }

  // ---- state used by the components and queries ----
  void sync(bool stepping);
  btDiscreteDynamicsWorld& dyn() { return *world_; }
  Vec3 gravity() const { return gravity_; }
  void set_gravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(bt(g));
    // apply_gravity runs for each built body, so those with gravity switched off stay at zero
    // whatever the world's value is.
    for (auto& b : bodies_)
      if (b->body) apply_gravity(*b);
  }
  bool layers_ignored(int a, int b) const {
    // Layers outside 0 to 31 have no bit in the table and count as not ignored; ignore_layers
    // leaves the table alone for them too.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignore_[static_cast<std::size_t>(a)] >> b) & 1u;
  }
  void ignore_layers(int a, int b, bool on) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both directions are written, so a lookup may ask in either order: ignoring 3 and 5 sets bit
    // 5 of row 3 and bit 3 of row 5.
    auto set = [&](int x, int y) {
      auto& row = ignore_[static_cast<std::size_t>(x)];
      row = on ? (row | (1u << y)) : (row & ~(1u << y));
    };
    set(a, b);
    set(b, a);
  }
  bool pair_allowed(const ObjInfo& a, const ObjInfo& b) const;
  int layer_of(const ObjInfo& i) const {
    if (i.kind == ObjKind::Body) return i.body->rb->game_object().layer();
    return i.collider->c->game_object().layer();
  }
  // For a body the index is the compound child that Bullet reports; one out of range, or that of
  // the placeholder, gives null. The other kinds have one collider, and the index, which may be a
  // triangle's, is not looked at.
  ColliderSlot* collider_of(const ObjInfo& i, int index) const {
    if (i.kind != ObjKind::Body) return i.collider;
    if (index < 0 || index >= static_cast<int>(i.body->children.size())) return nullptr;
    return i.body->children[static_cast<std::size_t>(index)];
  }
  const std::vector<std::unique_ptr<ColliderSlot>>& colliders() const {
    // Slots whose collider was removed are erased here on the first walk after the removal, so the
    // callers can use c without a null test.
    if (removed_colliders_) {
      std::erase_if(colliders_, [](const auto& p) { return p->c == nullptr; });
      removed_colliders_ = 0;
    }
    return colliders_;
  }
  // The height fields among them, in the same order: the ground queries a
  // wheel makes every step need not walk every prop.
  const std::vector<ColliderSlot*>& terrains() const {
    if (terrains_dirty_) {
      terrains_.clear();
      for (auto& c : colliders())
        if (c->c->kind() == ColliderKind::Terrain) terrains_.push_back(c.get());
      terrains_dirty_ = false;
    }
    return terrains_;
  }
  // Inside a step the world is already in sync; queries must not rebuild it.
  bool dispatching() const { return in_step_; }
  // Changes whenever the physics library's world may have changed (an object
  // in or out, a pose set, a step), so what a query learnt can be kept until then.
  std::uint64_t epoch() const { return epoch_; }
  void touched() { ++epoch_; }
  struct BodyRays;
  BodyRays& body_rays(const BodySlot& b);
  physics::StepStats stats() const { return stats_; }
  void for_each_body(const std::function<void(Rigidbody&)>& visit) const {
    for (const auto& b : bodies_) visit(*b->rb);
  }
  void set_body_transform(BodySlot& b, const Vec3& obj_pos, const Quat& obj_rot);
  void apply_gravity(BodySlot& b) {
    bool on = b.rb->use_gravity();
    // The flag matters as well as the zero: without it, adding the body to the world again or
    // setting the world's gravity would give gravity back to a body that has it switched off.
    b.body->setFlags(on ? 0 : BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(on ? bt(gravity_) : btVector3(0, 0, 0));
  }
  void apply_constraints(BodySlot& b) {
    auto c = b.rb->constraints();
    using RC = RigidbodyConstraints;
    // A factor of 0 stops forces and solver impulses along that world axis. It does nothing about
    // velocity the body already has, hence the clamp at the end.
    b.body->setLinearFactor(btVector3(has_flag(c, RC::FreezePositionX) ? 0 : 1, has_flag(c, RC::FreezePositionY) ? 0 : 1,
                                      has_flag(c, RC::FreezePositionZ) ? 0 : 1));
    b.body->setAngularFactor(btVector3(has_flag(c, RC::FreezeRotationX) ? 0 : 1, has_flag(c, RC::FreezeRotationY) ? 0 : 1,
                                       has_flag(c, RC::FreezeRotationZ) ? 0 : 1));
    clamp_frozen(b);
  }
  // Factors only scale forces; a frozen axis also keeps no velocity.
  static void clamp_frozen(BodySlot& b) {
    // With no constraints each factor is 1 and the products below would change nothing.
    if (b.rb->constraints() == RigidbodyConstraints::None) return;
    b.body->setLinearVelocity(b.body->getLinearVelocity() * b.body->getLinearFactor());
    b.body->setAngularVelocity(b.body->getAngularVelocity() * b.body->getAngularFactor());
  }
  void set_structure_dirty() { structure_dirty_ = true; }
  void purge_pairs(const ColliderSlot* s) {
    // Erasing moves the later records, and the index stores their places, so it is built anew.
    // When nothing was erased the index still holds.
    if (std::erase_if(prev_, [&](const PairRec& p) { return p.a == s || p.b == s; }) == 0) return;
    prev_index_.clear();
    for (std::size_t i = 0; i < prev_.size(); ++i) prev_index_.push_back({pair_key(prev_[i].a, prev_[i].b), i});
    std::sort(prev_index_.begin(), prev_index_.end());
  }
  void refresh_filtering(btCollisionObject& o) {
    world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(),
                                                                             world_->getDispatcher());
  }

 private:
  void build_dynamics();
  void reset();
  // The conditions for being in the Bullet world; sync takes out a collider that fails one.
  // attached comes last because it walks the component list, while the others are plain flags.
  bool wanted(const Collider& c) const {
    return c.created() && c.enabled() && c.game_object().active_in_hierarchy() && attached(c);
  }
  bool wanted(const Rigidbody& r) const { return r.created() && r.game_object().active_in_hierarchy() && attached(r); }
  BodySlot* owner_of(const ColliderSlot& c) const;
  void sync_collider(ColliderSlot& c, bool structure);
  void gather_changed();
  void gather_moved(GameObject& o);
  void rebuild_lists();
  void take_out_body(BodySlot& b);
  void take_out_collider(ColliderSlot& c, bool purge);
  void put_in_collider(ColliderSlot& c, BodySlot* owner);
  bool build_shape(ColliderSlot& c);
  void rebuild_body(BodySlot& b);
  void place_standalone(ColliderSlot& c);
  void sync_joints();
  // Has to run before either body is destroyed, since the constraint refers to them. dirty is left
  // set, so a joint that is still wanted gets a new constraint from sync_joints.
  void remove_constraint(JointSlot& j) {
    if (j.constraint) world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
    j.dirty = true;
  }
  void build_constraint(JointSlot& j, BodySlot& a, BodySlot* b);
  void write_back();
  void contacts();
  static void near_pair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
  void note_overlaps(const btCollisionObject& o0, const ObjInfo& i0, const btCollisionObject& o1, const ObjInfo& i1);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  // Bullet asks this before it keeps a new broadphase pair, so a refused pair costs no
  // narrow-phase work. Objects without an ObjInfo pair with nothing.
  struct Filter : btOverlapFilterCallback {
    const World* w = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = static_cast<ObjInfo*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
      auto* b = static_cast<ObjInfo*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
      return a && b && w->pair_allowed(*a, *b);
    }
  } filter_;

  std::vector<std::unique_ptr<BodySlot>> bodies_;
  mutable std::vector<std::unique_ptr<ColliderSlot>> colliders_;  // walked through colliders()
  mutable std::size_t removed_colliders_ = 0;
  mutable std::vector<ColliderSlot*> terrains_;
  mutable bool terrains_dirty_ = true;
  std::vector<std::unique_ptr<JointSlot>> joints_;
  std::vector<physics::StepListener*> listeners_;
  bool walking_listeners_ = false;
  // The pairs of the last step and their index. Contacts found now but not here are enters, those
  // in both are stays, and those left only here are exits.
  std::vector<PairRec> prev_;
  PairIndex prev_index_;
  // The contact step's working lists, kept between steps.
  std::vector<PairRec> cur_;
  PairIndex cur_index_;
  std::vector<std::pair<std::size_t, bool>> events_;  // a pair of this step, and whether it was there before
  std::vector<PairRec> exits_;
  // Empty contact lists that keep their capacity. A new pair takes one from here, and an ended
  // pair gives its list back.
  std::vector<std::vector<ContactPoint>> spare_points_;
  // The collider pairs of trigger pairs found overlapping in a step, in the
  // pair cache's order; filled while the library dispatches, read by contacts().
  std::vector<std::pair<ColliderSlot*, ColliderSlot*>> overlaps_;
  // Room for a busy scene's contacts from the start, so the step's lists do
  // not grow to their high-water mark while the game runs.
  void reserve_contact_lists() {
    constexpr std::size_t pairs = 512;
    for (auto* list : {&prev_, &cur_, &exits_}) list->reserve(pairs);
    prev_index_.reserve(pairs);
    cur_index_.reserve(pairs);
    events_.reserve(pairs);
    // Point lists can come back from each of the three pair lists, so there is room for three
    // times the pairs; 512 lists are made in advance.
    spare_points_.reserve(3 * pairs);
    overlaps_.reserve(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
      spare_points_.emplace_back();
      spare_points_.back().reserve(kPairPoints);
    }
  }
  std::uint64_t serial_ = 0;
  Vec3 gravity_{0, -9.81f, 0};
  std::array<std::uint32_t, 32> ignore_{};
  bool structure_dirty_ = true;
  std::uint64_t synced_poses_ = 0;  // the newest pose version at the last sync
  std::uint64_t synced_layout_ = ~0ull;  // the layout version at the last sync
  // Kept from the last walk of all colliders, in creation order: the live
  // ones on a body, those of them with an object of their own (triggers that
  // ride along), and wanted ones that could not go in. Any collider going in
  // or out marks them stale.
  std::vector<ColliderSlot*> on_body_, riding_, retry_;
  std::vector<ColliderSlot*> check_;  // a sync's working list
  std::vector<ColliderSlot*> kids_;   // a body rebuild's working list
  bool lists_dirty_ = true;
  // Names the current set of watched transforms; gather_moved goes down only into children watched
  // in this round.
  std::uint64_t watch_round_ = 0;
  bool counts_dirty_ = true;  // the live counts in stats_
  bool dispatching_ = false;
  // Set from the end of sync until the contact notices are out. Queries made in that time skip
  // sync, so no Bullet object is rebuilt under a running step.
  bool in_step_ = false;
  float dt_ = 0.02f;
  physics::StepStats stats_;
  std::uint64_t epoch_ = 0;

 public:
  // What stands around a body, for the rays it casts from itself (its wheels)
  // while the world stays as it is: one walk of the tree in place of one a ray.
  struct BodyRays {
    const BodySlot* body = nullptr;
    std::uint64_t serial = 0;
    std::uint64_t epoch = ~0ull;
    btVector3 lo, hi;
    std::vector<btCollisionObject*> near;
  };

 private:
  std::array<BodyRays, 32> body_rays_;
};

// Bodies whose serials agree modulo 32, such as 5 and 37, share an entry and overwrite each
// other's. That costs a new gathering but gives no wrong answer, because the reader compares body,
// serial and epoch first.
World::BodyRays& World::body_rays(const BodySlot& b) { return body_rays_[b.serial % body_rays_.size()]; }

World& world() {
  // Never destroyed: components that die at exit still unregister safely.
  static World* w = new World;
  return *w;
}

// Installed from the start, so a reset always finds the world's hook in place.
const bool world_installed = (world(), true);

void World::build_dynamics() {
  // The world refers to the solver, the broadphase and the dispatcher, so it is destroyed before
  // them, and the new one is built after them.
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  // The configuration's pools are empty again once the world is gone; building
  // them is most of what a new world costs, so they are kept across resets.
  if (!config_) config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(bt(gravity_));
  // Bullet then leaves the boxes of inactive objects alone at each step. Code that moves a static
  // object must call updateSingleAabb itself, as place_standalone does.
  world_->setForceUpdateAllAabbs(false);
  filter_.w = this;
  // Set while the new world is still empty, so the very first pair already goes through
  // pair_allowed.
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  dispatcher_->setNearCallback(&World::near_pair);
}

void World::reset() {
  // The objects are gone by now; anything left is detached before the world is rebuilt.
  touched();
  for (auto& j : joints_) remove_constraint(*j);
  // Objects are taken out of the old world while it still exists. Their slots stay in the lists,
  // and with the dirty flags set below, what is still wanted goes into the new world at the next
  // sync.
  for (auto& c : colliders()) take_out_collider(*c, true);
  for (auto& b : bodies_) take_out_body(*b);
  prev_.clear();
  prev_index_.clear();
  cur_.clear();
  exits_.clear();
  overlaps_.clear();
  gravity_ = {0, -9.81f, 0};
  ignore_.fill(0);
  build_dynamics();
  stats_ = {};
  structure_dirty_ = true;
  lists_dirty_ = counts_dirty_ = true;
  on_body_.clear();
  riding_.clear();
  retry_.clear();
  set_physics_stepper(this);
}

// The rules in order: parts of one body do not meet, at least one side must be able to move,
// ignored layers do not meet, and a trigger meets whatever is left. Two solids also need a dynamic
// body between them, so a character against a wall makes no pair here; its move sweeps for walls
// instead.
bool World::pair_allowed(const ObjInfo& a, const ObjInfo& b) const {
  // body is also set for a trigger riding on a body, so a vehicle does not set off its own
  // trigger.
  if (a.body && a.body == b.body) return false;
  if (a.kind == ObjKind::Character && a.collider == b.collider) return false;
  bool am = a.body || a.kind == ObjKind::Character;
  bool bm = b.body || b.kind == ObjKind::Character;
  if (!am && !bm) return false;
  if (layers_ignored(layer_of(a), layer_of(b))) return false;
  if (a.kind == ObjKind::Trigger || b.kind == ObjKind::Trigger) return true;
  bool ad = a.kind == ObjKind::Body && !a.body->kinematic;
  bool bd = b.kind == ObjKind::Body && !b.body->kinematic;
  return ad || bd;
}

// Finds the nearest live body on the object or above it, so a child body takes the colliders below
// it away from its parent's. It reads the live flag, which is why sync settles the bodies before
// it walks the colliders.
BodySlot* World::owner_of(const ColliderSlot& c) const {
  ColliderKind k = c.c->kind();
  if (k == ColliderKind::Plane || k == ColliderKind::Terrain || k == ColliderKind::Character) return nullptr;
  for (const GameObject* o = &c.c->game_object(); o; o = o->parent())
    for (auto& b : bodies_)
      if (b->live && &b->rb->game_object() == o) return b.get();
  return nullptr;
}

void World::take_out_body(BodySlot& b) {
  // Purges the pairs of the body's colliders, which do not carry their contacts over to another
  // owner.
  for (auto& c : colliders())
    if (c->body == &b) take_out_collider(*c, true);
  for (auto& j : joints_)
    if (j->a == &b || j->b == &b) remove_constraint(*j);
  // Taking out a solid collider above has already removed the body from the world; in_world
  // prevents a second removal.
  if (b.body && b.in_world) world_->removeRigidBody(b.body.get());
  b.in_world = false;
  // Kept with its compound for the way back; the compound is refilled then.
  if (b.body) b.kept_body = std::move(b.body);
  b.children.clear();
  b.live = false;
  b.dirty = true;
  b.pose_version = ~0ull;
  counts_dirty_ = true;
}

void World::take_out_collider(ColliderSlot& c, bool purge) {
  // With purge the collider's contacts are forgotten, to start over without an exit notice.
  // Without it, as when just the shape or the owner changes, a contact that is still there at the
  // next step goes on as a stay.
  if (purge) purge_pairs(&c);
  if (!c.live) return;
  if (c.object) {
    world_->removeCollisionObject(c.object.get());
    c.kept_object = std::move(c.object);
  }
  if (c.body && !c.trigger) {
    // The compound still points at the shape: take the body out until it is rebuilt.
    if (c.body->in_world) world_->removeRigidBody(c.body->body.get());
    c.body->in_world = false;
    c.body->dirty = true;
    // A hole instead of an erase keeps the other children's indices in line with the compound
    // until the rebuild.
    for (auto& ch : c.body->children)
      if (ch == &c) ch = nullptr;
  }
  c.live = false;
  lists_dirty_ = counts_dirty_ = true;
  c.body = nullptr;
  c.child_index = -1;
  c.pose_version = ~0ull;
}

// Builds the shape at the object's world scale and notes that scale. It returns false for a
// terrain without a usable grid, which keeps the collider out of the world and on the retry list.
bool World::build_shape(ColliderSlot& c) {
  Vec3 s = c.c->game_object().transform().lossy_scale();
  c.built_scale = s;
  // The old shape goes first, because a height field reads the samples that are cleared next.
  c.shape.reset();
  c.heights.clear();
  constexpr float kPi = 3.14159265f;
  switch (c.c->kind()) {
    case ColliderKind::Box: {
      Vec3 size = scale(static_cast<BoxCollider*>(c.c)->size(), s);
      // A mirrored object has a negative scale, while half extents have to be positive.
      Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
      c.shape = std::make_unique<btBoxShape>(bt(h));
      c.volume = 8 * h.x * h.y * h.z;
      break;
    }
    case ColliderKind::Sphere: {
      // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale (1, 3,
      // 2) becomes 1.5.
      float r = static_cast<SphereCollider*>(c.c)->radius() * abs_max(s);
      c.shape = std::make_unique<btSphereShape>(r);
      c.volume = 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ColliderKind::Capsule:
    case ColliderKind::Character: {
      float r, h;
      int axis = 1;
      if (c.c->kind() == ColliderKind::Capsule) {
        auto* cap = static_cast<CapsuleCollider*>(c.c);
        r = cap->radius();
        h = cap->height();
        axis = std::clamp(cap->direction(), 0, 2);
      } else {
        auto* ch = static_cast<CharacterController*>(c.c);
        r = ch->radius;
        h = ch->height;
      }
      r *= abs_max(s);
      h *= abs_max(s);
      // The height includes both round ends, while Bullet takes the straight part alone: height 2
      // and radius 0.5 leave 1. A height below the diameter leaves 0, which is a plain ball.
      float cyl = std::max(0.0f, h - 2 * r);
      if (axis == 0)
        c.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 2)
        c.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      else
        c.shape = std::make_unique<btCapsuleShape>(r, cyl);
      c.volume = kPi * r * r * cyl + 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ColliderKind::Plane:
      c.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
      c.volume = 0;
      break;
    case ColliderKind::Terrain: {
      const TerrainData& d = static_cast<TerrainCollider*>(c.c)->data();
      if (d.samples_x < 2 || d.samples_z < 2 ||
          d.heights.size() != static_cast<std::size_t>(d.samples_x * d.samples_z)) {
        log_error("a terrain of " + c.c->game_object().name() + " has no usable height grid");
        return false;
      }
      c.heights = d.heights;
      auto [lo, hi] = std::minmax_element(c.heights.begin(), c.heights.end());
      float mn = *lo, mx = *hi;
      // A perfectly flat field would have no thickness, so its range is widened by a millimetre.
      if (mx - mn < 1e-3f) mx = mn + 1e-3f;
      auto hf = std::make_unique<btHeightfieldTerrainShape>(d.samples_x, d.samples_z, c.heights.data(), mn, mx, 1, false);
      // The samples lie one unit apart in the raw field; this spreads them over the terrain's
      // size: 400 over 41 samples is 10 per cell.
      hf->setLocalScaling(btVector3(d.size.x / static_cast<float>(d.samples_x - 1), 1,
                                    d.size.z / static_cast<float>(d.samples_z - 1)));
      c.shape = std::move(hf);
      c.volume = 0;
      break;
    }
  }
  c.shape_dirty = false;
  ++stats_.objects_made;
  return true;
}

// A collider's world transform when it stands alone.
btTransform standalone_transform(const ColliderSlot& c) {
  const Transform& t = c.c->game_object().transform();
  if (c.c->kind() == ColliderKind::Terrain) {
    const TerrainData& d = static_cast<TerrainCollider*>(c.c)->data();
    // The same range as in build_shape, the widening included. If the two differed, the terrain
    // would stand at the wrong height.
    auto [lo, hi] = std::minmax_element(d.heights.begin(), d.heights.end());
    float mn = *lo, mx = *hi;
    if (mx - mn < 1e-3f) mx = mn + 1e-3f;
    // Bullet centres a height field on the middle of its extent and of its height range. A terrain
    // of size 400 with heights from 0 to 7.5 is therefore placed at its corner plus (200, 3.75,
    // 200).
    Vec3 p = t.position() + Vec3{d.size.x * 0.5f, (mn + mx) * 0.5f, d.size.z * 0.5f};
    return bt(p, Quat::identity());
  }
  Quat r = t.rotation();
  // The collider's centre is in the object's own units, so it is scaled first and then turned.
  Vec3 p = t.position() + r * scale(t.lossy_scale(), c.c->center());
  return bt(p, r);
}

// There are two ways in. A solid on a body is just noted and its body marked dirty, since
// rebuild_body adds the shape to the compound. A trigger, a character or a standalone solid gets a
// Bullet object of its own here and is added at once.
void World::put_in_collider(ColliderSlot& c, BodySlot* owner) {
  if (c.shape_dirty || !c.shape) {
    // The collider stays not live after a failed build, so later syncs try again.
    if (!build_shape(c)) return;
  }
  c.trigger = c.c->is_trigger() && c.c->kind() != ColliderKind::Character;
  c.body = owner;
  c.live = true;
  lists_dirty_ = counts_dirty_ = true;
  if (owner) {
    // The pose within the body, taken here so that both the compound and a riding trigger can use
    // it.
    relative_pose(c.c->game_object(), owner->rb->game_object(), c.rel_pos, c.rel_rot);
    Vec3 sc = c.c->game_object().transform().lossy_scale();
    c.rel_pos = c.rel_pos + c.rel_rot * scale(sc, c.c->center());
  }
  if (owner && !c.trigger) {
    owner->dirty = true;
    // The compound no longer matches the body's colliders, so the body stays out until
    // rebuild_body, later in the same sync, puts it back.
    if (owner->in_world) world_->removeRigidBody(owner->body.get());
    owner->in_world = false;
    c.info = ObjInfo{ObjKind::Body, owner, nullptr};
    return;
  }
  if (c.kept_object) {
    // Shown again: made afresh in its own storage, so it starts as a new one
    // would (no island tag, companion or flags of its last time in the world).
    c.object = std::move(c.kept_object);
    c.object->~btCollisionObject();
    new (c.object.get()) btCollisionObject;
  } else {
    c.object = std::make_unique<btCollisionObject>();
    ++stats_.objects_made;
  }
  c.object->setCollisionShape(c.shape.get());
  ObjKind k = c.c->kind() == ColliderKind::Character ? ObjKind::Character : c.trigger ? ObjKind::Trigger : ObjKind::Static;
  c.info = ObjInfo{k, owner, &c};
  c.object->setUserPointer(&c.info);
  // A trigger is reported but pushes nothing. Riding triggers and characters are kinematic because
  // they move with the scene, while everything else is static.
  int flags = 0;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (owner || k == ObjKind::Character)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  c.object->setCollisionFlags(flags);
  const PhysicsMaterial& m = c.c->material();
  // Bullet multiplies the frictions of a pair. With the square root, two surfaces of 0.8 give
  // 0.894 * 0.894 = 0.8 again.
  c.object->setFriction(std::sqrt(std::max(0.0f, m.dynamic_friction)));
  c.object->setRestitution(m.bounciness);
  // Static objects are inactive from the start, which spares them the update of their boxes at
  // each step. Moving ones have to stay active for that same update.
  c.object->setActivationState(owner || k == ObjKind::Character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // The pose comes before the object is added, since its broadphase box is worked out from the
  // pose on entry.
  place_standalone(c);
  // The groups let everything through, because pair_allowed does the choosing.
  world_->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void World::place_standalone(ColliderSlot& c) {
  if (!c.object) return;
  btTransform t;
  if (c.body && c.body->body) {
    const btTransform& bt_body = c.body->body->getWorldTransform();
    // The Bullet transform of a body sits at its centre of mass, while rel_pos is measured from
    // the object's origin, so com is taken off.
    t = bt_body * bt(c.rel_pos - c.body->com, c.rel_rot);
  } else {
    t = standalone_transform(c);
  }
  c.object->setWorldTransform(t);
  c.object->setInterpolationWorldTransform(t);
  // Before it is first added the object has no broadphase handle, and adding it works out the box.
  if (c.object->getBroadphaseHandle()) world_->updateSingleAabb(c.object.get());
}

void World::set_body_transform(BodySlot& b, const Vec3& p, const Quat& q) {
  // The object's pose becomes the pose of the centre of mass: at y = 1, unrotated and with com at
  // y = -0.5, the body goes to y = 0.5. write_back and Rigidbody::position undo this.
  btTransform t = bt(p + q * b.com, q);
  b.body->setWorldTransform(t);
  // Bullet gets a kinematic body's velocity from the difference between this transform and the new
  // pose. Setting both would make a moved platform look still to what it pushes.
  if (!b.kinematic) b.body->setInterpolationWorldTransform(t);
  if (b.in_world) world_->updateSingleAabb(b.body.get());
}

void World::rebuild_body(BodySlot& b) {
  Rigidbody& r = *b.rb;
  btVector3 v(0, 0, 0), w(0, 0, 0);
  // Velocity outlives a rebuild. It comes from the body if there is one, otherwise from values set
  // while there was none, which are cleared so that they take effect once.
  if (b.body) {
    v = b.body->getLinearVelocity();
    w = b.body->getAngularVelocity();
    if (b.in_world) world_->removeRigidBody(b.body.get());
    b.in_world = false;
  } else {
    v = bt(PhysicsAccess::pending_v(r));
    w = bt(PhysicsAccess::pending_w(r));
    PhysicsAccess::pending_v(r) = {};
    PhysicsAccess::pending_w(r) = {};
  }
  std::vector<ColliderSlot*>& kids = kids_;
  kids.clear();
  for (auto& c : colliders())
    if (c->live && c->body == &b && !c->trigger) kids.push_back(c.get());
  float total = 0;
  for (auto* c : kids) total += c->volume;
  if (PhysicsAccess::com_set(r)) {
    b.com = PhysicsAccess::com(r);
  } else {
    Vec3 sum{};
    // The volume-weighted mean of the collider centres: volumes 3 and 1 at y = 0 and 2 give 0.5.
    // If the volumes add up to 0, each collider counts the same; with no colliders the centre
    // stays at the origin.
    for (auto* c : kids) sum += c->rel_pos * (total > 0 ? c->volume / total : 1.0f / static_cast<float>(kids.size()));
    b.com = sum;
  }
  // The body's compound is emptied and filled again, so its child list keeps its room.
  std::unique_ptr<btCompoundShape> compound = std::move(b.compound);
  if (compound) {
    while (int n = compound->getNumChildShapes()) compound->removeChildShapeByIndex(n - 1);
    compound->recalculateLocalAabb();
  } else {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(kids.size()) + 1);
    ++stats_.objects_made;
  }
  b.children.clear();
  btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Bullet treats a mass of 0 as immovable, so a dynamic body keeps a small one.
  float mass = std::max(r.mass(), 1e-4f);
  for (auto* c : kids) {
    // Children are placed around the centre of mass, because that is the origin of a Bullet body.
    Vec3 d = c->rel_pos - b.com;
    compound->addChildShape(bt(d, c->rel_rot), c->shape.get());
    // Both lists grow together, so child i of the compound is children[i]; collider_of depends on
    // that.
    c->child_index = static_cast<int>(b.children.size());
    b.children.push_back(c);
    float mi = mass * (total > 0 ? c->volume / total : 1.0f / static_cast<float>(kids.size()));
    btVector3 li;
    c->shape->calculateLocalInertia(mi, li);
    btMatrix3x3 rot(bt(c->rel_rot));
    btMatrix3x3 local(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
    // The shape's inertia is given along its own axes. Turning it by rot on both sides expresses
    // it along the body's axes, so that the children can be summed.
    btMatrix3x3 rotated = rot * local * rot.transpose();
    btVector3 dv = bt(d);
    btScalar d2 = dv.length2();
    // The parallel axis term for a child away from the centre of mass: 10 kg at 2 up y add 40 to
    // the inertia about x and z and nothing about y.
    btMatrix3x3 shift(d2 - dv.x() * dv.x(), -dv.x() * dv.y(), -dv.x() * dv.z(), -dv.y() * dv.x(), d2 - dv.y() * dv.y(),
                      -dv.y() * dv.z(), -dv.z() * dv.x(), -dv.z() * dv.y(), d2 - dv.z() * dv.z());
    for (int i = 0; i < 3; ++i) inertia[i] += rotated[i] + shift[i] * mi;
  }
  // A body without solid colliders still needs a shape to be simulated. The null child keeps the
  // placeholder out of rays and contact notices.
  if (kids.empty()) {
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
    compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    b.children.push_back(nullptr);
    btVector3 li;
    b.placeholder->calculateLocalInertia(mass, li);
    inertia = btMatrix3x3(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
  }
  // Bullet takes inertia as a diagonal, so the terms off it are dropped. The floor keeps the
  // inverse finite.
  b.inertia = btVector3(std::max(inertia[0][0], btScalar(1e-4)), std::max(inertia[1][1], btScalar(1e-4)),
                        std::max(inertia[2][2], btScalar(1e-4)));
  b.kinematic = r.is_kinematic();
  const Transform& t = r.game_object().transform();
  if (!b.body) {
    // No motion state is passed: poses go in through set_body_transform and come out through
    // write_back. A kinematic body gets mass 0, so the solver cannot push it.
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : mass, nullptr, compound.get(),
                                                  b.kinematic ? btVector3(0, 0, 0) : b.inertia);
    info.m_friction = 0.6f;
    if (b.kept_body) {
      // Shown again: made afresh in its own storage, as a new one would be.
      b.body = std::move(b.kept_body);
      b.body->~btRigidBody();
      new (b.body.get()) btRigidBody(info);
    } else {
      b.body = std::make_unique<btRigidBody>(info);
      ++stats_.objects_made;
    }
    b.body->setUserPointer(&b.info);
  } else {
    // A body that is already built keeps its storage, and just its shape and mass are replaced.
    b.body->setCollisionShape(compound.get());
    b.body->setMassProps(b.kinematic ? 0 : mass, b.kinematic ? btVector3(0, 0, 0) : b.inertia);
  }
  b.compound = std::move(compound);
  float friction = std::sqrt(0.6f), restitution = 0;
  if (!kids.empty()) {
    // A body has a single pair of surface values, taken from its first solid collider in creation
    // order.
    friction = std::sqrt(std::max(0.0f, kids.front()->c->material().dynamic_friction));
    restitution = kids.front()->c->material().bounciness;
  }
  b.body->setFriction(friction);
  b.body->setRestitution(restitution);
  // Bullet's own damping stays off because simulate applies the drag.
  b.body->setDamping(0, 0);
  b.body->setSleepingThresholds(0, 0);
  // The body does not fall asleep, so a velocity or force set from a script acts without a wake-up
  // call.
  b.body->setActivationState(DISABLE_DEACTIVATION);
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  set_body_transform(b, t.position(), t.rotation());
  // Here the kinematic case is levelled too, so that a rebuild is not taken for a move and turned
  // into velocity.
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  b.body->setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : v);
  b.body->setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : w);
  b.body->updateInertiaTensor();
  world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // After adding, because addRigidBody can give the body the world's gravity and this puts the
  // body's own choice back.
  apply_gravity(b);
  apply_constraints(b);
  b.in_world = true;
  b.dirty = false;
  b.pose_version = t.pose_version();
  // Joint pivots are stored relative to the centre of mass, which may just have moved.
  for (auto& j : joints_)
    if (j->a == &b || j->b == &b) j->dirty = true;
}

// One collider's part of a sync: in or out of the world, its owner, shape
// and pose brought up to date.
void World::sync_collider(ColliderSlot& c, bool structure) {
  // Without a change of who takes part, a collider in the world stays wanted
  // and keeps its owner.
  bool want = !structure && c.live ? true : wanted(*c.c);
  // Comes before the wanted test, so a collider that is still wanted also leaves with its pairs
  // purged and goes in again below as if it were new.
  if (c.reset) {
    c.reset = false;
    take_out_collider(c, true);
  }
  if (!want) {
    if (c.live) take_out_collider(c, true);
    return;
  }
  BodySlot* owner = !structure && c.live ? c.body : owner_of(c);
  // A character is treated as no trigger here just as in put_in_collider; if the two differed, it
  // would be taken out and put back at each sync.
  bool trig = c.c->is_trigger() && c.c->kind() != ColliderKind::Character;
  Vec3 sc = c.c->game_object().transform().lossy_scale();
  if (!(sc == c.built_scale)) c.shape_dirty = true;
  // No purge, so a collider that gets a new size or owner does not report its contacts as new.
  if (c.live && (owner != c.body || trig != c.trigger || c.shape_dirty)) take_out_collider(c, false);
  if (!c.live) {
    put_in_collider(c, owner);
    c.pose_version = c.c->game_object().transform().pose_version();
    return;
  }
  if (c.body) {
    Vec3 p;
    Quat q;
    relative_pose(c.c->game_object(), c.body->rb->game_object(), p, q);
    p = p + q * scale(sc, c.c->center());
    // Compared exactly, so a body whose parts stay in place is not rebuilt. A solid that moved
    // within its body forces a rebuild; a trigger just needs the new pose, which place_standalone
    // applies at the end of the sync.
    if (!(p == c.rel_pos) || !(q == c.rel_rot)) {
      c.rel_pos = p;
      c.rel_rot = q;
      if (!c.trigger) {
        c.body->dirty = true;
        if (c.body->in_world) world_->removeRigidBody(c.body->body.get());
        c.body->in_world = false;
      }
    }
  } else {
    std::uint64_t v = c.c->game_object().transform().pose_version();
    // A standalone collider is placed again only when its transform's version has changed, which
    // leaves unmoved scenery alone.
    if (v != c.pose_version) {
      c.pose_version = v;
      place_standalone(c);
    }
  }
}

// The colliders a sync without a change of who takes part must look at, in
// the order a walk of all of them meets them: those on bodies, those whose
// object or an ancestor moved, and those that could not go in yet.
void World::gather_changed() {
  // Colliders on bodies are looked at each time, since a part moved within its body shows up only
  // when the relative poses are compared.
  check_.assign(on_body_.begin(), on_body_.end());
  check_.insert(check_.end(), retry_.begin(), retry_.end());
  for (GameObject* o : moved_watched_objects()) gather_moved(*o);
  clear_moved_watched_objects();
  auto by_serial = [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; };
  // An object that moved along with its ancestor can be gathered twice. Sorting by serial puts
  // doubles side by side and also restores creation order.
  std::sort(check_.begin(), check_.end(), by_serial);
  check_.erase(std::unique(check_.begin(), check_.end()), check_.end());
}

// Takes in live standalone colliders alone, as those on bodies are already listed. Going down just
// into watched children skips branches that hold no standalone collider.
void World::gather_moved(GameObject& o) {
  for (auto& p : o.components())
    if (auto* c = dynamic_cast<Collider*>(p.get()))
      if (ColliderSlot* s = PhysicsAccess::slot(*c); s && s->live && !s->body) check_.push_back(s);
  for (GameObject* k : o.children())
    if (k->transform().watched(watch_round_)) gather_moved(*k);
}

// After a walk of all colliders: the lists the next syncs walk instead, and
// the transforms whose moves they must hear of (every standalone collider's
// object and its ancestors).
void World::rebuild_lists() {
  on_body_.clear();
  riding_.clear();
  retry_.clear();
  watch_round_ = Transform::begin_watch_round();
  for (auto& cp : colliders()) {
    ColliderSlot& c = *cp;
    if (!c.live) {
      // Wanted but not live means that its shape could not be built, so it is tried again at later
      // syncs.
      if (wanted(*c.c)) retry_.push_back(&c);
      continue;
    }
    if (c.body) {
      on_body_.push_back(&c);
      if (c.object) riding_.push_back(&c);
      continue;
    }
    // An object already watched in this round had its ancestors watched with it, so the climb can
    // stop there.
    for (const GameObject* o = &c.c->game_object(); o && !o->transform().watched(watch_round_); o = o->parent())
      o->transform().watch_moves(watch_round_);
  }
  lists_dirty_ = false;
}

void World::sync(bool stepping) {
  // A query between two changes finds the world as the last one left it;
  // only the velocities before the step are taken again.
  const std::uint64_t poses = Transform::newest_pose_version();
  // structure means that who takes part, or who owns what, may have changed, and then each slot is
  // examined. Otherwise the kept lists are enough.
  const bool structure = structure_dirty_ || lists_dirty_ || GameObject::layout_version() != synced_layout_;
  if (!stepping && !structure && poses == synced_poses_) {
    for (auto& bp : bodies_)
      if (bp->live && bp->body) {
        bp->pre_v = ours(bp->body->getLinearVelocity());
        bp->pre_w = ours(bp->body->getAngularVelocity());
      }
    return;
  }
  touched();
  if (structure) {
    // Bodies are settled before colliders, because owner_of looks for live bodies. A body leaving
    // here also frees its colliders for a new owner.
    for (auto& bp : bodies_) {
      BodySlot& b = *bp;
      bool want = wanted(*b.rb);
      if (!want && b.live) take_out_body(b);
      if (want && !b.live) {
        b.live = true;
        b.dirty = true;
        counts_dirty_ = true;
      }
      if (b.live && b.body && b.kinematic != b.rb->is_kinematic()) b.dirty = true;
    }
    for (auto& cp : colliders()) sync_collider(*cp, true);
  } else {
    // Nothing joined, left or changed its place in the tree since the last
    // walk: only what moved, and what rides on bodies, can have changed.
    gather_changed();
    for (ColliderSlot* c : check_) sync_collider(*c, false);
  }
  for (auto& bp : bodies_) {
    BodySlot& b = *bp;
    if (!b.live) continue;
    // The collider walk has marked the bodies it changed, so each is rebuilt once, however many of
    // its colliders changed.
    if (b.dirty || !b.body) rebuild_body(b);
    const Transform& t = b.rb->game_object().transform();
    std::uint64_t v = t.pose_version();
    // A pose set by the scene wins over the simulated one. write_back stores the version it
    // produced, so the step's own results are not mistaken for such a move.
    if (v != b.pose_version) {
      set_body_transform(b, t.position(), t.rotation());
      b.pose_version = v;
    }
    // Targets wait for a stepping sync, so a ray cast before the step does not use them up. The
    // half that was not set keeps the current pose.
    if (stepping && b.kinematic && (b.has_target_pos || b.has_target_rot)) {
      Vec3 p = b.has_target_pos ? b.target_pos : t.position();
      Quat q = b.has_target_rot ? b.target_rot : t.rotation();
      b.has_target_pos = b.has_target_rot = false;
      set_body_transform(b, p, q);
      b.rb->game_object().transform().set_position_and_rotation(p, q);
      b.pose_version = b.rb->game_object().transform().pose_version();
    }
    b.pre_v = ours(b.body->getLinearVelocity());
    b.pre_w = ours(b.body->getAngularVelocity());
  }
  // The dirty flag is read again because putting colliders in or out during the walk above sets
  // it.
  if (structure || lists_dirty_) rebuild_lists();
  // After the bodies, because a riding trigger's pose follows from its body's final transform.
  for (ColliderSlot* c : riding_) place_standalone(*c);
  // Joints come last, since they need the bodies built and in their places.
  sync_joints();
  structure_dirty_ = false;
  synced_layout_ = GameObject::layout_version();
  // Read at the end, because this sync may itself have moved kinematic objects, and those moves
  // should not cause another one.
  synced_poses_ = Transform::newest_pose_version();
}

void World::build_constraint(JointSlot& j, BodySlot& a, BodySlot* b) {
  Joint& joint = *j.j;
  const btTransform& ta = a.body->getWorldTransform();
  Vec3 anchor_obj = scale(joint.game_object().transform().lossy_scale(), joint.anchor());
  // The anchor is scaled like any point of the object and then measured from the centre of mass,
  // as Bullet expects of a pivot.
  btVector3 pivot_a = bt(anchor_obj - a.com);
  btVector3 world_pivot = ta * pivot_a;
  btVector3 axis_a = bt(joint.axis().normalized());
  btVector3 world_axis = ta.getBasis() * axis_a;
  // A joint without a second body is tied to Bullet's shared fixed body. Its transform is taken as
  // the identity, so pivot_b is then simply the world position.
  btRigidBody& fixed = btTypedConstraint::getFixedBody();
  btRigidBody& rb_b = b ? *b->body : fixed;
  btTransform tb = b ? b->body->getWorldTransform() : btTransform::getIdentity();
  btVector3 pivot_b = tb.inverse() * world_pivot;
  // For a pure rotation the transpose is the inverse, so this brings the world axis into the other
  // body's frame.
  btVector3 axis_b = tb.getBasis().transpose() * world_axis;
  std::unique_ptr<btTypedConstraint> c;
  switch (PhysicsAccess::type(joint)) {
    case Joint::Type::Fixed: {
      btTransform fa(btQuaternion::getIdentity(), pivot_a);
      // The second frame is worked out from the present poses, so a fixed joint holds the bodies
      // as they are now and does not snap them together.
      btTransform fb = tb.inverse() * ta * fa;
      c = std::make_unique<btFixedConstraint>(*a.body, rb_b, fa, fb);
      break;
    }
    case Joint::Type::Hinge:
      c = std::make_unique<btHingeConstraint>(*a.body, rb_b, pivot_a, pivot_b, axis_a, axis_b);
      break;
    case Joint::Type::Ball:
      c = std::make_unique<btPoint2PointConstraint>(*a.body, rb_b, pivot_a, pivot_b);
      break;
  }
  float limit = std::min(joint.break_force, joint.break_torque);
  // A constraint has one breaking limit, so the smaller of force and torque counts. Bullet
  // measures it as an impulse: 500 at a step of 0.02 becomes 10. An infinite limit sets none, and
  // the joint holds.
  if (std::isfinite(limit)) c->setBreakingImpulseThreshold(limit * dt_);
  // The second argument switches collisions between the two linked bodies off.
  world_->addConstraint(c.get(), !joint.enable_collision);
  j.constraint = std::move(c);
  j.a = &a;
  j.b = b;
  j.dirty = false;
}

void World::sync_joints() {
  for (auto& jp : joints_) {
    JointSlot& j = *jp;
    Joint& joint = *j.j;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;
    bool want = joint.created() && !joint.broken() && joint.game_object().active_in_hierarchy() && attached(joint);
    if (want) {
      if (auto* rb = joint.game_object().get_component<Rigidbody>()) a = PhysicsAccess::slot(*rb);
      if (!a || !a->live || !a->body) want = false;
      if (Rigidbody* other = joint.connected_body().get()) {
        b = PhysicsAccess::slot(*other);
        // A joint whose partner is out of the world is suspended, not anchored to the world in its
        // place, and a body cannot be joined to itself.
        if (!b || !b->live || !b->body || b == a) want = false;
      }
    }
    if (!want) {
      if (j.constraint) remove_constraint(j);
      continue;
    }
    // Pivots and bodies are fixed when a constraint is built, so a change to either means a new
    // one.
    if (j.constraint && (j.dirty || j.a != a || j.b != b)) remove_constraint(j);
    if (!j.constraint) build_constraint(j, *a, b);
  }
}

void World::write_back() {
  for (auto& bp : bodies_) {
    BodySlot& b = *bp;
    if (!b.live || !b.body || b.kinematic) continue;
    const btTransform& t = b.body->getWorldTransform();
    Quat q = ours(t.getRotation());
    // The reverse of set_body_transform: the object's origin is the centre of mass less the turned
    // com. Kinematic bodies are left out above because the scene drives them.
    Vec3 p = ours(t.getOrigin()) - q * b.com;
    Transform& tr = b.rb->game_object().transform();
    tr.set_position_and_rotation(p, q);
    b.pose_version = tr.pose_version();
  }
}

void World::simulate(float dt) {
  // Set before sync, because build_constraint turns break forces into impulses with it.
  dt_ = dt;
  sync(true);
  in_step_ = true;
  // Listeners that join during the step wait for the next one.
  const std::size_t listening = listeners_.size();
  walking_listeners_ = true;
  for (std::size_t i = 0; i < listening; ++i)
    if (auto* l = listeners_[i]) l->before_physics_step(dt);
  for (auto& bp : bodies_) {
    BodySlot& b = *bp;
    if (!b.live || !b.body || b.kinematic) continue;
    // Takes the share drag * dt off the velocity: a drag of 0.5 at 0.02 leaves 0.99 of it. The
    // floor at 0 makes a very large drag stop the body, where it would otherwise turn it round.
    float ld = std::max(0.0f, 1.0f - b.rb->drag() * dt);
    float ad = std::max(0.0f, 1.0f - b.rb->angular_drag() * dt);
    b.body->setLinearVelocity(b.body->getLinearVelocity() * ld);
    b.body->setAngularVelocity(b.body->getAngularVelocity() * ad);
    // The listeners may have set a velocity along a frozen axis just before this.
    clamp_frozen(b);
  }
  // With 0 substeps Bullet takes one step of exactly dt, without splitting it or carrying time
  // over.
  world_->stepSimulation(dt, 0, dt);
  ++stats_.steps;
  for (auto& jp : joints_) {
    JointSlot& j = *jp;
    // Bullet disables a constraint whose impulse went over its limit. The joint is marked broken
    // as well as destroyed, so sync_joints will not build it again.
    if (j.constraint && !j.constraint->isEnabled()) {
      remove_constraint(j);
      PhysicsAccess::set_broken(*j.j);
      destroy(j.j);
    }
  }
  // Transforms are up to date before the after-step listeners and the contact notices run, so both
  // see the new poses.
  write_back();
  for (ColliderSlot* c : riding_) place_standalone(*c);
  touched();
  for (std::size_t i = 0; i < listening; ++i)
    if (auto* l = listeners_[i]) l->after_physics_step(dt);
  walking_listeners_ = false;
  std::erase(listeners_, nullptr);
  contacts();
  in_step_ = false;
  // Counted again only when something went in or out. A trigger counts as a trigger even on a
  // body, and solids on bodies appear in neither collider count.
  if (counts_dirty_) {
    stats_.bodies = 0;
    stats_.static_colliders = 0;
    stats_.triggers = 0;
    for (auto& b : bodies_) stats_.bodies += b->live ? 1 : 0;
    for (auto& c : colliders()) {
      if (!c->live) continue;
      if (c->trigger) ++stats_.triggers;
      else if (!c->body) ++stats_.static_colliders;
    }
    counts_dirty_ = false;
  }
}

// ---- contacts ----

bool participating(const ColliderSlot& s) {
  // live is tested first: the slot of a removed collider is not live and has no collider to ask.
  return s.live && s.c->enabled() && s.c->game_object().active_in_hierarchy();
}

// The second object to hear of a contact: the owning body's. It is null when the collider sits on
// that same object, so that one is not told twice.
GameObject* body_object(const ColliderSlot& s) {
  if (!s.body) return nullptr;
  GameObject* o = &s.body->rb->game_object();
  return o == &s.c->game_object() ? nullptr : o;
}

Vec3 pre_velocity_at(const ColliderSlot& s, const Vec3& p) {
  if (!s.body || !s.body->body) return {};
  Vec3 origin = ours(s.body->body->getWorldTransform().getOrigin());
  // The speed of a point on a turning body is v + w x r: turning at 2 about y, a point 1 along x
  // gets -2 along z. A collider without a body counts as still.
  return s.body->pre_v + cross(s.body->pre_w, p - origin);
}

// Fills k for one side of the pair; k's contact list keeps its storage, so a
// touching pair costs no allocation per step.
void collision_for(Collision& k, const PairRec& p, bool from_a) {
  ColliderSlot* self = from_a ? p.a : p.b;
  ColliderSlot* other = from_a ? p.b : p.a;
  k.collider = other->c;
  k.game_object = &other->c->game_object();
  k.rigidbody = other->body ? other->body->rb : nullptr;
  k.contacts.clear();
  for (const ContactPoint& cp : p.points) {
    ContactPoint q = cp;
    // Points are stored as seen from a, so b's notice gets the normal turned round.
    if (!from_a) q.normal = -q.normal;
    q.this_collider = self->c;
    q.other_collider = other->c;
    k.contacts.push_back(q);
  }
  Vec3 at = p.points.empty() ? self->c->game_object().transform().position() : p.points.front().point;
  // Other less self: driving at 10 towards something that stands still gives -10 along the
  // direction of travel. A pair without points is measured at the object's position.
  k.relative_velocity = pre_velocity_at(*other, at) - pre_velocity_at(*self, at);
}

enum class Phase { Enter, Stay, Exit };

void notify(const PairRec& p, Phase phase) {
  for (int side = 0; side < 2; ++side) {
    // Checked for each side again, because a handler of the first side may have switched one of
    // the colliders off.
    if (!participating(*p.a) || !participating(*p.b)) return;
    ColliderSlot* self = side == 0 ? p.a : p.b;
    ColliderSlot* other = side == 0 ? p.b : p.a;
    GameObject* targets[2] = {&self->c->game_object(), body_object(*self)};
    if (p.trigger) {
      for (GameObject* t : targets) {
        if (!t) continue;
        if (phase == Phase::Enter) send_trigger_enter(*t, *other->c);
        else if (phase == Phase::Stay) send_trigger_stay(*t, *other->c);
        else send_trigger_exit(*t, *other->c);
      }
    } else {
      // Notices never start another walk of contacts, so one record serves them all.
      static Collision k;
      collision_for(k, p, side == 0);
      for (GameObject* t : targets) {
        if (!t) continue;
        if (phase == Phase::Enter) send_collision_enter(*t, k);
        else if (phase == Phase::Stay) send_collision_stay(*t, k);
        else send_collision_exit(*t, k);
      }
    }
  }
}

// ---- trigger overlaps ----
// A trigger only asks whether it meets something, so its pairs skip the
// library's contact manifolds (full box-box clipping of a car's parts inside
// the town's box, penetration depths for every ground triangle under the
// truck's zone box) for a yes/no test. The rule is the library's own: two
// shapes meet when their distance, margins included, is not above zero.

// Shapes set exactly against each other (a truck placed on flat ground)
// touch, and touching counts; the float noise of their distance is far below this.
constexpr btScalar kOverlapSlack = 1e-5f;

// Shapes the overlap test knows; a pair with anything else takes the library's
// way. Triggers are never compounds, so a compound only meets leaves.
bool overlap_leaf(const btCollisionShape& s) { return !s.isCompound() && (s.isConvex() || s.isConcave()); }

// Tells whether the overlap test can answer for a pair: one side of it must be convex, and at most
// one may be a compound, each of whose children must itself be known against the other. near_pair
// leaves the rest to Bullet.
bool overlap_known(const btCollisionShape& a, const btCollisionShape& b) {
  if (a.isCompound() || b.isCompound()) {
    const btCollisionShape& other = a.isCompound() ? b : a;
    const auto& comp = static_cast<const btCompoundShape&>(a.isCompound() ? a : b);
    if (!overlap_leaf(other)) return false;
    for (int i = 0; i < comp.getNumChildShapes(); ++i)
      if (!overlap_known(*comp.getChildShape(i), other)) return false;
    return true;
  }
  return overlap_leaf(a) && overlap_leaf(b) && (a.isConvex() || b.isConvex());
}

// Two boxes by separating axes, at their full size as the library's box-box
// detector takes them (no rounded corners).
bool boxes_meet(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
  const btVector3 ha = a.getHalfExtentsWithMargin(), hb = b.getHalfExtentsWithMargin();
  const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());  // b's axes in a's frame
  const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * ta.getBasis();  // b's centre in a's frame
  btMatrix3x3 ar;
  // The small addition widens each reach a little, so rounding between nearly parallel axes cannot
  // invent a gap.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);
  // The three face directions of a. Two boxes of half size 0.5 whose centres are 1 apart just
  // touch and pass; at 1.1 apart this finds the gap and ends the test.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2] + kOverlapSlack) return false;
  // The three face directions of b, with the centre distance turned into b's axes.
  for (int j = 0; j < 3; ++j)
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
        ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j] + kOverlapSlack)
      return false;
  // The nine edge-by-edge directions find gaps between boxes that meet edge to edge, which no face
  // direction shows. The axes are not scaled to unit length, so the slack below is multiplied by
  // the axis length.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // Along the cross of two edges; parallel edges leave it to the faces.
      const btScalar len = std::sqrt(r[i1][j] * r[i1][j] + r[i2][j] * r[i2][j]);
      if (len < btScalar(1e-5)) continue;
      const btScalar dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      const btScalar reach = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j] + hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
      if (dist > reach + kOverlapSlack * len) return false;
    }
  }
  return true;
}

// A ball and a box by the nearest point of the box, as the library's sphere-box test.
bool ball_meets_box(const btSphereShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
  const btVector3 h = b.getHalfExtentsWithMargin();
  const btVector3 c = tb.invXform(ta.getOrigin());
  // Clamping the ball's centre to the box gives the box's nearest point. A centre inside the box
  // is its own nearest point, at distance 0, and so counts as meeting.
  const btVector3 nearest(btClamped(c.x(), -h.x(), h.x()), btClamped(c.y(), -h.y(), h.y()),
                          btClamped(c.z(), -h.z(), h.z()));
  return (c - nearest).length() <= a.getRadius() + kOverlapSlack;
}

bool convex_meets(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  const int ka = a.getShapeType(), kb = b.getShapeType();
  // Box and ball pairs have direct tests that need no iteration; other convex shapes go through
  // GJK.
  if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
    return boxes_meet(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b), tb);
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
    return ball_meets_box(static_cast<const btSphereShape&>(a), ta, static_cast<const btBoxShape&>(b), tb);
  if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
    return ball_meets_box(static_cast<const btSphereShape&>(b), tb, static_cast<const btBoxShape&>(a), ta);
  // The distance of the shapes' cores against their margins; a run that
  // failed found them touching.
  btGjkEpaSolver2::sResults res;
  if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), res)) return true;
  return res.distance <= a.getMargin() + b.getMargin() + kOverlapSlack;
}

// A plane is a half space: whatever reaches below it meets it.
bool convex_meets_plane(const btConvexShape& a, const btTransform& ta, const btStaticPlaneShape& p,
                        const btTransform& tp) {
  const btVector3 n = tp.getBasis() * p.getPlaneNormal();
  // A row vector times a basis applies its transpose, which turns the world direction into the
  // shape's frame. The result is the shape's point furthest against the plane's normal.
  const btVector3 deepest = ta(a.localGetSupportingVertex(-n * ta.getBasis()));
  return n.dot(deepest) <= p.getPlaneConstant() + n.dot(tp.getOrigin()) + kOverlapSlack;
}

// The triangles under the convex's box, each with the concave shape's margin,
// until one meets it.
struct TriangleOverlap final : btTriangleCallback {
  const btConvexShape* convex = nullptr;
  btTransform convex_local;  // in the concave shape's frame
  btScalar margin = 0;
  bool met = false;
  void processTriangle(btVector3* tri, int, int) override {
    // Bullet gives no way to stop its triangle walk, so the triangles after a hit return at once.
    if (met) return;
    // Wholly to one side of the triangle's plane: apart, with no need of GJK.
    btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    // A triangle with hardly any area has no usable normal and goes straight to the full test.
    if (n.length2() > btScalar(1e-12)) {
      n.normalize();
      const btVector3 nl = n * convex_local.getBasis();
      const btScalar plane = n.dot(tri[0]), reach = margin + kOverlapSlack;
      // Looks at the shape's lowest and highest point along the normal: it is apart if the lowest
      // is above the plane or the highest below it, by more than the margin.
      if (n.dot(convex_local(convex->localGetSupportingVertex(-nl))) > plane + reach ||
          n.dot(convex_local(convex->localGetSupportingVertex(nl))) < plane - reach)
        return;
    }
    btTriangleShape t(tri[0], tri[1], tri[2]);
    t.setMargin(margin);
    met = convex_meets(*convex, convex_local, t, btTransform::getIdentity());
  }
};

bool convex_meets_concave(const btConvexShape& a, const btTransform& ta, const btConcaveShape& c,
                          const btTransform& tc) {
  TriangleOverlap walk;
  walk.convex = &a;
  // Triangles are handed out in the concave shape's own frame, so the convex shape is brought
  // there once instead of moving each triangle.
  walk.convex_local = tc.inverseTimes(ta);
  walk.margin = c.getMargin();
  btVector3 lo, hi;
  a.getAabb(walk.convex_local, lo, hi);
  const btVector3 pad(walk.margin, walk.margin, walk.margin);
  // The box is padded by the margin, so a triangle that touches through its margin alone is
  // visited too.
  c.processAllTriangles(&walk, lo - pad, hi + pad);
  return walk.met;
}

// Two leaves of a pair the test knows, at least one of them convex.
bool leaves_meet(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb) {
  // Swaps the two so that the convex one comes first. overlap_known has made sure there is one, so
  // this cannot go back and forth.
  if (!a.isConvex()) return leaves_meet(b, tb, a, ta);
  const auto& ca = static_cast<const btConvexShape&>(a);
  if (b.isConvex()) return convex_meets(ca, ta, static_cast<const btConvexShape&>(b), tb);
  if (b.getShapeType() == STATIC_PLANE_PROXYTYPE)
    return convex_meets_plane(ca, ta, static_cast<const btStaticPlaneShape&>(b), tb);
  return convex_meets_concave(ca, ta, static_cast<const btConcaveShape&>(b), tb);
}

// Each collider pair of an overlapping trigger pair: a compound's children
// count one by one, each its own collider, as their contact points did.
void World::note_overlaps(const btCollisionObject& o0, const ObjInfo& i0, const btCollisionObject& o1,
                          const ObjInfo& i1) {
  const btCollisionShape& s0 = *o0.getCollisionShape();
  const btCollisionShape& s1 = *o1.getCollisionShape();
  const btTransform& t0 = o0.getWorldTransform();
  const btTransform& t1 = o1.getWorldTransform();
  // Neither side is a body here, since a body's shape is a compound, so the index -1 is not used
  // to look anything up.
  if (!s0.isCompound() && !s1.isCompound()) {
    ColliderSlot* a = collider_of(i0, -1);
    ColliderSlot* b = collider_of(i1, -1);
    if (a && b && leaves_meet(s0, t0, s1, t1)) overlaps_.emplace_back(a, b);
    return;
  }
  const bool first = s0.isCompound();
  const auto& comp = static_cast<const btCompoundShape&>(first ? s0 : s1);
  const btTransform& tc = first ? t0 : t1;
  const btCollisionShape& leaf = first ? s1 : s0;
  const btTransform& tl = first ? t1 : t0;
  ColliderSlot* other = collider_of(first ? i1 : i0, -1);
  if (!other) return;
  btVector3 lo, hi;
  leaf.getAabb(tl, lo, hi);
  for (int i = 0; i < comp.getNumChildShapes(); ++i) {
    ColliderSlot* child = collider_of(first ? i0 : i1, i);
    if (!child) continue;  // the empty body's stand-in
    const btCollisionShape& cs = *comp.getChildShape(i);
    const btTransform t = tc * comp.getChildTransform(i);
    btVector3 clo, chi;
    cs.getAabb(t, clo, chi);
    // The box test is cheap and rules out most far parts of a large body before the exact test
    // runs.
    if (!TestAabbAgainstAabb2(clo, chi, lo, hi) || !leaves_meet(cs, t, leaf, tl)) continue;
    if (first) overlaps_.emplace_back(child, other);
    else overlaps_.emplace_back(other, child);
  }
}

// The dispatcher's pass over the broadphase pairs: a trigger pair gets the
// overlap test and no collision algorithm, so it keeps no manifold either;
// every other pair, and a trigger pair of shapes the test does not know, goes
// the library's way.
void World::near_pair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const auto* i0 = static_cast<const ObjInfo*>(o0->getUserPointer());
  const auto* i1 = static_cast<const ObjInfo*>(o1->getUserPointer());
  const bool trigger = i0 && i1 && (i0->kind == ObjKind::Trigger || i1->kind == ObjKind::Trigger);
  // A pair that already has a Bullet algorithm stays with it.
  if (!trigger || pair.m_algorithm || !overlap_known(*o0->getCollisionShape(), *o1->getCollisionShape())) {
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
    return;
  }
  // Bullet's own filter is still asked, as its default callback would.
  if (d.needsCollision(o0, o1)) world().note_overlaps(*o0, *i0, *o1, *i1);
}
void World::contacts() {
  // The step's buffers are kept between steps, so steady contact allocates nothing.
  // Only lists with room go back, so a pair never takes one it has to grow.
  for (auto& r : cur_) {
    // Last step's point lists are emptied but keep their capacity, ready for this step's pairs.
    r.points.clear();
    if (r.points.capacity()) spare_points_.push_back(std::move(r.points));
  }
  cur_.clear();
  PairIndex& index = cur_index_;
  index.clear();
  // This step's record of a collider pair, made when the pair is first met.
  auto pair_of = [&](ColliderSlot* ca, ColliderSlot* cb, bool trig) -> PairRec& {
    std::uint64_t key = pair_key(ca, cb);
    // The index stays sorted by key, while cur_ keeps the order in which pairs were found, and
    // that is the order the notices go out in.
    auto it = std::lower_bound(index.begin(), index.end(), key, key_below);
    if (it == index.end() || it->first != key) {
      // Puts the lower serial first, which decides whose view the points and normals are stored
      // in.
      bool swap = ca->serial > cb->serial;
      PairRec r;
      r.a = swap ? cb : ca;
      r.b = swap ? ca : cb;
      r.trigger = trig;
      if (!spare_points_.empty()) {
        r.points = std::move(spare_points_.back());
        spare_points_.pop_back();
      }
      it = index.insert(it, {key, cur_.size()});
      cur_.push_back(std::move(r));
    }
    // The reference holds until the next new pair, since adding one may move cur_.
    return cur_[it->second];
  };
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    auto* ia = static_cast<ObjInfo*>(m->getBody0()->getUserPointer());
    auto* ib = static_cast<ObjInfo*>(m->getBody1()->getUserPointer());
    if (!ia || !ib) continue;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderSlot* ca = collider_of(*ia, pt.m_index0);
      ColliderSlot* cb = collider_of(*ib, pt.m_index1);
      // A null side is the placeholder of a body without colliders.
      if (!ca || !cb || ca == cb) continue;
      bool trig = ca->trigger || cb->trigger;
      // Solids count as touching within 2 cm, triggers only once they really meet: a gap of 0.015
      // is a contact for a solid pair and nothing for a trigger.
      if (pt.getDistance() > (trig ? 0.0f : kTouchDistance)) continue;
      PairRec& r = pair_of(ca, cb, trig);
      if (!r.trigger && r.points.size() < kPairPoints) {
        // A new list is made once at its full size, never grown point by point.
        if (r.points.capacity() < kPairPoints) r.points.reserve(kPairPoints);
        ContactPoint cp;
        // Bullet's body order need not match the record's. The normal is turned where needed so
        // that it points from b towards a.
        bool a_is_0 = r.a == ca;
        cp.point = ours((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        Vec3 n_on_b = ours(pt.m_normalWorldOnB);  // from body1 towards body0
        cp.normal = a_is_0 ? n_on_b : -n_on_b;
        cp.separation = pt.getDistance();
        r.points.push_back(cp);
      }
    }
  }
  // Trigger pairs the overlap test answered, after those with manifolds.
  for (auto [ca, cb] : overlaps_)
    if (ca != cb) pair_of(ca, cb, true);
  overlaps_.clear();
  const std::vector<PairRec>& cur = cur_;
  events_.clear();
  for (std::size_t i = 0; i < cur.size(); ++i) {
    const std::size_t* was = find_pair(prev_index_, pair_key(cur[i].a, cur[i].b));
    // A pair that changed between solid contact and trigger is not known, so it gets an enter of
    // its new kind.
    bool known = was && prev_[*was].trigger == cur[i].trigger;
    events_.emplace_back(i, known);
  }
  // prev_ is replaced below, so the pairs that ended move out of it.
  exits_.clear();
  // Pairs remembered from the last step and not met now have ended. If either collider has since
  // been switched off, the end goes unreported.
  for (auto& p : prev_)
    if (!find_pair(index, pair_key(p.a, p.b)) && participating(*p.a) && participating(*p.b))
      exits_.push_back(std::move(p));
  // Element by element into kept storage; a slot whose list went with an
  // ended pair takes a spare one, so pairs that come and go allocate nothing.
  for (std::size_t i = cur.size(); i < prev_.size(); ++i)
    if (prev_[i].points.capacity()) spare_points_.push_back(std::move(prev_[i].points));
  prev_.resize(cur.size());
  for (std::size_t i = 0; i < cur.size(); ++i) {
    PairRec& to = prev_[i];
    if (to.points.capacity() < cur[i].points.size() && !spare_points_.empty()) {
      to.points = std::move(spare_points_.back());
      spare_points_.pop_back();
    }
    to.a = cur[i].a;
    to.b = cur[i].b;
    to.trigger = cur[i].trigger;
    // Assigning into the existing list reuses its room.
    to.points.assign(cur[i].points.begin(), cur[i].points.end());
  }
  // prev_ is complete before the first notice goes out. A handler that removes a collider then
  // purges it from there, and the next step does not see it.
  prev_index_ = index;
  stats_.contact_pairs = static_cast<int>(cur.size());
  dispatching_ = true;
  for (auto& [i, known] : events_) {
    // A notice may have switched a collider off; its later pairs go quietly.
    if (!participating(*cur[i].a) || !participating(*cur[i].b)) continue;
    notify(cur[i], known ? Phase::Stay : Phase::Enter);
  }
  // Exits go out after the enters and stays. Someone who steps from one trigger into the next so
  // hears of the new one first.
  for (auto& p : exits_) notify(p, Phase::Exit);
  dispatching_ = false;
  for (auto& p : exits_) {
    // Done after the notices, which still read the points.
    p.points.clear();
    if (p.points.capacity()) spare_points_.push_back(std::move(p.points));
  }
  exits_.clear();
}

// ---- queries ----

struct RayCollector : btCollisionWorld::RayResultCallback {
  const World* w = nullptr;
  int mask = physics::kAllLayers;
  bool triggers = false;
  const BodySlot* skip_body = nullptr;
  const ColliderSlot* skip_collider = nullptr;
  bool closest = true;
  btVector3 from, to;
  struct Hit {
    float fraction;
    btVector3 normal;
    ColliderSlot* c;
  };
  // Kept between queries (they never nest), so a ray allocates nothing.
  std::vector<Hit>& hits = scratch();
  static std::vector<Hit>& scratch() {
    static std::vector<Hit> v;
    return v;
  }

  // Turns away whole objects before their shapes are tested. Layers are left to addSingleResult,
  // since the colliders of one body can lie on different layers.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* i = static_cast<ObjInfo*>(o->getUserPointer());
    if (!i) return false;
    if (i->kind == ObjKind::Trigger && !triggers) return false;
    if (skip_body && i->body == skip_body) return false;
    if (skip_collider && i->collider == skip_collider) return false;
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    auto* i = static_cast<ObjInfo*>(r.m_collisionObject->getUserPointer());
    // For a compound Bullet puts the child's index in this field. Standalone objects ignore it in
    // collider_of.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* c = w->collider_of(*i, child);
    // Returning the present fraction leaves the ray's length as it is, so the search goes on as if
    // nothing had been hit.
    if (!c) return m_closestHitFraction;
    if (c->trigger && !triggers) return m_closestHitFraction;
    int layer = c->c->game_object().layer();
    if (layer >= 0 && layer < 32 && !((static_cast<unsigned>(mask) >> layer) & 1u)) return m_closestHitFraction;
    // A ray that starts inside a collider does not see it, which lets a cast begin within a zone
    // or a solid.
    if (c->c->contains(ours(from))) return m_closestHitFraction;
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({static_cast<float>(r.m_hitFraction), n, c});
    if (closest) {
      // Shortening the ray lets Bullet skip whatever lies further away. When all hits are wanted
      // the fraction is left alone.
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
    }
    return closest ? r.m_hitFraction : m_closestHitFraction;
  }
};

// A body's wheels cast their rays within a few metres of it: what stands
// there is gathered once for the world as it is, and each ray tests only that.
constexpr btScalar kBodyRayReach = 2.0f;

const World::BodyRays& body_rays(World& w, const BodySlot& b) {
  World::BodyRays& r = w.body_rays(b);
  // serial guards against a new body at an old address, and epoch against any change in the world
  // since the gathering.
  if (r.body == &b && r.serial == b.serial && r.epoch == w.epoch()) return r;
  r.body = &b;
  r.serial = b.serial;
  r.epoch = w.epoch();
  r.near.clear();
  const btBroadphaseProxy* own = b.body && b.in_world ? b.body->getBroadphaseHandle() : nullptr;
  if (!own) {
    r.lo = btVector3(1, 1, 1);  // an empty box: every ray takes the whole tree
    r.hi = btVector3(0, 0, 0);
    return r;
  }
  const btVector3 reach(kBodyRayReach, kBodyRayReach, kBodyRayReach);
  // The body's own box grown by 2 on each side. A ray that leaves it is cast through the whole
  // tree, so the reach affects speed and not results.
  r.lo = own->m_aabbMin - reach;
  r.hi = own->m_aabbMax + reach;
  // The same objects a ray's own walk would let through (RayCollector::needsCollision).
  struct Gather : btBroadphaseAabbCallback {
    World::BodyRays* r;
    bool process(const btBroadphaseProxy* p) override {
      auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
      auto* i = static_cast<const ObjInfo*>(o->getUserPointer());
      if (i && i->kind != ObjKind::Trigger && i->body != r->body) r->near.push_back(o);
      return true;
    }
  } gather;
  gather.r = &r;
  w.dyn().getBroadphase()->aabbTest(r.lo, r.hi, gather);
  return r;
}

bool inside(const World::BodyRays& r, const btVector3& p) {
  return p.x() >= r.lo.x() && p.y() >= r.lo.y() && p.z() >= r.lo.z() && p.x() <= r.hi.x() && p.y() <= r.hi.y() &&
         p.z() <= r.hi.z();
}

// The tree's own ray walk, over a gathered list: the same box test per object,
// then the same narrow test.
void cast_among(const std::vector<btCollisionObject*>& near, RayCollector& cb) {
  btVector3 dir = (cb.to - cb.from).normalized();
  btVector3 inv(dir[0] == 0 ? BT_LARGE_FLOAT : 1 / dir[0], dir[1] == 0 ? BT_LARGE_FLOAT : 1 / dir[1],
                dir[2] == 0 ? BT_LARGE_FLOAT : 1 / dir[2]);
  // Tell btRayAabb2 which of the two corners the ray meets first along each axis.
  unsigned signs[3] = {inv[0] < 0, inv[1] < 0, inv[2] < 0};
  btScalar lambda_max = dir.dot(cb.to - cb.from);
  btTransform from, to;
  from.setIdentity();
  from.setOrigin(cb.from);
  to.setIdentity();
  to.setOrigin(cb.to);
  for (btCollisionObject* o : near) {
    // A hit at the very start cannot be beaten.
    if (cb.m_closestHitFraction == 0) break;
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    btVector3 bounds[2] = {p->m_aabbMin, p->m_aabbMax};
    btScalar tmin = 1;
    if (!btRayAabb2(cb.from, inv, signs, bounds, tmin, 0, lambda_max)) continue;
    btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
  }
}

void cast_into(std::vector<RaycastHit>& out, const Vec3& origin, const Vec3& direction, float max_distance, int mask,
               bool triggers, bool closest, const BodySlot* skip_body, const ColliderSlot* skip_collider) {
  World& w = world();
  if (!w.dispatching()) w.sync(false);
  out.clear();
  Vec3 d = direction.normalized();
  // Written as a negation so that a NaN distance also ends here with no hits.
  if (d.sqr_length() == 0 || !(max_distance > 0)) return;
  float len = std::min(max_distance, kRayLimit);
  RayCollector cb;
  // The hit buffer is shared by all casts, so what the last one left is dropped first.
  cb.hits.clear();
  cb.w = &w;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.skip_body = skip_body;
  cb.skip_collider = skip_collider;
  cb.closest = closest;
  cb.from = bt(origin);
  cb.to = bt(origin + d * len);
  // The gathered list leaves out triggers and the body's own colliders, so it can serve only a
  // query that wants just that.
  const World::BodyRays* around = skip_body && !triggers && !skip_collider ? &body_rays(w, *skip_body) : nullptr;
  // The box is convex, so with both ends inside the whole ray is inside, and no object outside the
  // list can be hit.
  if (around && inside(*around, cb.from) && inside(*around, cb.to))
    cast_among(around->near, cb);
  else
    w.dyn().rayTest(cb.from, cb.to, cb);
  // Nearest first, ties in the order found. The nearest alone needs no sort
  // (a stable sort takes a buffer from the heap).
  auto nearer = [](const RayCollector::Hit& a, const RayCollector::Hit& b) { return a.fraction < b.fraction; };
  if (closest && !cb.hits.empty())
    std::swap(cb.hits.front(), *std::min_element(cb.hits.begin(), cb.hits.end(), nearer));
  else
    std::stable_sort(cb.hits.begin(), cb.hits.end(), nearer);
  for (auto& h : cb.hits) {
    RaycastHit r;
    // The fraction is of the capped length: 0.25 of a 40 m ray is 10 m.
    r.distance = h.fraction * len;
    r.point = origin + d * r.distance;
    r.normal = ours(h.normal.normalized());
    r.collider = h.c->c;
    r.rigidbody = h.c->body ? h.c->body->rb : nullptr;
    out.push_back(r);
    if (closest) break;
  }
}

std::vector<RaycastHit> cast(const Vec3& origin, const Vec3& direction, float max_distance, int mask, bool triggers,
                             bool closest, const BodySlot* skip_body, const ColliderSlot* skip_collider) {
  std::vector<RaycastHit> out;
  cast_into(out, origin, direction, max_distance, mask, triggers, closest, skip_body, skip_collider);
  return out;
}

// The nearest hit only, through a kept buffer.
bool cast_closest(RaycastHit& hit, const Vec3& origin, const Vec3& direction, float max_distance, int mask,
                  bool triggers, const BodySlot* skip_body, const ColliderSlot* skip_collider) {
  // Kept between calls, so its room is reused; the hit is copied out before returning.
  static std::vector<RaycastHit> out;
  cast_into(out, origin, direction, max_distance, mask, triggers, true, skip_body, skip_collider);
  if (out.empty()) return false;
  hit = out.front();
  return true;
}

}  // namespace
}  // namespace detail

using detail::PhysicsAccess;
using detail::world;

GameObject* RaycastHit::game_object() const { return collider ? &collider->game_object() : nullptr; }

// ---- Rigidbody ----

namespace {
// Null whenever the rigidbody has no Bullet body in use. The setters then keep their values for
// rebuild_body, and the getters answer from the component or its transform.
btRigidBody* live_body(const Rigidbody& r) {
  detail::BodySlot* s = PhysicsAccess::slot(const_cast<Rigidbody&>(r));
  return s && s->live && s->body ? s->body.get() : nullptr;
}
}  // namespace

Rigidbody::Rigidbody() { slot_ = world().add(*this); }
Rigidbody::~Rigidbody() { world().remove(slot_); }

// A body takes part from its creation, enabled or not.
void Rigidbody::on_create() { world().set_structure_dirty(); }
void Rigidbody::on_enable() { world().set_structure_dirty(); }
void Rigidbody::on_disable() { world().set_structure_dirty(); }

void Rigidbody::set_mass(float kg) {
  float old = mass_;
  mass_ = kg > 1e-4f ? kg : 1e-4f;
  // In place, so the body keeps its contacts.
  if (btRigidBody* b = live_body(*this); b && !kinematic_ && !slot_->dirty) {
    // Inertia grows in proportion to mass, so doubling the mass doubles it. A body already due for
    // a rebuild is left to that, which reads mass_ afresh.
    slot_->inertia *= mass_ / old;
    b->setMassProps(mass_, slot_->inertia);
    b->updateInertiaTensor();
  } else {
    slot_->dirty = true;
    world().set_structure_dirty();
  }
}

Vec3 Rigidbody::center_of_mass() const {
  if (com_set_) return com_;
  // Until the first build there are no collider volumes to weigh, and the answer is the origin.
  if (slot_->body) return slot_->com;
  return {};
}

void Rigidbody::set_center_of_mass(const Vec3& local) {
  com_ = local;
  com_set_ = true;
  // dirty picks this body for rebuilding, and the structure flag makes sure the next sync does not
  // return early.
  slot_->dirty = true;
  world().set_structure_dirty();
}

void Rigidbody::reset_center_of_mass() {
  com_set_ = false;
  slot_->dirty = true;
  world().set_structure_dirty();
}

Vec3 Rigidbody::world_center_of_mass() const {
  if (auto* b = live_body(*this)) return detail::ours(b->getWorldTransform().getOrigin());
  return transform().position() + transform().rotation() * center_of_mass();
}

void Rigidbody::set_use_gravity(bool on) {
  use_gravity_ = on;
  if (live_body(*this)) world().apply_gravity(*slot_);
}

void Rigidbody::set_kinematic(bool on) {
  // Setting the same value again must not cost a rebuild.
  if (kinematic_ == on) return;
  kinematic_ = on;
  // A kinematic body's velocity is only its last move over a step; let go, it starts from rest
  // (a velocity set after this call still holds), or a pose set by hand would launch it.
  if (auto* b = live_body(*this); b && !on) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
  }
  slot_->dirty = true;
  world().set_structure_dirty();
}

void Rigidbody::set_constraints(RigidbodyConstraints c) {
  constraints_ = c;
  if (live_body(*this)) world().apply_constraints(*slot_);
}

Vec3 Rigidbody::velocity() const {
  if (auto* b = live_body(*this)) return detail::ours(b->getLinearVelocity());
  return pending_velocity_;
}

void Rigidbody::set_velocity(const Vec3& v) {
  // A live kinematic body ignores the call, because its velocity follows from its moves. Without a
  // body the value waits for the first build.
  if (auto* b = live_body(*this)) {
    if (!kinematic_) b->setLinearVelocity(detail::bt(v));
  } else {
    pending_velocity_ = v;
  }
}

Vec3 Rigidbody::angular_velocity() const {
  if (auto* b = live_body(*this)) return detail::ours(b->getAngularVelocity());
  return pending_angular_velocity_;
}

void Rigidbody::set_angular_velocity(const Vec3& w) {
  if (auto* b = live_body(*this)) {
    if (!kinematic_) b->setAngularVelocity(detail::bt(w));
  } else {
    pending_angular_velocity_ = w;
  }
}

Vec3 Rigidbody::point_velocity(const Vec3& p) const {
  if (auto* b = live_body(*this)) return detail::ours(b->getVelocityInLocalPoint(detail::bt(p) - b->getWorldTransform().getOrigin()));
  return pending_velocity_;
}

void Rigidbody::add_force(const Vec3& f, ForceMode mode) {
  btRigidBody* b = live_body(*this);
  if (kinematic_) return;
  // With no body, impulses and velocity changes add up in the pending velocity: an impulse of 10
  // on 5 kg gives 2. The two continuous modes have no step to act over and are dropped.
  if (!b) {
    if (mode == ForceMode::Impulse) pending_velocity_ += f / mass_;
    if (mode == ForceMode::VelocityChange) pending_velocity_ += f;
    return;
  }
  // Bullet takes forces and impulses, so the modes that ignore mass are multiplied by it and
  // divided again inside.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(detail::bt(f)); break;
    case ForceMode::Acceleration: b->applyCentralForce(detail::bt(f * mass_)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(detail::bt(f)); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(detail::bt(f * mass_)); break;
  }
}

void Rigidbody::add_relative_force(const Vec3& f, ForceMode mode) { add_force(transform().rotation() * f, mode); }

void Rigidbody::add_torque(const Vec3& t, ForceMode mode) {
  btRigidBody* b = live_body(*this);
  // Unlike add_force, nothing is saved up here when there is no body.
  if (!b || kinematic_) return;
  switch (mode) {
    case ForceMode::Force: b->applyTorque(detail::bt(t)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(detail::bt(t)); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Per unit of inertia: scale by the body's inertia about the world axes.
      btVector3 inv = b->getInvInertiaDiagLocal();
      btMatrix3x3 basis = b->getWorldTransform().getBasis();
      btVector3 local = basis.transpose() * detail::bt(t);
      btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                       inv.z() > 0 ? local.z() / inv.z() : 0);
      btVector3 world_t = basis * scaled;
      if (mode == ForceMode::Acceleration) b->applyTorque(world_t);
      else b->applyTorqueImpulse(world_t);
      break;
    }
  }
}

void Rigidbody::add_force_at_position(const Vec3& f, const Vec3& p, ForceMode mode) {
  btRigidBody* b = live_body(*this);
  // Without a body to turn, the push counts as if it acted on the centre of mass; a kinematic body
  // takes none.
  if (!b || kinematic_) {
    add_force(f, mode);
    return;
  }
  btVector3 rel = detail::bt(p) - b->getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force: b->applyForce(detail::bt(f), rel); break;
    case ForceMode::Acceleration: b->applyForce(detail::bt(f * mass_), rel); break;
    case ForceMode::Impulse: b->applyImpulse(detail::bt(f), rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(detail::bt(f * mass_), rel); break;
  }
}

void Rigidbody::add_explosion_force(float force, const Vec3& centre, float radius, float upwards, ForceMode mode) {
  Vec3 com = world_center_of_mass();
  // Lowering the origin tilts the push upwards, while range and falloff are still measured from
  // the true centre.
  Vec3 from = centre - Vec3{0, upwards, 0};
  Vec3 d = com - from;
  float dist = distance(com, centre);
  if (radius > 0 && dist > radius) return;
  // The push fades evenly with distance: at 4 from the centre with a radius of 10 it is 0.6 of the
  // force. A radius of 0 or less means no limit and no fading.
  float k = radius > 0 ? 1.0f - dist / radius : 1.0f;
  // A body exactly at the origin of the blast has no direction away from it and is pushed up.
  Vec3 dir = d.sqr_length() > 1e-12f ? d.normalized() : Vec3::up();
  add_force(dir * (force * k), mode);
}

Vec3 Rigidbody::position() const {
  if (auto* b = live_body(*this)) {
    // Read from the Bullet body, whose origin is the centre of mass, so the turned com is taken
    // off again.
    Quat q = detail::ours(b->getWorldTransform().getRotation());
    return detail::ours(b->getWorldTransform().getOrigin()) - q * slot_->com;
  }
  return transform().position();
}

Quat Rigidbody::rotation() const {
  if (auto* b = live_body(*this)) return detail::ours(b->getWorldTransform().getRotation());
  return transform().rotation();
}

void Rigidbody::move_position(const Vec3& p) {
  // A body that is not kinematic is simply put in the new place. A kinematic one waits for the
  // step, which turns the move into a velocity that pushes what it meets.
  if (!kinematic_) {
    transform().set_position(p);
    return;
  }
  slot_->target_pos = p;
  slot_->has_target_pos = true;
}

void Rigidbody::move_rotation(const Quat& q) {
  if (!kinematic_) {
    transform().set_rotation(q);
    return;
  }
  slot_->target_rot = q;
  slot_->has_target_rot = true;
}

// ---- Collider ----

Collider::Collider() { slot_ = world().add(*this); }
Collider::~Collider() { world().remove(slot_); }

void Collider::on_enable() { world().set_structure_dirty(); }
void Collider::on_disable() {
  // Off and on again between two steps still starts its contacts over.
  slot_->reset = true;
  world().set_structure_dirty();
}

void Collider::shape_changed() {
  // The next sync swaps the shape without purging, so contacts that persist are still reported as
  // stays.
  slot_->shape_dirty = true;
  world().set_structure_dirty();
}

void Collider::set_trigger(bool on) {
  trigger_ = on;
  world().set_structure_dirty();
}
void Collider::set_material(PhysicsMaterial m) {
  material_ = std::move(m);
  // Friction and bounciness are read when a collider goes into the world, so it is taken out and
  // put in again through the shape flag.
  slot_->shape_dirty = true;
  world().set_structure_dirty();
}
void Collider::set_center(const Vec3& c) {
  center_ = c;
  world().set_structure_dirty();
}

Rigidbody* Collider::attached_rigidbody() const {
  // Before the collider has gone in there is no owner on record, so the tree above it is asked,
  // with the same kinds left out as in owner_of.
  if (slot_->live) return slot_->body ? slot_->body->rb : nullptr;
  ColliderKind k = kind();
  if (k == ColliderKind::Plane || k == ColliderKind::Terrain || k == ColliderKind::Character) return nullptr;
  return game_object().get_component_in_parent<Rigidbody>();
}

bool Collider::contains(const Vec3& p) const {
  const Transform& t = game_object().transform();
  Vec3 s = t.lossy_scale();
  switch (kind()) {
    case ColliderKind::Box: {
      // Works in the object's unrotated frame with the world scale applied, so the scaled centre
      // can be subtracted directly.
      Vec3 local = t.rotation().inverse() * (p - t.position()) - scale(s, center());
      Vec3 h = scale(static_cast<const BoxCollider*>(this)->size(), s) * 0.5f;
      return std::fabs(local.x) <= std::fabs(h.x) && std::fabs(local.y) <= std::fabs(h.y) &&
             std::fabs(local.z) <= std::fabs(h.z);
    }
    case ColliderKind::Sphere: {
      Vec3 c = t.position() + t.rotation() * scale(s, center());
      return distance(p, c) <= static_cast<const SphereCollider*>(this)->radius() * detail::abs_max(s);
    }
    case ColliderKind::Capsule:
    case ColliderKind::Character: {
      float r, h;
      int axis = 1;
      if (kind() == ColliderKind::Capsule) {
        auto* cap = static_cast<const CapsuleCollider*>(this);
        r = cap->radius();
        h = cap->height();
        axis = std::clamp(cap->direction(), 0, 2);
      } else {
        auto* ch = static_cast<const CharacterController*>(this);
        r = ch->radius;
        h = ch->height;
      }
      float m = detail::abs_max(s);
      r *= m;
      h *= m;
      Vec3 local = t.rotation().inverse() * (p - t.position()) - scale(s, center());
      float half = std::max(0.0f, h * 0.5f - r);
      float along = axis == 0 ? local.x : axis == 1 ? local.y : local.z;
      // The nearest point on the capsule's core line: height 2 and radius 0.5 give a line from
      // -0.5 to 0.5. The point is inside when it lies within the radius of it.
      float cl = std::clamp(along, -half, half);
      Vec3 on_axis = axis == 0 ? Vec3{cl, 0, 0} : axis == 1 ? Vec3{0, cl, 0} : Vec3{0, 0, cl};
      return distance(local, on_axis) <= r;
    }
    case ColliderKind::Plane: {
      return dot(p - t.position(), t.up()) < 0;
    }
    case ColliderKind::Terrain: {
      auto* tc = static_cast<const TerrainCollider*>(this);
      // Anything under the surface counts as inside, however deep, as long as it is over the
      // terrain.
      return tc->covers(p.x, p.z) && p.y < tc->height_at(p.x, p.z);
    }
  }
  return false;
}

Vec3 Collider::closest_point_on_bounds(const Vec3& p) const {
  if (slot_->live) {
    btVector3 mn, mx;
    if (slot_->object) {
      slot_->object->getCollisionShape()->getAabb(slot_->object->getWorldTransform(), mn, mx);
    } else if (slot_->body && slot_->body->body) {
      // A solid on a body has no object of its own, so its pose is put together from the body and
      // the relative pose, as in the compound.
      btTransform t = slot_->body->body->getWorldTransform() * detail::bt(slot_->rel_pos - slot_->body->com, slot_->rel_rot);
      slot_->shape->getAabb(t, mn, mx);
    } else {
      return transform().position();
    }
    // Clamps to the box along the world axes, not to the shape itself, so the result can lie off a
    // turned collider. A point within the box comes back unchanged.
    return {std::clamp(p.x, float(mn.x()), float(mx.x())), std::clamp(p.y, float(mn.y()), float(mx.y())),
            std::clamp(p.z, float(mn.z()), float(mx.z()))};
  }
  return transform().position();
}

void BoxCollider::set_size(const Vec3& s) {
  size_ = s;
  shape_changed();
}
void SphereCollider::set_radius(float r) {
  radius_ = r;
  shape_changed();
}
void CapsuleCollider::set_radius(float r) {
  radius_ = r;
  shape_changed();
}
void CapsuleCollider::set_height(float h) {
  height_ = h;
  shape_changed();
}
void CapsuleCollider::set_direction(int axis) {
  direction_ = axis;
  shape_changed();
}
void TerrainCollider::set_data(TerrainData data) {
  data_ = std::move(data);
  range_.reset();
  shape_changed();
}

// ---- character controller ----

bool CharacterController::move(const Vec3& motion) {
  detail::World& w = world();
  if (!w.dispatching()) w.sync(false);
  detail::ColliderSlot* s = PhysicsAccess::slot(*this);
  Transform& t = transform();
  Vec3 start = t.position();
  Vec3 horizontal{motion.x, 0, motion.z};
  bool hit_side = false;
  Vec3 pos = start;
  // Without a horizontal part there is nothing to sweep, and without a live shape the move goes
  // through unhindered.
  if (horizontal.sqr_length() > 1e-12f && s->live && s->shape) {
    // Sweep the capsule; on a hit, stop short and slide along the wall once.
    auto sweep = [&](const Vec3& from, const Vec3& delta, float& fraction, Vec3& normal) {
      struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
        const detail::ColliderSlot* self;
        Sweep(const btVector3& a, const btVector3& b, const detail::ColliderSlot* me)
            : ClosestConvexResultCallback(a, b), self(me) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
          auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
          auto* i = static_cast<detail::ObjInfo*>(o->getUserPointer());
          if (!i || i->collider == self) return false;
          // Triggers and other characters do not stop a character.
          return i->kind != detail::ObjKind::Trigger && i->kind != detail::ObjKind::Character;
        }
      };
      // The probe is raised by the step height, so a low kerb passes beneath it and the ground
      // check below lifts the character onto it.
      Vec3 c0 = from + scale(t.lossy_scale(), center()) + Vec3{0, step_offset, 0};
      Vec3 c1 = c0 + delta;
      Sweep cb(detail::bt(c0), detail::bt(c1), s);
      // A little narrower than the character, so that a wall it already brushes does not stop it
      // from moving along.
      btCapsuleShape probe(std::max(0.01f, radius - 0.02f), std::max(0.0f, height - 2 * radius - step_offset));
      w.dyn().convexSweepTest(&probe, detail::bt(c0, Quat::identity()), detail::bt(c1, Quat::identity()), cb);
      fraction = cb.hasHit() ? static_cast<float>(cb.m_closestHitFraction) : 1.0f;
      normal = cb.hasHit() ? detail::ours(cb.m_hitNormalWorld) : Vec3{};
      return cb.hasHit();
    };
    float f;
    Vec3 n;
    if (sweep(pos, horizontal, f, n)) {
      hit_side = true;
      float len = horizontal.length();
      // Stops a centimetre short, so the next sweep does not start in contact.
      float keep = std::max(0.0f, f * len - 0.01f);
      pos = pos + horizontal.normalized() * keep;
      Vec3 rest = horizontal * (1.0f - f);
      Vec3 flat_n = Vec3{n.x, 0, n.z}.normalized();
      // Drops the part of the remaining motion that goes into the wall: (0.5, 0, 0.5) left against
      // the normal (-1, 0, 0) becomes (0, 0, 0.5). The normal is flattened so that a sloping wall
      // does not lift the character.
      Vec3 slide = rest - flat_n * dot(rest, flat_n);
      float f2;
      Vec3 n2;
      if (slide.sqr_length() > 1e-10f) {
        if (sweep(pos, slide, f2, n2))
          pos = pos + slide.normalized() * std::max(0.0f, f2 * slide.length() - 0.01f);
        else
          pos = pos + slide;
      }
    } else {
      pos = pos + horizontal;
    }
  }
  // Stand on the ground below, within the step height; else fall by the vertical part.
  Vec3 foot_offset = scale(t.lossy_scale(), center()) - Vec3{0, height * 0.5f, 0};
  Vec3 foot = pos + foot_offset;
  // Looks as far down as this move falls, plus the step height, so a fast fall cannot pass the
  // ground within one call.
  float reach = step_offset + std::max(0.0f, -motion.y) + 0.05f;
  std::vector<RaycastHit> ground =
      detail::cast(foot + Vec3{0, step_offset + 0.01f, 0}, {0, -1, 0}, reach + step_offset + 0.01f, physics::kAllLayers,
                   false, true, nullptr, s);
  bool grounded = false;
  // An upward move skips the ground, or a jump would be pulled back down at once.
  if (motion.y <= 0 && !ground.empty()) {
    pos.y = ground.front().point.y - foot_offset.y;
    grounded = true;
  } else {
    pos.y += motion.y;
  }
  PhysicsAccess::grounded(*this) = grounded;
  float dt = delta_time();
  // The velocity really achieved, with walls and ground taken into account, not the one asked for.
  // It is zero when no time passes.
  PhysicsAccess::velocity(*this) = dt > 0 ? (pos - start) / dt : Vec3{};
  t.set_position(pos);
  if (s->live && s->object) {
    // The Bullet object is moved right away, so a query later in the same step finds the character
    // in its new place; storing the version tells the next sync that this is done.
    s->pose_version = t.pose_version();
    btTransform bt_t = detail::standalone_transform(*s);
    s->object->setWorldTransform(bt_t);
    w.dyn().updateSingleAabb(s->object.get());
    w.touched();
  }
  return hit_side;
}

bool CharacterController::simple_move(const Vec3& speed) {
  float dt = delta_time();
  float& fall = PhysicsAccess::fall(*this);
  if (grounded_) fall = 0;
  // fall counts downwards. On the ground it restarts from 0 and gets one step of gravity, 0.1962
  // at a step of 0.02, so the motion keeps pointing down and the ground check keeps holding.
  fall += -world().gravity().y * dt;
  return move(Vec3{speed.x * dt, -fall * dt, speed.z * dt});
}

// ---- joints ----

Joint::Joint() { slot_ = world().add(*this); }
Joint::~Joint() { world().remove(slot_); }

void Joint::set_connected_body(Rigidbody* body) {
  // A null body gives an empty reference, which build_constraint reads as an anchor in the world.
  connected_ = body ? body->ref_as<Rigidbody>() : Ref<Rigidbody>();
  slot_->dirty = true;
  world().set_structure_dirty();
}
void Joint::set_anchor(const Vec3& a) {
  anchor_ = a;
  slot_->dirty = true;
  world().set_structure_dirty();
}
void Joint::set_axis(const Vec3& a) {
  axis_ = a;
  slot_->dirty = true;
  world().set_structure_dirty();
}

// ---- free functions ----

namespace physics {

StepListener::StepListener() { world().add_listener(this); }
StepListener::~StepListener() { world().remove_listener(this); }

bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float max_distance, int layer_mask,
             bool hit_triggers) {
  return detail::cast_closest(hit, origin, direction, max_distance, layer_mask, hit_triggers, nullptr, nullptr);
}

bool raycast(const Vec3& origin, const Vec3& direction, float max_distance, int layer_mask, bool hit_triggers) {
  RaycastHit h;
  return raycast(origin, direction, h, max_distance, layer_mask, hit_triggers);
}

std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float max_distance, int layer_mask,
                                    bool hit_triggers) {
  return detail::cast(origin, direction, max_distance, layer_mask, hit_triggers, false, nullptr, nullptr);
}

bool raycast_from_body(const Rigidbody* own, const Vec3& origin, const Vec3& direction, float max_distance,
                       RaycastHit& hit) {
  // Triggers are left out and the own body is skipped, which is just the case the gathered list
  // around a body can answer.
  return detail::cast_closest(hit, origin, direction, max_distance, kAllLayers, false,
                              own ? PhysicsAccess::slot(const_cast<Rigidbody&>(*own)) : nullptr, nullptr);
}

namespace {
// Every collider the probe shape touches or holds, in creation order.
std::vector<Collider*> overlap_shape(btCollisionShape& shape, const btTransform& pose, int layer_mask, bool hit_triggers) {
  detail::World& w = world();
  if (!w.dispatching()) w.sync(false);
  // The probe is not added to the world; contactTest runs it against the objects whose boxes it
  // meets.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  struct Collect : btCollisionWorld::ContactResultCallback {
    const detail::World* w;
    const btCollisionObject* probe;
    std::vector<detail::ColliderSlot*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      return o != probe && o->getUserPointer() != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int index0,
                             const btCollisionObjectWrapper* b, int, int index1) override {
      bool a_is_probe = a->getCollisionObject() == probe;
      const btCollisionObject* other = a_is_probe ? b->getCollisionObject() : a->getCollisionObject();
      int index = a_is_probe ? index1 : index0;
      // Near misses that Bullet reports within its margins are not touches.
      if (cp.getDistance() > 0) return 0;
      auto* i = static_cast<detail::ObjInfo*>(other->getUserPointer());
      if (auto* c = w->collider_of(*i, index)) found.push_back(c);
      return 0;
    }
  } cb;
  cb.w = &w;
  cb.probe = &probe;
  w.dyn().contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  // A collider turns up once per contact point; sorted by serial, the doubles lie next to each
  // other.
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  std::vector<Collider*> out;
  for (auto* s : cb.found) {
    // Triggers and layers are sorted out per collider here, because one body can mix them.
    if (s->trigger && !hit_triggers) continue;
    int layer = s->c->game_object().layer();
    if (layer >= 0 && layer < 32 && !((static_cast<unsigned>(layer_mask) >> layer) & 1u)) continue;
    out.push_back(s->c);
  }
  return out;
}
}  // namespace

std::vector<Collider*> overlap_sphere(const Vec3& centre, float radius, int layer_mask, bool hit_triggers) {
  btSphereShape sphere(std::max(radius, 1e-4f));
  return overlap_shape(sphere, detail::bt(centre, Quat::identity()), layer_mask, hit_triggers);
}

std::vector<Collider*> overlap_box(const Vec3& centre, const Vec3& half_extents, const Quat& orientation,
                                   int layer_mask, bool hit_triggers) {
  btBoxShape box(btVector3(std::max(half_extents.x, 1e-3f), std::max(half_extents.y, 1e-3f),
                           std::max(half_extents.z, 1e-3f)));
  return overlap_shape(box, detail::bt(centre, orientation), layer_mask, hit_triggers);
}

namespace {
bool usable(const Collider& c) { return c.created() && c.enabled() && c.game_object().active_in_hierarchy(); }
}  // namespace

// A terrain that covers the point wins. Otherwise the first usable one is returned, so a caller
// that needs real cover must still ask covers.
TerrainCollider* active_terrain(float x, float z) {
  TerrainCollider* first = nullptr;
  for (detail::ColliderSlot* s : world().terrains()) {
    if (!usable(*s->c)) continue;
    auto* t = static_cast<TerrainCollider*>(s->c);
    if (t->covers(x, z)) return t;
    if (!first) first = t;
  }
  return first;
}

TerrainCollider* active_terrain() {
  for (detail::ColliderSlot* s : world().terrains())
    if (usable(*s->c)) return static_cast<TerrainCollider*>(s->c);
  return nullptr;
}

float terrain_height(float x, float z) {
  for (detail::ColliderSlot* s : world().terrains()) {
    if (!usable(*s->c)) continue;
    auto* t = static_cast<TerrainCollider*>(s->c);
    if (t->covers(x, z)) return t->height_at(x, z);
  }
  // With no terrain at the point, the first usable plane that is not nearly vertical gives the
  // height.
  for (auto& s : world().colliders()) {
    if (s->c->kind() != ColliderKind::Plane || !usable(*s->c)) continue;
    const Transform& t = s->c->game_object().transform();
    Vec3 n = t.up();
    if (std::fabs(n.y) < 1e-4f) continue;
    Vec3 p = t.position();
    // Solves the plane's equation for y: a plane through the origin with normal (0.6, 0.8, 0) lies
    // at -3 for x = 4.
    return p.y - (n.x * (x - p.x) + n.z * (z - p.z)) / n.y;
  }
  return 0;
}

float terrain_texture_weight(int texture, float x, float z) {
  for (detail::ColliderSlot* s : world().terrains()) {
    if (!usable(*s->c)) continue;
    auto* t = static_cast<TerrainCollider*>(s->c);
    if (t->covers(x, z)) return t->texture_weight(texture, x, z);
  }
  // Away from any terrain each texture weighs nothing.
  return 0;
}

const PhysicsMaterial& physics_material(const Collider& c) { return c.material(); }

Vec3 gravity() { return world().gravity(); }
void set_gravity(const Vec3& g) { world().set_gravity(g); }
void ignore_layer_collision(int a, int b, bool ignore) { world().ignore_layers(a, b, ignore); }
bool layer_collision_ignored(int a, int b) { return world().layers_ignored(a, b); }
StepStats step_stats() { return world().stats(); }
void for_each_body(const std::function<void(Rigidbody&)>& visit) { world().for_each_body(visit); }

}  // namespace physics
}  // namespace engine
