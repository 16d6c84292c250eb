// The cargo job controller: the load, the delivery marker, the cargo HUD, the contract clock and the clean-up.
#include "cargo_career/cargo_mode.h"

#include <string>

#include "cargo_career/cargo_control.h"
#include "cargo_career/cargo_markers.h"
#include "cargo_career/cargo_types.h"
#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "story_police_events/mission_manager.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"

namespace kovr {

// Carries a cargo job from the spawning of the load to the clean-up, driven by the event code in
// PICKUP_GRUZ, which is polled every frame. LoadToSpawn runs load(), which sets up the HUD, the
// load, the marker and the truck's mass and leaves BodyToFit; JobEnded runs clean_up(), which
// undoes most of that and leaves BodyToRestore. While GAME::CARGO_MODE is 1, the panel slides in,
// the contract clock runs and an integrity of 0 starts the failure sequence. The contract itself
// is in static fields, so it outlasts the controller object.
const engine::ClassState cargo_mode_state{"CARGO_MODE", {
    engine::field("CURRENT_CATEGORY_SELECT", CARGO_MODE::CURRENT_CATEGORY_SELECT),
    engine::field("GRUZ_NAME", CARGO_MODE::GRUZ_NAME),
    engine::field("GRUZ_KUDA", CARGO_MODE::GRUZ_KUDA),
    engine::field("GRUZ_OTKUDA", CARGO_MODE::GRUZ_OTKUDA),
    engine::field("CARGO_ID", CARGO_MODE::CARGO_ID),
    engine::field("TIME", CARGO_MODE::TIME),
    engine::field("TIME_ROAD", CARGO_MODE::TIME_ROAD),
    engine::field("MAX_TIME", CARGO_MODE::MAX_TIME),
    engine::field("PROBEG", CARGO_MODE::PROBEG),
    engine::field("ROAD_FUEL", CARGO_MODE::ROAD_FUEL),
    engine::field("MASSA", CARGO_MODE::MASSA),
    engine::field("XRUPKOST", CARGO_MODE::XRUPKOST),
    engine::field("MONEY", CARGO_MODE::MONEY),
    engine::field("PICKUP_GRUZ", CARGO_MODE::PICKUP_GRUZ),
    engine::field("KUZOV", CARGO_MODE::KUZOV),
    engine::field("MAFIA_CARGO_", CARGO_MODE::MAFIA_CARGO_),
    engine::field("CARGO_BONUS_SPEED", CARGO_MODE::CARGO_BONUS_SPEED),
    engine::field("CARGO_BONUS_HEIGHT", CARGO_MODE::CARGO_BONUS_HEIGHT),
    engine::field("CARGO_BONUS_DANGER", CARGO_MODE::CARGO_BONUS_DANGER),
    engine::field("CARGO_BONUS_XRUPK", CARGO_MODE::CARGO_BONUS_XRUPK),
    engine::field("CARGO_PERCENT", CARGO_MODE::CARGO_PERCENT),
    engine::field("CARGO_CATERGORY", CARGO_MODE::CARGO_CATERGORY),
}};

namespace {

const engine::InstanceFields mode_fields = engine::InstanceFields::of<CARGO_MODE>(
    "CARGO_MODE", {
        engine::member("timer", &CARGO_MODE::timer),
        engine::member("y_kuzov", &CARGO_MODE::y_kuzov),
        engine::member("hurry_msg", &CARGO_MODE::hurry_msg),
        engine::member("falied_timer", &CARGO_MODE::falied_timer),
        engine::member("falied_sound", &CARGO_MODE::falied_sound),
    });

// The truck's mass without a load, which clean_up() sets outright instead of subtracting the load
// again.
constexpr float kTruckMass = 5000;
constexpr float kPanelX = 197.46f, kPanelZ = -772;
constexpr float kPanelHidden = 1150, kPanelShown = 962;
constexpr int kFuel = 4;
constexpr int kMafia = 11;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kLate{1, 0, 0, 1};

void write(const engine::Ref<engine::GameObject>& o, const std::string& text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = text;
}

engine::Rigidbody* body_of(const engine::Ref<engine::GameObject>& truck) { return component_of<engine::Rigidbody>(truck); }

void destroy_tagged(std::string_view tag) {
  for (engine::GameObject* o : engine::find_all_with_tag(tag)) engine::destroy(o);
}

std::string percent_text() { return std::to_string(CARGO_MODE::CARGO_PERCENT) + "%"; }

// The snow-map delivery column of a category; the livestock, special and
// mafia categories have their own columns after the seven others.
int snow_column(int category) {
  // Category 5 gives column 4, while 9 gives 7. Categories 8, 10 and 11 all fall to 8, outside the
  // counted columns 0 to 7.
  switch (category) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: return category - 1;
    case 9: return 7;
    default: return 8;  // counted by no region
  }
}

// The pitch of 90 degrees lays the marker flat; the point's two angles fill the other two Euler
// slots.
void place_marker(engine::GameObject& marker_part, const char* spot, const cargo::MarkerPoint& p) {
  marker_part.transform().set_position(cargo::spot_point(spot, p.at));
  marker_part.transform().set_rotation(engine::Quat::euler(90, p.a, p.b));
}

}  // namespace

void CARGO_MODE::on_create() {
  // The event code is static and would otherwise carry over from an earlier controller, which
  // could spawn or clean up a load at once.
  PICKUP_GRUZ = static_cast<int>(JobEvent::Idle);
  timer = 0;
  y_kuzov = kPanelHidden;
  if (UI_KUZOV) UI_KUZOV->transform().set_local_position({kPanelX, kPanelHidden, kPanelZ});
}

const std::vector<std::string>* CARGO_MODE::load_templates(int category) const {
  const std::vector<std::string>* lists[] = {&CARGOS,  &CARGOS2, &CARGOS3, &CARGOS4, &CARGOS5,
                                             &CARGOS6, &CARGOS7, &CARGOS8, &CARGOS9, &CARGOS10};
  // Mafia goods, category 11, have no list here and get null; load() takes their single template
  // from MAFIA_CARGO.
  if (category < 1 || category > 10) return nullptr;
  return lists[category - 1];
}

void CARGO_MODE::on_update() {
  // Both handlers replace the event code before they return, so each event is handled once, and a
  // clean-up never runs into a load in the same frame.
  if (PICKUP_GRUZ == static_cast<int>(JobEvent::JobEnded)) clean_up();
  if (PICKUP_GRUZ == static_cast<int>(JobEvent::LoadToSpawn)) load();
  // Repeated every frame while the failure window is open, so the truck stays braked with its
  // engine off.
  if (active_in_hierarchy(CARGO_FALIED_UI)) {
    if (auto* car = component_of<engine::VehicleController>(PLAYER)) {
      car->handbrakeInput = 1;
      engine_off(*car);
    }
  }
  if (GAME::CARGO_MODE == 1) {
    // The panel drops from 1150 to 962 at 30 units a second, which takes about 6.3 seconds. The
    // test reads the panel's real position, so the slide stops by itself once that is at or below
    // 962.
    if (UI_KUZOV && UI_KUZOV->transform().local_position().y > kPanelShown) {
      UI_KUZOV->transform().set_local_position({kPanelX, y_kuzov, kPanelZ});
      y_kuzov -= 30 * engine::delta_time();
    }
    contract_clock();
    // Only exactly 0 counts as failed, so whatever lowers the integrity has to stop at 0 and not
    // go below.
    if (CARGO_PERCENT == 0) failure_sequence();
  }
  // The HUD is refreshed once in 50 frames, so a change of integrity can show up to 49 frames
  // late.
  if (engine::frame_count() % 50 == 0) {
    if (GAME::CARGO_MODE == 1) {
      write(UI_CARGO_TEXT, percent_text());
      show(CARGO_PANEL, true);
    } else {
      show(CARGO_PANEL, false);
    }
  }
}

void CARGO_MODE::clean_up() {
  show(STRELKA, false);
  show(STRELKA_, false);
  show(STRELKA_2, false);
  show(UI_DANGER2, false);
  hurry_msg = false;
  if (auto* body = body_of(PLAYER)) body->set_mass(kTruckMass);
  show(UI_KUZOV, false);
  // The counter and the panel's real position are reset together: if the panel stayed at its lower
  // place, the next job would see the slide as finished.
  y_kuzov = kPanelHidden;
  if (UI_KUZOV) UI_KUZOV->transform().set_local_position({kPanelX, kPanelHidden, kPanelZ});
  show(UI_CARGO_TEXT, false);
  destroy_tagged("GRUZ");
  PICKUP_GRUZ = static_cast<int>(JobEvent::BodyToRestore);
}

void CARGO_MODE::load() {
  if (!MISSION_MANAGER::IN_MISSION && !MAFIA_CARGO_) {
    show(STRELKA, true);
    show(STRELKA_, true);
    show(STRELKA_2, true);
  }
  // These flags are static and describe the previous load until they are cleared here.
  CARGO_CONTROL::DAMAGED = false;
  CARGO_CONTROL::XRUPKOST_HALVED = false;
  hurry_msg = false;
  show(UI_SPEED, false);
  show(UI_DANGER, false);
  show(UI_WEIGHT, false);
  show(UI_XRUPK, false);
  CARGO_PERCENT = 100;
  TIME_ROAD = 0;
  PROBEG = 0;
  ROAD_FUEL = 0;
  if (CARGO_BONUS_SPEED == 1) {
    show(UI_SPEED, true);
    // Whole-number halving: 9 hours become 4. It has to come before the clock text is written;
    // MAX_TIME keeps the hours as offered.
    TIME /= 2;
  }
  if (CARGO_BONUS_HEIGHT == 1) show(UI_WEIGHT, true);
  if (CARGO_BONUS_DANGER == 1) {
    show(UI_DANGER, true);
    if (KUZOV == 1 && CARGO_CATERGORY == kFuel) show(UI_DANGER2, true);
  }
  show(UI_XRUPK, CARGO_BONUS_XRUPK == 1);
  write(TIME_UI, std::to_string(TIME) + ":00");
  write(DEST_UI, GRUZ_KUDA);
  write(NAME_UI, GRUZ_NAME);
  show(UI_KUZOV, true);
  show(UI_CARGO_TEXT, true);
  write(UI_CARGO_TEXT, percent_text());

  std::string load_template;
  // Three cases: mafia goods use their own template, fuel with body 3 puts no load on the deck,
  // and the rest is picked from the category's list by CARGO_ID.
  if (CARGO_CATERGORY == kMafia) {
    load_template = MAFIA_CARGO;
  } else if (const auto* list = load_templates(CARGO_CATERGORY);
             list && !(CARGO_CATERGORY == kFuel && KUZOV == 3)) {
    // An index outside the list only logs a warning; the job goes on without a visible load.
    if (CARGO_ID >= 0 && static_cast<std::size_t>(CARGO_ID) < list->size())
      load_template = (*list)[static_cast<std::size_t>(CARGO_ID)];
    else
      engine::log_warning("cargo: no load model " + std::to_string(CARGO_ID) + " in category " +
                          std::to_string(CARGO_CATERGORY));
  }
  if (!load_template.empty() && PARENT && engine::has_template(load_template)) {
    engine::GameObject& cargo = engine::instantiate(load_template, {}, engine::Quat::identity(), PARENT.get());
    // Position and rotation are set relative to PARENT, so the load sits square on the deck
    // however the truck is standing.
    cargo.transform().set_local_position(load_position);
    cargo.transform().set_local_rotation(engine::Quat::identity());
  }
  // Every category counts in its own snow-map column, so a livestock or a
  // special delivery is never booked under the job before it.
  if (MAP_CHANGER::CURRENT_MAP_SNOW) CURRENT_CATEGORY_SELECT = snow_column(CARGO_CATERGORY);

  if (KUZOV == 3) {
    const std::string* skin = nullptr;
    // Kinds 3, 5, 6 and 7 have a skin of their own; with another kind the tanker keeps the texture
    // it had.
    switch (CARGO_ID) {
      case 3: skin = &TANKER_TEX1; break;
      case 5: skin = &TANKER_TEX2; break;
      case 6: skin = &TANKER_TEX3; break;
      case 7: skin = &TANKER_TEX4; break;
      default: break;
    }
    if (skin)
      if (auto* r = component_of<engine::Renderer>(TANKER)) r->material()->set_main_texture(*skin);
  }
  SET_WAYPOINT();
  // 20 tonnes add 20 * 400 = 8000, which makes 13000 on the bare 5000. The load is added to the
  // current mass, so a second load() without a clean_up() between them would count both.
  if (auto* body = body_of(PLAYER)) body->set_mass(body->mass() + static_cast<float>(MASSA) * kMassPerTonne);
  PICKUP_GRUZ = static_cast<int>(JobEvent::BodyToFit);
  destroy_tagged("ITEM");
  if (CARGO_CATERGORY == kMafia) destroy_tagged("MAFIA");
  else MAFIA_CARGO_ = false;
}

void CARGO_MODE::contract_clock() {
  // During this hour setting the timer gains 10 per second on every frame. The hour is still
  // counted only on each 100th frame, so at most one contract hour passes per 100 frames however
  // much has built up.
  if (SKY_TIME_MODULE::SET_HOUR == 1) timer += 10 * engine::delta_time();
  if (engine::frame_count() % 100 != 0) return;
  // Adds one frame's time out of every 100, so the timer runs at about a hundredth of game speed
  // and a contract hour lasts roughly 100 seconds.
  timer += engine::delta_time();
  if (timer > 1) {
    timer = 0;
    TIME -= 1;
    TIME_ROAD += 1;
  }
  // Both branches need two hours on the road first, so a job that starts short of time does not
  // warn at once. After that an express job warns at 4 hours left, a regular one at 3.
  const bool hurry = CARGO_BONUS_SPEED == 1 && TIME_ROAD >= 2 ? TIME < 5 : TIME_ROAD > 1 && TIME < 4;
  // hurry_msg keeps the warning to one showing per job; load() and clean_up() rearm it.
  if (hurry && !hurry_msg) {
    hurry_msg = true;
    show(MAFIA_CARGO_ ? HURRYUP_UI_MAFIA : HURRYUP_UI, true);
  }
  write(TIME_UI, std::to_string(TIME) + ":00");
  // The last hour, shown as 0:00, is still white; red begins at -1.
  if (auto* t = component_of<engine::Text>(TIME_UI)) t->color = TIME >= 0 ? kWhite : kLate;
}

void CARGO_MODE::SET_WAYPOINT() {
  const bool snow = MAP_CHANGER::CURRENT_MAP_SNOW;
  const cargo::DeliveryMarker* row = cargo::delivery_marker(GRUZ_KUDA, snow);
  if (!row) {
    engine::log_warning("cargo: no delivery marker for \"" + GRUZ_KUDA + "\"");
    return;
  }
  // On the snow map even mafia goods get the regular marker, as the mafia points are filled in for
  // summer rows only.
  if (!snow && CARGO_CATERGORY == kMafia) {
    engine::GameObject& marker = engine::instantiate(FINISH_MAFIA);
    engine::GameObject* pos = marker.find_child("BASE_POS");
    engine::GameObject* car = marker.find_child("CAR_MAFIA");
    if (pos) place_marker(*pos, row->road_place, row->mafia);
    if (car) {
      car->transform().set_position(cargo::spot_point(row->road_place, row->car, 0.5f));
      // Without car_turned the car keeps the rotation it has in the marker template.
      if (row->car_turned) car->transform().set_rotation(engine::Quat::euler(0, row->car_heading, 0));
    }
    // Assigned even when a child is not found, so that the references never point into an earlier
    // marker.
    FINISH_POS_MAFIA = pos ? pos->ref() : engine::Ref<engine::GameObject>();
    FINISH_POS_MAFIA_CAR = car ? car->ref() : engine::Ref<engine::GameObject>();
    return;
  }
  engine::GameObject& marker = engine::instantiate(FINISH);
  engine::GameObject* pos = marker.find_child("BASE_POS");
  FINISH_POS = pos ? pos->ref() : engine::Ref<engine::GameObject>();
  if (!pos) return;
  const cargo::MarkerPoint* point = &row->regular;
  // The upper bound is exclusive, so the draw is 0 or 1 and each point has an even chance.
  if (row->two_points && engine::random_range(0, 2) == 1) point = &row->regular2;
  // Checked last, so it overrides the draw above: at Ozersk, which has both options, fuel of kind
  // 3, 5 or 6 goes to the tanker point. Kind 7 has its own tanker skin but still uses the regular
  // marker.
  if (!snow && row->tanker_alternative && CARGO_CATERGORY == kFuel && (CARGO_ID == 3 || CARGO_ID == 5 || CARGO_ID == 6))
    point = &row->tanker;
  place_marker(*pos, row->road_place, *point);
}

void GRUZ_VARIANTS::on_create() {
  // Draws 0, 1 or 2, so exactly one of the three looks is shown.
  rnd = engine::random_range(0, 3);
  show(VAR1, rnd == 0);
  show(VAR2, rnd == 1);
  show(VAR3, rnd == 2);
  // The look is fixed once drawn, so the component has nothing left to do and switches itself off.
  set_enabled(false);
}

}  // namespace kovr
