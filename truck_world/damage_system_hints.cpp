// DAMAGE_SYSTEM's guidance: the location hint a zone raised, and the tutorial pop-up of the first drive and the first snow-map arrival.
#include <string>

#include "core/game.h"
#include "core/hint_.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "truck_world/damage_system.h"
#include "truck_world/damage_system_ui.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

using truck_ui::set_image_on;

constexpr float kHintSeconds = 13;
constexpr float kTimerEnd = 0.1f;
constexpr float kTutorialDelay = 10;
constexpr float kTutorialTimeScale = 0.001f;
constexpr float kDrivingTimeScale = 1.1f;

constexpr float kDirtyTruck = 0.3f;
constexpr int kLowFuel = 90;
constexpr float kTired = 0.5f;

}  // namespace

// Whether a hint of `kind` 1..10 is of use now.
bool DAMAGE_SYSTEM::hint_worth_showing(int kind) const {
  // Kinds 5 and 6 are opposites, so exactly one of them can pass when MY_COMPANY is 0 or 1. Kinds
  // 2 and 9 share one test.
  switch (kind) {
    case 1: return GAME::KOVR_DIRT_ALPHA > kDirtyTruck;
    case 2: return GAME::CARGO_MODE == 0;
    case 3: return CAR_LEVEL < 1;
    case 4: return GAME::BENZIN_CURRENT < kLowFuel;
    case 5: return GAME::MY_COMPANY == 1;
    case 6: return GAME::MY_COMPANY == 0;
    case 7: return true;
    case 8: return GAME::SLEEP < kTired;
    case 9: return GAME::CARGO_MODE == 0;
    case 10: return true;
    default: return true;
  }
}

// HINT is the request and HINT_TIME the countdown. A new hint starts when the countdown is exactly
// 0, which is why the end of one assigns 0 instead of keeping the remainder. A request raised
// during a countdown is dropped, because the end clears HINT.
void DAMAGE_SYSTEM::location_hints() {
  if (HINT_TIME > 0) {
    HINT_TIME -= engine::delta_time();
    if (HINT_TIME < kTimerEnd) {
      HINT_TIME = 0;
      HINT_::HINT = false;
      show(HINT_UI, false);
    }
  }
  if (!HINT_::HINT || HINT_TIME != 0) return;
  show(HINT_UI, false);
  if (auto* anim = component_of<engine::Animator>(HINT_UI)) {
    anim->set_enabled(true);
    anim->set_enabled(false);
    anim->set_enabled(true);
  }
  // Under a blurred UI or an open RACIA_OBJ the panel stays hidden, yet the countdown still starts
  // and uses the hint up.
  if (!GAME::BLUR_UI && !active_in_hierarchy(RACIA_OBJ)) show(HINT_UI, true);
  HINT_TIME = kHintSeconds;
  const int kind = HINT_::HINT_TYPE;
  // A kind outside the table runs the panel with the text it had.
  if (kind < 1 || kind > 10) return;
  // The countdown was already started above, so a rejected hint has to zero it again, or the next
  // request would wait 13 seconds for nothing.
  if (!hint_worth_showing(kind)) {
    show(HINT_UI, false);
    HINT_TIME = 0;
    HINT_::HINT = false;
    return;
  }
  play_at_camera(POPUP_SND);
  HINT_RND = engine::random_range(0, 3);
  if (auto* text = component_of<engine::Text>(HINT_TEXT))
    text->text = std::string(hint_wording(kind, HINT_RND, GAME::LANGUAGE == "RUSSIAN"));
}

// The snow-map request restarts a running countdown; the first drive's waits for it.
void DAMAGE_SYSTEM::tutorial_popup_timer() {
  // With 4 seconds left, a snow-map request puts the timer back to 10. TUTORIAL stays set until
  // the timer is 0, so it is delayed and not lost.
  if (TUTORIAL2) {
    TUTORIAL2 = false;
    timer_tutorial = kTutorialDelay;
  } else if (TUTORIAL && timer_tutorial == 0) {
    TUTORIAL = false;
    timer_tutorial = kTutorialDelay;
  }
  if (timer_tutorial <= 0) return;
  timer_tutorial -= engine::delta_time();
  if (timer_tutorial < kTimerEnd) open_tutorial();
}

void DAMAGE_SYSTEM::open_tutorial() {
  timer_tutorial = 0;
  set_image_on(BRAKE_BUTON, false);
  show(UI_CANVAS, false);
  show(UI_CANVAS2, false);
  GAME::BLUR_UI = true;
  // The pop-up follows the map the truck is on now, not the request that started the timer.
  show(MAP_CHANGER::CURRENT_MAP_SNOW ? TUTORIAL_UI2 : TUTORIAL_UI, true);
  engine::set_time_scale(kTutorialTimeScale);
  engine::set_listener_volume(0);
}

// Undoes open_tutorial. Both pop-ups are hidden because it isn't recorded which one was opened,
// and the time scale goes to the fixed driving value, whatever it was before.
void DAMAGE_SYSTEM::CLOSE_TUROTIAL() {
  set_image_on(BRAKE_BUTON, true);
  show(UI_CANVAS, true);
  show(UI_CANVAS2, true);
  GAME::BLUR_UI = false;
  show(TUTORIAL_UI, false);
  show(TUTORIAL_UI2, false);
  engine::set_time_scale(kDrivingTimeScale);
  engine::set_listener_volume(key::MASTER_VOLUME.get() * 10);
}

}  // namespace kovr
