// The hill-climb season pages of the menu.
#pragma once

#include "platform/engine.h"

namespace kovr {

class HILL_MANAGER : public engine::Component {
 public:
  static inline int SCORES_SEASON_1 = 0;  // season scores of the page shown
  static inline int SCORES_SEASON_2 = 0;
  static inline int SCORES_SEASON_3 = 0;
};

}  // namespace kovr
