// The career goals panel: twelve goals checked against the stored keys, the progress bar and its truck icon.
#pragma once

#include <array>

#include "platform/engine.h"

namespace kovr {

inline constexpr int kCareerGoals = 12;

// On the goals panel; rebuilt from the stored keys at every showing. It writes
// nothing but the record of the career's completion.
class TARGETS_ : public engine::Component {
 public:
  // Set when all goals are met while the career was not yet recorded as
  // complete; the career page opens the completion panel on it.
  static inline bool COKMPLETE = false;

  std::array<engine::Ref<engine::GameObject>, kCareerGoals> TARGETS;  // status texts, goal order
  int PROGRESS = 0;                                // goals met in this showing
  engine::Ref<engine::GameObject> PROGRESS_IMG;   // the bar
  engine::Ref<engine::GameObject> TRUCK_POS;      // the icon that drives along it
  int NEED_X_POS = 0;                              // where the icon drives to
  engine::Ref<engine::GameObject> FINISH;         // hidden once every goal is met
  int driver_1 = 0, driver_2 = 0, driver_3 = 0, driver_4 = 0, driver_5 = 0, driver_int = 0;
  int houses = 0;  // houses owned
  int prt = 0;     // puzzle pieces found

  void on_enable() override;
  void on_update() override;
};

// Whether goal 0..11 is met by the stored keys as they stand.
bool career_goal_met(int goal);

// The stored puzzle keys "PAZL_PART0" .. "PAZL_PART24" that hold 1.
int puzzle_pieces_found();

}  // namespace kovr
