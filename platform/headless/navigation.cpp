// Navigation agent: straight-line steering towards the destination, kept on the ground below.
#include "platform/navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace engine {

namespace {
// Steers an agent in a straight line over the ground plane, with no path search. on_update takes
// the wanted velocity from desired_velocity, moves velocity_ towards it by at most acceleration
// times dt, then sets position, ground height and heading. Distances leave out y, so a target
// straight above counts as reached.
Vec3 flat(const Vec3& v) { return {v.x, 0, v.z}; }

bool in_own_tree(const GameObject& own, const GameObject* o) {
  for (; o; o = o->parent())
    if (o == &own) return true;
  return false;
}
}  // namespace

void NavigationAgent::set_destination(const Vec3& target) {
  destination_ = target;
  has_destination_ = true;
}

void NavigationAgent::reset_path() {
  has_destination_ = false;
  velocity_ = {};
}

float NavigationAgent::remaining_distance() const {
  if (!has_destination_) return 0;
  return flat(destination_ - transform().position()).length();
}

Vec3 NavigationAgent::desired_velocity() const {
  if (override_) return *override_;
  if (!has_destination_ || isStopped) return {};
  Vec3 to = flat(destination_ - transform().position());
  float d = to.length();
  if (d <= std::max(stoppingDistance, 0.05f)) return {};
  // Slow down in time to stop at the destination.
  float v = std::min(speed, std::sqrt(2.0f * std::max(acceleration, 0.01f) * (d - stoppingDistance)));
  return to / d * v;
}

void NavigationAgent::warp(const Vec3& p) {
  transform().set_position(p);
  velocity_ = {};
}

void NavigationAgent::on_update() {
  float dt = delta_time();
  if (dt <= 0) return;
  Vec3 want = desired_velocity();
  Vec3 dv = want - velocity_;
  float max_dv = std::max(acceleration, 0.01f) * dt;
  velocity_ = dv.length() <= max_dv ? want : velocity_ + dv.normalized() * max_dv;
  // velocity_ goes on changing, but the transform is left to others.
  if (!updatePosition) return;
  Transform& t = transform();
  Vec3 p = t.position() + velocity_ * dt;
  // Stand on whatever lies below, other than this object's own colliders.
  float ground = physics::terrain_height(p.x, p.z);
  bool found = physics::active_terrain(p.x, p.z) && physics::active_terrain(p.x, p.z)->covers(p.x, p.z);
  for (const RaycastHit& h : physics::raycast_all({p.x, p.y + height, p.z}, {0, -1, 0}, height * 2 + 1.0f)) {
    if (in_own_tree(game_object(), h.game_object())) continue;
    // A hit below the terrain surface does not pull the agent under it.
    if (!found || h.point.y > ground) ground = h.point.y;
    found = true;
    break;
  }
  if (found) p.y = ground;
  if (updateRotation && flat(velocity_).sqr_length() > 0.01f) {
    Quat target = Quat::look_rotation(flat(velocity_).normalized());
    float angle = angle_between(t.rotation(), target);
    float step = angularSpeed * dt;
    // Turns at most step degrees: 90 to go with a step of 6 gives slerp 1/15.
    t.set_position_and_rotation(p, angle <= step ? target : slerp(t.rotation(), target, step / angle));
  } else {
    t.set_position(p);
  }
}

}  // namespace engine
