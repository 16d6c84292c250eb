// The pick-up stop, the waiting figure, the drop-off trigger, the roadside trigger and the pay-out of the passenger job.
#include "cargo_career/passenger_stops.h"

#include <array>
#include <string>

#include "cargo_career/passenger_service.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "story_police_events/dps_patrul.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

// Holds the scene objects that feed the passenger service and react to it through static flags. A
// waiting figure publishes its MAN_ID when created and leaves once the offer is taken or refused.
// The drop-off trigger raises V_FINISH_PASSENGER when the truck has all but stopped inside, and
// the service answers by opening the report panel. Enabling that panel pays out and sets
// PASSENGER_STATUS to 0, which makes the drop-off marker destroy itself. Roadside triggers stand
// apart from this chain and may spawn an object during a ride.
const ServiceMember PASSENGER_::kMember{.class_name = "PASSENGER_",
                                        .flag = &PASSENGER_SERVICE::V_PASSENGER,
                                        .exit = ZoneExit::AnyBody,
                                        .camera_at_press = false,
                                        .tests_flag = false};

const engine::ClassState passenger_finish_state{"PASSENGER_FINISH", {
    engine::field("V_FINISH_PASSENGER", PASSENGER_FINISH::V_FINISH_PASSENGER),
}};
const engine::ClassState passenger_complete_state{"PASSENGER_COMPLETE", {
    engine::field("MONEY", PASSENGER_COMPLETE::MONEY),
}};

namespace {

const engine::InstanceFields control_fields = engine::InstanceFields::of<PASSENGER_CONTROL>(
    "PASSENGER_CONTROL", {engine::member("ID", &PASSENGER_CONTROL::ID), engine::member("distance", &PASSENGER_CONTROL::distance)});
const engine::InstanceFields prefab_fields =
    engine::InstanceFields::of<PASSENGER_PREFAB>("PASSENGER_PREFAB", {engine::member("rnd", &PASSENGER_PREFAB::rnd)});
const engine::InstanceFields complete_fields = engine::InstanceFields::of<PASSENGER_COMPLETE>(
    "PASSENGER_COMPLETE", {engine::member("comfort", &PASSENGER_COMPLETE::comfort)});

// The global frame number is tested against this, so figures check their range together on frames
// 400, 800 and so on; in between distance keeps its last value.
constexpr int kFigureCheck = 400;
constexpr float kFigureRange = 380;

// The spawned stop meets the shared canvas under the shown "Canvas/EVENTS".
engine::Ref<engine::GameObject> event_panel(std::string_view name) {
  engine::GameObject* events = engine::find_path("/Canvas/EVENTS");
  engine::GameObject* o = events ? events->find_child(name) : nullptr;
  return o ? o->ref() : engine::Ref<engine::GameObject>();
}

struct Verdict {
  int from;  // the lowest comfort per cent of the row
  std::string_view russian, english;
};
// Highest threshold first, since the search stops at the first match. The last row starts at the
// smallest int and takes anything below 10; it is written as a subtraction because 2147483648 does
// not fit an int.
constexpr std::array<Verdict, 11> kVerdicts{{
    {100, "Это было великолепно! Вы лучший водитель, что мне повстречался! Удачи! ",
     "That was awesome! You are the best driver that I met! Good luck!"},
    {90, "Спасибо! Вы прекрасный водитель, мне очень понравилась поездка! Удачи!",
     "Thank you! You are a wonderful driver, I really liked the trip! Good luck!"},
    {80, "Хорошо, было комфортно, вот ваши  деньги как и обещал!", "Well, it was comfortable, that's how you promised your money!"},
    {70, "Спасибо, что помогли добраться, было весело! Удачи вам! ", "Thank you for helping us, it was fun! Good luck to you! "},
    {60, "Круто, почти без проблем доехали! Спасибо!", "Cool, almost no problem arrived! Thank you!"},
    {50, "Хорошо, были неприятные моменты, но в целом хорошее вождение!",
     "Well, there were unpleasant moments, but overall good driving!"},
    {40, "Неплохо, но я надеялся будет более спокойная дорога! Пока!",
     "Not bad, but I was hoping there would be a quieter road! Till!"},
    {30, "Ужасное вождение, но договор есть договор! Вот ваши деньги!",
     "Awesome driving, but a contract is an agreement! Here's your money!"},
    {20, "Вы первый раз за рулем? В следующий раз пойду пешком! ", "Is this your first time driving? Next time I'll walk!"},
    {10, "Ужасно! Моя голова просто раскалывается.... ", "It's terrible! My head just splits ...."},
    {-2147483647 - 1, "У меня просто нет слов, бросайте водить, это не ваше!",
     "I just do not have words, give up driving, it's not yours!"},
}};

void paint(const engine::Ref<engine::GameObject>& o, const engine::Color& c) {
  if (auto* sprite = component_of<engine::SpriteRenderer>(o)) sprite->color = c;
}

}  // namespace

// ---- the pick-up stop ------------------------------------------------------

void PASSENGER_::point_created() {
  player = GAME::PLAYER;
  UI_STOP_ENGINE = event_panel("ENGINE_STOP_PASSENGER");
  PASSENGER_UI = event_panel("PASSENGER_SERVICE");
}

engine::Color PASSENGER_::zone_tint() const { return DPS_PATRUL::CHASE ? kZoneRed : kZoneGreen; }

// Refuses while the offer is up, so it cannot be opened twice, and during a ride, since the static
// ride state holds one passenger.
bool PASSENGER_::may_serve() const { return !active_in_hierarchy(PASSENGER_UI) && !PASSENGER_SERVICE::PASSENGER_PICKUP; }

// ---- the waiting figure ----------------------------------------------------

void PASSENGER_CONTROL::on_create() { PASSENGER_SERVICE::MAN_ID = ID; }

void PASSENGER_CONTROL::on_update() {
  if (engine::frame_count() % kFigureCheck == 0) {
    if (const engine::Camera* cam = engine::main_camera()) distance = (transform().position() - cam->transform().position()).length();
    if (distance > kFigureRange) engine::destroy(&game_object());
  }
  // The figure resets the refusal flag itself, so a figure created after a refusal does not vanish
  // on its first update.
  if (PASSENGER_SERVICE::PASSENGER_CANCEL == 1 || PASSENGER_SERVICE::PASSENGER_PICKUP) {
    PASSENGER_SERVICE::PASSENGER_CANCEL = 0;
    engine::destroy(&game_object());
  }
}

// ---- the drop-off trigger --------------------------------------------------

void PASSENGER_FINISH::on_create() {
  player = GAME::PLAYER;
  // A flag left set by an earlier marker would end the new ride on its first update.
  V_FINISH_PASSENGER = false;
}

void PASSENGER_FINISH::on_update() {
  // Destroys the root through BASE, because this component sits on PAS_POS, two levels below it.
  if (PASSENGER_SERVICE::PASSENGER_STATUS == 0 && BASE) engine::destroy(BASE.get());
}

void PASSENGER_FINISH::tint(const engine::Color& c) {
  if (auto* own = game_object().get_component<engine::SpriteRenderer>()) own->color = c;
  paint(SPR1, c);
  paint(SPR2, c);
  paint(SPR3, c);
}

// Tested for as long as the truck stays inside, so it may roll in fast and still counts once its
// speed drops below 1. The flag keeps the stop from repeating until ride consumes it.
void PASSENGER_FINISH::on_trigger_stay(engine::Collider& other) {
  if (!other.compare_tag(kServiceTruckTag)) return;
  tint(kZoneGreen);
  auto* car = component_of<engine::VehicleController>(player);
  if (V_FINISH_PASSENGER || !car || car->speed >= 1) return;
  V_FINISH_PASSENGER = true;
  engine_off(*car);
  car->handbrakeInput = 1;
  VTX_Camera::CHANGE_CAM = 1;
}

void PASSENGER_FINISH::on_trigger_exit(engine::Collider& other) {
  if (other.compare_tag(kServiceTruckTag)) tint(kZoneLeft);
}

// ---- the roadside trigger --------------------------------------------------

void PASSENGER_PREFAB::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag("Player2") || DPS_PATRUL::CHASE || !PASSENGER_SERVICE::PASSENGER_PICKUP) return;
  // Draws 0 to 9 and goes on for 1 alone, a chance of one in ten per entry.
  rnd = engine::random_range(0, 10);
  if (rnd != 1 || !engine::has_template(PREFAB)) return;
  engine::GameObject& o = engine::instantiate(PREFAB, POSITION, transform().rotation());
  // Replaces the rotation given to instantiate, so ROTATION decides the final facing.
  o.transform().set_euler_angles(ROTATION);
}

// ---- the pay-out -----------------------------------------------------------

std::string_view passenger_verdict(int comfort) {
  // 100 matches just the first row, and other values skip that row: 95 stops at 90, 59 stops at
  // 50, and 7 falls through to the last row.
  for (const Verdict& v : kVerdicts)
    if (comfort == 100 ? v.from == 100 : v.from != 100 && comfort >= v.from) return pick_text(v.russian, v.english);
  return pick_text(kVerdicts.back().russian, kVerdicts.back().english);
}

// Pays on each enable, so the panel must be shown once per delivery. MONEY is paid in full
// whatever the comfort, which decides just the texts.
void PASSENGER_COMPLETE::on_enable() {
  // Taken before PASSENGER_STATUS is zeroed below; read afterwards it would give 0 and the worst
  // verdict.
  comfort = comfort_percent(PASSENGER_SERVICE::PASSENGER_STATUS);
  if (auto* t = component_of<engine::Text>(MONEY_)) t->text = money_text(MONEY);
  if (auto* t = component_of<engine::Text>(COMFORT_)) t->text = std::to_string(comfort) + " %";
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, MONEY);
  // Lets PASSENGER_FINISH remove the marker on its next update; the ride has already ended, so
  // this is not counted as a failure.
  PASSENGER_SERVICE::PASSENGER_STATUS = 0;
  if (auto* t = component_of<engine::Text>(TEXT_ITOG)) t->text = std::string(passenger_verdict(comfort));
}

}  // namespace kovr
