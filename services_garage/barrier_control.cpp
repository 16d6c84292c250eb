// BARRIER_CONTROL: the horn opens a barrier or a wash door; the close follows the truck's exit.
#include "services_garage/barrier_control.h"

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "services_garage/wash_cam_trigger.h"
#include "story_police_events/dps_patrul.h"
#include "truck_world/vtx_mobile_buttons.h"

namespace kovr {

const engine::ClassState barrier_control_state{"BARRIER_CONTROL", {
    engine::field("BARRIER_", BARRIER_CONTROL::BARRIER_),
    engine::field("visible", BARRIER_CONTROL::visible),
}};

namespace {

const engine::InstanceFields barrier_control_fields = engine::InstanceFields::of<BARRIER_CONTROL>(
    "BARRIER_CONTROL", {engine::member("STATUS", &BARRIER_CONTROL::STATUS)});

constexpr float kCloseDelay = 3;  // real seconds after the truck has left

void play_sound(const engine::AudioClipHandle& clip) {
  if (clip) play_at_camera(clip);
}

}  // namespace

void BARRIER_CONTROL::on_start() {
  BARRIER_ = 0;
  STATUS = 0;
}

void BARRIER_CONTROL::on_trigger_stay(engine::Collider& other) {
  if (!other.compare_tag(kBarrierTruckTag) || STATUS != 0) return;
  const bool exit_door = IS_WASHDOOR && IS_WASHDOOR_EXIT;
  if (!exit_door && visible) BARRIER_ = 1;
  if (VTX_MobileButtons::GUDOK_PLAY != 1) return;
  BARRIER_ = 0;
  STATUS = 1;
  open();
}

void BARRIER_CONTROL::open() {
  auto* animator = game_object().get_component<engine::Animator>();
  if (!IS_WASHDOOR) {
    if (auto* clips = game_object().get_component<engine::Animation>()) clips->play(OPEN);
    play_sound(SND_OPEN);
  } else if (!IS_WASHDOOR_EXIT) {
    // Refused: the door stays shut and the horn is ignored until the close has run.
    if (GAME::CARGO_MODE != 0 || DPS_PATRUL::CHASE) return;
    play_sound(SND_OPEN);
    if (animator) animator->play("OPEN");
  } else {
    if (!WASH_CAM_TRIGGER::AFTER_WASH) return;
    if (animator) animator->play("OPEN2");
    play_sound(SND_OPEN);
  }
}

void BARRIER_CONTROL::on_trigger_exit(engine::Collider& other) {
  // One close at a time: a second exit within the 3 s must not close the
  // barrier later on a truck that has honked it open again.
  if (!other.compare_tag("Player") || STATUS != 1 || closing_) return;
  engine::start_sequence(*this, CLOSE_BARIIER());
}

engine::Sequence BARRIER_CONTROL::CLOSE_BARIIER() {
  closing_ = true;
  co_await engine::wait_real_seconds(kCloseDelay);
  closing_ = false;
  BARRIER_ = 0;
  STATUS = 0;
  play_sound(SND_CLOSE);
  auto* animator = game_object().get_component<engine::Animator>();
  if (!IS_WASHDOOR) {
    if (auto* clips = game_object().get_component<engine::Animation>()) clips->play(CLOSE);
  } else if (IS_WASHDOOR_EXIT) {
    WASH_CAM_TRIGGER::AFTER_WASH = false;
    play_sound(SND_CLOSE);
    if (animator) animator->play("CLOSE2");
  } else {
    play_sound(SND_CLOSE);
    if (animator) animator->play("CLOSE");
  }
}

void CHECK_BARREIR::on_became_visible() { BARRIER_CONTROL::visible = true; }
void CHECK_BARREIR::on_became_invisible() { BARRIER_CONTROL::visible = false; }

}  // namespace kovr
