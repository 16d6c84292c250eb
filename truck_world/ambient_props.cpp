// Street lamps, ambient sounds and the small props.
#include "truck_world/ambient_props.h"

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "truck_world/roadside.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

const engine::InstanceFields lamp_fields = engine::InstanceFields::of<Street_light>(
    "Street_light", {engine::member("status", &Street_light::status), engine::member("PARKING", &Street_light::PARKING)});
const engine::InstanceFields flick_fields =
    engine::InstanceFields::of<FLICK>("FLICK", {engine::member("time", &FLICK::time), engine::member("bal", &FLICK::bal)});

// True on frames whose number is a multiple of `interval`, which must not be 0. The counter is
// shared, so components with equal intervals act on the same frame, and the time between checks
// follows the frame rate: 1000 frames are 20 s at 50 a second.
bool gate(int interval) { return engine::frame_count() % interval == 0; }

engine::Vec3 camera_position() {
  engine::Camera* cam = engine::main_camera();
  return cam ? cam->transform().position() : engine::Vec3{};
}

}  // namespace

// ---- street lamps ----

void Street_light::on_create() { check(); }

void Street_light::on_update() {
  if ((gate(kClockNudgeInterval) && SKY_TIME_MODULE::SET_HOUR == 1) || (PARKING && gate(kParkingInterval)) ||
      gate(kInterval))
    check();
}

void Street_light::check() {
  const int hour = SKY_TIME_MODULE::GAME_HOUR;
  // Hours 17 to 23 and 0 to 5 are night. `status` holds the state last asked for, so a sequence
  // starts only at a change. A new lamp in daylight starts none, so its light has to be built
  // switched off.
  const bool night = hour < 6 || hour > 16;
  if (night && status == 0) {
    LIGHT_NIGHT();
    status = 1;
  } else if (!night && status == 1) {
    LIGHT_DAY();
    status = 0;
  }
}

void Street_light::LIGHT_NIGHT() { engine::start_sequence(*this, switch_light(true)); }
void Street_light::LIGHT_DAY() { engine::start_sequence(*this, switch_light(false)); }

engine::Sequence Street_light::switch_light(bool on) {
  // `light` is read after this wait, so a lamp made at night still comes on when its maker fills
  // in the field just after adding the component.
  co_await engine::next_frame();
  show(light, on);
}

// ---- ambient sound ----

void Audio_source_control::on_create() { check(); }

void Audio_source_control::on_late_update() {
  if (gate(kInterval)) check();
}

void Audio_source_control::check() {
  const int hour = SKY_TIME_MODULE::GAME_HOUR;
  if (auto* src = game_object().get_component<engine::AudioSource>()) src->mute = hour < 6 || hour > 18;
}

// ---- movers ----

void sam::on_update() {
  transform().translate({6 * engine::delta_time(), 0, 0});
  if (gate(200) && transform().position().x > 3100) transform().set_position(start_pos);
}

void sam1::on_became_visible() {
  transform().translate({0, 0, -22 * engine::delta_time()});
  if (transform().position().z < 1) transform().set_position(start_pos);
}

void sam2::on_update() {
  engine::Vec3 e = transform().local_euler_angles();
  e.y += 0.2f;
  transform().set_local_euler_angles(e);
}

void sam3::on_start() {
  START_POS = transform().position();
  // With no main camera CAM stays empty and `vect` stays 0, under the limit of 500, so it keeps
  // flying.
  if (engine::Camera* cam = engine::main_camera()) CAM = cam->game_object().ref();
}

void sam3::on_update() {
  if (gate(50) && CAM) vect = engine::distance(transform().position(), CAM->transform().position());
  // Far from the camera it waits where it is.
  if (vect >= 500) return;
  const float dt = engine::delta_time();
  const engine::Vec3 p = transform().position();
  y = engine::physics::terrain_height(p.x, p.z);
  // Climbs or sinks at 4 m/s towards 20 m above the ground: over ground at 30 it makes for 50.
  if (p.y < y + 20)
    transform().translate({0, 4 * dt, 0});
  else if (p.y > y + 20)
    transform().translate({0, -4 * dt, 0});
  // The end is tested on the local x, but START_POS is a world position, so the two agree only
  // under a parent at the origin.
  if (transform().local_position().x < END_POS.x) transform().set_position(START_POS);
  transform().translate({-30 * dt, 0, 0});
}

void bird::on_late_update() {
  const float dt = engine::delta_time();
  // 7 degrees and 5 m a second make a circle 5 * 360 / 7, about 257 m, round: a radius of some 41
  // m.
  transform().set_rotation(engine::Quat::angle_axis(7 * dt, engine::Vec3::up()) * transform().rotation());
  transform().translate(transform().forward() * (5 * dt));
}

void Presentation::on_update() {
  const float step = speed * engine::delta_time();
  const engine::Vec3 own_left = -transform().right();
  const auto turn = [this](float degrees) {
    transform().set_rotation(engine::Quat::angle_axis(degrees, engine::Vec3::up()) * transform().rotation());
  };
  if (left && transform().position().x < static_cast<float>(maxX)) {
    transform().translate(own_left * step);
    return;
  }
  if (!rotated) {
    // The half turn also flips `own_left` on later frames, so the same step leads home. `left` is
    // cleared with it because x drops below maxX again on the way back and would restart the walk
    // out.
    turn(180);
    left = false;
    rotated = true;
    return;
  }
  if (move) return;
  if (transform().position().x > 0) {
    transform().translate(own_left * step);
  } else {
    turn(-90);
    move = true;
  }
}

void destroyAfter::on_update() {
  // Once the time is up this returns early, so destroy is asked for once. A destroyTime of 0
  // counts as reached from the start and leaves the object alone.
  if (timer >= destroyTime) return;
  timer += engine::delta_time();
  if (timer >= destroyTime) engine::destroy(&game_object());
}

// ---- pins ----

void HR_POS::on_start() {
  engine::Vec3 p = transform().local_position();
  p.x = 1;
  transform().set_local_position(p);
}

void LAYER_::on_start() { game_object().set_layer(1); }

void LEAVES::on_start() {
  if (GAME::LEAVES == 0) engine::destroy(&game_object());
}

void LOCK_POS::on_create() { position = transform().local_position(); }

void LOCK_POS::on_late_update() { transform().set_local_position(position); }

// ---- textures ----

void line::on_late_update() {
  gg += engine::delta_time();
  if (auto* r = game_object().get_component<engine::Renderer>())
    if (auto m = r->material()) m->set_main_texture_offset({gg, 0});
}

void ScrollUV::on_enable() {
  if (auto* r = game_object().get_component<engine::Renderer>()) COMP = r->ref_as<engine::Renderer>();
}

void ScrollUV::on_update() {
  engine::Renderer* r = COMP.get();
  if (!r) return;
  if (auto m = r->material()) {
    engine::Vec2 o = m->main_texture_offset();
    o.y += 0.4f * engine::delta_time();
    m->set_main_texture_offset(o);
  }
}

// ---- billboards, sparks, flicker, fog ----

void REKLAM_SPAWNER::on_enable() {
  RND = looks_random(0, 2);
  show(GAME1, RND == 0);
  show(GAME2, RND == 1);
}

void SPARKLE::on_update() {
  if (!gate(kInterval)) return;
  rnd = static_cast<float>(looks_random(0, 2));
  // The draw comes before the distance, so two thresholds must pass on the same 200th frame: a 1,
  // and a camera nearer than kRange.
  if (rnd != 1 || engine::distance(camera_position(), transform().position()) >= kRange) return;
  const engine::Vec3 at = transform().position();
  if (SOUND_EFFECT) engine::play_clip_at_point(SOUND_EFFECT, at);
  if (!SPARK.empty()) engine::instantiate(SPARK, at - engine::Vec3{0, 1.3f, 0}, transform().rotation());
}

void FLICK::on_update() {
  if (auto* l = game_object().get_component<engine::Light>()) l->intensity = time;
  const float step = 3 * engine::delta_time();
  if (!bal) {
    time += step;
    if (time > 2) bal = true;
  }
  // Not an else: at the top one frame goes up and back down, as in 1.98 + 0.05 = 2.03, then 1.98
  // again.
  if (bal) {
    time -= step;
    if (time < 0.1f) bal = false;
  }
}

void fog_position::on_update() { transform().set_position(camera_position()); }

}  // namespace kovr
