// WEATHER_CONTROL's start-up and the truck's looks: stored garage purchases become controller settings, equipment flags, accessories, paint, gloss, skin, rust and horn.
//
// Start-up, in this order (steps 2..18 only outside the menu scene):
//    1. the shared dirt and glass materials take their summer textures
//    2. the rain effect's particles and sound    10. paint and gloss
//    3. the horn                                 11. dirt levels from the stored keys
//    4. the truck's angular drag                 12. the stored skin
//    5. equipment flags                          13. rust pattern and level
//    6. drive and controller (start-up table)    14. dirt material colours
//    7. cab accessories                          15. windscreen overlays
//    8. off-road and water state cleared         16. weather start
//    9. dirt colour and paint read               17. HUD counters
//                                                18. temperature
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "radio_music/radio_.h"
#include "services_garage/skin_.h"
#include "truck_world/damage_system.h"
#include "truck_world/peregrev.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

using W = WEATHER_CONTROL;

constexpr float kTruckAngularDrag = 0.77f;
constexpr int kAccessories = 11;  // fixed ones "ITEM_" 0..10, hanging ones 11..21
// An ITEM_ key must hold exactly this value for its accessory to be shown; any other value keeps
// it hidden.
constexpr int kShownAccessory = 2;
constexpr float kDoubleTank = 350, kSingleTank = 175;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kNoSkin{0, 0, 0, 0};

// Upgrade levels 0..4.
constexpr float kEngineTorque[] = {6000, 6500, 7000, 7500, 8000};
// The Start tables serve the scene start and the Reapply tables the garage's call. Brakes differ
// only at level 4 (20000 against 25000), steering at levels 3 and 4.
constexpr float kBrakeStart[] = {5000, 8000, 10000, 15000, 20000};
constexpr float kBrakeReapply[] = {5000, 8000, 10000, 15000, 25000};
constexpr float kSteerStart[] = {0, 0.1f, 0.3f, 0.4f, 0.5f};
constexpr float kSteerReapply[] = {0, 0.1f, 0.3f, 0.5f, 0.7f};
// The tyres' change is added to this: aero level 0 with off-road tyres gives 65 - 20 = 45, level 4
// with highway tyres 100 + 20 = 120.
constexpr float kTopSpeed[] = {65, 70, 80, 90, 100};
constexpr float kOffroadTyres = -20, kHighwayTyres = 20;

// The bound comes from the table's own size, so a longer table needs no other change. Level 5 of a
// five-entry table gives nullopt, which apply_upgrades takes as "leave the setting".
template <std::size_t N>
std::optional<float> level_of(const float (&table)[N], int level) {
  if (level < 0 || level >= static_cast<int>(N)) return std::nullopt;
  return table[level];
}

// The skin textures by id 0..24 and the five 3D skins' parts and cut-outs.
constexpr std::string W::*kSkinTextures[] = {
    &W::SKIN_01,  &W::SKIN_02,  &W::SKIN_03,  &W::SKIN_04,  &W::SKIN_05,  &W::SKIN_06,  &W::SKIN_07,
    &W::SKIN_08,  &W::SKIN_09,  &W::SKIN_10,  &W::SKIN1_01, &W::SKIN1_02, &W::SKIN1_03, &W::SKIN1_04,
    &W::SKIN1_05, &W::SKIN1_06, &W::SKIN1_07, &W::SKIN1_08, &W::SKIN1_09, &W::SKIN1_10, &W::SKIN3D_1,
    &W::SKIN3D_2, &W::SKIN3D_3, &W::SKIN3D_4, &W::SKIN3D_5,
};
// Ids 20..24 are the 3D skins, and id - 20 indexes their parts and cut-outs. A new skin must
// extend the tables and kSkinCount together.
constexpr int kFirst3dSkin = 20;
constexpr int kSkinCount = 25;
constexpr engine::Ref<engine::GameObject> W::*kSkin3dParts[] = {
    &W::SKIN_3D_OBJ1, &W::SKIN_3D_OBJ2, &W::SKIN_3D_OBJ3, &W::SKIN_3D_OBJ4, &W::SKIN_3D_OBJ5,
};
constexpr std::string W::*kSkin3dCutOuts[] = {
    &W::KOVR_ALPHA_SKIN3D_1, &W::KOVR_ALPHA_SKIN3D_2, &W::KOVR_ALPHA_SKIN3D_3,
    &W::KOVR_ALPHA_SKIN3D_4, &W::KOVR_ALPHA_SKIN3D_5,
};
// Indexed by GAME::POLIROVKA_TYPE. The entries are pointers to members, so the table is constant
// while each object supplies its own texture names.
constexpr std::string W::*kGlossCubes[] = {&W::STANDART_TEXTURE, &W::GLOSS, &W::METTALIC, &W::CHROME};
// The stored RUST_TYPE is the index. The bound 3 is written out in NEW_RUST_TYPE and
// set_rust_pattern and must follow this table's length.
constexpr std::string W::*kRustTextures[] = {&W::RUST_TEX1, &W::RUST_TEX2, &W::RUST_TEX3};

// Three decimals, halves to even.
float round3(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0); }

}  // namespace

std::optional<float> upgrade_engine_torque(int level) { return level_of(kEngineTorque, level); }
std::optional<float> upgrade_brake_torque(int level, bool reapply) {
  return level_of(reapply ? kBrakeReapply : kBrakeStart, level);
}
std::optional<float> upgrade_steer_assist(int level, bool reapply) {
  return level_of(reapply ? kSteerReapply : kSteerStart, level);
}
std::optional<float> upgrade_top_speed(int aero_level) { return level_of(kTopSpeed, aero_level); }
float tyre_top_speed_change(int wheels_type) {
  return wheels_type == 1 ? kOffroadTyres : wheels_type == 2 ? kHighwayTyres : 0;
}

// ---- start-up ----

void WEATHER_CONTROL::on_create() {
  const std::pair<std::shared_ptr<engine::Material>*, std::string*> summer[] = {
      {&DIRT_MAT_KUZOV, &NORM_PRICEP}, {&DIRT_MAT_KOVR, &NORM_KUZOV},
      {&STEKLO_NORM, &SUMMER_STEKLO}, {&DIRT_MAT_WHEEL, &NORM_WHEEL}};
  for (const auto& [material, texture] : summer)
    if (*material) (*material)->set_main_texture(*texture);
  // The textures above are set before this return because the materials are shared: the menu needs
  // them too, and a scene may have left others on them.
  if (engine::active_scene().build_index == 0) return;

  // The components are looked up once and kept as references. Either may be absent, and then its
  // reference stays as it was.
  if (RAIN_FX) {
    if (auto* ps = RAIN_FX->get_component<engine::ParticleSystem>()) Em1 = ps->ref_as<engine::ParticleSystem>();
    if (auto* src = RAIN_FX->get_component<engine::AudioSource>()) SSR = src->ref_as<engine::AudioSource>();
  }
  // Must run before hud_bars, which needs the tank flag that equipment_flags sets to scale the
  // fuel bar.
  start_looks();
  IN_OFFROAD = 0;
  WATER_LEVEL_ = 0;
  DIRT_COLOR = 1;
  // paint_and_gloss reads these four members, so they are loaded first.
  R = key::R_COLOR.get();
  G = key::G_COLOR.get();
  B = key::B_COLOR.get();
  A = key::A_COLOR.get();
  paint_and_gloss();
  // The tanker has no stored level here and starts each scene at 0, unlike the three levels read
  // below.
  GAME::TANKER_DIRT_ALPHA = 0;
  GAME::KOVR_DIRT_ALPHA = key::KOVR_MAIN_DIRT.get();
  GAME::WHEELS_DIRT_ALPHA = key::KOVR_WHEEL_DIRT.get();
  GAME::KUZOV_DIRT_ALPHA = key::KOVR_KUZOV_DIRT.get();
  if (DIRT_MAT_WHEEL) DIRT_MAT_WHEEL->set_main_texture(NORM_WHEEL);
  APPLY_SKINS();
  set_rust_pattern(key::RUST_TYPE.get());
  if (RUST_KUZOV) RUST_KUZOV->set_main_color({1, 1, 1, GAME::RUST_LEVEL});
  // Needs DIRT_COLOR and the four dirt levels, all set above.
  dirt_materials();
  start_dirt_and_glass();
  start_weather();
  // Fills the HUD at once; otherwise it would keep the scene's contents until the first
  // 120th-frame step.
  hud_texts();
  hud_bars();
  TEMPERATURE_CONTROL(true);
}

// Steps 3..7: horn, drag, equipment, drive and controller, accessories.
void WEATHER_CONTROL::start_looks() {
  // The garage stores only horns it sells; anything else keeps the clip the scene gave.
  const int horn = key::HORN.get();
  if (auto* src = component_of<engine::AudioSource>(COLLIDERS_AUDIO);
      src && horn >= 0 && horn < static_cast<int>(HORNS.size()))
    src->clip = HORNS[static_cast<std::size_t>(horn)];
  if (auto* rb = component_of<engine::Rigidbody>(PLAYER)) rb->set_angular_drag(kTruckAngularDrag);
  GAME::RAMA_ = key::UPG_ITEM[2].get();
  equipment_flags();
  apply_drive();
  apply_upgrades(false);
  show_accessories();
}

// Copies stored purchases into the static flags of the systems that use them. A purchase has no
// effect there until this runs, so it is called both at start-up and from UPDATE_WHEELS.
void WEATHER_CONTROL::equipment_flags() {
  RADIO_::MP3_FUNCTION = key::UPG_ITEM[10].get();
  DAMAGE_SYSTEM::FARA_ = key::UPG_ITEM[4].get();
  DAMAGE_SYSTEM::PRISADKA_ = key::UPG_ITEM[6].get();
  PEREGREV::peregrev_UPD = key::UPG_ITEM[8].get();
  GAME::BENZIN_DOUBLEBAK = key::UPG_ITEM[9].get();
  GAME::ANTIRADAR_ = key::UPG_ITEM[11].get();
}

void WEATHER_CONTROL::apply_drive() {
  auto* car = component_of<engine::VehicleController>(PLAYER);
  // Only a stored 1 gives all-wheel drive. Without it the PP indicator is hidden, so its sprite
  // needs no change.
  const bool all_wheels = key::UPG_ITEM[1].get() == 1;
  if (car) car->driveType = all_wheels ? engine::DriveType::AllWheelDrive : engine::DriveType::RearWheelDrive;
  show(PP, all_wheels);
  if (all_wheels)
    if (auto* sprite = component_of<engine::Image>(PP)) sprite->sprite = PP_FULL;
}

// A level outside the tables leaves that setting as it was.
void WEATHER_CONTROL::apply_upgrades(bool reapply) {
  auto* car = component_of<engine::VehicleController>(PLAYER);
  if (!car) return;
  // The settings are independent: an unknown engine level does not stop the brakes, steering or
  // top speed from being applied.
  if (auto torque = upgrade_engine_torque(key::ENGINE_LEVEL.get())) car->engineTorque = *torque;
  if (auto brake = upgrade_brake_torque(key::BRAKE_LEVEL.get(), reapply)) car->brake = *brake;
  if (auto assist = upgrade_steer_assist(key::CONTROL_LEVEL.get(), reapply)) {
    // Level 0 means no assist: the helper is switched off and its strengths keep their old values,
    // which then do not matter.
    car->steeringHelper = *assist > 0;
    if (*assist > 0) {
      car->steerHelperLinearVelStrength = *assist;
      car->steerHelperAngularVelStrength = *assist;
    }
  }
  // maxspeed is built anew from the tables rather than adjusted, so repeated calls do not add up:
  // aero level 2 with highway tyres is 80 + 20 = 100 each time.
  if (auto top = upgrade_top_speed(key::AERO_LEVEL.get()))
    car->maxspeed = *top + tyre_top_speed_change(key::WHEELS_TYPE.get());
}

void WEATHER_CONTROL::show_accessories() {
  // Everything is hidden first, so an accessory that was taken off disappears when this runs again
  // after a garage change.
  for (const auto& o : STATIC_) show(o, false);
  for (const auto& o : DYNAMIC_) show(o, false);
  for (int n = 0; n < 2 * kAccessories; ++n) {
    if (key::ITEM_[n].get() != kShownAccessory) continue;
    const auto& list = n < kAccessories ? STATIC_ : DYNAMIC_;
    // Key 13 is a hanging accessory: 13 % 11 = 2, so DYNAMIC_[2] is shown. Both lists must hold 11
    // entries in key order.
    show(list[static_cast<std::size_t>(n % kAccessories)], true);
  }
}

void WEATHER_CONTROL::paint_and_gloss() {
  if (!KOVR_COLOR) return;
  const engine::Color paint{R, G, B, A};
  // The reflection takes the same colour as the paint, so the two must be set together.
  KOVR_COLOR->set_color("_ReflectColor", paint);
  KOVR_COLOR->set_main_color(paint);
  const int gloss = GAME::POLIROVKA_TYPE;
  // A gloss type outside 0..3 keeps the present cube texture, though the paint is still applied.
  if (gloss >= 0 && gloss < 4) KOVR_COLOR->set_texture("_Cube", this->*kGlossCubes[gloss]);
}

// ---- the garage's calls ----

void WEATHER_CONTROL::UPDATE_WHEELS() {
  equipment_flags();
  apply_drive();
  // Passing true picks the Reapply tables, so the highest brake and steering levels come out
  // stronger than at scene start.
  apply_upgrades(true);
  // The same sizes that hud_bars divides by. The dirt file has its own copy of both constants, and
  // the two must stay equal or the bar will not match the tank.
  GAME::BENZIN_ALL = key::UPG_ITEM[9].get() == 1 ? static_cast<int>(kDoubleTank) : static_cast<int>(kSingleTank);
  GAME::RAMA_ = key::UPG_ITEM[2].get();
  show_accessories();
}

// The choice lasts until the next scene start or purchase.
void WEATHER_CONTROL::CHANGE_PP() {
  // The old value picks the drive: with false the truck goes to rear-wheel drive and the flag
  // becomes true. After a call, true therefore means rear-wheel drive.
  const bool was = FULL_RPIVOD;
  FULL_RPIVOD = !FULL_RPIVOD;
  auto* car = component_of<engine::VehicleController>(PLAYER);
  auto* sprite = component_of<engine::Image>(PP);
  if (sprite) sprite->sprite = was ? PP_FULL : PP_RWD;
  if (car) car->driveType = was ? engine::DriveType::AllWheelDrive : engine::DriveType::RearWheelDrive;
}

// A preview takes the id from SKIN_::ID and leaves current_skin and the stored key alone, so
// APPLY_SKINS can bring back the stored skin.
void WEATHER_CONTROL::SHOW_SKINS() { show_skin(SKIN_::ID, true); }

void WEATHER_CONTROL::APPLY_SKINS() {
  current_skin = key::CURRENT_SKIN.get();
  show_skin(current_skin, false);
}

// A preview hides the other 3D skins' parts first; applying leaves them.
void WEATHER_CONTROL::show_skin(int id, bool preview) {
  if (preview)
    for (auto part : kSkin3dParts) show(this->*part, false);
  if (KOVR_SKIN) {
    // Ids 0..24 set a texture and full white, which also undoes an earlier "no skin". Id -1 zeroes
    // the colour when applying, but a preview of -1 leaves the layer as it is.
    if (id >= 0 && id < kSkinCount) {
      KOVR_SKIN->set_main_texture(this->*kSkinTextures[id]);
      KOVR_SKIN->set_main_color(kWhite);
    } else if (id == -1 && !preview) {
      KOVR_SKIN->set_main_texture("");
      KOVR_SKIN->set_main_color(kNoSkin);
    }
  }
  if (KOVR_ALPHA) {
    // Flat skins and -1 use the normal cut-out. A 3D skin has its own: id 22 takes entry 22 - 20 =
    // 2. Ids from 25 up change nothing.
    if (id < kFirst3dSkin)
      KOVR_ALPHA->set_main_texture(KOVR_ALPHA_NORM);
    else if (id < kSkinCount)
      KOVR_ALPHA->set_main_texture(this->*kSkin3dCutOuts[id - kFirst3dSkin]);
  }
  if (id >= kFirst3dSkin && id < kSkinCount) show(this->*kSkin3dParts[id - kFirst3dSkin], true);
}

void WEATHER_CONTROL::UPDATE_RUST() {
  // The alpha is rounded to thousandths here, 0.12345 becoming 0.123, whereas on_create sets the
  // level unrounded.
  if (RUST_KUZOV) RUST_KUZOV->set_main_color({1, 1, 1, round3(GAME::RUST_LEVEL)});
}

void WEATHER_CONTROL::NEW_RUST_TYPE() {
  // The draw may repeat the present pattern. It is stored and saved at once so that the next scene
  // start, which reads RUST_TYPE, shows the same one.
  const int r = engine::random_range(0, 3);
  key::RUST_TYPE.set(r);
  set_rust_pattern(r);
  engine::stored_settings().save();
}

void WEATHER_CONTROL::set_rust_pattern(int type) {
  // An unknown stored type leaves the texture the material already has.
  if (RUST_KUZOV && type >= 0 && type < 3) RUST_KUZOV->set_main_texture(this->*kRustTextures[type]);
}

}  // namespace kovr
