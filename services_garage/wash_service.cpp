// WASH_SERVICE, the wash zone, and WASH_SERVICE_, the wash menu with its 35 s wash and the bays' fixed views.
#include "services_garage/wash_service.h"

#include <algorithm>
#include <string>

#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/panel_text.h"
#include "services_garage/wash_cam_trigger.h"
#include "services_garage/wash_service_.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/weather_control.h"

namespace kovr {

// Runs a car-wash visit as a zone that opens a menu and a menu that does the work. Showing the
// menu resets its choices through on_enable; from then on its update pins the camera and truck,
// advances a wash in progress, and then recomputes the prices, so they follow the levels just
// washed. Start_WASH charges the total left by the last refresh and sets the flag that lets
// wash_step run. A wash that runs its time and one cut short by QUIT_ both close through end_wash,
// which stores the clean levels and resets the flags and timer.
const engine::ClassState wash_service_state{"WASH_SERVICE", {
    engine::field("V_WASH", WASH_SERVICE::V_WASH),
}};

const engine::ClassState wash_menu_state{"WASH_SERVICE_", {
    engine::field("WASH_START_", WASH_SERVICE_::WASH_START_),
    engine::field("WASH_CITY", WASH_SERVICE_::WASH_CITY),
}};

namespace {

const engine::InstanceFields wash_menu_fields = engine::InstanceFields::of<WASH_SERVICE_>(
    "WASH_SERVICE_",
    {engine::member("itogo_", &WASH_SERVICE_::itogo_), engine::member("MAIN_WASH_", &WASH_SERVICE_::MAIN_WASH_),
     engine::member("CORROSION_", &WASH_SERVICE_::CORROSION_), engine::member("ANTI_DIRT_", &WASH_SERVICE_::ANTI_DIRT_),
     engine::member("timer_wash", &WASH_SERVICE_::timer_wash), engine::member("WASH_START", &WASH_SERVICE_::WASH_START),
     engine::member("VIEW", &WASH_SERVICE_::VIEW)});

// A rust level of 1 is gone in 10 s and a dirt level of 1 in 20 s, both well inside a full wash.
constexpr float kRustPerSecond = 1.0f / 10;
constexpr float kDirtPerSecond = 1.0f / 20;
// Share of kWashSeconds after which the wash closes: 0.98 of 35 s is 34.3 s. on_update stops
// stepping once the timer reaches 1, so this must stay below 1.
constexpr float kWashEnd = 0.98f;
constexpr float kRustRemovalFrom = 0.1f;
constexpr int kMoneyRefreshFrames = 50;

constexpr Greetings kGreetings{
    {"Доброе утро! Сеть Автомоек 24 приветствует вас! Что вас интересует?",
     "Добрый день! Сеть Автомоек 24 приветствует вас! Что вас интересует?",
     "Добрый вечер! Сеть Автомоек 24 приветствует вас! Что вас интересует?",
     "Доброй ночи! Сеть Автомоек 24 приветствует вас! Что вас интересует?"},
    {"Good morning! Carwash Network 24 welcomes you! What are you interested in?",
     "Good day! Carwash Network 24 welcomes you! What are you interested in?",
     "Good evening! Carwash Network 24 welcomes you! What are you interested in?",
     "Good night! Carwash Network 24 welcomes you! What are you interested in?"}};

// Indexed by the WashBay value, so the rows must keep the enum's order: Snow, City, OtherSummer.
// The two summer rows keep the truck's own x, and their 0 there is ignored.
constexpr WashBayPose kBayPoses[] = {
    // snow
    {{{{{6549.773f, 45.0721f, 2246.047f}, {2.096f, -10.196f, -1.71f}},
       {{6549.773f, 46.0f, 2266.8f}, {12.8f, 192.4f, -0.4f}},
       {{6548.15f, 43.2f, 2251.0f}, {-6.0f, 357.0f, -0.08f}}}},
     false, 6547.69f, 2257.06f, 177.55f},
    // city
    {{{{{1835.57f, 11.5f, 1492.0f}, {13.3f, -104.5f, 0}},
       {{1818.0f, 11.0f, 1490.2f}, {14.6f, -268.76f, 0}},
       {{1833.0f, 9.0f, 1490.5f}, {-2.5f, -90.0f, 0}}}},
     true, 0, 1490.4f, 90.0f},
    // the other summer bay
    {{{{{1267.0f, 17.3f, 116.8f}, {0, -280.0f, 0}},
       {{1281.0f, 18.0f, 118.1f}, {0, -91.0f, 0}},
       {{1267.42f, 16.0f, 118.1f}, {0, 90.0f, 0}}}},
     true, 0, 118.1f, -90.0f},
};

// Tries a toggle before a button; an object with neither counts as locked.
bool interactable(const engine::Ref<engine::GameObject>& o) {
  const engine::Selectable* s = component_of<engine::Toggle>(o);
  if (!s) s = component_of<engine::Button>(o);
  return s && s->interactable;
}
void set_on(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* t = component_of<engine::Toggle>(o)) t->set_is_on(on);
}
void white_alpha(const std::shared_ptr<engine::Material>& m, float alpha) {
  if (m) m->set_main_color({1, 1, 1, alpha});
}
// wash_step calls this while the live levels in GAME are still fading, so the keys run ahead of
// the screen until the wash ends.
void zero_dirt_keys() {
  key::KOVR_MAIN_DIRT.set(0.0f);
  key::KOVR_WHEEL_DIRT.set(0.0f);
  key::KOVR_KUZOV_DIRT.set(0.0f);
}
// Washing takes the dirt away, never below clean: the level is saved as it stands.
void wash_off(float& level, float amount) { level = std::max(0.0f, level - amount); }

}  // namespace

const WashBayPose& wash_bay_pose(WashBay bay) { return kBayPoses[static_cast<int>(bay)]; }

// ---- the wash zone ----

engine::Color WASH_SERVICE::zone_tint() const { return active_in_hierarchy(WASH_UI) ? kZoneInvisible : kZoneGreen; }

bool WASH_SERVICE::may_serve() const {
  const engine::VehicleController* truck = car();
  return truck && truck->engineRunning;
}

// bay() reads the menu's class-wide flag, so the zone's own flag has to be copied there before the
// menu picks a pose.
void WASH_SERVICE::while_button_shows() { WASH_SERVICE_::WASH_CITY = WASH_CITY; }

void WASH_SERVICE::open_panel() {
  WASH_CAM_TRIGGER::CAM_WASH = false;
  show(WASH_UI, true);
}

void WASH_SERVICE::QUIT_() {
  // A wash still running when the driver leaves is finished: it is paid for,
  // and the machinery must not go on turning behind the truck.
  if (auto* menu = component_of<WASH_SERVICE_>(WASH_UI); menu && menu->WASH_START) menu->finish_now();
  // The menu's update freezes the body and disables the camera script again each time it runs, so
  // both are undone in the same call that hides the menu; left open, it would take them back.
  if (auto* body = component_of<engine::Rigidbody>(PLAYER)) body->set_constraints(engine::RigidbodyConstraints::None);
  enable(component_of<VTX_Camera>(CAMERA), true);
  WASH_CAM_TRIGGER::CAM_WASH = true;
  show(WASH_UI, false);
  leave_core();
}

// ---- the wash menu ----

WashBay WASH_SERVICE_::bay() const {
  // The snow map is tested first, so a WASH_CITY value left from a summer bay has no effect there.
  if (MAP_CHANGER::CURRENT_MAP_SNOW) return WashBay::Snow;
  return WASH_CITY ? WashBay::City : WashBay::OtherSummer;
}

void WASH_SERVICE_::on_enable() {
  set_interactable(MAIN_WASH, true);
  itogo_ = 0;
  if (auto* t = component_of<engine::Text>(WELCOME_TEXT))
    t->text = std::string(greeting_text(kGreetings, SKY_TIME_MODULE::GAME_HOUR));
  set_on(MAIN_WASH, true);
  set_on(CORROSION, false);
  set_on(ANTI_DIRT, false);
  colour_by_money(PLAYER_MONEY);
  const bool coated = GAME::ANTI_DIRT > 0;
  // Overrides the reset above: a truck already coated shows the option ticked and locked, and
  // refresh_prices then charges nothing for it.
  set_on(ANTI_DIRT, coated);
  set_interactable(ANTI_DIRT, !coated);
}

void WASH_SERVICE_::on_update() {
  if (engine::frame_count() % kMoneyRefreshFrames == 0) {
    set_text(PLAYER_MONEY, roubles(GAME::PLAYER_MONEY));
    colour_by_money(PLAYER_MONEY);
  }
  // Ticked again on each update, so the driver cannot drop the main wash from the order.
  set_on(MAIN_WASH, true);
  hold_view_and_truck();
  if (WASH_START && timer_wash < 1) wash_step(engine::delta_time());
  refresh_prices();
}

void WASH_SERVICE_::hold_view_and_truck() {
  const WashBayPose& pose = wash_bay_pose(bay());
  enable(component_of<VTX_Camera>(CAMERA), false);
  if (CAMERA) {
    // VIEW is used as an index unchecked; CHANGE_VIEW keeps it within 0 to 2.
    const WashView& v = pose.views[static_cast<std::size_t>(VIEW)];
    CAMERA->transform().set_position_and_rotation(v.position, engine::Quat::euler(v.euler));
  }
  if (!PLAYER) return;
  if (auto* body = PLAYER->get_component<engine::Rigidbody>()) body->set_constraints(engine::RigidbodyConstraints::FreezeAll);
  engine::Transform& t = PLAYER->transform();
  const engine::Vec3 at = t.position();
  // The height stays the truck's own. In the city bay a truck at x 1830, z 1488 is put at x 1830,
  // z 1490.4 with yaw 90; in the snow bay x is forced as well.
  t.set_position_and_rotation({pose.keep_x ? at.x : pose.x, at.y, pose.z}, engine::Quat::euler(0, pose.yaw, 0));
}

void WASH_SERVICE_::wash_step(float dt) {
  if (engine::Camera* cam = engine::main_camera())
    enable(cam->game_object().get_component<engine::BlurEffect>(), false);
  // The timer counts the share done, not seconds: a 0.07 s frame adds 0.002.
  timer_wash += dt / kWashSeconds;
  if (toggle_on(CORROSION)) {
    wash_off(GAME::RUST_LEVEL, dt * kRustPerSecond);
    white_alpha(RUST_KUZOV, GAME::RUST_LEVEL);
  }
  wash_off(GAME::KUZOV_DIRT_ALPHA, dt * kDirtPerSecond);
  wash_off(GAME::KOVR_DIRT_ALPHA, dt * kDirtPerSecond);
  wash_off(GAME::WHEELS_DIRT_ALPHA, dt * kDirtPerSecond);
  white_alpha(DIRT_MAT_KUZOV, GAME::KUZOV_DIRT_ALPHA);
  white_alpha(DIRT_MAT_KOVR, GAME::KOVR_DIRT_ALPHA);
  white_alpha(DIRT_MAT_WHEEL, GAME::WHEELS_DIRT_ALPHA);
  // STEKLO has no level of its own here and fades with the one used for DIRT_MAT_KOVR.
  white_alpha(STEKLO, GAME::KOVR_DIRT_ALPHA);
  zero_dirt_keys();
  // Set from the first step on. refresh_prices then locks the option and drops its price in the
  // same frame, which costs the driver nothing back or extra because Start_WASH has already taken
  // the total.
  if (toggle_on(ANTI_DIRT)) GAME::ANTI_DIRT = 1;
  set_fill(PROGRESS_, timer_wash);
  if (timer_wash > kWashEnd) end_wash();
}

void WASH_SERVICE_::end_wash() {
  REPORT_ACHIEVEMENT(AchievementRole::CarWash);
  SHOW_AD(AdShowKind::Interstitial);
  if (toggle_on(CORROSION)) {
    WEATHER_CONTROL::CHANGE_TYPE_RUST = true;
    GAME::RUST_LEVEL = 0;
    // Must come before the save below, or the stored rust would keep its old value there.
    key::PLAYER_RUST.set(0.0f);
    white_alpha(RUST_KUZOV, 0);
  }
  zero_dirt_keys();
  engine::stored_settings().save();
  // The truck's look takes the clean levels from the keys just written.
  if (auto* weather = engine::find_component<WEATHER_CONTROL>()) weather->AFTER_WASH();
  set_text(WELCOME_TEXT, pick_text("Спасибо за выбор нашей Автомойки, будем ждать вас еще!",
                                   "Thank you for choosing our car wash, we will wait for you again!"));
  GAME::SAVE_GAME = true;
  WASH_START_ = false;
  WASH_START = false;
  show(THIS_UI, true);
  show(WASH_UI, false);
  // Left above 0.98, the timer would end the next wash on its first step.
  timer_wash = 0;
  // With the main wash locked, refresh_prices also locks START, so another wash has to wait until
  // the menu is enabled again.
  set_interactable(MAIN_WASH, false);
}

// Jumps to the state the remaining steps would have reached, then takes the normal end. Without
// the guard, a call with no wash running would clean the truck unpaid and report the achievement.
void WASH_SERVICE_::finish_now() {
  if (!WASH_START) return;
  if (toggle_on(CORROSION)) GAME::RUST_LEVEL = 0;
  GAME::KUZOV_DIRT_ALPHA = GAME::KOVR_DIRT_ALPHA = GAME::WHEELS_DIRT_ALPHA = 0;
  if (toggle_on(ANTI_DIRT)) GAME::ANTI_DIRT = 1;
  white_alpha(DIRT_MAT_KUZOV, 0);
  white_alpha(DIRT_MAT_KOVR, 0);
  white_alpha(DIRT_MAT_WHEEL, 0);
  white_alpha(STEKLO, 0);
  end_wash();
}

// Prices what is chosen right now. With rust at 0.3 and both extras ticked on an uncoated truck,
// the total is 1600 + 1300 + 400 = 3300; on a coated one it is 2000.
void WASH_SERVICE_::refresh_prices() {
  const bool main_open = interactable(MAIN_WASH);
  set_interactable(START, main_open && GAME::PLAYER_MONEY >= itogo_);
  set_interactable(CORROSION, GAME::RUST_LEVEL >= kRustRemovalFrom);
  const bool coated = GAME::ANTI_DIRT > 0;
  if (coated) set_on(ANTI_DIRT, true);
  set_interactable(ANTI_DIRT, !coated);
  // Being ticked is not enough: a toggle can be locked while still on, as rust washed below 0.1 or
  // an existing coating leaves it, and must then add nothing.
  CORROSION_ = interactable(CORROSION) && toggle_on(CORROSION) ? kRustRemovalPrice : 0;
  ANTI_DIRT_ = interactable(ANTI_DIRT) && toggle_on(ANTI_DIRT) ? kAntiDirtPrice : 0;
  MAIN_WASH_ = main_open ? kMainWashPrice : 0;
  itogo_ = CORROSION_ + ANTI_DIRT_ + MAIN_WASH_;
  set_text(ITOGO, roubles(itogo_));
}

void WASH_SERVICE_::Start_WASH() {
  // A second press during a wash would charge again, so it is refused here; START carries the
  // verdict of the last refresh.
  if (WASH_START || !interactable(START)) return;
  show(THIS_UI, false);
  show(WASH_UI, true);
  WASH_START = true;
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(itogo_));
  WASH_START_ = true;
}

// Steps 0, 1, 2 and back to 0; the 3 must match the number of views in WashBayPose.
void WASH_SERVICE_::CHANGE_VIEW() { VIEW = (VIEW + 1) % 3; }

}  // namespace kovr
