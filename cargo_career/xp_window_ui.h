// The skill window of the driving scene: level, progress, driver status, and the five skills bought with points.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cargo_career/skills.h"
#include "platform/engine.h"

namespace kovr {

// The progress percent the window shows for a level progress of 0..1:
// in single precision, halves to the even neighbour.
int progress_percent(float xp);

// On "/XP_WINDOW", which GAME shows and hides. The selected skill is held
// only in the tabs' tints; everything else is read from the record each time
// the window is shown.
class XP_WINDOW_UI : public engine::Component {
 public:
  std::array<engine::Ref<engine::GameObject>, 5> CAT;  // the tabs, in skill order
  engine::Ref<engine::GameObject> Upgrade_but, upgrade_btn_text;
  engine::Ref<engine::GameObject> ECO_img, STAMINA_img, ELOQ_img, LIDER_img, ANTI_img;
  engine::Ref<engine::GameObject> PLAYER_XP_LEVEL, PLAYER_DRIVER_STATUS, PLAYER_PROGRESS_PERCENT,
      PLAYER_PROGRESS_PERCENT2, PLAYER_PROGRESS_LINE, PLAYER_POINTS_XP;
  engine::Ref<engine::GameObject> DESCR_HEADER, DESCR_TEXT, DESCR_XP_CHANGES;

  void on_enable() override;
  void on_update() override;

  // The tab buttons.
  void ECO_DRIVE_();
  void STAMINA_();
  void ELOQUENCE_();
  void LIDER_();
  void ANTICIPATION_();
  void UPGRADE_();
  // start false: every skill's bar and line, in tab order; true: the selected skill's only.
  void UPDATE_LINES(bool start);
  // The career-form title of PLAYER_DRIVER_STATUS, for the code "RUS" or "ENG";
  // any other code leaves the text as it is.
  static void GET_DRIVER_STATUS(const engine::Ref<engine::GameObject>& text, std::string_view language);

  // The tab whose tint marks it selected, first in tab order.
  std::optional<Skill> selected() const;

 private:
  void select(Skill skill);
  void write_line(Skill skill, LineWriter writer);
  void button_state();
};

}  // namespace kovr
