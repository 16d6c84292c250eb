// The five driver skills and the driver-status titles: what each level does and what the displays call it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kovr {

// In the order of the skill window's tabs.
enum class Skill { Eco, Stamina, Eloquence, Leadership, Presentiment };
inline constexpr std::array<Skill, 5> kSkills{Skill::Eco, Skill::Stamina, Skill::Eloquence, Skill::Leadership,
                                              Skill::Presentiment};
inline constexpr int kTopSkillLevel = 3;
// Level-ups that still bring a skill point: one per skill level, 5 x 3.
inline constexpr int kLastLevelWithPoint = 15;

// The skill's level in the global record (PLAYER_XP_ECO ...).
int& skill_level(Skill skill);

// ---- what a level does ----

// Litres per second of full throttle, times 50, by the economy skill 0..3 and
// the fuel additive; 0 (no fuel counted) for any other skill value.
float fuel_factor(int eco_skill, bool additive);
// Fatigue per second, times 50, by the stamina skill 0..3; 0 for any other value.
float stamina_factor(int stamina_skill);
// Eloquence: the bribe at a police check of mafia goods, the repair discount,
// the quarter-value penalty for a lost cargo.
inline constexpr int kBribeEloquence = 1, kRepairDiscountEloquence = 2, kQuarterPenaltyEloquence = 3;
// Presentiment: a roadside event is foretold when a draw from 0..bound-1 gives 1;
// 1 means always, 0 never (level 0 or any value outside 0..3).
int presentiment_draw_bound(int presentiment_skill);
// Leadership: the company's income of a day grows by this many percent.
int leadership_bonus_percent(int leadership_skill);
// The office screen's "+10 %"; nothing for a value outside 0..3.
std::optional<std::string_view> leadership_bonus_text(int leadership_skill);

// ---- the skill window's texts ----

std::string_view skill_header(Skill skill, bool russian);
std::string_view skill_description(Skill skill, bool russian);
// The tab button words the English leadership lines "+ 10% of earnings", the
// window's periodic refresh "+ 10% earnings"; every other line is the same.
enum class LineWriter { Tab, Refresh };
// What the next level adds, or "Completed" at level 3; empty outside 0..3.
std::string_view skill_level_line(Skill skill, int level, bool russian, LineWriter writer);
// The level bar: 0, 0.3, 0.7, 1 for levels 0..3 (0 for anything else).
float skill_bar_fill(int level);

// ---- driver status ----

inline constexpr int kTopDriverStatus = 11;
// The career displays and the promotion pop-up use the same titles but for
// statuses 8, 10 and 11.
enum class TitleForm { Career, Promotion };
// The title of status 0..11; a status above the top (an older career's 12)
// reads as the top title; empty for a negative status.
std::string_view driver_status_title(int status, bool russian, TitleForm form);

}  // namespace kovr
