// PASSENGER_SERVICE: the offer on the frame after the stop, the ride's jolts and comfort, the failure, the arrival and the buttons.
#include "cargo_career/passenger_service.h"

#include <array>
#include <cmath>
#include <string>

#include "cargo_career/passenger_stops.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/panel_text.h"
#include "services_garage/service_point.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"
#include "truck_world/roadside.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

// Runs a ride as a small state machine held in static flags that the stop, figure, marker and
// report classes share. STOP_ENGINE opens the offer, on_update builds it, and ACCEPT or OTMENA
// settles it. While PASSENGER_PICKUP is set, ride applies jolts and watches for failure or
// arrival; OK or FALIED_OK then clears up. PASSENGER_STATUS does double duty: it is the comfort,
// and exactly 0 makes the marker destroy itself, so it must be 1 before a marker is made.
const engine::ClassState passenger_service_state{"PASSENGER_SERVICE", {
    engine::field("MAN_ID", PASSENGER_SERVICE::MAN_ID),
    engine::field("PASSENGER_DAMAGED", PASSENGER_SERVICE::PASSENGER_DAMAGED),
    engine::field("PASSENGER_PICKUP", PASSENGER_SERVICE::PASSENGER_PICKUP),
    engine::field("V_PASSENGER", PASSENGER_SERVICE::V_PASSENGER),
    engine::field("PASSENGER_CANCEL", PASSENGER_SERVICE::PASSENGER_CANCEL),
    engine::field("PASSENGER_STATUS", PASSENGER_SERVICE::PASSENGER_STATUS),
}};

namespace {

const engine::InstanceFields service_fields = engine::InstanceFields::of<PASSENGER_SERVICE>(
    "PASSENGER_SERVICE", {
        engine::member("GENERATE_INFO", &PASSENGER_SERVICE::GENERATE_INFO),
        engine::member("DESTANATION_RND", &PASSENGER_SERVICE::DESTANATION_RND),
        engine::member("DESTANATION_RND_2", &PASSENGER_SERVICE::DESTANATION_RND_2),
        engine::member("TIME_RND", &PASSENGER_SERVICE::TIME_RND),
        engine::member("MONEY_", &PASSENGER_SERVICE::MONEY_),
        engine::member("distance", &PASSENGER_SERVICE::distance),
        engine::member("DIST_", &PASSENGER_SERVICE::DIST_),
    });

using D = PassengerDestination;
// Each drop-off stands on the road out of the place its name says, clear of
// the junction there; the beaches, which the road table has no place for, at
// the coast places they lie by: the south beach west of the north oilfield's
// port road, the east beach by the sea port.
// Summer rows 1..14 (index 0 unused) and snow rows 0..5.
constexpr std::array<D, 15> kSummer{{
    {},
    {"с.Нижнегорское", "v.Nizhnegorskoye", "NIZHNEGORSKOYE", "STONE"},
    {"г. Южный", "South City", "SOUTH_CITY", "QUARRY"},
    {"г. Озерск", "Ozyorsk City", "OZERSK", "HOME"},
    {"Месторождение \"Северное\"", "North oilfield", "NORTH_OILFIELD", "EAST_SAWMILL"},
    {"Морской порт", "Sea port", "SEA_PORT", "QUARRY"},
    {"Медвежья гора", "Bear mountain", "BEAR_MOUNTAIN", "FOREST_GROVE"},
    {"Военная база \"Заря\"", "Military base", "MILITARY_BASE", "HOME"},
    {"д. Лесная роща", "v. Forest grove", "FOREST_GROVE", "BEAR_MOUNTAIN"},
    {"Карьер \"Дружба\"", "Career", "QUARRY", "SOUTH_CITY"},
    {"с. Каменное", "v. Stone", "STONE", "POLYANA"},
    {"Южный пляж", "South beach", "NORTH_OILFIELD", "SEA_PORT", 120},
    {"Восточный пляж", "East beach", "SEA_PORT", "NORTH_OILFIELD", 110},
    {"Южный Леспромхоз", "South Sawmill", "SOUTH_SAWMILL", "STONE"},
    {"Восточный Леспромхоз", "East Sawmill", "EAST_SAWMILL", "NORTH_OILFIELD"},
}};
// The row index is the draw itself, so a new row also needs a wider range in make_offer, and
// inserting one in the middle shifts the rows after it.
constexpr std::array<D, 6> kSnow{{
    {"с. Приморское", "Seaside village", "SEASIDE_VILLAGE", "NORTHERN_VILLAGE"},
    {"Морской порт", "Seaport", "SNOW_SEA_PORT", "NOYABRSK"},
    {"с. Северное", "Northern village", "NORTHERN_VILLAGE", "NOYABRSK"},
    {"Месторождение \"Русское\"", "OilField \" Russian\"", "RUSSIAN_OILFIELD", "WEATHER_STATION"},
    {"Метеостанция", "Weather station", "WEATHER_STATION", "FACTORY"},
    {"Фабрика", "Factory", "FACTORY", "NOYABRSK"},
}};

constexpr Greetings kGreetings{
    {"Доброе утро! Мне нужно добраться до места назначения, оплату гарантирую!",
     "Добрый день! Мне нужно добраться до места назначения, оплату гарантирую!",
     "Добрый вечер! Мне нужно добраться до места назначения, оплату гарантирую!",
     "Доброй ночи! Мне нужно добраться до места назначения, оплату гарантирую!"},
    {"Good morning! I need to get to the destination, I guarantee payment!",
     "Good day! I need to get to the destination, I guarantee payment!",
     "Good evening! I need to get to the destination, I guarantee payment!",
     "Good night! I need to get to the destination, I guarantee payment!"},
};

constexpr engine::Color kRed{1, 0, 0, 1}, kYellow{1, 1, 0, 1}, kWhite{1, 1, 1, 1};

engine::Text* text_of(const engine::Ref<engine::GameObject>& o) { return component_of<engine::Text>(o); }
void destroy_tagged(std::string_view tag) {
  for (engine::GameObject* o : engine::find_all_with_tag(tag)) engine::destroy(o);
}
// The marker's "PAS_POS", wherever it sits in the copy.
engine::GameObject* named_within(engine::GameObject& root, std::string_view name) {
  // Depth first, starting with the root itself; the first match wins. On null make_offer goes on
  // without a marker position.
  if (root.name() == name) return &root;
  for (engine::GameObject* child : root.children())
    if (engine::GameObject* found = named_within(*child, name)) return found;
  return nullptr;
}

// Works in ten-thousandths, so the percentage and the colour bands start from the same integer:
// 0.24996 becomes 2499.6, rounds to 2500, shows 25 % and is yellow, not red.
int rounded_comfort(float comfort) { return static_cast<int>(std::nearbyint(comfort * 10000.0f)); }

}  // namespace

const PassengerDestination* passenger_destination(bool snow, int row) {
  // Snow rows start at 0 but summer rows at 1, so row 0 is valid on one map and null on the other.
  if (snow) return row >= 0 && row < static_cast<int>(kSnow.size()) ? &kSnow[static_cast<std::size_t>(row)] : nullptr;
  return row >= 1 && row < static_cast<int>(kSummer.size()) ? &kSummer[static_cast<std::size_t>(row)] : nullptr;
}

engine::Vec3 drop_off_point(const PassengerDestination& d, float* heading) {
  VergePoint v{};
  // If no road point is found, the drop-off falls back to the place's own coordinates with heading
  // 0, or to x and z of 0 when the place is unknown too. The job goes on in either case, with a
  // warning in the log.
  if (!verge_point(d.place, d.toward, d.along, kDropOffAside, v)) {
    engine::log_warning("passenger: no road from " + std::string(d.place) + " to " + std::string(d.toward));
    const RoadPlace* p = road_place(d.place);
    v = p ? VergePoint{p->x, p->z, 0} : VergePoint{};
  }
  if (heading) *heading = v.heading;
  return {v.x, engine::physics::terrain_height(v.x, v.z), v.z};
}

void place_drop_off(engine::GameObject& pos, const PassengerDestination& d) {
  float heading = 0;
  pos.transform().set_position(drop_off_point(d, &heading));
  // Laid flat: its local z stands upright.
  pos.transform().set_rotation(engine::Quat::euler(90, heading, 0));
}

int comfort_percent(float comfort) { return rounded_comfort(comfort) / 100; }

// Both steps cut downwards: 1000.7 metres becomes 1000, and 1000 / 98 gives 10. Anything under 98
// metres shows 0.
int passenger_km(float metres) { return static_cast<int>(metres) / 98; }

void PASSENGER_SERVICE::on_start() {
  destroy_tagged("CABIN_MAN");
  destroy_tagged("FINISH_PASSENGER");
  MAN_ID = 0;
  PASSENGER_DAMAGED = false;
  PASSENGER_PICKUP = false;
  V_PASSENGER = 0;
  PASSENGER_CANCEL = 0;
  PASSENGER_STATUS = 0;
}

void PASSENGER_SERVICE::on_update() {
  // Built on the frame after the press, while the offer panel is up: a body
  // leaving the stop's zone meanwhile must not leave a ride with no destination.
  if (!GENERATE_INFO && active_in_hierarchy(PASSENGER_UI)) make_offer();
  if (PASSENGER_PICKUP) ride();
}

// GENERATE_INFO is set at the very end, so a missing row leaves it false and the next update tries
// again while the panel is up. The marker is created here, before the player has accepted, which
// is why OTMENA has to remove it.
void PASSENGER_SERVICE::make_offer() {
  TIME_RND = engine::random_range(0, 100);
  const bool snow = MAP_CHANGER::CURRENT_MAP_SNOW;
  // The upper bound is excluded: 0 to 5 for snow, 1 to 14 for summer, matching the rows
  // passenger_destination accepts.
  if (snow) DESTANATION_RND_2 = engine::random_range(0, 6);
  else DESTANATION_RND = engine::random_range(1, 15);
  const PassengerDestination* row = passenger_destination(snow, snow ? DESTANATION_RND_2 : DESTANATION_RND);
  if (!row) return;
  set_text(KUDA, pick_text(row->russian, row->english));
  engine::GameObject* pos = nullptr;
  if (!FINISH.empty() && engine::has_template(FINISH)) pos = named_within(engine::instantiate(FINISH), "PAS_POS");
  FINISH_POS = pos ? pos->ref() : engine::Ref<engine::GameObject>();
  if (FINISH_POS) place_drop_off(*FINISH_POS, *row);
  const engine::Vec3 from = player ? player->transform().position() : engine::Vec3{};
  const engine::Vec3 to = FINISH_POS ? FINISH_POS->transform().position() : drop_off_point(*row);
  distance = (to - from).length();
  DIST_ = passenger_km(distance);
  set_text(DIST, std::to_string(DIST_) + std::string(pick_text(" Км", " Km")));
  // The distance, a straight line and not the road length, is cut to whole metres before doubling.
  // With 1000.7 metres, TIME_RND 50 and a drawn factor of 4 the pay is 2 * 1000 + 50 * 4 = 2200.
  MONEY_ = 2 * static_cast<int>(distance);
  MONEY_ = saturating_add(MONEY_, static_cast<long long>(TIME_RND) * engine::random_range(3, 5));
  set_text(MONEY, money_text(MONEY_));
  GENERATE_INFO = true;
}

// Order matters: jolt, then failure, then arrival. Arrival opens the report, whose on_enable sets
// PASSENGER_STATUS to 0; the failure test has already run and PASSENGER_PICKUP is false by then,
// so that 0 is not taken for a failed ride.
void PASSENGER_SERVICE::ride() {
  const bool cargo_panel = active_in_hierarchy(GRUZ_UI);
  show(PASS_UI, !cargo_panel);
  if (!cargo_panel) {
    const engine::Text* from = text_of(KUDA);
    engine::Text* to = text_of(PASS_KUDA);
    // The offer's text keeps its value while its panel is hidden, so it serves as the source for
    // the whole ride.
    if (from && to && to->text != from->text) to->text = from->text;
  }
  if (PASSENGER_DAMAGED) {
    // One loss per update, however many jolts raised the flag since the last. With RAMA_ at 0 a
    // comfort of 1 lasts 7 to 15 losses, otherwise 15 to 34.
    PASSENGER_STATUS -= GAME::RAMA_ != 0 ? engine::random_range(0.03f, 0.07f) : engine::random_range(0.07f, 0.15f);
    if (auto* t = text_of(PASS_COMFORT)) {
      t->text = std::to_string(comfort_percent(PASSENGER_STATUS)) + " %";
      const int banded = rounded_comfort(PASSENGER_STATUS);
      t->color = banded <= 2499 ? kRed : banded <= 4999 ? kYellow : kWhite;
    }
    set_fill(UI_CONTROL_POLOSA, PASSENGER_STATUS);
    show(UI_CONTROL, true);
    PASSENGER_DAMAGED = false;
  }
  // Clamping first lets the exact comparison with 0 below catch a loss that overshoots.
  if (PASSENGER_STATUS < 0) PASSENGER_STATUS = 0;
  if (PASSENGER_STATUS == 0) {
    V_PASSENGER = 0;
    // Back to 1, since 0 would make the marker destroy itself; it now stays until FALIED_OK
    // removes it by tag.
    PASSENGER_STATUS = 1;
    PASSENGER_PICKUP = false;
    show(UI_FALIED, true);
    GAME::SAVE_GAME = true;
    GAME::BLUR_UI = true;
    show(PASS_UI, false);
  }
  if (PASSENGER_FINISH::V_FINISH_PASSENGER) {
    PASSENGER_FINISH::V_FINISH_PASSENGER = false;
    PASSENGER_PICKUP = false;
    show(UI_FINISH, true);
    show(PASS_UI, false);
    GAME::SAVE_GAME = true;
    GAME::BLUR_UI = true;
  }
}

// GENERATE_INFO must be cleared for each stop, or on_update would keep the previous offer's
// destination, pay and marker.
void PASSENGER_SERVICE::STOP_ENGINE() {
  GENERATE_INFO = false;
  PASSENGER_STATUS = 1;
  show(PASSENGER_UI, true);
  GAME::BLUR_UI = true;
  show(UI_STOP_ENGINE, false);
  if (auto* brake = component_of<engine::Image>(BRAKE_BUTTON)) brake->set_enabled(false);
  show(UI_CANVAS, false);
  if (auto* car = component_of<engine::VehicleController>(player)) {
    engine_off(*car);
    car->handbrakeInput = 1;
  }
  V_PASSENGER = 1;
  set_text(Welcome_text, greeting_text(kGreetings, SKY_TIME_MODULE::GAME_HOUR));
  VTX_Camera::CHANGE_CAM = 1;
}

void PASSENGER_SERVICE::ACCEPT() {
  if (!GENERATE_INFO) make_offer();  // pressed before the offer's frame came
  PASSENGER_DAMAGED = false;
  // The agreed pay goes to a static field that the report reads on arrival, so it no longer
  // depends on MONEY_.
  PASSENGER_COMPLETE::MONEY = MONEY_;
  PASSENGER_STATUS = 1;
  PASSENGER_PICKUP = true;
  play_at_camera(DOOR_SND);
  // An index outside MAN_ or a missing template costs just the visible rider: a warning is logged
  // and the ride goes ahead.
  if (MAN_ID >= 0 && static_cast<std::size_t>(MAN_ID) < MAN_.size() && engine::has_template(MAN_[static_cast<std::size_t>(MAN_ID)])) {
    // Rider templates sit at their seat's origin.
    const engine::Vec3 seat = PARENT ? PARENT->transform().position() : engine::Vec3{};
    const engine::Quat facing = PARENT ? PARENT->transform().rotation() : engine::Quat::identity();
    engine::instantiate(MAN_[static_cast<std::size_t>(MAN_ID)], seat, facing, PARENT.get());
  } else {
    engine::log_warning("passenger: no rider model " + std::to_string(MAN_ID));
  }
  if (auto* car = component_of<engine::VehicleController>(player)) car->handbrakeInput = 0;
  GAME::BLUR_UI = false;
  show(ENGINE_RUN, true);
  show(PASSENGER_UI, false);
}

// PASSENGER_STATUS is still 1 from STOP_ENGINE, so the marker would not remove itself and has to
// go by tag. PASSENGER_CANCEL tells the waiting figure to leave, and the figure resets it.
void PASSENGER_SERVICE::OTMENA() {
  if (auto* brake = component_of<engine::Image>(BRAKE_BUTTON)) brake->set_enabled(false);
  show(UI_CANVAS, false);
  PASSENGER_PICKUP = false;
  PASSENGER_CANCEL = 1;
  destroy_tagged("FINISH_PASSENGER");
  if (auto* car = component_of<engine::VehicleController>(player)) car->handbrakeInput = 0;
  GAME::SAVE_GAME = true;
  GAME::BLUR_UI = false;
  show(ENGINE_RUN, true);
  show(PASSENGER_UI, false);
}

// Nothing here removes the marker: the report has set PASSENGER_STATUS to 0, which makes
// PASSENGER_FINISH destroy it. The pay was added when the report opened, not by this button.
void PASSENGER_SERVICE::OK() {
  REPORT_ACHIEVEMENT(AchievementRole::PassengerDelivered);
  if (auto* car = component_of<engine::VehicleController>(player)) engine_off(*car);
  if (auto* brake = component_of<engine::Image>(BRAKE_BUTTON)) brake->set_enabled(false);
  show(UI_CANVAS, false);
  show(ENGINE_RUN, true);
  GAME::SHOW_RESPECT = true;
  GAME::RESPECT -= 1;
  PASSENGER_PICKUP = false;
  play_at_camera(DOOR_SND);
  show(UI_FINISH, false);
  GAME::BLUR_UI = false;
  destroy_tagged("CABIN_MAN");
  GAME::SAVE_GAME = true;
  SHOW_AD(AdShowKind::Rewarded);
}

// The marker needs removing by tag because ride put PASSENGER_STATUS back to 1 on failure.
void PASSENGER_SERVICE::FALIED_OK() {
  play_at_camera(DOOR_SND);
  show(UI_FALIED, false);
  GAME::BLUR_UI = false;
  destroy_tagged("CABIN_MAN");
  destroy_tagged("FINISH_PASSENGER");
}

}  // namespace kovr
