// The regional help points of the snow map: a region's delivery needs by category and its reward.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine.h"
#include "services_garage/service_point.h"

namespace kovr {

inline constexpr int kHelpRegions = 6;
inline constexpr int kHelpCategories = 8;  // column c = 1..8; 8 counts offer category 9
inline constexpr int kHelpReward = 25000;

// Deliveries each region needs by column 1..8; 0: no need.
inline constexpr std::array<std::array<int, kHelpCategories>, kHelpRegions> kHelpNeeds{{
    {0, 4, 2, 3, 0, 0, 2, 1},
    {0, 5, 3, 2, 0, 0, 1, 3},
    {0, 3, 0, 4, 0, 1, 3, 0},
    {2, 2, 2, 2, 2, 2, 2, 2},
    {0, 4, 0, 5, 0, 0, 4, 0},
    {2, 2, 3, 1, 2, 1, 3, 0},
}};

class HELP_POINT : public ServicePoint {
 public:
  static inline int V_HELP = 0;  // presence flag of the help points
  static inline const ServiceMember kMember{"HELP_POINT", &V_HELP, ZoneExit::AnyBody, /*camera_at_press=*/false};

  engine::Ref<engine::GameObject> HELP_NAZVANIE_REGION, HELP_UI, HELP_UI_NEED, HELP_UI_NORMAL, HELP_UI_FINISH;
  std::array<engine::Ref<engine::GameObject>, kHelpCategories> NEED_CAT;  // NEED_CAT0 .. NEED_CAT7
  int ID = 0;   // the region 0..5
  int ID_ = 0;  // the region the panel is built for

  HELP_POINT() : ServicePoint(kMember) {}

  void QUIT_();

 protected:
  bool may_serve() const override;
  void while_button_shows() override;
  void open_panel() override;
};

}  // namespace kovr
