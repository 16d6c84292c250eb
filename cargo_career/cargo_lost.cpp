// cargo_lost: a piece of the load that costs its share when it drops onto the ground or stays behind.
#include "cargo_career/cargo_lost.h"

#include <array>

#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "truck_world/global_map.h"

namespace kovr {
namespace {

// Takes a loose piece's share off the cargo integrity when the piece is lost. There are two ways
// to lose it: touching the ground during a job, reported by a collision or a trigger and handled
// in fall, or ending up too far from the camera, checked in on_update. Each way closes off the
// other, since a distant piece is destroyed and a fallen one is marked by dmg and disabled.
const engine::InstanceFields lost_fields = engine::InstanceFields::of<cargo_lost>(
    "cargo_lost", {
        engine::member("PERCENT", &cargo_lost::PERCENT),
        engine::member("fix_brenv_dist", &cargo_lost::fix_brenv_dist),
        engine::member("DANGER", &cargo_lost::DANGER),
        engine::member("KRASKA", &cargo_lost::KRASKA),
        engine::member("dmg", &cargo_lost::dmg),
        engine::member("fx", &cargo_lost::fx),
        engine::member("rnd", &cargo_lost::rnd),
    });

// on_create draws an index from 0 to 4 into this table, so a new colour needs a wider draw.
constexpr std::array<engine::Color, 5> kPaint{{
    {0.6f, 0.6f, 0.6f, 1}, {0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}, {0, 0, 0.5f, 1}, {0, 0, 0, 1},
}};
constexpr int kDistanceCheck = 80;
constexpr int kFallenLayer = 10;
constexpr float kBlastForce = 5500, kBlastRadius = 3000;

// The ground a piece can drop onto. The world's own ground is a terrain, so
// a terrain collider counts whatever its object is called.
bool is_ground(const engine::GameObject* other, const engine::Collider* collider) {
  // Both arguments may be null, and a missing one simply does not match.
  if (other && (other->name() == "TERRAIN" || other->name() == "GAME_ROAD1")) return true;
  return collider && collider->kind() == engine::ColliderKind::Terrain;
}

}  // namespace

// Share 100 allows 200 units and share 25 allows 500, or no distance loss at all unless fix_dist
// is 1. Any other share allows 100.
float cargo_lost::loss_distance(int share, int fix_dist) {
  if (share == 100) return 200;
  if (share == 25) return fix_dist == 1 ? 500 : 0;
  return 100;
}

void cargo_lost::on_create() {
  if (KRASKA) {
    rnd = engine::random_range(0, 5);
    if (KRASKA_MAT) KRASKA_MAT->set_color(engine::kMainColor, kPaint[static_cast<std::size_t>(rnd)]);
  }
  if (auto* body = game_object().get_component<engine::Rigidbody>()) body->set_angular_drag(250);
}

void cargo_lost::lose_share() const {
  CARGO_MODE::CARGO_PERCENT -= PERCENT;
  // A share larger than what is left stops at zero: 5 less 10 gives 0.
  if (CARGO_MODE::CARGO_PERCENT < 0) CARGO_MODE::CARGO_PERCENT = 0;
}

void cargo_lost::on_update() {
  if (GLOBAL_MAP::MAPVIEW) return;
  if (fx == 0) {
    // Set whether or not the height matches, so the correction is tried once. A piece at -1.5 is
    // lifted to -1.25, and one outside the narrow band keeps its height.
    fx = 1;
    const engine::Vec3 p = transform().local_position();
    if (p.y > -1.6f && p.y < -1.4f) transform().set_local_position({p.x, -1.25f, p.z});
  }
  // The distance is tested only on every 80th frame, so a piece may be past its limit for a moment
  // before it is lost.
  if (engine::frame_count() % kDistanceCheck != 0) return;
  const float limit = loss_distance(PERCENT, fix_brenv_dist);
  const engine::Camera* cam = engine::main_camera();
  // A limit of 0 turns distance loss off, and without a main camera there is nothing to measure
  // from.
  if (limit <= 0 || !cam) return;
  if ((transform().position() - cam->transform().position()).length() <= limit) return;
  lose_share();
  engine::destroy(&game_object());
}

void cargo_lost::explode() {
  const engine::Vec3 at = transform().position();
  if (!EXPLODE.empty() && engine::has_template(EXPLODE)) engine::instantiate(EXPLODE, at, transform().rotation());
  // Pushes the attached bodies within the radius before the piece itself is removed.
  for (engine::Collider* c : engine::physics::overlap_sphere(at, kBlastRadius))
    if (engine::Rigidbody* body = c->attached_rigidbody()) body->add_explosion_force(kBlastForce, at, kBlastRadius);
  engine::destroy(&game_object());
}

void cargo_lost::on_collision_enter(const engine::Collision& c) { fall(c.game_object, c.collider); }

void cargo_lost::on_trigger_enter(engine::Collider& other) { fall(&other.game_object(), &other); }

// Both contact handlers end here, and dmg lets only the first ground contact cost the share.
// Contacts outside a job, on the map view or with no integrity left change nothing.
void cargo_lost::fall(const engine::GameObject* other, const engine::Collider* collider) {
  if (GLOBAL_MAP::MAPVIEW || GAME::CARGO_MODE != 1 || CARGO_MODE::CARGO_PERCENT <= 0 || dmg != 0 ||
      !is_ground(other, collider))
    return;
  game_object().set_layer(kFallenLayer);
  dmg = 1;
  lose_share();
  // The steps below still use this object, so engine::destroy must leave it usable until the call
  // returns.
  if (DANGER) explode();
  // It stays where it fell when the truck drives on.
  if (engine::GameObject* map = engine::find("GAME_MAP")) {
    HH = map->ref();
    game_object().set_parent(&map->root());
  }
  // Stops the distance check, which would otherwise charge the same share again once the truck
  // drives away.
  set_enabled(false);
}

}  // namespace kovr
