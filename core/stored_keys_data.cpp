// The stored key catalogue as data: one row per key or family, grouped by the subsystem that owns it.
#include <array>

#include "core/stored_key_names.h"
#include "core/stored_keys.h"

namespace kovr {
namespace {

using enum KeyType;

// Row order is write order, apart from WrittenLast cells, which wait for the end. An omitted
// column means Keep, an omitted type means Int and an omitted file flag means saved, so a new
// float or string row must state its type. To add a key, add its row here, its extern declaration
// in the header and its definition below, then adjust the matching count if the key is saved.
// Plain keys and families may share a spelling, as "TRAFFIC" does, because a family's full names
// carry an index.
constexpr std::array catalogue = std::to_array<KeyRow>({
    // ---- start-up and menu ----
    {.key = "FIRST_LAUNCH", .first = written_last(1)},  // 0 until the first menu start has written every default
    {.key = "FIRST_LAUNCH_9", .first = put(1)},  // marker of migration 9
    {.key = "FIRST_LAUNCH_7", .first = put(1)},  // marker of migration 7
    {.key = "FIRST_LAUNCH_8", .first = put(1)},  // marker of migration 8
    {.key = "RATE_AFTER_GAME", .first = put(0)},  // rating prompt: 0 not yet due, 1 offer at the next menu start, 2 done
    {.key = "LANGUAGE", .type = String},  // "RUSSIAN" or "ENGLISH"; the welcome panel writes it
    {.key = "GDPR_RESULT"},  // privacy consent choice
    {.key = "CARRER_MODE", .first = put(0), .delete_all = put(0), .career = by_wizard},  // 0 simulator, 1 arcade

    // ---- settings ----
    {.key = "CONTROL", .first = put(0), .reset = put(0)},  // 0 buttons, 1 steering wheel, 2 tilt, 3 gamepad
    {.key = "GAME_JOYSTICK", .first = put(0), .reset = put(0)},  // 1 when the scheme is the gamepad
    {.key = "CONTROL_SPEED", .type = Float, .first = put(0.5f), .reset = put(0.5f)},  // on-screen button sensitivity
    {.key = "ACS_SPEED", .type = Float, .first = put(0.5f), .reset = put(0.5f)},  // tilt sensitivity
    {.key = "CC_SPEED", .type = Float, .first = put(0.8f), .reset = put(0.8f)},  // cruise-control speed in hundreds of km/h
    {.key = "MASTER_VOLUME", .type = Float, .first = put(0.1f), .reset = put(0.1f)},  // listener volume = value x 10
    {.key = "RADIO_VOLUME", .type = Float, .first = put(0.06f), .reset = put(0.06f)},  // radio volume
    {.key = "ENGINE_VOLUME", .type = Float, .first = put(0.1f), .reset = put(0.1f)},  // CB-radio volume
    {.key = "VIBRATE", .first = put(0), .reset = put(0)},  // vibration switch
    {.key = "TIME_OF_DAY", .first = put(1), .reset = put(1)},  // clock speed 0..2
    {.key = "RAIN", .first = put(1), .reset = put(1)},  // rain intensity 0..2
    {.key = "WEATHER_EFFECTS", .first = put(1), .reset = put(1)},  // weather effects on the camera
    {.key = "LEAVES", .first = put(1), .reset = put(1)},  // falling leaves
    {.key = "HINTS", .first = put(1), .reset = put(1)},  // location hints
    {.key = "HANDS", .first = put(1), .reset = put(1)},  // driver's hands shown
    {.key = "RESOLUTION", .first = put(90), .reset = put(90)},  // percent of the native size
    {.key = "TEXTURE", .first = put(2), .reset = put(2)},  // quality level
    {.key = "GRAPHICS_PROFILE", .first = put(1), .reset = put(2)},  // frame rate: 0 gives 30, 1 gives 60, 2 the display's
    {.key = "VIEW_DISTANCE", .first = put(1), .reset = put(1)},  // 0..3
    {.key = "TERRAIN", .first = put(1), .reset = put(1)},  // terrain detail 0..3
    {.key = "FILTER", .first = put(1), .reset = put(1)},  // texture filtering 0 off, 1 on, 2 forced on
    {.key = "VINTAGE", .first = put(0), .reset = put(0)},  // vintage colour effect
    {.key = "NOISE", .first = put(0), .reset = put(0)},  // film-noise effect
    {.key = "TRAFFIC", .first = put(1), .reset = put(1)},  // traffic density 0..2
    {.key = "ANIMAL", .first = put(1), .reset = put(1)},  // animals near roads
    {.key = "CITIZENS", .first = put(1), .reset = put(1)},  // town people
    {.key = "PEDESTRIAN", .first = put(1), .reset = put(1)},  // pedestrians
    {.key = "EVENTS", .first = put(1), .reset = put(1)},  // roadside event frequency 0..2
    {.key = "LIGHT_QUALITY", .first = put(0), .reset = put(0)},  // light quality
    {.key = "SHADOW", .first = put(1), .reset = put(0)},  // shadows
    {.key = "START_POSITION", .first = put(2), .reset = put(2)},  // 0 random, 1 home, 2 last position
    {.key = "GEAR", .first = put(0), .reset = put(0)},  // 1 manual gearbox with gear buttons
    {.key = "KUZOV", .first = put(0), .reset = put(0)},  // own body: 0 bare chassis, 1 short cargo body
    {.key = "WAYPOINT_", .first = put(0), .reset = put(0)},  // 1 hides the waypoint markers
    {.key = "BLOOM", .first = put(0), .delete_all = put(0)},  // bloom switch as the settings screen shows it
    {.key = "SCREEN", .first = put(1), .reset = put(0)},  // present once the native size is recorded; value unread
    {.key = "SCR_WIDTH", .first = screen_width, .file = false},  // native width, base of "RESOLUTION"
    {.key = "SCR_HEIGHT", .first = screen_height, .file = false},  // native height

    // ---- player profile ----
    // The wizard replaces the career's 2500 with the chosen 10000, 5000 or -10000.
    {.key = "PLAYER_MONEY", .first = put(2500), .delete_all = put(2500), .career = put(2500)},  // roubles
    {.key = "PLAYER_LEVEL", .first = put(0), .delete_all = put(0), .career = put(0)},  // driving level
    {.key = "PLAYER_XP", .type = Float, .first = put(0.0f), .delete_all = put(0.0f), .career = put(0.0f)},  // progress in the level 0..1
    {.key = "PLAYER_POINTS", .first = put(0), .delete_all = put(0), .career = put(0)},  // unspent skill points
    {.key = "PLAYER_XP_ECO", .first = put(0), .delete_all = put(0), .career = put(0)},  // skill 0..3
    {.key = "PLAYER_XP_STAMINA", .first = put(0), .delete_all = put(0), .career = put(0)},  // skill 0..3
    {.key = "PLAYER_XP_ELOQ", .first = put(0), .delete_all = put(0), .career = put(0)},  // skill 0..3
    {.key = "PLAYER_XP_LIDER", .first = put(0), .delete_all = put(0), .career = put(0)},  // skill 0..3
    {.key = "PLAYER_XP_ANTIC", .first = put(0), .delete_all = put(0), .career = put(0)},  // skill 0..3
    {.key = "PLAYER_DRIVER_STATUS", .first = put(0), .delete_all = put(0), .career = put(0)},  // driver title 0..12
    {.key = "LICENSE", .first = put(0), .delete_all = put(0), .career = put(0)},  // licences owned 0..5
    {.key = "PLAYER_KILOMETER_ALL", .first = put(0), .delete_all = put(0), .career = put(0)},  // odometer total
    {.key = "DTP_ALL", .first = put(0), .delete_all = put(0), .career = put(0)},  // accidents
    {.key = "RESPECT", .first = put(5), .delete_all = put(5), .career = put(5)},  // suspicion scale 0..10
    {.key = "PLAYER_SLEEP", .type = Float, .first = put(1.0f), .delete_all = put(1.0f), .career = put(1.0f)},  // alertness 0..1
    {.key = "BENZIN_ALL", .first = put(175), .delete_all = put(175), .career = put(175)},  // tank capacity, litres
    {.key = "BENZIN_CURRENT", .first = put(175), .delete_all = put(175), .career = put(175)},  // fuel, litres
    {.key = "BENZIN_DOUBLEBAK", .first = put(0), .delete_all = put(0), .career = put(0)},  // double tank owned
    {.key = "PLAYER_RUST", .type = Float, .first = put(1.0f), .delete_all = put(1.0f), .career = put(1.0f)},  // rust level 0..1
    {.key = "ANTIDIRT", .type = Float, .first = put(0.0f), .delete_all = put(0.0f), .career = put(0.0f)},  // anti-dirt coating
    {.key = "CURRENT_TIME", .first = put(8), .career = put(7), .reset = put(8)},  // game hour at the last save; the clock starts there
    {.key = "CURRENT_MAP", .first = put(0), .delete_all = put(0), .career = put(0)},  // 0 summer map, 1 snow map
    {.key = "POS_X", .type = Float},  // truck position at the last save
    {.key = "POS_Y", .type = Float},
    {.key = "POS_Z", .type = Float},
    {.key = "ROT", .type = Float},  // truck yaw in degrees at the last save

    // ---- truck ----
    {.key = "ENGINE_LEVEL_", .type = Float, .first = put(0.7f), .delete_all = put(0.7f), .career = put(0.7f)},  // engine wear level
    {.key = "GEAR_LEVEL_", .type = Float, .first = put(0.6f), .delete_all = put(0.6f), .career = put(0.6f)},  // gearbox wear level
    {.key = "BRAKE_LEVEL_", .type = Float, .first = put(0.5f), .delete_all = put(0.5f), .career = put(0.5f)},  // brake wear level
    {.key = "LIGHTS_LEVEL_", .type = Float, .first = put(0.8f), .delete_all = put(0.8f), .career = put(0.8f)},  // lights wear level
    {.key = "DVORN_LEVEL_", .type = Float, .first = put(0.4f), .delete_all = put(0.4f), .career = put(0.4f)},  // wiper wear level
    {.key = "RUL_LEVEL_", .type = Float, .first = put(0.8f), .delete_all = put(0.8f), .career = put(0.8f)},  // steering wear level
    {.key = "KUZOV_LEVEL_", .type = Float, .first = put(0.5f), .delete_all = put(0.5f), .career = put(0.5f)},  // body wear level
    {.key = "HAND_BRAKE_", .type = Float, .first = put(1.0f), .delete_all = put(1.0f), .career = put(1.0f)},  // hand-brake health 0..1
    {.key = "KOVR_MAIN_DIRT", .type = Float, .first = put(1.0f), .delete_all = put(1.0f), .career = put(1.0f)},  // dirt on the cab and frame 0..1
    {.key = "KOVR_WHEEL_DIRT", .type = Float, .first = put(1.0f), .delete_all = put(1.0f), .career = put(1.0f)},  // dirt on the wheels 0..1
    {.key = "KOVR_KUZOV_DIRT", .type = Float, .first = put(0.0f), .delete_all = put(0.0f), .career = put(0.0f)},  // dirt on the cargo body 0..1
    {.key = "RUST_TYPE", .first = put(1), .delete_all = put(1), .career = put(1)},  // rust pattern 0..2

    // ---- garage and services ----
    {.key = "ENGINE_LEVEL", .first = put(0), .delete_all = put(0), .career = put(0)},  // upgrade level 0..4
    {.key = "BRAKE_LEVEL", .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "CONTROL_LEVEL", .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "GEAR_LEVEL", .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "AERO_LEVEL", .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "WHEELS_TYPE", .first = put(0), .delete_all = put(0), .career = put(0)},  // tyres 0 standard, 1 off-road, 2 highway
    {.key = "UPG_ITEM", .from = 1, .to = 11, .first = put(0), .delete_all = put(0), .career = put(0)},  // one-off equipment owned
    {.key = "MAXIMUM_UPGRADE", .first = put(0), .delete_all = put(0), .career = put(0)},  // every upgrade and item bought
    {.key = "BACK_WHEELS", .type = Float, .first = put(0.0f), .delete_all = put(0.0f), .career = put(0.0f), .reset = put(0.0f)},  // rear suspension height
    {.key = "FRONT_WHEELS", .type = Float, .first = put(0.0f), .delete_all = put(0.0f), .career = put(0.0f), .reset = put(0.0f)},  // front suspension height
    {.key = "R_COLOR", .type = Float, .first = put(0.0f), .delete_all = put(0.0f), .career = put(0.0f)},  // paint colour
    {.key = "G_COLOR", .type = Float, .first = put(0.68f), .delete_all = put(0.68f), .career = put(0.68f)},
    {.key = "B_COLOR", .type = Float, .first = put(1.0f), .delete_all = put(1.0f), .career = put(1.0f)},
    {.key = "A_COLOR", .type = Float, .first = put(1.0f), .delete_all = put(1.0f), .career = put(1.0f)},
    {.key = "POLIROVKA_TYPE", .first = put(0), .delete_all = put(0), .career = put(0)},  // gloss 0 none, 1 standard, 2 metallic, 3 chrome
    // Delete all saves writes a plate in Cyrillic letters.
    {.key = "NOMER", .type = String, .first = put("MORVEK"), .delete_all = put("А435НР"), .career = put("MORVEK")},  // plate number
    {.key = "REGION", .type = String, .first = put("18"), .delete_all = put("18"), .career = put("18")},  // plate region
    {.key = "SKIN", .from = 0, .to = 29, .first = put(0), .delete_all = put(0), .career = put(0)},  // 0 not owned, 1 owned, 2 applied
    {.key = "CURRENT_SKIN", .first = put(-1), .delete_all = put(-1), .career = put(-1)},  // applied skin, -1 none
    {.key = "ITEM_", .from = 0, .to = 22, .first = put(0), .delete_all = put(0), .career = put(0)},  // cab accessory 0 not owned, 1 owned, 2 shown
    {.key = "HORN", .first = put(0), .delete_all = put(0), .career = put(0)},  // horn 0..20
    {.key = "GARAGE_DESIGN", .first = put(0), .delete_all = put(0), .career = put(0)},  // menu garage interior 0..6
    {.key = "HOUSE_", .from = 1, .to = 9, .first = put(0), .delete_all = put(0), .career = put(0)},  // house owned
    {.key = "HOUSE_ARENDA", .from = 1, .to = 9, .first = put(0), .delete_all = put(0), .career = put(0)},  // rent accumulated, roubles
    {.key = "REGION_", .from = 0, .to = 5, .first = put(0), .delete_all = put(0), .career = put(0)},  // snow-map region helped
    // Deliveries of cargo category c to region r, "REGION_" + r + "_" + c, for
    // the 32 pairs the snow map's regions ask for.
    {.key = "REGION_0_", .from = 2, .to = 4, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_0_", .from = 7, .to = 8, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_1_", .from = 2, .to = 4, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_1_", .from = 7, .to = 8, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_2_", .from = 2, .to = 2, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_2_", .from = 4, .to = 4, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_2_", .from = 6, .to = 7, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_3_", .from = 1, .to = 8, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_4_", .from = 2, .to = 2, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_4_", .from = 4, .to = 4, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_4_", .from = 7, .to = 7, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "REGION_5_", .from = 1, .to = 7, .first = put(0), .delete_all = put(0), .career = put(0)},
    {.key = "TUTORIAL_2", .first = put(0), .delete_all = put(0), .career = put(0)},  // the snow-map tutorial was shown
    {.key = "PICK_X", .type = Float, .file = false},  // colour-picker position
    {.key = "PICK_Y", .type = Float, .file = false},

    // ---- cargo and career ----
    {.key = "CARRER", .first = put(0), .delete_all = put(0), .career = put(1)},  // a career profile exists
    {.key = "COMPLETE_CARRER", .first = put(0), .delete_all = put(0), .career = put(0)},  // all career goals met
    {.key = "ORDERS", .first = put(0), .delete_all = put(0), .career = put(0)},  // cargo orders taken
    {.key = "CARGO_ALL", .first = put(0), .delete_all = put(0), .career = put(0)},  // deliveries completed
    {.key = "FIRST_GRUZ", .first = put(0), .delete_all = put(0), .career = put(0)},  // first-cargo introduction accepted
    {.key = "COMPANY", .first = put(0), .delete_all = put(0), .career = put(0)},  // company owned
    {.key = "COMPANY_MONEY24", .first = put(0), .delete_all = put(0), .career = put(0)},  // company income of the last day
    {.key = "COMPANY_MONEY_ALL", .first = put(0), .delete_all = put(0), .career = put(0)},  // total company income
    {.key = "COMPANY_GRUZ_ALL", .first = put(0), .delete_all = put(0), .career = put(0)},  // cargos the company carried
    {.key = "MY_COMPANY_NAME", .type = String, .first = put(""), .delete_all = put(""), .career = put("")},  // company name
    {.key = "DRIVER_", .from = 1, .to = 5, .first = put(0), .delete_all = put(0), .career = put(0)},  // hired driver in slot n
    {.key = "DRIVER_", .from = 1, .to = 5, .suffix = "_NAME", .type = String, .first = put(""), .delete_all = put(""), .career = put("")},  // driver's name
    {.key = "DRIVER_", .from = 1, .to = 5, .suffix = "_XP", .first = put(0), .delete_all = put(0), .career = put(0)},  // driver's years of experience
    {.key = "DRIVER_", .from = 1, .to = 5, .suffix = "_MONEY", .first = put(0), .delete_all = put(0), .career = put(0)},  // driver's earnings
    {.key = "DATE", .type = String, .file = false},  // day name of the last daily bonus

    // ---- story and collectibles ----
    {.key = "ZADANIE_", .from = 0, .to = 30, .first = put(0), .delete_all = put(0), .career = put(0)},  // story task k done
    {.key = "ZADANIE_STADION"},  // the stadium-race news was shown
    {.key = "COMPLETE_STORY", .first = put(0), .delete_all = put(0), .career = put(0)},  // the campaign is finished
    {.key = "BOOK_", .from = 0, .to = 16, .first = put(0), .delete_all = put(0), .career = put(0)},  // history page found
    {.key = "ALL_BOOK", .delete_all = put(0), .career = put(0), .file = false},  // history pages found, 0..17
    {.key = "PAZL_PART", .from = 0, .to = 24, .first = put(0), .delete_all = put(0), .career = put(0)},  // puzzle piece found

    // ---- challenge modes: a new career keeps all of these ----
    {.key = "PARKING", .from = 0, .to = 63, .first = zero_but_one_at(0, 21, 42), .delete_all = zero_but_one_at(0, 21, 42)},  // parking level open
    {.key = "PARKING_REC", .from = 0, .to = 63, .first = put(0), .delete_all = put(0)},  // best parking time in seconds, 0 none
    {.key = "PARKING_MEDAL", .from = 0, .to = 63, .first = put(4), .delete_all = put(4)},  // medal code
    {.key = "RACING", .from = 0, .to = 63, .first = zero_but_one_at(0, 21, 42), .delete_all = zero_but_one_at(0, 21, 42)},  // racing level open
    {.key = "RACING_MEDAL", .from = 0, .to = 63, .first = put(4), .delete_all = put(4)},  // medal code
    {.key = "RALLY", .from = 0, .to = 63, .first = zero_but_one_at(0, 21, 42), .delete_all = zero_but_one_at(0, 21, 42)},  // rally level open
    {.key = "RALLY_MEDAL", .from = 0, .to = 63, .first = put(4), .delete_all = put(4)},  // medal code
    {.key = "TRAFFIC", .from = 0, .to = 63, .first = zero_but_one_at(0, 21, 42), .delete_all = zero_but_one_at(0, 21, 42)},  // highway level 0 locked, 1 open, 2 done
    {.key = "HILL", .from = 0, .to = 67, .first = zero_but_one_at(0, 22, 44), .delete_all = zero_but_one_at(0, 22, 44)},  // hill level 0 locked, 1 open, 2 done
    // Cup of each season: 0 none, 1 gold, 2 silver, 3 bronze.
    {.key = "PARKING_SEASON_", .from = 1, .to = 3, .first = put(0), .delete_all = put(0)},
    {.key = "RACING_SEASON_", .from = 1, .to = 3, .first = put(0), .delete_all = put(0)},
    {.key = "RALLY_SEASON_", .from = 1, .to = 3, .first = put(0), .delete_all = put(0)},
    {.key = "HILL_SEASON_", .from = 1, .to = 3, .first = put(0), .delete_all = put(0)},
    {.key = "TRAFFIC_SEASON_", .from = 1, .to = 3, .first = put(0), .delete_all = put(0)},

    // ---- radio ----
    {.key = "RACIA_INCOMING", .first = put(1), .career = put(1), .reset = put(1)},  // CB-radio chatter on
    {.key = "TRACK_PLAYLIST", .type = String, .file = false},  // the MP3 playlist as JSON
});

// Tells whether one cell may stand in the given column of its row. It runs only while compiling,
// through the static_assert below, and lets the writing code pick a value by the row's type
// without testing the cell again.
constexpr bool cell_fits(const KeyRow& row, const Cell& c, Column column) {
  switch (c.kind) {
    case CellKind::Keep:
      // Keep writes nothing, so its default Int type does not matter: a Float row such as "POS_X"
      // may leave all four columns out.
      return true;
    case CellKind::Value:
      break;
    case CellKind::WrittenLast:
      // Only the first-launch column may hold such a cell, and only on a single key, because the
      // deferred write uses the row's bare key without expanding an index.
      return column == Column::FirstLaunch && c.type == row.type && !row.family();
    case CellKind::ScreenWidth:
    case CellKind::ScreenHeight:
      // Screen sizes are stored with set_int whatever the row says, so the row has to be Int. Keep
      // these cells in the first-launch column: the other three writes pass a default context,
      // whose sizes are 0.
      return row.type == KeyType::Int && !row.family();
    case CellKind::ByWizard:
      // Meaningful only for a new career, where the key keeps its previous value until a wizard
      // stage stores the choice.
      return column == Column::NewCareer;
  }
  // Catches a constant of the wrong kind: put(0) on a Float row makes an Int cell and stops the
  // build, where put(0.0f) passes.
  if (c.type != row.type) return false;
  // Unused slots hold no_index and are skipped. A used one needs an Int family and an index inside
  // its range, because the opener is written with set_int: 0, 21 and 42 fit 0..63, while 42 would
  // be refused for a family ending at 40.
  for (int n : c.open_at)
    if (n != no_index && (row.type != KeyType::Int || !row.family() || n < row.from || n > row.to)) return false;
  return true;
}

constexpr bool well_formed(const KeyRow& row) {
  if (row.key.empty()) return false;
  // A family needs 0 <= from <= to. A single key must leave to and suffix unset, since expand_keys
  // would silently drop them and the row would not mean what it seems to say.
  if (row.family() ? row.from < 0 || row.to < row.from : row.to != no_index || !row.suffix.empty()) return false;
  // All four columns are tested, each with its own identity, because some cell kinds are legal in
  // one column only. A column added to the enum has to be added to this list as well.
  for (Column c : {Column::FirstLaunch, Column::DeleteSaves, Column::NewCareer, Column::ResetSettings})
    if (!cell_fits(row, row.cell(c), c)) return false;
  return true;
}

// Goes through the whole table and stops at the first bad row. The build error does not name that
// row, so look first at the rows just edited.
constexpr bool all_well_formed() {
  for (const KeyRow& row : catalogue)
    if (!well_formed(row)) return false;
  return true;
}

// Counts keys, not rows, and only those in the save file: "UPG_ITEM" with 1..11 adds 11 to the Int
// total, while "SCR_WIDTH" adds nothing.
constexpr int persistent_count(KeyType type) {
  int n = 0;
  for (const KeyRow& row : catalogue)
    if (row.file && row.type == type) n += row.key_count();
  return n;
}

// Evaluated on every build, so a malformed row never reaches the code that writes settings.
static_assert(all_well_formed(), "a value's type or a family range does not fit its row");
// Guards the size of the persistent set: adding, removing or resizing a saved row breaks the build
// until the number is changed on purpose. A new saved Int family of 0..9 would make it 893.
static_assert(persistent_count(KeyType::Int) == 883);
// The three unsaved-or-saved choices matter here too: "PICK_X" and "PICK_Y" are Float but marked
// file = false, so they are not among the 31.
static_assert(persistent_count(KeyType::Float) == 31);
// Five of the nine are the drivers' names, one per slot. "DATE" and "TRACK_PLAYLIST" are strings
// outside the save file and are not counted.
static_assert(persistent_count(KeyType::String) == 9);

}  // namespace

// The span refers to a constant with static storage, so callers may keep it, or pointers to its
// rows, for the life of the process. It needs no start-up code, so it can be read while other
// globals are still being initialised.
std::span<const KeyRow> key_catalogue() { return catalogue; }

// Names are made here only, each checked against the rows above while this
// file compiles.
struct KeyCatalogueAccess {
  // consteval forces every call to run in the compiler, so a name that passes costs no lookup at
  // run time. The name object keeps only a view of the text; the string literals used below live
  // as long as the program.
  template <KeyType T>
  static consteval StoredKeyName<T> key(std::string_view name) {
    // Family rows are skipped, so key<Int>("TRAFFIC") finds the density setting and not the
    // highway levels that share the spelling.
    for (const KeyRow& row : catalogue)
      if (!row.family() && row.key == name) {
        // A throw reached during constant evaluation is a compile error, so nothing is ever thrown
        // at run time. The message text usually shows up in the compiler's diagnostic.
        if (row.type != T) throw "the catalogue gives this key another type";
        return StoredKeyName<T>(name);
      }
    // Reached when no single-key row has exactly this name. A full member name such as "SKIN3"
    // ends here too, since members are reached only through their family.
    throw "this key is not in the catalogue";
  }

  // Checks prefix, suffix and type but no index, because indices are known only at run time;
  // operator[] checks those by logging.
  template <KeyType T>
  static consteval StoredKeyFamily<T> family(std::string_view prefix, std::string_view suffix = {}) {
    // The suffix has to match as well: four rows share the prefix "DRIVER_", and one of them is a
    // String family. The first matching row decides, so when a family is split over several rows,
    // as "REGION_0_" is, keep their types the same.
    for (const KeyRow& row : catalogue)
      if (row.family() && row.key == prefix && row.suffix == suffix) {
        if (row.type != T) throw "the catalogue gives this family another type";
        return StoredKeyFamily<T>(prefix, suffix);
      }
    throw "this family is not in the catalogue";
  }
};

namespace key {
// These definitions get external linkage from the extern declarations in the included header; a
// namespace-scope constexpr variable would otherwise be private to this file and users of the
// names would not link. Being constant-initialised, they are ready before any start-up code runs.
constexpr IntKey FIRST_LAUNCH = KeyCatalogueAccess::key<Int>("FIRST_LAUNCH");
// This marker and the next two are set to 1 by the first-launch write and left alone by the other
// three, so a fresh installation starts with all three already marked.
constexpr IntKey FIRST_LAUNCH_9 = KeyCatalogueAccess::key<Int>("FIRST_LAUNCH_9");
constexpr IntKey FIRST_LAUNCH_7 = KeyCatalogueAccess::key<Int>("FIRST_LAUNCH_7");
constexpr IntKey FIRST_LAUNCH_8 = KeyCatalogueAccess::key<Int>("FIRST_LAUNCH_8");
// Only the first launch sets this, to 0. Deleting saves, resetting settings or starting a career
// leaves the prompt's state as it was.
constexpr IntKey RATE_AFTER_GAME = KeyCatalogueAccess::key<Int>("RATE_AFTER_GAME");
// No column writes this key, so the chosen language survives all four whole-set writes.
constexpr StringKey LANGUAGE = KeyCatalogueAccess::key<String>("LANGUAGE");
// Also written by no column: it reads 0 until a choice is stored, and neither delete all saves nor
// reset settings clears it.
constexpr IntKey GDPR_RESULT = KeyCatalogueAccess::key<Int>("GDPR_RESULT");
// First launch and delete all saves put it back to 0. A new career does not, so between that write
// and the wizard's stage the previous career's mode is still stored.
constexpr IntKey CARRER_MODE = KeyCatalogueAccess::key<Int>("CARRER_MODE");
// CONTROL and GAME_JOYSTICK describe one choice in two keys. Both columns that touch them write 0
// to both, which keeps them in agreement; code that changes one should consider the other.
constexpr IntKey CONTROL = KeyCatalogueAccess::key<Int>("CONTROL");
constexpr IntKey GAME_JOYSTICK = KeyCatalogueAccess::key<Int>("GAME_JOYSTICK");
// set() on a FloatKey takes exactly a float: set(0.5f) compiles, while set(0.5) and set(1) do not.
constexpr FloatKey CONTROL_SPEED = KeyCatalogueAccess::key<Float>("CONTROL_SPEED");
constexpr FloatKey ACS_SPEED = KeyCatalogueAccess::key<Float>("ACS_SPEED");
// Stored in hundreds of km/h, so the default 0.8 stands for 80 km/h.
constexpr FloatKey CC_SPEED = KeyCatalogueAccess::key<Float>("CC_SPEED");
// The stored number is a tenth of the listener volume: the default 0.1 gives 0.1 x 10 = 1.
constexpr FloatKey MASTER_VOLUME = KeyCatalogueAccess::key<Float>("MASTER_VOLUME");
constexpr FloatKey RADIO_VOLUME = KeyCatalogueAccess::key<Float>("RADIO_VOLUME");
constexpr FloatKey ENGINE_VOLUME = KeyCatalogueAccess::key<Float>("ENGINE_VOLUME");
constexpr IntKey VIBRATE = KeyCatalogueAccess::key<Int>("VIBRATE");
constexpr IntKey TIME_OF_DAY = KeyCatalogueAccess::key<Int>("TIME_OF_DAY");
constexpr IntKey RAIN = KeyCatalogueAccess::key<Int>("RAIN");
constexpr IntKey WEATHER_EFFECTS = KeyCatalogueAccess::key<Int>("WEATHER_EFFECTS");
constexpr IntKey LEAVES = KeyCatalogueAccess::key<Int>("LEAVES");
constexpr IntKey HINTS = KeyCatalogueAccess::key<Int>("HINTS");
constexpr IntKey HANDS = KeyCatalogueAccess::key<Int>("HANDS");
constexpr IntKey RESOLUTION = KeyCatalogueAccess::key<Int>("RESOLUTION");
constexpr IntKey TEXTURE = KeyCatalogueAccess::key<Int>("TEXTURE");
// First launch and reset settings differ here: a new installation starts at 1, the 60 frame rate,
// while a reset chooses 2, the display's own rate.
constexpr IntKey GRAPHICS_PROFILE = KeyCatalogueAccess::key<Int>("GRAPHICS_PROFILE");
constexpr IntKey VIEW_DISTANCE = KeyCatalogueAccess::key<Int>("VIEW_DISTANCE");
constexpr IntKey TERRAIN = KeyCatalogueAccess::key<Int>("TERRAIN");
constexpr IntKey FILTER = KeyCatalogueAccess::key<Int>("FILTER");
constexpr IntKey VINTAGE = KeyCatalogueAccess::key<Int>("VINTAGE");
constexpr IntKey NOISE = KeyCatalogueAccess::key<Int>("NOISE");
// The plain setting. The highway levels with the same prefix are TRAFFIC_LEVEL below, and writing
// this key does not touch them.
constexpr IntKey TRAFFIC = KeyCatalogueAccess::key<Int>("TRAFFIC");
constexpr IntKey ANIMAL = KeyCatalogueAccess::key<Int>("ANIMAL");
constexpr IntKey CITIZENS = KeyCatalogueAccess::key<Int>("CITIZENS");
constexpr IntKey PEDESTRIAN = KeyCatalogueAccess::key<Int>("PEDESTRIAN");
constexpr IntKey EVENTS = KeyCatalogueAccess::key<Int>("EVENTS");
constexpr IntKey LIGHT_QUALITY = KeyCatalogueAccess::key<Int>("LIGHT_QUALITY");
// A reset does not bring back the first-launch state: shadows start at 1 but are reset to 0.
constexpr IntKey SHADOW = KeyCatalogueAccess::key<Int>("SHADOW");
constexpr IntKey START_POSITION = KeyCatalogueAccess::key<Int>("START_POSITION");
constexpr IntKey GEAR = KeyCatalogueAccess::key<Int>("GEAR");
constexpr IntKey KUZOV = KeyCatalogueAccess::key<Int>("KUZOV");
constexpr IntKey WAYPOINT_ = KeyCatalogueAccess::key<Int>("WAYPOINT_");
// Differs from its neighbours: reset settings leaves it alone and delete all saves writes 0.
constexpr IntKey BLOOM = KeyCatalogueAccess::key<Int>("BLOOM");
// First launch stores 1 and reset settings stores 0, so after a reset the key still exists and
// exists() stays true.
constexpr IntKey SCREEN = KeyCatalogueAccess::key<Int>("SCREEN");
// Written from the caller's context at first launch and by no other column. It and SCR_HEIGHT stay
// out of the save file, so a copied save does not carry one device's screen size to another.
constexpr IntKey SCR_WIDTH = KeyCatalogueAccess::key<Int>("SCR_WIDTH");
constexpr IntKey SCR_HEIGHT = KeyCatalogueAccess::key<Int>("SCR_HEIGHT");
// Three columns write the same 2500. For a new career that is only a placeholder until the wizard
// stores the chosen start balance.
constexpr IntKey PLAYER_MONEY = KeyCatalogueAccess::key<Int>("PLAYER_MONEY");
constexpr IntKey PLAYER_LEVEL = KeyCatalogueAccess::key<Int>("PLAYER_LEVEL");
// A Float, while the PLAYER_XP_ names below are Int skills. They are separate single keys, not a
// family, and lookups match the whole name, so the shared beginning causes no mix-up.
constexpr FloatKey PLAYER_XP = KeyCatalogueAccess::key<Float>("PLAYER_XP");
constexpr IntKey PLAYER_POINTS = KeyCatalogueAccess::key<Int>("PLAYER_POINTS");
constexpr IntKey PLAYER_XP_ECO = KeyCatalogueAccess::key<Int>("PLAYER_XP_ECO");
constexpr IntKey PLAYER_XP_STAMINA = KeyCatalogueAccess::key<Int>("PLAYER_XP_STAMINA");
constexpr IntKey PLAYER_XP_ELOQ = KeyCatalogueAccess::key<Int>("PLAYER_XP_ELOQ");
constexpr IntKey PLAYER_XP_LIDER = KeyCatalogueAccess::key<Int>("PLAYER_XP_LIDER");
constexpr IntKey PLAYER_XP_ANTIC = KeyCatalogueAccess::key<Int>("PLAYER_XP_ANTIC");
constexpr IntKey PLAYER_DRIVER_STATUS = KeyCatalogueAccess::key<Int>("PLAYER_DRIVER_STATUS");
constexpr IntKey LICENSE = KeyCatalogueAccess::key<Int>("LICENSE");
constexpr IntKey PLAYER_KILOMETER_ALL = KeyCatalogueAccess::key<Int>("PLAYER_KILOMETER_ALL");
constexpr IntKey DTP_ALL = KeyCatalogueAccess::key<Int>("DTP_ALL");
constexpr IntKey RESPECT = KeyCatalogueAccess::key<Int>("RESPECT");
constexpr FloatKey PLAYER_SLEEP = KeyCatalogueAccess::key<Float>("PLAYER_SLEEP");
// Capacity and current fuel are both 175 in the same three columns, which starts the player with a
// full tank. Change the two rows together, or a new game starts with a partly filled or overfilled
// tank.
constexpr IntKey BENZIN_ALL = KeyCatalogueAccess::key<Int>("BENZIN_ALL");
constexpr IntKey BENZIN_CURRENT = KeyCatalogueAccess::key<Int>("BENZIN_CURRENT");
constexpr IntKey BENZIN_DOUBLEBAK = KeyCatalogueAccess::key<Int>("BENZIN_DOUBLEBAK");
constexpr FloatKey PLAYER_RUST = KeyCatalogueAccess::key<Float>("PLAYER_RUST");
constexpr FloatKey ANTIDIRT = KeyCatalogueAccess::key<Float>("ANTIDIRT");
// The start hour depends on the write: 8 at first launch and on reset settings, 7 for a new
// career. Delete all saves keeps the stored hour.
constexpr IntKey CURRENT_TIME = KeyCatalogueAccess::key<Int>("CURRENT_TIME");
constexpr IntKey CURRENT_MAP = KeyCatalogueAccess::key<Int>("CURRENT_MAP");
// The position and ROT are saved but written by no column, so the last place outlives delete all
// saves and a new career. They read 0.0 until first stored.
constexpr FloatKey POS_X = KeyCatalogueAccess::key<Float>("POS_X");
constexpr FloatKey POS_Y = KeyCatalogueAccess::key<Float>("POS_Y");
constexpr FloatKey POS_Z = KeyCatalogueAccess::key<Float>("POS_Z");
constexpr FloatKey ROT = KeyCatalogueAccess::key<Float>("ROT");
// The trailing underscore matters: these Float names are wear levels, while ENGINE_LEVEL,
// GEAR_LEVEL and BRAKE_LEVEL without it are Int upgrade levels. Passing a float to the Int name's
// set() does not compile, but a get() from the wrong one may convert unnoticed.
constexpr FloatKey ENGINE_LEVEL_ = KeyCatalogueAccess::key<Float>("ENGINE_LEVEL_");
constexpr FloatKey GEAR_LEVEL_ = KeyCatalogueAccess::key<Float>("GEAR_LEVEL_");
constexpr FloatKey BRAKE_LEVEL_ = KeyCatalogueAccess::key<Float>("BRAKE_LEVEL_");
constexpr FloatKey LIGHTS_LEVEL_ = KeyCatalogueAccess::key<Float>("LIGHTS_LEVEL_");
constexpr FloatKey DVORN_LEVEL_ = KeyCatalogueAccess::key<Float>("DVORN_LEVEL_");
constexpr FloatKey RUL_LEVEL_ = KeyCatalogueAccess::key<Float>("RUL_LEVEL_");
constexpr FloatKey KUZOV_LEVEL_ = KeyCatalogueAccess::key<Float>("KUZOV_LEVEL_");
constexpr FloatKey HAND_BRAKE_ = KeyCatalogueAccess::key<Float>("HAND_BRAKE_");
// The three dirt values do not start alike: cab and wheels get 1.0, the cargo body 0.0.
constexpr FloatKey KOVR_MAIN_DIRT = KeyCatalogueAccess::key<Float>("KOVR_MAIN_DIRT");
constexpr FloatKey KOVR_WHEEL_DIRT = KeyCatalogueAccess::key<Float>("KOVR_WHEEL_DIRT");
constexpr FloatKey KOVR_KUZOV_DIRT = KeyCatalogueAccess::key<Float>("KOVR_KUZOV_DIRT");
constexpr IntKey RUST_TYPE = KeyCatalogueAccess::key<Int>("RUST_TYPE");
constexpr IntKey ENGINE_LEVEL = KeyCatalogueAccess::key<Int>("ENGINE_LEVEL");
constexpr IntKey BRAKE_LEVEL = KeyCatalogueAccess::key<Int>("BRAKE_LEVEL");
constexpr IntKey CONTROL_LEVEL = KeyCatalogueAccess::key<Int>("CONTROL_LEVEL");
constexpr IntKey GEAR_LEVEL = KeyCatalogueAccess::key<Int>("GEAR_LEVEL");
constexpr IntKey AERO_LEVEL = KeyCatalogueAccess::key<Int>("AERO_LEVEL");
constexpr IntKey WHEELS_TYPE = KeyCatalogueAccess::key<Int>("WHEELS_TYPE");
// Numbered from 1, so valid members are UPG_ITEM[1] to UPG_ITEM[11]; UPG_ITEM[0] builds a key
// outside the rows and logs an error.
constexpr IntFamily UPG_ITEM = KeyCatalogueAccess::family<Int>("UPG_ITEM");
// Stored on its own rather than worked out from the upgrades, so the columns that zero the
// upgrades must zero this key as well, as they do now.
constexpr IntKey MAXIMUM_UPGRADE = KeyCatalogueAccess::key<Int>("MAXIMUM_UPGRADE");
// The two suspension heights are the only garage rows that reset settings also writes; all four
// columns give 0.0.
constexpr FloatKey BACK_WHEELS = KeyCatalogueAccess::key<Float>("BACK_WHEELS");
constexpr FloatKey FRONT_WHEELS = KeyCatalogueAccess::key<Float>("FRONT_WHEELS");
// The default paint is red 0, green 0.68, blue 1 and alpha 1. The components are four separate
// keys, so a colour change has to set each part it alters.
constexpr FloatKey R_COLOR = KeyCatalogueAccess::key<Float>("R_COLOR");
constexpr FloatKey G_COLOR = KeyCatalogueAccess::key<Float>("G_COLOR");
constexpr FloatKey B_COLOR = KeyCatalogueAccess::key<Float>("B_COLOR");
constexpr FloatKey A_COLOR = KeyCatalogueAccess::key<Float>("A_COLOR");
constexpr IntKey POLIROVKA_TYPE = KeyCatalogueAccess::key<Int>("POLIROVKA_TYPE");
// String names accept anything convertible to std::string_view, so a literal or a std::string can
// be passed to set() directly.
constexpr StringKey NOMER = KeyCatalogueAccess::key<String>("NOMER");
// A single String key. REGION_ with the underscore is an Int family, and REGION_0_ to REGION_5_
// are six more.
constexpr StringKey REGION = KeyCatalogueAccess::key<String>("REGION");
// Members run from 0 to 29 and share state with CURRENT_SKIN, so code that applies a skin has both
// to keep in step.
constexpr IntFamily SKIN = KeyCatalogueAccess::family<Int>("SKIN");
// The -1 has to be written explicitly: a missing key would read 0, which is also the index of the
// first skin.
constexpr IntKey CURRENT_SKIN = KeyCatalogueAccess::key<Int>("CURRENT_SKIN");
constexpr IntFamily ITEM_ = KeyCatalogueAccess::family<Int>("ITEM_");
constexpr IntKey HORN = KeyCatalogueAccess::key<Int>("HORN");
constexpr IntKey GARAGE_DESIGN = KeyCatalogueAccess::key<Int>("GARAGE_DESIGN");
// HOUSE_ and HOUSE_ARENDA cover the same 1..9, so one house number indexes both. Three columns
// clear them together, so no rent is left over for a house that is no longer owned.
constexpr IntFamily HOUSE_ = KeyCatalogueAccess::family<Int>("HOUSE_");
constexpr IntFamily HOUSE_ARENDA = KeyCatalogueAccess::family<Int>("HOUSE_ARENDA");
// REGION_[3] is "REGION_3", a single flag, while REGION_3_[3] is "REGION_3_3", a delivery count.
constexpr IntFamily REGION_ = KeyCatalogueAccess::family<Int>("REGION_");
// Two rows cover this family, 2..4 and 7..8, so REGION_0_[5] and REGION_0_[6] fall into the gap
// and log an error. REGION_1_ has the same gap.
constexpr IntFamily REGION_0_ = KeyCatalogueAccess::family<Int>("REGION_0_");
constexpr IntFamily REGION_1_ = KeyCatalogueAccess::family<Int>("REGION_1_");
// Members 2, 4, 6 and 7 exist. Do not loop over a plain range here; take the categories from the
// region's own demands.
constexpr IntFamily REGION_2_ = KeyCatalogueAccess::family<Int>("REGION_2_");
constexpr IntFamily REGION_3_ = KeyCatalogueAccess::family<Int>("REGION_3_");
// The sparsest of the six, with only members 2, 4 and 7. REGION_3_ and REGION_5_ have no gaps:
// 1..8 and 1..7.
constexpr IntFamily REGION_4_ = KeyCatalogueAccess::family<Int>("REGION_4_");
constexpr IntFamily REGION_5_ = KeyCatalogueAccess::family<Int>("REGION_5_");
// The 2 is part of a fixed name, not an index; there is no TUTORIAL_ family.
constexpr IntKey TUTORIAL_2 = KeyCatalogueAccess::key<Int>("TUTORIAL_2");
// The picker position is neither reset by any column nor copied into the save file, while the
// paint colour it accompanies is both.
constexpr FloatKey PICK_X = KeyCatalogueAccess::key<Float>("PICK_X");
constexpr FloatKey PICK_Y = KeyCatalogueAccess::key<Float>("PICK_Y");
// The only row a new career sets to 1 where the other writes give 0, so after that reset a career
// counts as existing even before the wizard finishes.
constexpr IntKey CARRER = KeyCatalogueAccess::key<Int>("CARRER");
constexpr IntKey COMPLETE_CARRER = KeyCatalogueAccess::key<Int>("COMPLETE_CARRER");
constexpr IntKey ORDERS = KeyCatalogueAccess::key<Int>("ORDERS");
constexpr IntKey CARGO_ALL = KeyCatalogueAccess::key<Int>("CARGO_ALL");
constexpr IntKey FIRST_GRUZ = KeyCatalogueAccess::key<Int>("FIRST_GRUZ");
constexpr IntKey COMPANY = KeyCatalogueAccess::key<Int>("COMPANY");
constexpr IntKey COMPANY_MONEY24 = KeyCatalogueAccess::key<Int>("COMPANY_MONEY24");
constexpr IntKey COMPANY_MONEY_ALL = KeyCatalogueAccess::key<Int>("COMPANY_MONEY_ALL");
constexpr IntKey COMPANY_GRUZ_ALL = KeyCatalogueAccess::key<Int>("COMPANY_GRUZ_ALL");
constexpr StringKey MY_COMPANY_NAME = KeyCatalogueAccess::key<String>("MY_COMPANY_NAME");
// Four families share this prefix and the same slots 1..5; slot 3 is made of "DRIVER_3",
// "DRIVER_3_NAME", "DRIVER_3_XP" and "DRIVER_3_MONEY". Emptying a slot means handling all four
// keys.
constexpr IntFamily DRIVER_ = KeyCatalogueAccess::family<Int>("DRIVER_");
constexpr StringFamily DRIVER_NAME = KeyCatalogueAccess::family<String>("DRIVER_", "_NAME");
constexpr IntFamily DRIVER_XP = KeyCatalogueAccess::family<Int>("DRIVER_", "_XP");
constexpr IntFamily DRIVER_MONEY = KeyCatalogueAccess::family<Int>("DRIVER_", "_MONEY");
// Written by no column and kept out of the save file, so deleting saves or starting a career does
// not change the recorded bonus day.
constexpr StringKey DATE = KeyCatalogueAccess::key<String>("DATE");
constexpr IntFamily ZADANIE_ = KeyCatalogueAccess::family<Int>("ZADANIE_");
// Looks like a ZADANIE_ member but is a single key with its own row. No column clears it, so the
// news stays marked as shown even after delete all saves.
constexpr IntKey ZADANIE_STADION = KeyCatalogueAccess::key<Int>("ZADANIE_STADION");
constexpr IntKey COMPLETE_STORY = KeyCatalogueAccess::key<Int>("COMPLETE_STORY");
constexpr IntFamily BOOK_ = KeyCatalogueAccess::family<Int>("BOOK_");
// Matches the 17 BOOK_ flags, members 0..16. It is outside the save file although the flags are in
// it, and first launch does not write it, so a missing key reading 0 serves as the starting count.
constexpr IntKey ALL_BOOK = KeyCatalogueAccess::key<Int>("ALL_BOOK");
constexpr IntFamily PAZL_PART = KeyCatalogueAccess::family<Int>("PAZL_PART");
// Levels count from 0 to 63. After the defaults PARKING[21] is 1 and PARKING[20] is 0, since only
// the first level of each season page starts open.
constexpr IntFamily PARKING = KeyCatalogueAccess::family<Int>("PARKING");
constexpr IntFamily PARKING_REC = KeyCatalogueAccess::family<Int>("PARKING_REC");
// Every medal starts at code 4, which must be written: an absent key would read 0, a different
// code.
constexpr IntFamily PARKING_MEDAL = KeyCatalogueAccess::family<Int>("PARKING_MEDAL");
constexpr IntFamily RACING = KeyCatalogueAccess::family<Int>("RACING");
constexpr IntFamily RACING_MEDAL = KeyCatalogueAccess::family<Int>("RACING_MEDAL");
constexpr IntFamily RALLY = KeyCatalogueAccess::family<Int>("RALLY");
constexpr IntFamily RALLY_MEDAL = KeyCatalogueAccess::family<Int>("RALLY_MEDAL");
// The C++ name differs from the stored prefix because TRAFFIC already names the setting.
// TRAFFIC_LEVEL[5] reads and writes "TRAFFIC5".
constexpr IntFamily TRAFFIC_LEVEL = KeyCatalogueAccess::family<Int>("TRAFFIC");
// Longer than the other modes: 68 levels, with 0, 22 and 44 open at the start, so page arithmetic
// based on 21 levels does not carry over.
constexpr IntFamily HILL = KeyCatalogueAccess::family<Int>("HILL");
// Seasons count from 1 to 3 while levels count from 0, so a zero-based page number needs 1 added
// before it indexes any of these five families.
constexpr IntFamily PARKING_SEASON_ = KeyCatalogueAccess::family<Int>("PARKING_SEASON_");
constexpr IntFamily RACING_SEASON_ = KeyCatalogueAccess::family<Int>("RACING_SEASON_");
constexpr IntFamily RALLY_SEASON_ = KeyCatalogueAccess::family<Int>("RALLY_SEASON_");
constexpr IntFamily HILL_SEASON_ = KeyCatalogueAccess::family<Int>("HILL_SEASON_");
constexpr IntFamily TRAFFIC_SEASON_ = KeyCatalogueAccess::family<Int>("TRAFFIC_SEASON_");
// Set to 1 by first launch, a new career and reset settings; delete all saves leaves the player's
// choice alone.
constexpr IntKey RACIA_INCOMING = KeyCatalogueAccess::key<Int>("RACIA_INCOMING");
// The playlist belongs to the device: it stays out of the save file, and no column clears it.
constexpr StringKey TRACK_PLAYLIST = KeyCatalogueAccess::key<String>("TRACK_PLAYLIST");
}  // namespace key

}  // namespace kovr
