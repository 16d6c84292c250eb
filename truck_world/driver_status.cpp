// DAMAGE_SYSTEM's driver status: promotion by the odometer, the title pop-up, the achievement and the save request.
#include <optional>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "platform/ui.h"
#include "truck_world/damage_system.h"

namespace kovr {
namespace {

constexpr int kFirstTitledStatus = 1, kLastTitledStatus = 11;

}  // namespace

void DAMAGE_SYSTEM::driver_status_promotion() {
  // Each rise is checked against the status the one before it left, so a long
  // drive since the last check can climb several steps at once.
  while (const std::optional<int> needed = driver_status_threshold(GAME::PLAYER_DRIVER_STATUS)) {
    if (GAME::KILOMETER_ALL < *needed) break;
    GAME::PLAYER_DRIVER_STATUS += 1;
    SHOW_DRIVER_STATUS();
    GAME::SAVE_GAME = true;
  }
}

void DAMAGE_SYSTEM::SHOW_DRIVER_STATUS() {
  const int status = GAME::PLAYER_DRIVER_STATUS;
  const std::string_view title = driver_status_title(status, GAME::LANGUAGE == "RUSSIAN", TitleForm::Promotion);
  if (auto* text = component_of<engine::Text>(DRIVER_STATUS_UI_text); text && !title.empty())
    text->text = std::string(title);
  if (status >= kFirstTitledStatus && status <= kLastTitledStatus) REPORT_ACHIEVEMENT(AchievementRole::DriverStatus, status);
  show(DRIVER_STATUS_UI, true);
}

}  // namespace kovr
