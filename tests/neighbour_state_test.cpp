// Class-level state the subsystems share: every field is registered, and a reset brings it back to its start value.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "cargo_career/base_service.h"
#include "cargo_career/cargo_control.h"
#include "cargo_career/cargo_finish.h"
#include "cargo_career/cargo_manager.h"
#include "cargo_career/cargo_mode.h"
#include "cargo_career/carrer_manager.h"
#include "cargo_career/company_service.h"
#include "cargo_career/passenger_service.h"
#include "challenge_modes/climb_managment.h"
#include "challenge_modes/hill_manager.h"
#include "challenge_modes/paring_manager.h"
#include "challenge_modes/parking_manager.h"
#include "challenge_modes/race_point.h"
#include "challenge_modes/racing_comtrol.h"
#include "challenge_modes/racing_manager.h"
#include "challenge_modes/racing_managment.h"
#include "challenge_modes/racing_track_control.h"
#include "challenge_modes/rally_manager.h"
#include "challenge_modes/traffic_manager.h"
#include "challenge_modes/traffic_managment.h"
#include "challenge_modes/vtx_ai_car_controller_racing.h"
#include "core/menu_manager.h"
#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/stored_settings.h"
#include "radio_music/racia_.h"
#include "radio_music/radio_.h"
#include "services_garage/_911.h"
#include "services_garage/barrier_control.h"
#include "services_garage/benzin_service.h"
#include "services_garage/cto_colors.h"
#include "services_garage/cto_service.h"
#include "services_garage/gudok_.h"
#include "services_garage/house_service.h"
#include "services_garage/mafia_service_.h"
#include "services_garage/skin_.h"
#include "services_garage/sleep_service.h"
#include "services_garage/wash_cam_trigger.h"
#include "services_garage/wash_service.h"
#include "story_police_events/dps_falied.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/dps_service_.h"
#include "story_police_events/dynamic_event.h"
#include "story_police_events/explode_check.h"
#include "story_police_events/mission_control.h"
#include "story_police_events/mission_manager.h"
#include "story_police_events/shtraf.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"
#include "truck_world/dirt_zone.h"
#include "truck_world/dvorniki.h"
#include "truck_world/global_map.h"
#include "truck_world/hide_rain.h"
#include "truck_world/map_changer.h"
#include "truck_world/minimap_managment.h"
#include "truck_world/peregrev.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_ai_car_controller.h"
#include "truck_world/vtx_ai_car_controller1.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_lights.h"
#include "truck_world/vtx_mobile_buttons.h"
#include "truck_world/water_control.h"
#include "truck_world/water_control1.h"
#include "truck_world/water_control2.h"
#include "truck_world/weather_control.h"

namespace {

// One row of the start table: a static field by its registered name, and the text the registry
// prints for it at its start value. The comparison is on text, so kind matters as well as value: a
// bool starts as false, a number as 0, and an empty string as two quote marks.
struct StartValue {
  // Written as class, dot, field. The test cuts it at the first dot to learn which classes to
  // dump, and uses the whole of it to look the field up.
  const char* field;
  const char* text;
};

// At least one field of every class; the classes named here are also checked field by field.
constexpr StartValue start_values[] = {
    {"DAMAGE_SYSTEM.CARS_TRAFFIC", "0"},         {"DAMAGE_SYSTEM.TURNTRUCK", "0"},
    {"DAMAGE_SYSTEM.CRASH_", "false"},           {"DAMAGE_SYSTEM.ENGINE_LEVEL", "0"},
    {"DAMAGE_SYSTEM.TUTORIAL2", "false"},        {"BRAKE_.DAMAGED", "0"},
    {"VTX_CarControllerV3.CAR_SPEED", "0"},      {"VTX_CarControllerV3._911_timer", "0"},
    {"VTX_Lights.play_destr", "0"},              {"VTX_Camera.CHANGE_CAM", "0"},
    {"VTX_Camera.POLICE_SIREN", "false"},        {"VTX_MobileButtons.GUDOK_PLAY", "0"},
    {"SKY_TIME_MODULE.GAME_HOUR", "0"},          {"SKY_TIME_MODULE.ADD_18HOUR", "0"},
    {"WEATHER_CONTROL.WEATHER_STATUS", "\"\""},  {"WEATHER_CONTROL.WATER_LEVEL_", "0"},
    {"WATER_CONTROL.IN_WATER", "false"},         {"WATER_CONTROL1.IN_WATER1", "false"},
    {"WATER_CONTROL2.IN_WATER2", "false"},       {"DIRT_ZONE.GRAZZ", "false"},
    {"hide_RAIN.HIDE_R", "0"},                   {"Dvorniki.SWITCH", "false"},
    {"PEREGREV.peregrev_UPD", "0"},              {"MAP_CHANGER.CURRENT_MAP_SNOW", "false"},
    {"MAP_CHANGER.PUZZLE_FOUND", "false"},       {"GLOBAL_MAP.MAPVIEW", "false"},
    {"MINIMAP_MANAGMENT.CALL_911", "false"},     {"CARGO_MODE.GRUZ_KUDA", "\"\""},
    {"CARGO_MODE.PICKUP_GRUZ", "0"},             {"CARGO_MODE.MAFIA_CARGO_", "false"},
    {"CARGO_MODE.CARGO_PERCENT", "0"},           {"CARGO_CONTROL.DAMAGED", "false"},
    {"PASSENGER_SERVICE.PASSENGER_PICKUP", "false"}, {"PASSENGER_SERVICE.PASSENGER_STATUS", "0"},
    {"BASE_SERVICE.V_BASE", "0"},                {"COMPANY_SERVICE.NEW_DAY", "false"},
    {"CARGO_MANAGER.SELECT_GRUZ", "0"},          {"CARGO_FINISH.V_FINISH", "0"},
    {"CARRER_MANAGER.BONUS_TYPE", "0"},          {"CARRER_MANAGER.NEED_SHOW_REMONT", "false"},
    {"HOUSE_SERVICE.NEW_DAY", "false"},          {"BENZIN_SERVICE.BLOW_", "0"},
    {"SLEEP_SERVICE.SLP", "0"},                  {"CTO_SERVICE.V_CTO", "0"},
    {"CTO_UPGRADE.UPGRADE_ID", "0"},             {"ACCSESUAR.chk", "0"},
    {"MAFIA_SERVICE_.V_MAFIA", "0"},             {"WASH_SERVICE.V_WASH", "0"},
    {"BARRIER_CONTROL.BARRIER_", "0"},           {"WASH_CAM_TRIGGER.CAM_WASH", "false"},
    {"_911.ONLY_BENZ", "false"},                 {"SKIN_.ID", "0"},
    {"SKIN_.COST", "0"},                         {"CTO_COLORS.COST_", "0"},
    {"GUDOK_.HORN_SELECT", "false"},
    {"DPS_PATRUL.CHASE", "false"},               {"DPS_PATRUL.SECTOR_CHANGED", "false"},
    {"SHTRAF.NAEZD_", "0"},                      {"DPS_FALIED.ANIMAL_", "0"},
    {"DPS_SERVICE_.DPS_SEARCH_TIME", "0"},       {"MISSION_MANAGER.IN_MISSION", "false"},
    {"MISSION_MANAGER.CURRENT_ZADANIE", "0"},    {"DYNAMIC_EVENT.DYNAMIC_EVENT_", "false"},
    {"MISSION_CONTROL.COMPLETE_EP", "0"},        {"explode_check.EXPLODE", "false"},
    {"RACING_COMTROL.mesto_current", "0"},
    {"RACING_COMTROL.RACE_NOW", "false"},        {"RACING_MANAGMENT.start_race", "false"},
    {"RACING_TRACK_CONTROL.START_NOW", "false"}, {"RACING_TRACK_CONTROL.checkpoint_AI3", "0"},
    {"RACE_POINT.RACE_TODAY", "false"},          {"PARING_MANAGER.SKY_TIME", "0"},
    {"CLIMB_MANAGMENT.TIME_PO", "0"},            {"TRAFFIC_MANAGMENT.STATUSRACE", "0"},
    {"PARKING_MANAGER.SCORES_SEASON_1", "0"},    {"TRAFFIC_MANAGER.SCORES_SEASON_2", "0"},
    {"RACING_MANAGER.SCORES_SEASON_3", "0"},     {"RALLY_MANAGER.SCORES_SEASON_1", "0"},
    {"HILL_MANAGER.SCORES_SEASON_2", "0"},       {"RADIO_.MP3_FUNCTION", "0"},
    {"MENU_MANAGER.PREMIUM_VERSION", "false"},   {"MENU_MANAGER.MONEYS", "false"},
    {"MENU_MANAGER.SDK_INT", "0"},
};

// Another value of the same kind, so the reset has something to undo.
engine::FieldValue changed(const engine::FieldValue& v) {
  // One overload for each kind of value a field can hold. std::visit picks by the kind held, and a
  // kind that no overload accepts stops the build. Each result differs from its input for the
  // start values in the table.
  struct {
    engine::FieldValue operator()(bool b) const { return !b; }
    // An integer at 0 becomes 7, which is the number the test later expects in GAME_HOUR.
    engine::FieldValue operator()(long long i) const { return i + 7; }
    // 0 becomes 0.5, which a float holds exactly, so no rounding creeps in when a float static
    // takes it.
    engine::FieldValue operator()(double d) const { return d + 0.5; }
    // Appending keeps the result different from any input; an empty string becomes "X".
    engine::FieldValue operator()(const std::string& s) const { return s + "X"; }
  } other;
  return std::visit(other, v);
}

// Cuts a dump line back to the name the registry knows: "BRAKE_.DAMAGED = 0" gives
// "BRAKE_.DAMAGED". The cut is at the first separator, so a string value that contains " = "
// itself does no harm. A line without a separator comes back whole.
std::string field_name(const std::string& dump_line) { return dump_line.substr(0, dump_line.find(" = ")); }

// The statics live as long as the test program, so values left by one test would be seen by the
// next. Resetting on both sides keeps these tests independent of whatever ran before them and
// leaves nothing behind for those that follow.
class NeighbourState : public ::testing::Test {
 protected:
  void SetUp() override { engine::reset_engine(); }
  void TearDown() override { engine::reset_engine(); }
};

// Works in four steps: dump the classes at their start values, change each dumped field through
// the registry, reset, then compare. The change is what gives the test its force, since without it
// a reset that did nothing would pass as well.
TEST_F(NeighbourState, ResetBringsEveryFieldBackToItsStartValue) {
  // A set, because many rows share a class and each class should be dumped once. Its fixed order
  // also makes the two dumps comparable line by line.
  std::set<std::string> classes;
  for (const auto& row : start_values) {
    std::string name = row.field;
    classes.insert(name.substr(0, name.find('.')));
  }
  std::vector<std::string> at_start;
  for (const auto& c : classes) {
    auto lines = engine::dump_class_state(c);
    // An empty dump means the class has no registered field under this name; the loops over the
    // dump would then pass over it without a word.
    EXPECT_FALSE(lines.empty()) << c;
    at_start.insert(at_start.end(), lines.begin(), lines.end());
  }
  // Goes over the dump and not the table, so fields without a row of their own are changed too.
  for (const auto& line : at_start) {
    SCOPED_TRACE(line);
    const auto* f = engine::find_static_field(field_name(line));
    // The assertions here end the test on failure, because the next lines dereference the pointer
    // and the optional value.
    ASSERT_NE(f, nullptr);
    auto v = f->value();
    ASSERT_TRUE(v.has_value());
    // assign reports whether the field took the value. A refused change would leave the field at
    // its start, and the reset would have nothing to prove there.
    ASSERT_TRUE(f->assign(changed(*v)));
  }
  // The registry writes the very statics the game code reads.
  EXPECT_TRUE(kovr::DAMAGE_SYSTEM::CRASH_);
  EXPECT_EQ(kovr::CARGO_MODE::GRUZ_KUDA, "X");
  EXPECT_FLOAT_EQ(kovr::VTX_CarControllerV3::_911_timer, 0.5f);
  EXPECT_EQ(kovr::SKY_TIME_MODULE::GAME_HOUR, 7);
  // Set past the registry, as game code does it. The loop had left "X" in this field, and the
  // reset has to undo a direct write just as well.
  kovr::WEATHER_CONTROL::WEATHER_STATUS = "RAIN";

  engine::reset_engine();

  // The table is an independent check on the reset. Comparing the two dumps alone would accept a
  // wrong start value as long as it was wrong both times.
  for (const auto& row : start_values) {
    SCOPED_TRACE(row.field);
    const auto* f = engine::find_static_field(row.field);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->text(), row.text);
  }
  std::vector<std::string> after_reset;
  for (const auto& c : classes) {
    auto lines = engine::dump_class_state(c);
    after_reset.insert(after_reset.end(), lines.begin(), lines.end());
  }
  // Compares names, values and order in one go, which covers the fields that have no row in the
  // table.
  EXPECT_EQ(after_reset, at_start);
  EXPECT_EQ(kovr::WEATHER_CONTROL::WEATHER_STATUS, "");
}

// Operations other subsystems call whose owners are still to come. Until an
// owner is built its operation changes nothing: no class-level field, no
// stored key, no object. Once one does something, it is built: take it off
// this list and test it through its scene. The calls go to components on a
// hidden holder, so none of their other entries run; the AI drivers wake on
// a shown one.
struct PendingOperation {
  // Shown by the trace on failure, to tell which row changed something.
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture; what they need comes
  // in through the holder.
  void (*call)(engine::GameObject& holder);
  // True gives the component an active holder. For such a row, adding the component is the whole
  // operation, and its own start and frame code is what gets tested.
  bool wakes = false;
};
const PendingOperation pending_operations[] = {
    {"DPS_FALIED.CLOSE_", [](engine::GameObject& o) { o.add_component<kovr::DPS_FALIED>().CLOSE_(); }},
    {"MENU_MANAGER.APPLY_KUBOK", [](engine::GameObject& o) { o.add_component<kovr::MENU_MANAGER>().APPLY_KUBOK(); }},
    {"MENU_MANAGER.CHECK_KUBOK", [](engine::GameObject& o) { o.add_component<kovr::MENU_MANAGER>().CHECK_KUBOK(); }},
    {"VTX_AICarController_RACING", [](engine::GameObject& o) { o.add_component<kovr::VTX_AICarController_RACING>(); }, true},
};

// Takes a snapshot, runs one operation, lets two frames pass and compares. The reset at the top of
// each pass keeps an effect of one row out of the snapshot of the next.
TEST_F(NeighbourState, OperationsOfOwnersStillToComeChangeNothing) {
  for (const PendingOperation& op : pending_operations) {
    SCOPED_TRACE(op.name);
    engine::reset_engine();
    engine::GameObject& holder = engine::create_object("HOLDER");
    holder.set_active(op.wakes);
    // One frame before the snapshot, so that whatever creating the holder sets off is already part
    // of the state compared against.
    engine::step_frame();
    const std::vector<std::string> state = engine::dump_class_state();
    const std::vector<std::string> stored = engine::stored_settings().keys();
    // The list of keys stays the same when an existing key is written again, so the length of the
    // journal is compared too.
    const std::size_t writes = engine::stored_settings().journal().size();
    // Counted with the holder already there; the component added later is not an object of its
    // own.
    const std::size_t objects = engine::all_objects_in_order().size();
    op.call(holder);
    // Gives work put off to a later frame the chance to show itself before the comparison.
    engine::step_frames(2);
    EXPECT_EQ(engine::dump_class_state(), state) << "it is built now: test it through its scene";
    EXPECT_EQ(engine::stored_settings().keys(), stored);
    EXPECT_EQ(engine::stored_settings().journal().size(), writes);
    EXPECT_EQ(engine::all_objects_in_order().size(), objects);
  }
}

}  // namespace
