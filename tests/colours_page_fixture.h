// The colours page open at the Ozersk repair station, with helpers to reach its widgets.
#pragma once

#include <string>

#include "core/game.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/cto_colors.h"
#include "tests/repair_station_fixture.h"

namespace kovr {

inline constexpr const char* kColoursPage = "/CTO_UI/CTO_COLORS_UI";

class ColoursPageFixture : public RepairStationFixture {
 protected:
  // Stored keys a test wants must be written before.
  void open_page(CtoStation station = CtoStation::Summer1) {
    start();
    open_station(station);
    click("/CTO_UI/CTO_MAIN_UI/COLORS_PAGE");
    ASSERT_TRUE(visible(kColoursPage));
    page = &require<CTO_COLORS>(kColoursPage);
  }
  static std::string path(const std::string& widget) { return std::string(kColoursPage) + "/" + widget; }
  static bool usable(const std::string& widget) { return require<engine::Button>(path(widget)).interactable; }
  static std::string label(const std::string& widget) { return require<engine::Text>(path(widget)).text; }
  static engine::InputField& input(const std::string& widget) { return require<engine::InputField>(path(widget)); }
  static std::shared_ptr<engine::Material> paint() { return engine::material_asset("KOVR_COLOR"); }

  CTO_COLORS* page = nullptr;
};

}  // namespace kovr
