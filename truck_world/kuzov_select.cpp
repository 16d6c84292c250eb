// The body selector's steps: the owned body at start, a job's body on its request, the owned body back when the job ends.
#include "truck_world/kuzov_select.h"

#include "cargo_career/cargo_mode.h"
#include "cargo_career/cargo_types.h"
#include "core/game.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"

namespace kovr {
namespace {

// Switches the truck between its rear bodies by showing, hiding, placing and coupling objects that
// already exist. At start everything is reset and the owned body is shown. After that on_update
// polls CARGO_MODE::PICKUP_GRUZ each frame: a fit request goes to fit, a restore request goes
// through reset and show_owned_body. A handled request is answered by setting PICKUP_GRUZ to idle
// and clearing CARGO_MODE::KUZOV, while GAME::KUZOV_SELECT holds the body now on the truck. The
// small helpers skip empty references, so a body missing from the scene is passed over.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->set_active(on);
}

void show_all(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
  for (const auto& o : list) show(o, on);
}

engine::Joint* joint_of(const engine::Ref<engine::GameObject>& o) {
  engine::GameObject* g = o.get();
  return g ? g->get_component<engine::Joint>() : nullptr;
}

// A null target uncouples, as reset does. Objects without a joint are left alone.
void couple(const engine::Ref<engine::GameObject>& o, engine::Rigidbody* to) {
  if (engine::Joint* j = joint_of(o)) j->set_connected_body(to);
}

// The pose is local to the parent object. Both velocities are cleared too, or the body would carry
// on with the motion it had when last used.
void to_rest(const engine::Ref<engine::GameObject>& o, const BodyRestPose& pose) {
  engine::GameObject* g = o.get();
  if (!g) return;
  g->transform().set_local_position(pose.position);
  g->transform().set_local_rotation(engine::Quat::euler(0, pose.yaw, 0));
  if (auto* rb = g->get_component<engine::Rigidbody>()) {
    rb->set_velocity({});
    rb->set_angular_velocity({});
  }
}

// Reads the stored setting on every call, so a change made during a job counts when the owned body
// comes back.
bool owns_short_body() { return key::KUZOV.get() == 1; }

int code(BodyCode b) { return static_cast<int>(b); }

const engine::InstanceFields kuzov_select_fields = engine::InstanceFields::of<KUZOV_SELECT>(
    "KUZOV_SELECT", {
                        engine::member("KUZOV_UI", &KUZOV_SELECT::KUZOV_UI),
                        engine::member("LIGHTS_KOVR", &KUZOV_SELECT::LIGHTS_KOVR),
                        engine::member("KOVR_MAIN", &KUZOV_SELECT::KOVR_MAIN),
                        engine::member("NO_KUZOV", &KUZOV_SELECT::NO_KUZOV),
                        engine::member("SHORT_KUZOV", &KUZOV_SELECT::SHORT_KUZOV),
                        engine::member("LONG_KUZOV", &KUZOV_SELECT::LONG_KUZOV),
                        engine::member("TANKER", &KUZOV_SELECT::TANKER),
                        engine::member("TRAL", &KUZOV_SELECT::TRAL),
                    });

}  // namespace

// Leaves no body visible and does not touch LIGHTS_KOVR or GAME::KUZOV_SELECT, so both callers
// follow it with show_owned_body, which sets them.
void KUZOV_SELECT::reset() {
  for (const auto* o : {&KUZOV_UI, &NO_KUZOV, &SHORT_KUZOV, &LONG_KUZOV, &TANKER, &TRAL}) show(*o, false);
  for (const auto* o : {&TANKER, &LONG_KUZOV, &TRAL}) couple(*o, nullptr);
  to_rest(LONG_KUZOV, kLongBodyRest);
  to_rest(TANKER, kTrailerRest);
  to_rest(TRAL, kTrailerRest);
}

void KUZOV_SELECT::show_owned_body() {
  show_all(LIGHTS_KOVR, true);
  if (owns_short_body()) {
    GAME::KUZOV_SELECT = code(BodyCode::ShortBody);
    show(KUZOV_UI, true);
    show(SHORT_KUZOV, true);
  } else {
    GAME::KUZOV_SELECT = code(BodyCode::None);
    show(NO_KUZOV, true);
  }
}

void KUZOV_SELECT::on_start() {
  reset();
  show_owned_body();
}

// Returns true once a body is on, and false for None or an unknown code, with nothing changed in
// that case.
bool KUZOV_SELECT::fit(int body) {
  engine::Rigidbody* truck = KOVR_MAIN.get();
  switch (static_cast<BodyCode>(body)) {
    case BodyCode::ShortBody:
      show(KUZOV_UI, true);
      show_all(LIGHTS_KOVR, true);
      // The long body goes too, or a story request over a fitted long body would show both.
      for (const auto* o : {&NO_KUZOV, &LONG_KUZOV, &TANKER, &TRAL}) show(*o, false);
      show(SHORT_KUZOV, true);
      return true;
    case BodyCode::LongBody:
      // Recorded here for the long body; for the other bodies on_update does it after fit returns.
      GAME::KUZOV_SELECT = body;
      show(KUZOV_UI, true);
      // Placed first, then coupled, then shown, so the joint is connected while the body stands at
      // its rest pose.
      to_rest(LONG_KUZOV, kLongBodyRest);
      couple(LONG_KUZOV, truck);
      show_all(LIGHTS_KOVR, false);
      show(LONG_KUZOV, true);
      for (const auto* o : {&TRAL, &NO_KUZOV, &SHORT_KUZOV, &TANKER}) show(*o, false);
      return true;
    case BodyCode::Tanker:
    case BodyCode::LowLoader: {
      // One flag serves both trailers: a Tanker request hides TRAL and shows TANKER, a LowLoader
      // request does the reverse.
      const bool tanker = body == code(BodyCode::Tanker);
      show(KUZOV_UI, true);
      // Both trailers are coupled; the hidden one's joint does nothing while it is hidden.
      to_rest(TANKER, kTrailerRest);
      to_rest(TRAL, kTrailerRest);
      couple(TANKER, truck);
      couple(TRAL, truck);
      show(tanker ? TRAL : TANKER, false);
      show_all(LIGHTS_KOVR, false);
      show(tanker ? TANKER : TRAL, true);
      for (const auto* o : {&NO_KUZOV, &SHORT_KUZOV, &LONG_KUZOV}) show(*o, false);
      return true;
    }
    case BodyCode::None:
      break;
  }
  return false;
}

void KUZOV_SELECT::on_update() {
  const int p = CARGO_MODE::PICKUP_GRUZ;
  if (p == static_cast<int>(JobEvent::BodyToRestore)) {
    show(KUZOV_UI, false);
    show_all(LIGHTS_KOVR, true);
    // Must come before show_owned_body, since it hides the very objects that call may show.
    reset();
    show_owned_body();
    CARGO_MODE::KUZOV = code(BodyCode::None);
    CARGO_MODE::PICKUP_GRUZ = static_cast<int>(JobEvent::Idle);
  } else if (p == static_cast<int>(JobEvent::BodyToFit)) {
    // A request without a body code waits for one: the job may name it later.
    const int k = CARGO_MODE::KUZOV;
    // Leaving here keeps both PICKUP_GRUZ and KUZOV as they are, so the request is tried again
    // next frame.
    if (!fit(k)) return;
    CARGO_MODE::PICKUP_GRUZ = static_cast<int>(JobEvent::Idle);
    CARGO_MODE::KUZOV = code(BodyCode::None);
    // Uses the copy k, because CARGO_MODE::KUZOV has just been cleared.
    GAME::KUZOV_SELECT = k;
  }
}

}  // namespace kovr
