// The delivery point that ends the drive, and the delivery report with the pay, the stars and the region counters.
#include "cargo_career/cargo_finish.h"

#include <string>

#include "cargo_career/base_service.h"
#include "cargo_career/cargo_mode.h"
#include "cargo_career/cargo_types.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/service_point.h"
#include "truck_world/map_changer.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

// Ends the drive at the delivery point and pays for the job on the report. CARGO_FINISH waits for
// the truck to stop inside its trigger, raises V_FINISH and ends the job. When the report is
// enabled, CARGO_RESULT shows the rating, takes the amounts from cargo::delivery_pay, then adds
// them to the player's money and experience, saves them and counts the delivery for its region.
// The amounts come from the static contract fields of CARGO_MODE, so these must still describe the
// finished job, and enabling the report books the pay each time.
const engine::ClassState cargo_finish_state{"CARGO_FINISH", {
    engine::field("V_FINISH", CARGO_FINISH::V_FINISH),
}};

namespace {

constexpr float kReportTimeScale = 0.01f;

void paint(const engine::Ref<engine::GameObject>& o, const engine::Color& c) {
  if (auto* sprite = component_of<engine::SpriteRenderer>(o)) sprite->color = c;
}

void write(const engine::Ref<engine::GameObject>& o, const std::string& text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = text;
}

struct RegionRow {
  const char* ru;
  const char* en;
  int region;
  unsigned columns;  // bit c set: column c counts
};

// Builds the column mask at compile time: bits({1, 3}) is 2 | 8 = 10.
constexpr unsigned bits(std::initializer_list<int> columns) {
  unsigned b = 0;
  for (int c : columns) b |= 1u << c;
  return b;
}

// A destination is matched exactly against either name, so a changed letter or space in a name,
// including the one inside "\" Russian\"", stops its deliveries from being counted.
constexpr RegionRow kRegions[] = {
    {"с. Приморское", "Seaside village", 0, bits({1, 2, 3, 6, 7})},
    {"с. Северное", "Northern village", 1, bits({1, 2, 3, 6, 7})},
    {"Месторождение \"Русское\"", "OilField \" Russian\"", 2, bits({1, 3, 5, 6})},
    {"Морской порт", "Seaport", 3, bits({0, 1, 2, 3, 4, 5, 6, 7})},
    {"Метеостанция", "Weather station", 4, bits({1, 3, 6, 7})},
    {"Фабрика", "Factory", 5, bits({0, 1, 2, 3, 4, 5, 6})},
};

constexpr int kWeatherStation = 4, kSeaPort = 3;

}  // namespace

// ---- the delivery point ----------------------------------------------------

void CARGO_FINISH::on_create() {
  // A new delivery point clears the stop recorded at the previous one, otherwise its own stop
  // would be ignored.
  V_FINISH = 0;
  player = GAME::PLAYER;
}

void CARGO_FINISH::tint(const engine::Color& c) {
  if (auto* own = game_object().get_component<engine::SpriteRenderer>()) own->color = c;
  paint(SPR1, c);
  paint(SPR2, c);
  paint(SPR3, c);
}

// Runs again and again while the truck is inside. The zone turns green at once, but the job ends
// only when the speed drops below 1.
void CARGO_FINISH::on_trigger_stay(engine::Collider& other) {
  if (!other.compare_tag(kServiceTruckTag)) return;
  tint(kZoneGreen255);
  auto* truck = component_of<engine::VehicleController>(player);
  if (!truck || truck->speed >= 1 || V_FINISH != 0) return;
  // Raised before the rest, so later calls for the same stop return early and the job ends once.
  V_FINISH = 1;
  engine_off(*truck);
  truck->handbrakeInput = 1;
  VTX_Camera::CHANGE_CAM = 1;
  CARGO_MODE::PICKUP_GRUZ = static_cast<int>(JobEvent::JobEnded);
  GAME::CARGO_MODE = 0;
  if (BASE) engine::destroy(BASE.get());
}

void CARGO_FINISH::on_trigger_exit(engine::Collider& other) {
  if (other.compare_tag(kServiceTruckTag)) tint(kZoneLeft);
}

// ---- pay -------------------------------------------------------------------

namespace cargo {

// Works out the pay from the contract fields without changing them. Products are made in long long
// and narrowed by saturating_add, so a huge contract stops at the int limits instead of wrapping.
Pay delivery_pay(int level) {
  Pay p;
  const int money = CARGO_MODE::MONEY, time = CARGO_MODE::TIME, road = CARGO_MODE::TIME_ROAD;
  const int km = CARGO_MODE::PROBEG;
  const bool mafia = CARGO_MODE::MAFIA_CARGO_;
  const bool express = CARGO_MODE::CARGO_BONUS_SPEED != 0;
  // Hours on the road over the value: always 0 for a real contract, and no
  // division at all for a contract worth nothing.
  const int road_per_money = money != 0 ? road / money : 0;
  // The value is cut to whole hundreds before the percentage applies: 12345 at 80 percent pays 80
  // * 123 = 9840.
  p.main_money = saturating_add(0, static_cast<long long>(CARGO_MODE::CARGO_PERCENT) * (money / 100));
  // A regular job worth 8000 gives a level 7 driver 7 + 200 + 20 = 227 xp; a mafia job of that
  // value gives 80 and ignores the level.
  p.main_xp = mafia ? money / 100 : level + money / 40 + 20;
  // A negative time means the job is late, and the fine keeps that sign: -3 costs -300, or -1500
  // on an express job.
  if (time < 0) {
    p.late = true;
    p.fine = saturating_add(0, static_cast<long long>(time) * (express ? 500 : 100));
  }
  // Needs at least half of the allowed time left and no express bonus. With 5 of 10 left it pays 5
  // * 70 = 350 and 350 / 20 = 17 xp.
  if (!(time < CARGO_MODE::MAX_TIME / 2) && !express) {
    p.time_money = saturating_add(0, (static_cast<long long>(time) - road_per_money) * 70);
    p.time_xp = p.time_money / 20;
  }
  // Mafia jobs earn none of the four contract bonuses, while the fine and the time bonus above
  // apply to them too.
  if (!mafia) {
    // A heavy load over 60 km pays 6000 and 200 xp.
    if (CARGO_MODE::CARGO_BONUS_HEIGHT == 1) {
      p.heavy_money = saturating_add(0, static_cast<long long>(km) * 100);
      p.heavy_xp = p.heavy_money / 30;
    }
    // The road time must be strictly under twice the time left: 15 on the road with 8 left passes
    // (15 < 16) and pays 800 and 20 xp, while 16 on the road fails.
    if (CARGO_MODE::CARGO_BONUS_SPEED == 1 && road < 2 * time) {
      p.rush_money = saturating_add(0, (static_cast<long long>(time) - road_per_money) * 100);
      p.rush_xp = p.rush_money / 40;
    }
    if (CARGO_MODE::CARGO_BONUS_DANGER == 1) {
      p.danger_money = saturating_add(0, static_cast<long long>(km) * 250);
      p.danger_xp = p.danger_money / 30;
    }
    if (CARGO_MODE::CARGO_BONUS_XRUPK == 1) {
      p.fragile_money = saturating_add(0, static_cast<long long>(km) * 150);
      p.fragile_xp = p.fragile_money / 30;
    }
  }
  // Each part is in the int range; their sum is made wide and then held to it.
  p.all_xp = saturating_add(0, 0LL + p.main_xp + p.rush_xp + p.time_xp + p.heavy_xp + p.danger_xp + p.fragile_xp);
  // The fine is already negative, so it is added: 8000 with a fine of -300 gives 7700. The total
  // can drop below zero, and then the delivery takes money from the player. Experience is not
  // reduced by a fine.
  p.all_money = saturating_add(
      0, 0LL + p.main_money + p.rush_money + p.time_money + p.heavy_money + p.danger_money + p.fragile_money + p.fine);
  return p;
}

// Each full 20 percent is a star: 19 gives 0, 20 gives 1, 99 gives 4 and 100 gives 5. The two
// early returns hold any input to 0..5, which rating_word relies on.
int rating_stars(int percent) {
  if (percent >= 100) return 5;
  if (percent < 20) return 0;
  return percent / 20;
}

// The star count indexes the tables directly, so both need six words, ordered from worst to best.
const char* rating_word(int percent, bool russian) {
  static constexpr const char* kRu[] = {"УЖАСНО", "ПЛОХО", "УДОВЛЕТВОРИТЕЛЬНО", "НОРМАЛЬНО", "ОТЛИЧНО", "ПРЕВОСХОДНО"};
  static constexpr const char* kEn[] = {"HORRIBLE", "BADLY", "SATISFACTORILY", "NORMAL", "NICE", "EXCELLENT"};
  const int stars = rating_stars(percent);
  return russian ? kRu[stars] : kEn[stars];
}

// Gives the region and the index column + 1: "Seaport" with column 2 gives {3, 3}. An unknown
// destination or a column the region does not count gives region -1.
RegionCounter region_counter(const std::string& destination, int column) {
  for (const RegionRow& r : kRegions) {
    if (destination != r.ru && destination != r.en) continue;
    // The range test comes first because shifting by a negative or too large column is undefined.
    if (column < 0 || column > 7 || !(r.columns & (1u << column))) return {};
    // The weather station's last column counts at the sea port.
    const int region = r.region == kWeatherStation && column == 7 ? kSeaPort : r.region;
    return {region, column + 1};
  }
  return {};
}

}  // namespace cargo

// ---- the report ------------------------------------------------------------

void CARGO_RESULT::SET_RATING() {
  // The draw comes last, so it is made only when the licence, integrity and company conditions
  // hold; it then succeeds one time in three.
  if (GAME::PLAYER_LICENSE <= 4 && CARGO_MODE::CARGO_PERCENT >= 90 && GAME::MY_COMPANY == 1 &&
      engine::random_range(0, 3) == 1)
    BASE_SERVICE::NEW_LICENSE = true;
  const int stars = cargo::rating_stars(CARGO_MODE::CARGO_PERCENT);
  // All stars are shown first because the previous report may have hidden some. With 3 stars,
  // entries 3 and 4 are then hidden.
  for (std::size_t i = 0; i < RATING.size(); ++i) show(RATING[i], true);
  for (std::size_t i = static_cast<std::size_t>(stars); i < RATING.size(); ++i) show(RATING[i], false);
  write(RATING_TEXT, cargo::rating_word(CARGO_MODE::CARGO_PERCENT, language_is_russian()));
}

void CARGO_RESULT::on_enable() {
  engine::set_time_scale(kReportTimeScale);
  // A mafia job skips the contract bonus fields below, so without this reset they would keep the
  // amounts of an earlier report.
  MAIN_PART_MONEY_ = MAIN_PART_XP_ = BONUS_SPEED_ = BONUS_SPEED_XP_ = BONUS_SPEED_RUSH_ = BONUS_SPEED_RUSH_XP_ = 0;
  BONUS_KM_ = BONUS_KM_XP_ = BONUS_DANGER_ = BONUS_DANGER_XP_ = BONUS_XRUPK_ = BONUS_XRUPK_XP_ = 0;
  ALL_MONEY_ = ALL_XP_ = SHTRAF_TIME_ = 0;
  GAME::BLUR_UI = true;
  SET_RATING();
  play_at_camera(RATE_SND);

  const bool ru = language_is_russian();
  const std::string rub = ru ? " руб" : " Rub";
  const auto plus = [&](int v, const std::string& unit) { return "+ " + std::to_string(v) + unit; };
  // Writes one money and xp pair; a bonus that was not earned shows a dash instead of a zero.
  const auto line = [&](const engine::Ref<engine::GameObject>& m, const engine::Ref<engine::GameObject>& x, bool on,
                        int money, int xp) {
    write(m, on ? plus(money, rub) : "-");
    write(x, on ? plus(xp, " xp") : "-");
  };
  write(INFO_REYS, std::string(ru ? "Груз \"" : "Cargo \"") + CARGO_MODE::GRUZ_NAME +
                       (ru ? "\" успешно доставлен из " : "\" successfully delivered from ") + CARGO_MODE::GRUZ_OTKUDA +
                       (ru ? " в " : " in ") + CARGO_MODE::GRUZ_KUDA);
  write(PROBEG, std::to_string(CARGO_MODE::PROBEG) + (ru ? " км" : " km"));
  write(TIME_ON_ROAD, std::to_string(CARGO_MODE::TIME_ROAD) + ":00");
  write(FUEL_ON_ROAD, GAME::ARCADE_MODE != 0 ? "---" : std::to_string(CARGO_MODE::ROAD_FUEL) + (ru ? " л" : " L"));
  write(CARGO_PERCENT, std::to_string(CARGO_MODE::CARGO_PERCENT) + " %");

  const cargo::Pay p = cargo::delivery_pay(GAME::PLAYER_LEVEL);
  MAIN_PART_MONEY_ = p.main_money;
  MAIN_PART_XP_ = p.main_xp;
  line(MAIN_PART_MONEY, MAIN_PART_XP, true, p.main_money, p.main_xp);
  SHTRAF_TIME_ = p.fine;
  show(SHTRAF_TIME_OBJ, p.late);
  // The minus sign comes from the number itself. The text is written even when the row is hidden.
  write(SHTRAF_TIME, std::to_string(p.fine) + rub);
  BONUS_SPEED_ = p.time_money;
  BONUS_SPEED_XP_ = p.time_xp;
  // Repeats the condition in delivery_pay, as the rush line below does. Change them together, or a
  // paid bonus could show as a dash.
  const bool time_bonus = !(CARGO_MODE::TIME < CARGO_MODE::MAX_TIME / 2) && CARGO_MODE::CARGO_BONUS_SPEED == 0;
  line(BONUS_SPEED, BONUS_SPEED_XP, time_bonus, p.time_money, p.time_xp);
  if (!CARGO_MODE::MAFIA_CARGO_) {
    BONUS_KM_ = p.heavy_money;
    BONUS_KM_XP_ = p.heavy_xp;
    line(BONUS_KM, BONUS_KM_XP, CARGO_MODE::CARGO_BONUS_HEIGHT == 1, p.heavy_money, p.heavy_xp);
    BONUS_SPEED_RUSH_ = p.rush_money;
    BONUS_SPEED_RUSH_XP_ = p.rush_xp;
    line(BONUS_SPEED_RUSH, BONUS_SPEED_RUSH_XP,
         CARGO_MODE::CARGO_BONUS_SPEED == 1 && CARGO_MODE::TIME_ROAD < 2 * CARGO_MODE::TIME, p.rush_money, p.rush_xp);
    BONUS_DANGER_ = p.danger_money;
    BONUS_DANGER_XP_ = p.danger_xp;
    line(BONUS_DANGER, BONUS_DANGER_XP, CARGO_MODE::CARGO_BONUS_DANGER == 1, p.danger_money, p.danger_xp);
    BONUS_XRUPK_ = p.fragile_money;
    BONUS_XRUPK_XP_ = p.fragile_xp;
    line(BONUS_XRUPK, BONUS_XRUPK_XP, CARGO_MODE::CARGO_BONUS_XRUPK == 1, p.fragile_money, p.fragile_xp);
  }
  ALL_MONEY_ = p.all_money;
  ALL_XP_ = p.all_xp;
  write(ALL_MONEY, std::to_string(p.all_money) + rub);
  write(ALL_XP, std::to_string(p.all_xp) + " xp");

  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, p.all_money);
  // 1500 xp add 1.0 to PLAYER_XP, so 300 xp add 0.2.
  GAME::PLAYER_XP += static_cast<float>(p.all_xp) / 1500.0f;
  key::PLAYER_XP.set(GAME::PLAYER_XP);
  key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
  engine::stored_settings().save();
  // Reading the keys back after the save makes the running values equal to what the settings hold.
  GAME::PLAYER_XP = key::PLAYER_XP.get();
  GAME::PLAYER_MONEY = key::PLAYER_MONEY.get();

  if (MAP_CHANGER::CURRENT_MAP_SNOW) {
    const cargo::RegionCounter c = cargo::region_counter(CARGO_MODE::GRUZ_KUDA, CARGO_MODE::CURRENT_CATEGORY_SELECT);
    // The position in this array is the region number returned by region_counter, so the order
    // must follow kRegions.
    const IntFamily* families[] = {&key::REGION_0_, &key::REGION_1_, &key::REGION_2_,
                                        &key::REGION_3_, &key::REGION_4_, &key::REGION_5_};
    // Region -1 means the delivery counts nowhere and must not index the array.
    if (c.region >= 0) {
      const auto counter = (*families[c.region])[c.index];
      counter.set(counter.get() + 1);
    }
  }
}

}  // namespace kovr
