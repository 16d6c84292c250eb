// The one achievement call.
#include "core/report_achievement.h"

namespace kovr {

void REPORT_ACHIEVEMENT(AchievementRole, int) {}

}  // namespace kovr
