// The skills table: each level's effect, the skill window's texts, and the driver-status titles.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "cargo_career/skills.h"
#include "core/game.h"

namespace kovr {
namespace {

// Holds the skill and driver-status data as constant tables and answers the lookups declared in
// skills.h. A skill picks its row by enum value and a level picks an entry inside a row, so table
// order is part of the logic. Level lookups pass a 0..3 range test first and fall back to 0, an
// empty view or no value. Texts come in Russian and English pairs, and the returned views point at
// string literals, so they stay valid for the whole run. Apart from skill_level, which hands out a
// reference into the global record, nothing here touches changing state.
struct Words {
  std::string_view russian, english;
  std::string_view pick(bool in_russian) const { return in_russian ? russian : english; }
};

// One row for each Skill, in enum order, because row() uses the enum value as the index. A new
// skill needs its row at the same position here as in the enum.
struct SkillRow {
  Words header;
  Words description;
  std::array<Words, 3> next_level;  // what levels 1, 2 and 3 add, shown at 0, 1 and 2
};

// The rows stand in the order Eco, Stamina, Eloquence, Leadership, Presentiment. Swapping two
// would compile and show one skill's texts under another's tab.
constexpr std::array<SkillRow, 5> kSkillRows{{
    {{"Эко-вождение", "Eco-driving"},
     {"Эко-вождение позволяет водителю экономить топливо на дороге следуя советам и навыкам вождения!",
      "Eco-driving allows the driver to save fuel on the road following advice and driving skills!"},
     {{{"+ 15% экономия", "+ 15% saving"}, {"+ 20% экономия", "+ 20% saving"}, {"+ 30% экономия", "+ 30% saving"}}}},
    {{"Выносливость", "Endurance"},
     {"Выносливость позволяет водителю не спать более продолжительное время ",
      "Stamina allows the driver to stay awake for longer periods of time "},
     {{{"+ 15% времени", "+ 15% time"}, {"+ 20% времени", "+ 20% time"}, {"+ 30% времени", "+ 30% time"}}}},
    {{"Красноречие", "Eloquence"},
     {"Красноречие позволяет водителю давать взятку ДПС,снижать цены за ремонт, и неустойку",
      "Eloquence allows the driver to give a bribe to traffic police, reduce prices for repairs, and forfeit"},
     {{{"+ Возможность дать взятку", "+ The opportunity to bribe"},
       {"+ 25% скидка на ремонт в СТО", "+ 25% discount for repair in service station"},
       {"+ 30% скидка за неустойку", "+ 30% discount for a penalty"}}}},
    {{"Лидерство", "Leadership"},
     {"Лидерство позволяет водителю лучше организовать работу своих водителей",
      "Leadership allows the driver to better organize the work of his drivers"},
     {{{"+ 10% заработка", "+ 10% of earnings"},
       {"+ 20% заработка", "+ 20% of earnings"},
       {"+ 30% заработка", "+ 30% of earnings"}}}},
    {{"Предчувствие", "Presentiment"},
     {"Предчувствие позволяет водителю заранее узнать об опасных ситуациях на дороге",
      "Presentiment allows the driver to know in advance about dangerous situations on the road"},
     {{{"+ Навык предчувствия", "+ Skill of a presentiment"},
       {"+ 50% успеха", "+ 50% of success"},
       {"+ 75% успеха", "+ 75% of success"}}}},
}};

// The refresh's own English leadership wording.
constexpr std::array<std::string_view, 3> kRefreshLeadership{"+ 10% earnings", "+ 20% earnings", "+ 30% earnings"};
constexpr Words kCompleted{"Завершено", "Completed"};
// Indexed by the level already reached, so a skill at level 2 fills its bar to 0.7.
constexpr std::array<float, 4> kBarFills{0.0f, 0.3f, 0.7f, 1.0f};

struct FuelRow {
  float plain;
  float with_additive;
};
// One row per economy level, 0 to 3. As the values are litres per second times 50, level 0 without
// the additive burns 7 / 50 = 0.14 litres in a second of full throttle, and level 3 burns 1 / 50 =
// 0.02.
constexpr std::array<FuelRow, 4> kFuelFactors{{
    {7.0f, 6.0f},
    {5.0f, 4.0f},
    {3.0f, 2.0f},
    {1.0f, 1.0f / 1.5f},
}};
// The top level keeps the driver awake about a third longer than the one
// below it, as its window line promises.
constexpr std::array<float, 4> kStaminaFactors{2.0f, 1.5f, 1.0f, 0.75f};
// A bound of 3 gives one chance in three at level 1 and a bound of 2 one in two at level 2. The 0
// and the 1 at the ends are the special values for never and for always.
constexpr std::array<int, 4> kPresentimentBounds{0, 3, 2, 1};
constexpr std::array<std::string_view, 4> kLeadershipTexts{"+0 %", "+10 %", "+20 %", "+30 %"};

struct StatusRow {
  Words career;
  Words promotion;
};
// Indexed by status, so it needs exactly kTopDriverStatus + 1 rows: driver_status_title clamps to
// that constant and not to the size of the table.
constexpr std::array<StatusRow, 12> kStatusTitles{{
    {{"Чайник", "Rookie"}, {"Чайник", "Rookie"}},
    {{"Новичок", "Newbie"}, {"Новичок", "Newbie"}},
    {{"Энтузиаст", "Enthusiast"}, {"Энтузиаст", "Enthusiast"}},
    {{"Бывалый", "Experienced"}, {"Бывалый", "Experienced"}},
    {{"Опытный", "Skilled"}, {"Опытный", "Skilled"}},
    {{"Инструктор", "Instructor"}, {"Инструктор", "Instructor"}},
    {{"Мастер", "Master"}, {"Мастер", "Master"}},
    {{"Дальнобойщик", "Trucker"}, {"Дальнобойщик", "Trucker"}},
    {{"Проффесионал", "Professional"}, {"Профессионал", "Professional"}},
    {{"Элита", "Elite"}, {"Элита", "Elite"}},
    {{"Король дорог", "King of the roads"}, {"Король дорог", "King of the road"}},
    {{"Легенда", "Legend"}, {"Легенда", "The Legend"}},
}};

// Guards the level tables: each of them is indexed without a check of its own, so this test has to
// come before index().
bool is_level(int level) { return level >= 0 && level <= kTopSkillLevel; }
std::size_t index(int level) { return static_cast<std::size_t>(level); }
const SkillRow& row(Skill skill) { return kSkillRows[static_cast<std::size_t>(skill)]; }

}  // namespace

// Returns a reference, so a caller can raise the stored level in place, as the skill window does
// when a point is spent. Presentiment leaves the switch by break and shares the final return,
// which gives the function a result on every path.
int& skill_level(Skill skill) {
  switch (skill) {
    case Skill::Eco:
      return GAME::PLAYER_XP_ECO;
    case Skill::Stamina:
      return GAME::PLAYER_XP_STAMINA;
    case Skill::Eloquence:
      return GAME::PLAYER_XP_ELOQ;
    case Skill::Leadership:
      return GAME::PLAYER_XP_LIDER;
    case Skill::Presentiment:
      break;
  }
  return GAME::PLAYER_XP_ANTIC;
}

// Level 1 with the additive gives 4 and without it 5. A level such as 4 or -1 gives 0, which
// callers read as no fuel counted.
float fuel_factor(int eco_skill, bool additive) {
  if (!is_level(eco_skill)) return 0;
  const FuelRow& r = kFuelFactors[index(eco_skill)];
  return additive ? r.with_additive : r.plain;
}

float stamina_factor(int stamina_skill) { return is_level(stamina_skill) ? kStaminaFactors[index(stamina_skill)] : 0; }

int presentiment_draw_bound(int presentiment_skill) {
  return is_level(presentiment_skill) ? kPresentimentBounds[index(presentiment_skill)] : 0;
}

// Computed and not looked up: level 2 gives 20. The matching screen text comes from
// kLeadershipTexts, so a change of the step has to be made in both.
int leadership_bonus_percent(int leadership_skill) { return is_level(leadership_skill) ? 10 * leadership_skill : 0; }

std::optional<std::string_view> leadership_bonus_text(int leadership_skill) {
  if (!is_level(leadership_skill)) return std::nullopt;
  return kLeadershipTexts[index(leadership_skill)];
}

std::string_view skill_header(Skill skill, bool russian) { return row(skill).header.pick(russian); }

std::string_view skill_description(Skill skill, bool russian) { return row(skill).description.pick(russian); }

std::string_view skill_level_line(Skill skill, int level, bool russian, LineWriter writer) {
  if (!is_level(level)) return {};
  // Must come before the table lookups: next_level and kRefreshLeadership have three entries, and
  // level 3 would index past their end. A skill at level 1 reads entry 1, the gain of level 2,
  // which for Eco is "+ 20% saving".
  if (level == kTopSkillLevel) return kCompleted.pick(russian);
  if (skill == Skill::Leadership && !russian && writer == LineWriter::Refresh) return kRefreshLeadership[index(level)];
  return row(skill).next_level[index(level)].pick(russian);
}

float skill_bar_fill(int level) { return is_level(level) ? kBarFills[index(level)] : 0; }

std::string_view driver_status_title(int status, bool russian, TitleForm form) {
  if (status < 0) return {};
  // The negative case has returned above, so the clamp only has to handle the top: status 12
  // becomes 11 and reads as the last row.
  const StatusRow& r = kStatusTitles[index(status > kTopDriverStatus ? kTopDriverStatus : status)];
  return (form == TitleForm::Career ? r.career : r.promotion).pick(russian);
}

}  // namespace kovr
