// The cargo base: its zone, the first-cargo notice, both pick-ups, the finish panel and the close of a delivery.
#include "cargo_career/base_service.h"

#include <string>

#include "cargo_career/cargo_finish.h"
#include "cargo_career/cargo_manager.h"
#include "cargo_career/cargo_markers.h"
#include "cargo_career/cargo_mode.h"
#include "cargo_career/cargo_places.h"
#include "cargo_career/cargo_types.h"
#include "core/game.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/screen_fader.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "core/time_scales.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/sequence.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/mafia_service_.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/mission_manager.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

// Takes a cargo job from the truck's stop at a base to the close of the delivery. The stop records
// which base it is, the board opens (through a notice and ACCEPT the first time), and either
// pick-up goes through hand_over, which sets GAME::CARGO_MODE to 1. When CARGO_FINISH::V_FINISH is
// raised, on_update shows the finish panel, and EXIT_FINISH_CARGO counts the delivery and asks for
// new goods. The steps talk through static flags shared by all bases, so their order matters.
const engine::ClassState base_service_state{"BASE_SERVICE", {
    engine::field("CURRENT_PLACE", BASE_SERVICE::CURRENT_PLACE),
    engine::field("V_BASE", BASE_SERVICE::V_BASE),
    engine::field("NEW_LICENSE", BASE_SERVICE::NEW_LICENSE),
}};

namespace {

const engine::InstanceFields base_fields = engine::InstanceFields::of<BASE_SERVICE>(
    "BASE_SERVICE", {
        engine::member("CUR_PLACE", &BASE_SERVICE::CUR_PLACE),
        engine::member("GENER_TIME_ITEMS", &BASE_SERVICE::GENER_TIME_ITEMS),
    });

constexpr Greetings kGreetings{
    {"Доброе утро! Служба грузоперевозок DIVIZ OVAVA приветствует вас!",
     "Добрый день! Служба грузоперевозок DIVIZ OVAVA приветствует вас!",
     "Добрый вечер! Служба грузоперевозок DIVIZ OVAVA приветствует вас!",
     "Доброй ночи! Служба грузоперевозок DIVIZ OVAVA приветствует вас!"},
    {"Good morning! The freight forwarder VUREZE DUVAR welcomes you!",
     "Good day! The freight forwarder VUREZE DUVAR welcomes you!",
     "Good evening! The freight forwarder VUREZE DUVAR welcomes you!",
     "Good night! The freight forwarder VUREZE DUVAR welcomes you!"}};

// The delivery counts that have an achievement, in the order of their indexes.
constexpr int kDeliveryMilestones[] = {1, 5, 10, 20, 30, 50};

// The units are not seconds; every_300th_frame shows how it runs down.
constexpr float kRefreshCountdown = 10;

void destroy_tagged(std::string_view tag) {
  for (engine::GameObject* o : engine::find_all_with_tag(tag)) engine::destroy(o);
}

void restart_fader() {
  if (auto* fader = engine::find_component<ScreenFader>()) fader->set_enabled(true);
}

void set_brake_image(const engine::Ref<engine::GameObject>& brake, bool on) {
  if (auto* image = component_of<engine::Image>(brake)) image->set_enabled(on);
}

void show_zone_sprites(BASE_SERVICE& base, bool on) {
  if (auto* own = base.game_object().get_component<engine::SpriteRenderer>()) own->set_enabled(on);
  show(base.SPR1, on);
  show(base.SPR2, on);
  show(base.SPR3, on);
}

}  // namespace

std::optional<LoadingBay> BASE_SERVICE::loading_bay(int place) {
  const cargo::BaseSite* site = cargo::base_site(place);
  const RoadPlace* spot = cargo::bay_spot(place);
  // Either lookup may fail; the empty result makes PICKUP_GRUZ leave the truck where it stands.
  if (!site || !spot) return std::nullopt;
  // Set down just above the ground, so the wheels settle on it.
  return LoadingBay{cargo::spot_point(spot->name, site->bay, 0.6f), site->bay_heading};
}

void BASE_SERVICE::point_created() {
  CARGO_MANAGER::SELECT_GRUZ = 0;
  show(CARGO_RESULT_UI, false);
}

bool BASE_SERVICE::zone_open() const {
  // hand_over's CARGO_MODE of 1 shuts the zone for the whole job, and BLUR_UI shuts it while a
  // panel is up.
  return GAME::CARGO_MODE == 0 && !GAME::BLUR_UI && key::ZADANIE_[1].get() == 1;
}

// A chase changes the colour alone; neither zone_open nor may_serve tests it.
engine::Color BASE_SERVICE::zone_tint() const { return DPS_PATRUL::CHASE ? kZoneRed : kZoneGreen; }

bool BASE_SERVICE::may_serve() const {
  // The first-cargo notice counts as an open panel too, otherwise the service could be offered
  // again on top of it.
  return !active_self(ZAPRKAVKA_UI) && !active_self(FIRTS_GRUZ_UI) && !MISSION_MANAGER::IN_MISSION;
}

void BASE_SERVICE::while_button_shows() {}

void BASE_SERVICE::truck_in_zone() {
  // The camera request and the base's code follow the stop even while the
  // notice or a story task keeps the button hidden.
  const engine::VehicleController* truck = car();
  // ACCEPT sets V_BASE to 1 and asks for the camera itself, so this branch then stays out of it.
  if (truck && truck->speed < 1 && !active_self(ZAPRKAVKA_UI) && V_BASE == 0) {
    VTX_Camera::CHANGE_CAM = 1;
    // CUR_PLACE belongs to this base, CURRENT_PLACE to the class. loading_bay and SET_DESTANATION
    // work from the shared one, so it has to be written before a pick-up.
    CURRENT_PLACE = CUR_PLACE;
  }
}

void BASE_SERVICE::truck_left() {
  // Hides the marks as the truck drives off with its load; the periodic pass would do so too, but
  // up to 300 frames later.
  if (GAME::CARGO_MODE == 1) show_zone_sprites(*this, false);
}

void BASE_SERVICE::STOP_ENGINE() {
  // Until ACCEPT has stored FIRST_GRUZ as 1, the notice takes the place of the usual engine stop,
  // and the early return keeps the board closed.
  if (key::FIRST_GRUZ.get() != 1) {
    show(UI_STOP_ENGINE, false);
    show(FIRTS_GRUZ_UI, true);
    return;
  }
  ServicePoint::STOP_ENGINE();
}

void BASE_SERVICE::open_panel() { open_board(); }

void BASE_SERVICE::open_board() {
  write_greeting(kGreetings);
  // The entries this base offers are shown; the board keeps no page chosen
  // that the base does not offer.
  int first_offered = -1;
  // Finds the lowest entry offered as it goes: with lists 1 and 3 set, first_offered ends as 1.
  // With none set it stays -1 and the dropdowns are left alone.
  for (std::size_t i = 0; i < kCategoryEntries; ++i) {
    const bool offered = static_cast<bool>(CARGO_CATEGORY_LIST[i]);
    if (offered && first_offered < 0) first_offered = static_cast<int>(i);
    show(all_entries[i], offered);
  }
  if (first_offered >= 0) {
    for (auto* dropdown : ZAPRKAVKA_UI ? ZAPRKAVKA_UI->get_components_in_children<engine::Dropdown>(true)
                                       : std::vector<engine::Dropdown*>{}) {
      // The cast turns a negative value into a huge one, so the single upper bound check also
      // catches -1 before the array is indexed.
      const auto index = static_cast<std::size_t>(dropdown->value());
      if (index >= kCategoryEntries || !CARGO_CATEGORY_LIST[index]) dropdown->set_value(first_offered);
    }
  }
  // Shown before CHANGE_INFOBOX, which looks for lists active in the hierarchy; a list under a
  // hidden panel would not count.
  show(ZAPRKAVKA_UI, true);
  CHANGE_INFOBOX();
}

void BASE_SERVICE::ACCEPT() {
  play_at_camera(FIRTS_GRUZ_ACCEPT);
  show(FIRTS_GRUZ_UI, false);
  key::FIRST_GRUZ.set(1);
  // Written out at once, so the notice does not return if the game ends before the next save.
  engine::stored_settings().save();
  GAME::BLUR_UI = true;
  show(UI_STOP_ENGINE, false);
  set_brake_image(BRAKE_BUTTON, false);
  show(UI_CANVAS, false);
  V_BASE = 1;
  VTX_Camera::CHANGE_CAM = 1;
  open_board();
}

void BASE_SERVICE::CHANGE_INFOBOX() {
  // All boxes are hidden first, so a change of category leaves no old one showing.
  for (const auto& box : INFO_CATEGORY) show(box, false);
  for (std::size_t i = 0; i < kCategoryEntries; ++i)
    if (active_in_hierarchy(CARGO_CATEGORY_LIST[i])) show(INFO_CATEGORY[i], true);
}

// Closes the board without a job: CARGO_MODE is untouched, so the zone can open again once the
// blur is off. The goods countdown starts afresh.
void BASE_SERVICE::OTMENA() {
  GENER_TIME_ITEMS = kRefreshCountdown;
  GAME::BLUR_UI = false;
  show(ENGINE_RUN, true);
  show(ZAPRKAVKA_UI, false);
}

void BASE_SERVICE::PICKUP_GRUZ() {
  engine::set_time_scale(kDrivingTimeScale);
  destroy_tagged("MAFIA");
  if (const std::optional<LoadingBay> bay = loading_bay(CURRENT_PLACE)) {
    if (engine::GameObject* truck = player.get()) {
      truck->transform().set_position_and_rotation(bay->position, engine::Quat::euler(0, bay->heading, 0));
      if (auto* body = truck->get_component<engine::Rigidbody>()) {
        // Without this the truck would carry its old speed and spin into the bay it was just moved
        // to.
        body->set_velocity({});
        body->set_angular_velocity({});
      }
    }
  }
  // A regular job never carries the mafia flag of an earlier visit: it would
  // name the mafia spot as the origin and show the police mafia goods.
  CARGO_MODE::MAFIA_CARGO_ = false;
  hand_over();
  // This is the static event number in CARGO_MODE, not the method of the same name here.
  CARGO_MODE::PICKUP_GRUZ = static_cast<int>(JobEvent::LoadToSpawn);
  engine::start_sequence(*this, pickup_sequence());
}

void BASE_SERVICE::hand_over() {
  // Reads the mafia flag, so a caller must have settled MAFIA_CARGO_ before hand_over.
  SET_DESTANATION();
  destroy_tagged("ITEM");
  restart_fader();
  GAME::KUZOV_DIRT_ALPHA = 0;
  GAME::TANKER_DIRT_ALPHA = 0;
  play_at_camera(CARGO_PICKUP_SND);
  show(GARAGE_DOOR, true);
  show(ZAPRKAVKA_UI, false);
  GAME::CARGO_MODE = 1;
}

engine::Sequence BASE_SERVICE::pickup_sequence() {
  key::ORDERS.set(key::ORDERS.get() + 1);
  // The blur and the hidden engine control last through this wait; the player gets both back after
  // it, with the good-luck message.
  co_await engine::wait_seconds(3);
  show(ENGINE_RUN, true);
  GAME::BLUR_UI = false;
  show(GOOD_LUCK_MSG, true);
}

void BASE_SERVICE::PICKUP_GRUZ_MAFIA_() {
  // Unlike PICKUP_GRUZ, this neither moves the truck nor clears MAFIA_CARGO_, so the job keeps the
  // mafia origin and finish panel.
  hand_over();
  MAFIA_SERVICE_::V_MAFIA = 0;
  CARGO_MODE::PICKUP_GRUZ = static_cast<int>(JobEvent::LoadToSpawn);
  engine::start_sequence(*this, mafia_pickup_sequence());
}

engine::Sequence BASE_SERVICE::mafia_pickup_sequence() {
  key::ORDERS.set(key::ORDERS.get() + 1);
  co_await engine::wait_seconds(3);
  // This path turns the engine on and frees the handbrake itself, where the regular one shows
  // ENGINE_RUN. Without a truck only the screen is restored.
  if (engine::VehicleController* truck = car()) {
    truck->engineRunning = true;
    truck->handbrakeInput = 0;
  }
  set_brake_image(BRAKE_BUTTON, true);
  show(UI_CANVAS, true);
  GAME::BLUR_UI = false;
  show(GOOD_LUCK_MSG_MAFIA, true);
}

void BASE_SERVICE::SET_DESTANATION() {
  const bool russian = language_is_russian();
  // Despite the method's name, what is written is the origin. A null name leaves the earlier text
  // in place.
  if (const char* name = cargo::origin_name(CURRENT_PLACE, russian)) CARGO_MODE::GRUZ_OTKUDA = name;
  if (!CARGO_MODE::MAFIA_CARGO_) return;
  const int spot = MAFIA_SERVICE_::CURRENT_PLACE;
  // At the snow base the name written above from CURRENT_PLACE stands; other mafia spots replace
  // it if they have a name.
  if (spot == cargo::kSnowBase) return;
  if (const char* name = cargo::origin_name(spot, russian)) CARGO_MODE::GRUZ_OTKUDA = name;
}

void BASE_SERVICE::on_update() {
  if (CARGO_FINISH::V_FINISH == 1) {
    show(CARGO_MODE::MAFIA_CARGO_ ? CARGO_FINISH_UI_MAFIA : CARGO_FINISH_UI, true);
    set_brake_image(BRAKE_BUTTON, false);
    show(UI_CANVAS, false);
    // Lowered at once, so one finish shows the panel once and not on every frame.
    CARGO_FINISH::V_FINISH = 0;
  }
  if (engine::frame_count() % 300 == 0) every_300th_frame();
}

void BASE_SERVICE::every_300th_frame() {
  if (NEW_LICENSE) {
    show(LICENSE_UI, true);
    GAME::PLAYER_LICENSE += 1;
    key::LICENSE.set(GAME::PLAYER_LICENSE);
    engine::stored_settings().save();
    GAME::PLAYER_LICENSE = key::LICENSE.get();
    // The flag is shared, so the first base to see it grants the licence and clears it; left up,
    // each pass would add another.
    NEW_LICENSE = false;
  }
  const bool marked = GAME::CARGO_MODE != 1;
  show_zone_sprites(*this, marked);
  if (marked)
    if (auto* zone = game_object().get_component<engine::BoxCollider>()) zone->set_enabled(true);
  if (GENER_TIME_ITEMS > 0) {
    // One frame's time is taken per pass. At a delta_time of 1/60 that is about 0.167, so 10 falls
    // below 0.1 after 60 passes, or 18000 frames.
    GENER_TIME_ITEMS -= 10 * engine::delta_time();
    if (GENER_TIME_ITEMS < 0.1f) {
      GENER_TIME_ITEMS = 0;
      CARGO_MANAGER::GENERATE = 1;
    }
  }
}

void BASE_SERVICE::EXIT_FINISH_CARGO() {
  engine::set_time_scale(kDrivingTimeScale);
  // Counts on from the stored total, not from GAME::CARGO_ALL, and writes the sum to both.
  const int count = key::CARGO_ALL.get() + 1;
  GAME::CARGO_ALL = count;
  key::CARGO_ALL.set(count);
  // Tests for equality, so a milestone is reported on the delivery that reaches it: a count of 10
  // reports index 2, a count of 11 nothing.
  for (int i = 0; i < static_cast<int>(std::size(kDeliveryMilestones)); ++i)
    if (count == kDeliveryMilestones[i]) REPORT_ACHIEVEMENT(AchievementRole::CargoDelivered, i);
  if (engine::random_range(0, 6) == 1 && GAME::RUST_LEVEL < 1) GAME::RUST_LEVEL += 0.2f;
  // Drawn before the branch, so a mafia delivery uses up a random number as well. Mafia work adds
  // 3 respect; other work loses 1 when the draw is 1.
  const int respect_draw = engine::random_range(0, 5);
  if (CARGO_MODE::MAFIA_CARGO_) {
    MAFIA_SERVICE_::V_MAFIA = 0;
    GAME::SHOW_RESPECT = true;
    GAME::RESPECT += 3;
  } else if (respect_draw == 1) {
    GAME::SHOW_RESPECT = true;
    GAME::RESPECT -= 1;
  }
  // Cleared only after the respect branch above has read it.
  CARGO_MODE::MAFIA_CARGO_ = false;
  CARGO_MANAGER::GENERATE = 1;
  CARGO_MANAGER::SELECT_GRUZ = 0;
  GAME::SAVE_GAME = true;
  GAME::BLUR_UI = false;
  // Both panels are hidden because the flag that told them apart is already down.
  show(CARGO_FINISH_UI, false);
  show(CARGO_FINISH_UI_MAFIA, false);
  show(ENGINE_RUN, true);
  // Bonuses go back to zero so that the next job does not inherit them.
  CARGO_MODE::CARGO_BONUS_SPEED = 0;
  CARGO_MODE::CARGO_BONUS_HEIGHT = 0;
  CARGO_MODE::CARGO_BONUS_DANGER = 0;
  CARGO_MODE::CARGO_BONUS_XRUPK = 0;
  // The body selector has already put the owned body back (the job ended two
  // frames after the stop); zeroing the fitted body here would contradict it.
  SHOW_AD(AdShowKind::Rewarded);
  // New goods were just requested, so the timed refresh starts again from the full countdown.
  GENER_TIME_ITEMS = kRefreshCountdown;
}

}  // namespace kovr
