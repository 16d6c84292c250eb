// The sign-in icons' tint: bright when signed in, dim when not, checked every 150th frame.
#include "core/check_status.h"

#include "core/gpgs_manager.h"
#include "platform/ui.h"

namespace kovr {
namespace {

constexpr std::int64_t kCheckInterval = 150;

}  // namespace

void check_status::on_enable() {
  if (auto* image = game_object().get_component<engine::Image>()) image->color = {0, 0, 0, 0};
}

void check_status::on_update() {
  if (engine::frame_count() % kCheckInterval != 0) return;
  auto* image = game_object().get_component<engine::Image>();
  if (!image) return;
  image->color = GPGSManager::IsAuthenticated() ? engine::Color{1, 1, 1, 0.9f} : engine::Color{0, 0, 0, 0.4f};
}

}  // namespace kovr
