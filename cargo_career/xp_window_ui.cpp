// XP_WINDOW_UI: the showing step, the tabs, the level lines and bars, and spending a point.
#include "cargo_career/xp_window_ui.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace kovr {
namespace {

// Runs the skill window: it shows the driver's progress, lets a tab pick a skill and spends points
// on it. The selected skill is not kept in a field; it is the tab whose image carries the
// kSelectedTab tint. select() paints that tint, while selected() and UPGRADE_ read it back, so
// anything else that recolours a tab changes the selection. Levels and points live in the global
// record, and a periodic refresh copies the selected skill's level back into its bar and line.
constexpr engine::Color kSelectedTab{0.7f, 0.7f, 0.7f, 1}, kTab{1, 1, 1, 1};
constexpr engine::Color kPointsLeft{0, 1, 0, 1}, kNoPoints{1, 0, 0, 1};
constexpr float kLabelUsable = 1, kLabelUnusable = 0.23f;
constexpr int kRefreshFrames = 5;

bool russian() { return GAME::LANGUAGE == "RUSSIAN"; }

// Tints are compared as four-vectors, so a tint that went through float
// arithmetic still counts.
bool is_selected_tint(const engine::Color& c) {
  // The sum is a squared distance, so the limit 1e-10 allows a difference of about 0.00001 in
  // total. The white of an unselected tab is 0.3 away in three channels, which gives 0.27.
  const float dr = c.r - kSelectedTab.r, dg = c.g - kSelectedTab.g, db = c.b - kSelectedTab.b,
              da = c.a - kSelectedTab.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void set_text(const engine::Ref<engine::GameObject>& o, std::string_view text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = std::string(text);
}

void set_label_alpha(const engine::Ref<engine::GameObject>& o, float alpha) {
  if (auto* t = component_of<engine::Text>(o)) t->color = {1, 1, 1, alpha};
}

void set_interactable(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* b = component_of<engine::Button>(o)) b->interactable = on;
}

bool all_skills_top() {
  for (Skill s : kSkills)
    if (skill_level(s) < kTopSkillLevel) return false;
  return true;
}

}  // namespace

int progress_percent(float xp) {
  // xp is a fraction of the level, so 0.47 gives 47. Under the default rounding mode nearbyint
  // takes exact halves to the even number: 0.125 is 12.5 per cent and shows as 12.
  const float percent = xp * 10000.0f / 100.0f;
  return static_cast<int>(std::nearbyint(percent));
}

void XP_WINDOW_UI::on_enable() {
  // The button starts disabled at each showing; button_state enables it from on_update once points
  // and an unfinished skill allow it.
  set_interactable(Upgrade_but, false);
  set_label_alpha(upgrade_btn_text, kLabelUnusable);
  // Everything is silent while the skills are open.
  engine::set_listener_volume(0);
  ECO_DRIVE_();
  // Fills all five bars. Each skill also writes the one shared level line, so the last one's text
  // is left there until the final UPDATE_LINES(true) restores the line of the selected Eco tab.
  UPDATE_LINES(false);
  const std::string p = std::to_string(progress_percent(GAME::PLAYER_XP));
  set_text(PLAYER_PROGRESS_PERCENT2, "( " + p + " / 100 )");
  set_text(PLAYER_PROGRESS_PERCENT, p + " %");
  set_text(PLAYER_XP_LEVEL, std::to_string(GAME::PLAYER_LEVEL) + (russian() ? " Уровень" : " Level"));
  GET_DRIVER_STATUS(PLAYER_DRIVER_STATUS, russian() ? "RUS" : "ENG");
  if (auto* line = component_of<engine::Image>(PLAYER_PROGRESS_LINE)) line->fill_amount = GAME::PLAYER_XP;
  if (auto* points = component_of<engine::Text>(PLAYER_POINTS_XP)) {
    points->text = std::to_string(GAME::XP_POINTS);
    points->color = GAME::XP_POINTS > 0 ? kPointsLeft : kNoPoints;
  }
  UPDATE_LINES(true);
}

void XP_WINDOW_UI::on_update() {
  // Every fifth frame is enough to show a level raised by UPGRADE_, which does not redraw the bar
  // or line itself.
  if (engine::frame_count() % kRefreshFrames == 0) UPDATE_LINES(true);
  button_state();
}

// With every skill at the top and points left the button stays as it was.
void XP_WINDOW_UI::button_state() {
  if (GAME::XP_POINTS < 1) {
    set_interactable(Upgrade_but, false);
    set_label_alpha(upgrade_btn_text, kLabelUnusable);
  } else if (!all_skills_top()) {
    set_interactable(Upgrade_but, true);
    set_label_alpha(upgrade_btn_text, kLabelUsable);
  }
}

void XP_WINDOW_UI::ECO_DRIVE_() { select(Skill::Eco); }
void XP_WINDOW_UI::STAMINA_() { select(Skill::Stamina); }
void XP_WINDOW_UI::ELOQUENCE_() { select(Skill::Eloquence); }
void XP_WINDOW_UI::LIDER_() { select(Skill::Leadership); }
void XP_WINDOW_UI::ANTICIPATION_() { select(Skill::Presentiment); }

// Repaints all the tabs, so the previous selection is cleared in the same pass that marks the new
// one.
void XP_WINDOW_UI::select(Skill skill) {
  for (std::size_t i = 0; i < CAT.size(); ++i)
    if (auto* tab = component_of<engine::Image>(CAT[i]))
      tab->color = static_cast<Skill>(i) == skill ? kSelectedTab : kTab;
  set_text(DESCR_HEADER, skill_header(skill, russian()));
  set_text(DESCR_TEXT, skill_description(skill, russian()));
  write_line(skill, LineWriter::Tab);
}

std::optional<Skill> XP_WINDOW_UI::selected() const {
  for (std::size_t i = 0; i < CAT.size(); ++i)
    if (auto* tab = component_of<engine::Image>(CAT[i]); tab && is_selected_tint(tab->color))
      return static_cast<Skill>(i);
  return std::nullopt;
}

void XP_WINDOW_UI::write_line(Skill skill, LineWriter writer) {
  const int level = skill_level(skill);
  // In Skill order, because the enum value is the index. The array holds pointers, so the
  // references are not copied.
  const std::array<const engine::Ref<engine::GameObject>*, 5> bars{&ECO_img, &STAMINA_img, &ELOQ_img, &LIDER_img,
                                                                   &ANTI_img};
  if (auto* bar = component_of<engine::Image>(*bars[static_cast<std::size_t>(skill)]))
    bar->fill_amount = skill_bar_fill(level);
  // A level outside 0..3 has no line: the text stays.
  if (const std::string_view line = skill_level_line(skill, level, russian(), writer); !line.empty())
    set_text(DESCR_XP_CHANGES, line);
}

void XP_WINDOW_UI::UPDATE_LINES(bool start) {
  if (!start) {
    for (Skill s : kSkills) write_line(s, LineWriter::Refresh);
    return;
  }
  // Rewrites the bar and line of the selected skill alone; with no tab tinted as selected nothing
  // is written.
  if (const std::optional<Skill> s = selected()) write_line(*s, LineWriter::Refresh);
}

void XP_WINDOW_UI::UPGRADE_() {
  for (std::size_t i = 0; i < CAT.size(); ++i) {
    auto* tab = component_of<engine::Image>(CAT[i]);
    // A reference into the global record, so the increment below is the actual upgrade and not a
    // change to a copy.
    int& level = skill_level(static_cast<Skill>(i));
    // Skips a tab unless it is selected, a point is left and its skill is below 3. With Eco
    // selected at level 1 and 2 points, Eco goes to 2 and 1 point remains.
    if (!tab || !is_selected_tint(tab->color) || GAME::XP_POINTS < 1 || level > kTopSkillLevel - 1) continue;
    level += 1;
    GAME::XP_POINTS -= 1;
    set_text(PLAYER_POINTS_XP, std::to_string(GAME::XP_POINTS));
    GAME::SAVE_GAME = true;
    return;
  }
  // Reached when the loop spent nothing, for instance with no points left or with the selected
  // skill already at the top.
  SHOW_AD(AdShowKind::Rewarded);
}

void XP_WINDOW_UI::GET_DRIVER_STATUS(const engine::Ref<engine::GameObject>& text, std::string_view language) {
  // Expects the short tags "RUS" and "ENG", not the "RUSSIAN" that GAME::LANGUAGE is compared
  // with. Another tag, or a negative status with its empty title, leaves the text as it was.
  if (language != "RUS" && language != "ENG") return;
  const std::string_view title = driver_status_title(GAME::PLAYER_DRIVER_STATUS, language == "RUS", TitleForm::Career);
  if (!title.empty()) set_text(text, title);
}

}  // namespace kovr
