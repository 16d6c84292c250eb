// The cost of an achievement reported again on every frame, as the truck's overturn dialog does.
#include <benchmark/benchmark.h>

#include <string>

#include "core/report_achievement.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/platform_settings.h"

namespace {

void AchievementReportedAgain(benchmark::State& state) {
  engine::reset_engine();
  std::string error;
  if (!engine::set_platform_setting("signed_in", true, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::game_services::authenticate_silently(nullptr);
  engine::step_frame();
  kovr::REPORT_ACHIEVEMENT(kovr::AchievementRole::TruckOverturned);
  engine::step_frame();
  for (auto _ : state) kovr::REPORT_ACHIEVEMENT(kovr::AchievementRole::TruckOverturned);
  engine::reset_engine();
}
BENCHMARK(AchievementReportedAgain);

}  // namespace
