// DAMAGE_SYSTEM's record; its creation step (placement, wear levels, tyres, odometer, fuel gauge) and start step.
#include "truck_world/damage_system.h"

#include <array>
#include <cstdio>

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "truck_world/truck_placement_data.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_lights.h"

namespace kovr {

// Brings the player's truck back to its stored state when a scene loads. on_create reads the
// stored keys into the class-level record and the component's own fields, picks the truck's pose,
// then draws the odometer, wear bars and fuel gauge from those values. on_start comes after it and
// puts the headlights out if their loaded level is zero, so the levels must be in place by then.
// UPDATE_BENZIN_UI and CHECK_BAK can be called again later, as they work from shared GAME values
// and stored keys.
const engine::ClassState damage_system_state{"DAMAGE_SYSTEM", {
    engine::field("CARS_TRAFFIC", DAMAGE_SYSTEM::CARS_TRAFFIC),
    engine::field("TURNTRUCK", DAMAGE_SYSTEM::TURNTRUCK),
    engine::field("CC_SPEED", DAMAGE_SYSTEM::CC_SPEED),
    engine::field("CC_ENABLE", DAMAGE_SYSTEM::CC_ENABLE),
    engine::field("CRASH_", DAMAGE_SYSTEM::CRASH_),
    engine::field("SHOW_ALERT_", DAMAGE_SYSTEM::SHOW_ALERT_),
    engine::field("CAR_LEVEL", DAMAGE_SYSTEM::CAR_LEVEL),
    engine::field("ENGINE_LEVEL", DAMAGE_SYSTEM::ENGINE_LEVEL),
    engine::field("GEAR_LEVEL", DAMAGE_SYSTEM::GEAR_LEVEL),
    engine::field("BRAKE_LEVEL", DAMAGE_SYSTEM::BRAKE_LEVEL),
    engine::field("LIGHTS_LEVEL", DAMAGE_SYSTEM::LIGHTS_LEVEL),
    engine::field("DVORN_LEVEL", DAMAGE_SYSTEM::DVORN_LEVEL),
    engine::field("RUL_LEVEL", DAMAGE_SYSTEM::RUL_LEVEL),
    engine::field("KUZOV_LEVEL", DAMAGE_SYSTEM::KUZOV_LEVEL),
    engine::field("FARA_", DAMAGE_SYSTEM::FARA_),
    engine::field("PRISADKA_", DAMAGE_SYSTEM::PRISADKA_),
    engine::field("TUTORIAL", DAMAGE_SYSTEM::TUTORIAL),
    engine::field("TUTORIAL2", DAMAGE_SYSTEM::TUTORIAL2),
}};

namespace {

using ObjectRef = engine::Ref<engine::GameObject> DAMAGE_SYSTEM::*;

const engine::InstanceFields damage_system_fields = engine::InstanceFields::of<DAMAGE_SYSTEM>(
    "DAMAGE_SYSTEM", {
                         engine::member("DEV_MODE", &DAMAGE_SYSTEM::DEV_MODE),
                         engine::member("GEAR_SHIFT", &DAMAGE_SYSTEM::GEAR_SHIFT),
                         engine::member("KUZOV_BRONA", &DAMAGE_SYSTEM::KUZOV_BRONA),
                         engine::member("RAND_POS_RND", &DAMAGE_SYSTEM::RAND_POS_RND),
                         engine::member("ENGINE_DANGER_STATUS", &DAMAGE_SYSTEM::ENGINE_DANGER_STATUS),
                         engine::member("SHOW_ALERT", &DAMAGE_SYSTEM::SHOW_ALERT),
                         engine::member("HINT_TIME", &DAMAGE_SYSTEM::HINT_TIME),
                         engine::member("HINT_RND", &DAMAGE_SYSTEM::HINT_RND),
                         engine::member("timer_tutorial", &DAMAGE_SYSTEM::timer_tutorial),
                         engine::member("select_item", &DAMAGE_SYSTEM::select_item),
                         engine::member("benzin_float", &DAMAGE_SYSTEM::benzin_float),
                         engine::member("sleep_float", &DAMAGE_SYSTEM::sleep_float),
                         engine::member("kilometr", &DAMAGE_SYSTEM::kilometr),
                         engine::member("km_xp", &DAMAGE_SYSTEM::km_xp),
                         engine::member("BENZ_UI_TIME", &DAMAGE_SYSTEM::BENZ_UI_TIME),
                         engine::member("SLEEP_UI_TIME", &DAMAGE_SYSTEM::SLEEP_UI_TIME),
                         engine::member("sleep_", &DAMAGE_SYSTEM::sleep_),
                         engine::member("sleep_alpha", &DAMAGE_SYSTEM::sleep_alpha),
                         engine::member("max_alpha", &DAMAGE_SYSTEM::max_alpha),
                         engine::member("sleep_delay", &DAMAGE_SYSTEM::sleep_delay),
                         engine::member("SLEEP_GO", &DAMAGE_SYSTEM::SLEEP_GO),
                         engine::member("DEEP_SLEEP", &DAMAGE_SYSTEM::DEEP_SLEEP),
                         engine::member("ds_timer", &DAMAGE_SYSTEM::ds_timer),
                         engine::member("ds_rnd", &DAMAGE_SYSTEM::ds_rnd),
                         engine::member("ds_turn", &DAMAGE_SYSTEM::ds_turn),
                     });

// The seven wear levels: stored key, record field, icon and level bar.
struct WearPart {
  const FloatKey* key;
  // Points at a static field, so a write through the table changes the record that the fault code
  // reads; icon and bar are member pointers and need an instance.
  float* level;
  ObjectRef icon;
  ObjectRef bar;
};
// The keys end in an underscore: GEAR_LEVEL_ is the gearbox's wear, while GEAR_LEVEL is its
// upgrade step. The rows don't follow the numbering of select_item, so that number must not index
// this table.
const std::array<WearPart, 7> kWearParts{{
    {&key::ENGINE_LEVEL_, &DAMAGE_SYSTEM::ENGINE_LEVEL, &DAMAGE_SYSTEM::ENGINE_IMG, &DAMAGE_SYSTEM::ENGINE_IMG_LEV},
    {&key::GEAR_LEVEL_, &DAMAGE_SYSTEM::GEAR_LEVEL, &DAMAGE_SYSTEM::GEAR_IMG, &DAMAGE_SYSTEM::GEAR_IMG_LEV},
    {&key::BRAKE_LEVEL_, &DAMAGE_SYSTEM::BRAKE_LEVEL, &DAMAGE_SYSTEM::BRAKE_IMG, &DAMAGE_SYSTEM::BRAKE_IMG_LEV},
    {&key::LIGHTS_LEVEL_, &DAMAGE_SYSTEM::LIGHTS_LEVEL, &DAMAGE_SYSTEM::LIGHTS_IMG, &DAMAGE_SYSTEM::LIGHTS_IMG_LEV},
    {&key::DVORN_LEVEL_, &DAMAGE_SYSTEM::DVORN_LEVEL, &DAMAGE_SYSTEM::DVORN_IMG, &DAMAGE_SYSTEM::DVORN_IMG_LEV},
    {&key::RUL_LEVEL_, &DAMAGE_SYSTEM::RUL_LEVEL, &DAMAGE_SYSTEM::RUL_IMG, &DAMAGE_SYSTEM::RUL_IMG_LEV},
    {&key::KUZOV_LEVEL_, &DAMAGE_SYSTEM::KUZOV_LEVEL, &DAMAGE_SYSTEM::KUZOV_IMG, &DAMAGE_SYSTEM::KUZOV_IMG_LEV},
}};

// Gear-shift delay by the transmission upgrade "GEAR_LEVEL" 0..4.
constexpr std::array<float, 5> kGearShiftDelays{0.6f, 0.4f, 0.3f, 0.1f, 0.0f};

// The tyre models shown for each "WHEELS_TYPE".
constexpr std::array<std::array<ObjectRef, 2>, 3> kWheelModels{{
    {&DAMAGE_SYSTEM::STD_WHEELS, &DAMAGE_SYSTEM::STD_WHEELS2},
    {&DAMAGE_SYSTEM::VEZD_WHEELS, &DAMAGE_SYSTEM::VEZD_WHEELS2},
    {&DAMAGE_SYSTEM::HIGH_WHEELS, &DAMAGE_SYSTEM::HIGH_WHEELS2},
}};

constexpr int kTankLitres = 175, kDoubleTankLitres = 350;
constexpr engine::Color kCarLevelIdle{0.25f, 0.25f, 0.25f, 1};

void set_fill(const engine::Ref<engine::GameObject>& o, float fill) {
  if (auto* image = component_of<engine::Image>(o)) image->fill_amount = fill;
}

void switch_animator(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* a = component_of<engine::Animator>(o)) a->set_enabled(on);
}

// Stores position and heading only, so a truck put back by saved_pose and place stands level
// whatever its tilt was.
void write_pose_keys(const TruckPose& p) {
  key::POS_X.set(p.x);
  key::POS_Y.set(p.y);
  key::POS_Z.set(p.z);
  key::ROT.set(p.heading);
}

TruckPose saved_pose() {
  return {key::POS_X.get(), key::POS_Y.get(), key::POS_Z.get(), key::ROT.get()};
}

}  // namespace

// Pads to five digits, so 42 gives 00042. A total outside 0..9999 gives nothing, and show_odometer
// then leaves the old text.
std::optional<std::string> odometer_text(int km) {
  if (km < 0 || km > 9999) return std::nullopt;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05d", km);
  return std::string(digits);
}

// ---- creation ----

void DAMAGE_SYSTEM::on_create() {
  if (auto* c = game_object().get_component<VTX_CarControllerV3>()) CAR_CONTROLLER = c->ref_as<VTX_CarControllerV3>();
  // 1.
  CC_SPEED = key::CC_SPEED.get() * 100;
  // 2. The driving controls come back with the engine start.
  show(ENGINE_RUN, true);
  ignition_panel_only();
  // 3.
  KUZOV_BRONA = key::UPG_ITEM[7].get();
  SHOW_ALERT = 0;
  HINT_TIME = 10;
  // 4.
  const int gearbox = key::GEAR_LEVEL.get();
  // An upgrade step outside 0..4 leaves GEAR_SHIFT as it was; step 2 gives 0.3. gearbox() hands
  // this value to the controller while the gearbox is healthy or the truck is slow.
  if (gearbox >= 0 && gearbox < static_cast<int>(kGearShiftDelays.size()))
    GEAR_SHIFT = kGearShiftDelays[static_cast<std::size_t>(gearbox)];
  // 5..9.
  show_wheels();
  place_by_map();
  show_odometer();
  // Must come before on_start: LIGHTS_LEVEL starts at 0, and unless it is loaded here on_start
  // would take the headlights for broken.
  show_wear();
  UPDATE_BENZIN_UI();
}

// Only the brake button's image is switched off, not its object. ENGINE_RUN is left to the caller:
// on_create shows it, a new game hides it.
void DAMAGE_SYSTEM::ignition_panel_only() {
  if (auto* image = component_of<engine::Image>(BRAKE_BUTON)) image->set_enabled(false);
  show(UI_CANVAS, false);
  show(UI_CANVAS2, false);
}

void DAMAGE_SYSTEM::show_wheels() {
  const int type = key::WHEELS_TYPE.get();
  // An unknown type returns before anything is shown or hidden, so the models keep the state the
  // scene gave them.
  if (type < 0 || type >= static_cast<int>(kWheelModels.size())) return;
  for (std::size_t t = 0; t < kWheelModels.size(); ++t)
    for (ObjectRef model : kWheelModels[t]) show(this->*model, static_cast<int>(t) == type);
}

void DAMAGE_SYSTEM::place(const TruckPose& pose) {
  engine::Transform& t = transform();
  t.set_position({pose.x, pose.y, pose.z});
  t.set_rotation(engine::Quat::euler(0, pose.heading, 0));
}

void DAMAGE_SYSTEM::turn_camera() {
  engine::GameObject* cam = CAMERA.get();
  if (!cam) return;
  engine::Vec3 e = cam->transform().euler_angles();
  e.y = static_cast<float>(engine::random_range(0, 360));
  cam->transform().set_euler_angles(e);
}

void DAMAGE_SYSTEM::place_by_map() {
  // Each key is read where it is tested: the random spawn leaves them as they are.
  if (key::CURRENT_MAP.get() != 0) {
    if (!DEV_MODE) place(saved_pose());
    return;
  }
  // Zero here also makes both later START_POSITION tests fail, since they need 1, so the intro
  // pose stands. DEV_MODE is not asked.
  if (key::ZADANIE_[0].get() == 0) {
    // A new game: the first story task brings the truck into play from the intro pose.
    const engine::Vec3 at = transform().position();
    // Must run before place(), so that the keys keep the pose the scene gave the truck and not the
    // intro pose.
    write_pose_keys({at.x, at.y, at.z, transform().euler_angles().y});
    show(ENGINE_RUN, false);
    ignition_panel_only();
    place(kIntroPose);
  } else if (key::START_POSITION.get() == 0 && !DEV_MODE) {
    RANDOM_START_POSITION();
  }
  // With the first task at 1, START_POSITION 0 spawns at random, 1 goes home and 2 goes to the
  // saved pose; the tests exclude each other, so the truck is placed at most once.
  if (key::START_POSITION.get() == 1 && key::ZADANIE_[0].get() == 1 && !DEV_MODE) place(kHomePose);
  if (key::START_POSITION.get() == 2 && key::ZADANIE_[0].get() == 1 && !DEV_MODE) {
    // An x of exactly 0 counts as no saved pose; all four keys then take the home pose, which
    // saved_pose reads back below.
    if (key::POS_X.get() == 0) write_pose_keys(kHomePose);
    turn_camera();
    place(saved_pose());
  }
}

void DAMAGE_SYSTEM::RANDOM_START_POSITION() {
  RAND_POS_RND = engine::random_range(0, static_cast<int>(kSpawnPoints.size()));
  place(kSpawnPoints[static_cast<std::size_t>(RAND_POS_RND)]);
  turn_camera();
}

void DAMAGE_SYSTEM::show_odometer() {
  if (auto text = odometer_text(GAME::KILOMETER_ALL))
    if (auto* t = component_of<engine::Text>(KILOMETERS)) t->text = *text;
}

void DAMAGE_SYSTEM::show_wear() {
  show(CAR_LEVEL_OBJ, false);
  ENGINE_DANGER_STATUS = 0;
  for (const WearPart& part : kWearParts) *part.level = part.key->get();
  // Headlights and wipers are left out of the mean. Levels of 1, 1, 0.5, 0.5 and 0 give 3 / 5 =
  // 0.6. mean_level in damage_system_faults.cpp repeats this sum, so change both together.
  CAR_LEVEL = (KUZOV_LEVEL + RUL_LEVEL + BRAKE_LEVEL + GEAR_LEVEL + ENGINE_LEVEL) / 5;
  show(DAMAGED_OBJ, false);
  for (const WearPart& part : kWearParts) {
    // Off for now even if the part is broken; wear_panel_request and DAMAGE_UI switch it by level
    // later.
    switch_animator(this->*part.icon, false);
    set_fill(this->*part.bar, *part.level);
  }
  switch_animator(CAR_LEVEL_ANIMATE, false);
  set_fill(CAR_LEVEL_IMG, CAR_LEVEL);
  if (auto* image = component_of<engine::Image>(CAR_LEVEL_ANIMATE)) image->color = kCarLevelIdle;
}

// ---- fuel gauge ----

void DAMAGE_SYSTEM::UPDATE_BENZIN_UI() {
  const int capacity = GAME::BENZIN_DOUBLEBAK == 1 ? kDoubleTankLitres : kTankLitres;
  if (GAME::ARCADE_MODE == 0) {
    if (auto* t = component_of<engine::Text>(BENZIN_TEXT))
      t->text = std::to_string(GAME::BENZIN_CURRENT) + (GAME::LANGUAGE == "RUSSIAN" ? " л" : " L");
  } else {
    GAME::BENZIN_CURRENT = capacity;  // an arcade tank is always full
  }
  // The casts prevent integer division: 70 of 175 litres fills 0.4, where whole numbers would give
  // 0. In arcade mode the tank was just set to capacity, so the bar is full.
  set_fill(BENZIN_IMG, static_cast<float>(GAME::BENZIN_CURRENT) / static_cast<float>(capacity));
  show(ADD_BAK, GAME::BENZIN_DOUBLEBAK == 1);
}

void DAMAGE_SYSTEM::CHECK_BAK() {
  // Does not redraw the gauge. UPDATE_BENZIN_UI must follow for the bar to use the new capacity:
  // 175 litres fill a single tank but half of a double one.
  GAME::BENZIN_DOUBLEBAK = key::UPG_ITEM[9].get();
  show(ADD_BAK, GAME::BENZIN_DOUBLEBAK == 1);
}

// ---- start ----

void DAMAGE_SYSTEM::on_start() {
  // The exact test works because the crash code sets a broken part to 0 rather than leaving it at
  // a small value.
  if (LIGHTS_LEVEL != 0) return;
  VTX_CarControllerV3::DESTROY_FARA = 1;
  VTX_Lights::play_destr = 2;
  if (auto* b = component_of<engine::Button>(LIGHTS)) b->interactable = false;
  show(UP_LIGHT, false);
  if (VTX_CarControllerV3* c = CAR_CONTROLLER.get()) {
    c->lowBeamHeadLightsOn = false;
    c->highBeamHeadLightsOn = false;
  }
}

}  // namespace kovr
