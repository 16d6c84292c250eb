// A repair station's garage page opened from the station's panel, with the driver's money and language set.
#pragma once

#include <string>

#include "core/game.h"
#include "platform/ui.h"
#include "tests/repair_station_fixture.h"

namespace kovr {

inline constexpr const char* kUpgradePage = "/CTO_UI/CTO_UPGRADE_UI";
inline constexpr const char* kAccessoriesPage = "/CTO_UI/CTO_ACCSES_UI";

class GaragePageFixture : public RepairStationFixture {
 protected:
  explicit GaragePageFixture(const char* page, const char* button) : page_(page), button_(button) {}

  void open_page(int money, const char* language) {
    start();
    GAME::LANGUAGE = language;
    GAME::PLAYER_MONEY = money;
    open_station(CtoStation::Summer1);
    click(std::string("/CTO_UI/CTO_MAIN_UI/") + button_);
    ASSERT_TRUE(visible(page_));
  }
  std::string at(const std::string& rest) const { return page_ + rest; }
  std::string page_text(const std::string& rest) const { return text(at(rest)); }
  static bool usable(const std::string& path) { return require<engine::Button>(path).interactable; }

 private:
  std::string page_, button_;
};

class UpgradePageFixture : public GaragePageFixture {
 protected:
  UpgradePageFixture() : GaragePageFixture(kUpgradePage, "UPGARDE_PAGE") {}
  bool buy_usable() const { return usable(at("/MAIN_/BUY")); }
  // The page's buy button, then the dialog's accept once its gate has looked at the money.
  void buy_shown() {
    click(at("/MAIN_/BUY"));
    frames(1);
    click(at("/BUY_UI/ACCEPT"));
  }
};

}  // namespace kovr
