// MISSION_CONTROL's class-level fields; the step machine, its common operations and the panel handlers.
#include "story_police_events/mission_control.h"

#include <cmath>
#include <string>

#include "cargo_career/cargo_mode.h"
#include "cargo_career/cargo_types.h"
#include "challenge_modes/racing_comtrol.h"
#include "core/game.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "story_police_events/explode_check.h"
#include "story_police_events/mission_manager.h"
#include "story_police_events/story_screen.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

// Runs the story tasks as lists of small operations. When a step's goal is met the static flag
// COMPLETE_EP goes up; on_update then either closes a race or finds the row for the current task
// and EP_ and passes its steps to run. Panel buttons reach the same run by name through
// run_handler. The steps move EP_, create and clear props, show panels and pay rewards, and
// showing a panel lowers the flag again. Cargo, truck mass and race state changed on the way are
// remembered or tested so that abort_attempt can put them back.
const engine::ClassState mission_control_state{"MISSION_CONTROL", {
    engine::field("COMPLETE_EP", MISSION_CONTROL::COMPLETE_EP),
    engine::field("PHOTO_CEHCKPOINTS", MISSION_CONTROL::PHOTO_CEHCKPOINTS),
    engine::field("DESTROYED_CARS", MISSION_CONTROL::DESTROYED_CARS),
}};

const engine::InstanceFields mission_control_fields = engine::InstanceFields::of<MISSION_CONTROL>(
    "MISSION_CONTROL", {engine::member("EP_", &MISSION_CONTROL::EP_),
                        engine::member("gonorar_race1", &MISSION_CONTROL::gonorar_race1)});

namespace {

constexpr float kPhoneBlur = 5;
constexpr float kHeavyTruckMass = 16000;
// The mass set when a task ends normally. A cancelled attempt gets back the mass read before the
// change instead.
constexpr float kTruckMass = 6000;
constexpr int kForcedPhotoPoints = 5;  // more than this many photo points end the step
constexpr int kForcedSmashedCars = 4;  // more than this many smashed cars end the step

}  // namespace

// ---- the call and the step machine ----

void MISSION_CONTROL::on_enable() {
  // Enabling the object begins the task from the phone call: step 0, flag down, engine off and the
  // first panel showing.
  EP_ = 0;
  COMPLETE_EP = 0;
  hide_panels();
  HIDE_UI_();
  show(PHONE_UI, true);
  if (!EPISODES_UI.empty()) show(EPISODES_UI[0], true);
}

void MISSION_CONTROL::on_disable() {
  for (const auto& text : EPISODES_TEXT) show(text, false);
}

void MISSION_CONTROL::on_update() {
  const int k = MISSION_MANAGER::CURRENT_ZADANIE;
  // These tasks are ended by a count: the sixth photo point for 25 at whatever step and for 18
  // only at step 0, the fifth smashed car for 19. The counts are not cleared here, so the flag
  // rises again on each update until a step resets the count or, for task 18, leaves step 0.
  if (k == 25 && PHOTO_CEHCKPOINTS > kForcedPhotoPoints) {
    COMPLETE_EP = 1;
  } else if (k == 18 && PHOTO_CEHCKPOINTS > kForcedPhotoPoints && EP_ == 0) {
    COMPLETE_EP = 1;
  } else if (k == 19 && DESTROYED_CARS > kForcedSmashedCars) {
    COMPLETE_EP = 1;
  } else if (COMPLETE_EP != 1) {
    return;
  }
  // A finished race is handled before the step table. At step 0 the finish flag is ignored, since
  // the race belongs to later steps.
  if (story_race_task(k) && EP_ >= 1 && RACING_COMTROL::in_finish) {
    race_finish(k);
    return;
  }
  // A raised flag that matches no row waits.
  if (const StepRow* row = story_step_row(k, EP_)) run(row->steps, k);
}

void MISSION_CONTROL::race_finish(int task) {
  RACING_COMTROL::RACE_NOW = false;
  ++EP_;
  clear();
  HIDE_UI_();
  show(PHONE_UI, true);
  int place = RACING_COMTROL::mesto_current;
  if (place < 1 || place > 3) {
    // The driver must always get a panel with a button: an unknown place counts as the last.
    engine::log_warning("Story race finished at place " + std::to_string(place) + ": taken as third");
    place = 3;
  }
  // Panels 2, 3 and 4 answer places 1, 2 and 3.
  show_panel(place + 1);
  // Kept on the object until a Reward step pays it, which may come only after the driver presses
  // the panel's button.
  gonorar_race1 = story_race_prize(task, place);
  COMPLETE_EP = 0;
  // If this stayed set, the next raised flag would enter race_finish again and advance EP_ a
  // second time.
  RACING_COMTROL::in_finish = false;
  show(UI_CHECKPOINT, false);
  show(RACIA, true);
}

// Carries out the steps in order, so a later one can override an earlier one. The meaning of arg
// depends on the operation: an index into props, texts, panels or templates, a body number, a step
// or a pose.
void MISSION_CONTROL::run(const StorySteps& steps, int task) {
  for (const StoryStep& s : steps) {
    switch (s.op) {
      // Leaves the whole function, so entries after End do not run.
      case StoryOp::End: return;
      case StoryOp::Click: play_at_camera(CLICK); break;
      case StoryOp::CarDoor: play_at_camera(CAR_DOOR); break;
      case StoryOp::StartTruck: START_TRUCK(); break;
      case StoryOp::StartTruck2: START_TRUCK2(); break;
      case StoryOp::HideUi: HIDE_UI_(); break;
      case StoryOp::Clear: clear(); break;
      case StoryOp::Create: create(s.arg); break;
      case StoryOp::Show: show(props[static_cast<std::size_t>(s.arg)], true); break;
      case StoryOp::Hide: show(props[static_cast<std::size_t>(s.arg)], false); break;
      case StoryOp::ShowText:
        if (s.arg >= 0 && static_cast<std::size_t>(s.arg) < EPISODES_TEXT.size())
          show(EPISODES_TEXT[static_cast<std::size_t>(s.arg)], true);
        else
          engine::log_error("Story task " + std::to_string(task) + " has no briefing text " + std::to_string(s.arg));
        break;
      case StoryOp::Cargo:
        CARGO_MODE::PICKUP_GRUZ = static_cast<int>(JobEvent::BodyToFit);
        CARGO_MODE::KUZOV = s.arg;
        // Remembers that the story changed the body, so that abort_attempt restores it only in
        // that case.
        story_cargo_ = true;
        break;
      case StoryOp::Release:
        CARGO_MODE::PICKUP_GRUZ = static_cast<int>(JobEvent::BodyToRestore);
        story_cargo_ = false;
        break;
      case StoryOp::ReleaseFull:
        CARGO_MODE::PICKUP_GRUZ = static_cast<int>(JobEvent::BodyToRestore);
        CARGO_MODE::KUZOV = 0;
        GAME::CARGO_MODE = 0;
        story_cargo_ = false;
        break;
      case StoryOp::SetStep: EP_ = s.arg; break;
      case StoryOp::Panel: show_panel(s.arg); break;
      case StoryOp::Repair: repair(); break;
      case StoryOp::RaceOn: RACING_COMTROL::RACE_NOW = true; break;
      case StoryOp::GenericStep1:
        PHOTO_CEHCKPOINTS = 0;
        EP_ = 2;
        clear();
        show_panel(2);
        break;
      case StoryOp::Reward:
        if (const StoryReward* r = story_reward(task)) {
          // A race pays the sum race_finish stored for the place reached; other tasks pay the
          // fixed amount in their row.
          MISSION_MANAGER::BONUS_MONEY = r->race_prize ? gonorar_race1 : r->money;
          MISSION_MANAGER::BONUS_XP = r->xp;
        }
        MISSION_MANAGER::REWARD_DUE = true;
        MISSION_MANAGER::COMPLETE = true;
        break;
      case StoryOp::MarkDone:
        key::ZADANIE_[task].set(1);
        if (const StoryReward* r = story_reward(task); r && r->respect != 0) {
          GAME::RESPECT += r->respect;
          GAME::SHOW_RESPECT = true;
        }
        REPORT_ACHIEVEMENT(AchievementRole::StoryTaskEnd, task);
        break;
      case StoryOp::ClearStepFlag: COMPLETE_EP = 0; break;
      case StoryOp::RaiseStepFlag: COMPLETE_EP = 1; break;
      case StoryOp::Tutorial: DAMAGE_SYSTEM::TUTORIAL = true; break;
      case StoryOp::MoveTruck:
        if (engine::GameObject* truck = GAME::PLAYER.get()) {
          const StoryTruckPose p = story_pose(static_cast<StoryPose>(s.arg));
          // Heading first, then the place, both in world terms.
          truck->transform().set_rotation(engine::Quat::euler(0, p.heading, 0));
          truck->transform().set_position({p.x, p.y, p.z});
        }
        break;
      case StoryOp::LeaveCabView:
        if (VTX_Camera::camera_mod == 1) VTX_Camera::CHANGE_CAM = 1;
        break;
      case StoryOp::Explode: explode_check::EXPLODE = true; break;
      case StoryOp::HeavyTruck: set_truck_mass(kHeavyTruckMass); break;
      case StoryOp::LightTruck:
        // set_truck_mass raises heavy_ itself, so the reset below has to follow this call.
        set_truck_mass(kTruckMass);
        heavy_ = false;  // the task is over: nothing left for a cancel to put back
        break;
      case StoryOp::PhotoReset: PHOTO_CEHCKPOINTS = 0; break;
      case StoryOp::SaveGame: GAME::SAVE_GAME = true; break;
      case StoryOp::CompleteStory: key::COMPLETE_STORY.set(1); break;
    }
  }
}

// ---- common operations ----

void MISSION_CONTROL::HIDE_UI_() {
  set_image_on(BRAKE_BUTTON, false);
  show(UI_CANVAS, false);
  // The engine is stopped and the handbrake set so that the truck stays put while the phone covers
  // the screen.
  if (auto* car = component_of<VTX_CarControllerV3>(player)) {
    engine_off(*car);
    car->handbrakeInput = 1;
  }
  show(UI_CANVAS2, false);
  set_story_blur(BLUR, kPhoneBlur);
  GAME::BLUR_UI = true;
}

// Gives the screen back with the engine still off: ENGINE_START appears and the driver does the
// starting. START_TRUCK2 is the variant that hides it and starts the engine itself.
void MISSION_CONTROL::START_TRUCK() {
  hide_panels();
  show(ENGINE_START, true);
  show(UI_CANVAS2, true);
  show(PHONE_UI, false);
  GAME::BLUR_UI = false;
  set_story_blur(BLUR, 0);
}

void MISSION_CONTROL::START_TRUCK2() {
  hide_panels();
  show(ENGINE_START, false);
  show(UI_CANVAS, true);
  set_image_on(BRAKE_BUTTON, true);
  if (auto* car = component_of<VTX_CarControllerV3>(player)) {
    // Only a stopped engine is started: the controller's operation would stop a running one.
    if (!car->engineRunning && !car->engineStarting) car->KillOrStartEngine();
    car->engineRunning = true;
  }
  show(UI_CANVAS2, true);
  show(PHONE_UI, false);
  GAME::BLUR_UI = false;
  set_story_blur(BLUR, 0);
}

// Stops the truck and brings up the phone with panel n. Panels already showing are not hidden
// here; START_TRUCK and START_TRUCK2 do that.
void MISSION_CONTROL::show_panel(int n) {
  HIDE_UI_();
  show(PHONE_UI, true);
  if (n >= 0 && static_cast<std::size_t>(n) < EPISODES_UI.size())
    show(EPISODES_UI[static_cast<std::size_t>(n)], true);
  else
    engine::log_error("Story task " + std::to_string(MISSION_MANAGER::CURRENT_ZADANIE) + " has no panel " +
                      std::to_string(n));
  // The briefing belongs to the step that has just ended.
  for (const auto& text : EPISODES_TEXT) show(text, false);
  // With the flag down on_update does not run the same row again. A step list that wants to go
  // straight on must therefore place RaiseStepFlag after Panel.
  COMPLETE_EP = 0;
}

void MISSION_CONTROL::hide_panels() {
  for (const auto& p : EPISODES_UI) show(p, false);
}

void MISSION_CONTROL::clear() {
  // Removal goes by tag, so a template used by create has to carry MISSION or its props outlive
  // the step.
  for (engine::GameObject* o : engine::find_all_with_tag("MISSION")) engine::destroy(o);
}

// Places a step's props at this object's own position and heading. An entry out of range or
// without a template is logged and nothing is created.
void MISSION_CONTROL::create(int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= EPISODES.size() || !engine::has_template(EPISODES[static_cast<std::size_t>(entry)])) {
    engine::log_error("Story task " + std::to_string(MISSION_MANAGER::CURRENT_ZADANIE) + " has no step props " +
                      std::to_string(entry));
    return;
  }
  const engine::Transform& t = transform();
  engine::instantiate(EPISODES[static_cast<std::size_t>(entry)], t.position(), t.rotation());
}

// The stored levels are set to full first and the running ones are then read back from them, so
// the saved and the live state agree.
void MISSION_CONTROL::repair() {
  play_at_camera(REMONT);
  for (const FloatKey* k : {&key::ENGINE_LEVEL_, &key::GEAR_LEVEL_, &key::BRAKE_LEVEL_, &key::LIGHTS_LEVEL_,
                            &key::DVORN_LEVEL_, &key::RUL_LEVEL_, &key::KUZOV_LEVEL_, &key::HAND_BRAKE_})
    k->set(1.0f);
  VTX_CarControllerV3::DESTROY_FARA = 0;
  DAMAGE_SYSTEM::ENGINE_LEVEL = key::ENGINE_LEVEL_.get();
  DAMAGE_SYSTEM::GEAR_LEVEL = key::GEAR_LEVEL_.get();
  DAMAGE_SYSTEM::BRAKE_LEVEL = key::BRAKE_LEVEL_.get();
  DAMAGE_SYSTEM::LIGHTS_LEVEL = key::LIGHTS_LEVEL_.get();
  DAMAGE_SYSTEM::DVORN_LEVEL = key::DVORN_LEVEL_.get();
  DAMAGE_SYSTEM::RUL_LEVEL = key::RUL_LEVEL_.get();
  DAMAGE_SYSTEM::KUZOV_LEVEL = key::KUZOV_LEVEL_.get();
  BRAKE_::DAMAGED = 1.0f;
  engine::stored_settings().save();
  DAMAGE_SYSTEM::SHOW_ALERT_ = true;
}

void MISSION_CONTROL::set_truck_mass(float kg) {
  engine::GameObject* truck = GAME::PLAYER.get();
  auto* body = truck ? truck->get_component<engine::Rigidbody>() : nullptr;
  if (!body) return;
  // Only the first change records the mass. If a second HeavyTruck step recorded it again, it
  // would read 16000 and a cancel would leave the truck heavy.
  if (!heavy_) mass_before_ = body->mass();
  heavy_ = true;
  body->set_mass(kg);
}

// ---- handlers ----

bool MISSION_CONTROL::run_handler(std::string_view name) {
  const HandlerRow* h = story_handler(name);
  if (!h) {
    engine::log_warning("No story handler " + std::string(name));
    return false;
  }
  // The task number comes from the handler's row and not from CURRENT_ZADANIE, so rewards and
  // completion follow the row.
  run(h->steps, h->task);
  return true;
}

void MISSION_CONTROL::START_ZADANIE_1() { run_handler("START_ZADANIE_1"); }

// Takes back what a cancelled attempt has changed, without paying or marking anything done. EP_ is
// left alone here, as on_enable sets it to 0 for the next attempt.
void MISSION_CONTROL::abort_attempt() {
  clear();
  hide_panels();
  for (const auto& p : props) show(p, false);
  for (const auto& text : EPISODES_TEXT) show(text, false);
  if (story_cargo_) {
    CARGO_MODE::PICKUP_GRUZ = static_cast<int>(JobEvent::BodyToRestore);
    CARGO_MODE::KUZOV = 0;
    story_cargo_ = false;
  }
  if (heavy_) {
    if (engine::GameObject* truck = GAME::PLAYER.get())
      if (auto* body = truck->get_component<engine::Rigidbody>()) body->set_mass(mass_before_);
    heavy_ = false;
  }
  // The race state is shared with other modes, so it is reset only when the current task is a
  // race.
  if (story_race_task(MISSION_MANAGER::CURRENT_ZADANIE)) {
    RACING_COMTROL::RACE_NOW = false;
    RACING_COMTROL::in_finish = false;
    show(UI_CHECKPOINT, false);
    show(RACIA, true);
  }
  if (explode_check::EXPLODE && MISSION_MANAGER::CURRENT_ZADANIE == 12) explode_check::EXPLODE = false;
  COMPLETE_EP = 0;
}

}  // namespace kovr
