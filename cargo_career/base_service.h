// A cargo base: the depot where cargo jobs begin and where a delivery is closed.
#pragma once

#include <array>
#include <optional>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/sequence.h"
#include "services_garage/service_point.h"

namespace kovr {

// Where a pick-up leaves the truck: the loading bay in front of the base's garage door.
struct LoadingBay {
  engine::Vec3 position;
  float heading = 0;  // degrees about up
};

class BASE_SERVICE : public ServicePoint {
 public:
  static inline int CURRENT_PLACE = 0;     // place code of the base the truck stands at
  static inline int V_BASE = 0;            // presence flag of the cargo base
  static inline bool NEW_LICENSE = false;  // a new driver's licence is due
  // A chase only turns the zone red; the button does not wait for it.
  static inline const ServiceMember kMember{
      .class_name = "BASE_SERVICE", .flag = &V_BASE, .exit = ZoneExit::Truck, .tests_chase = false};

  static constexpr std::size_t kCategoryEntries = 10;

  int CUR_PLACE = 0;  // this base's place code
  engine::Ref<engine::GameObject> ZAPRKAVKA_UI, FIRTS_GRUZ_UI, FIRTS_GRUZ_ACCEPT, CARGO_PICKUP_SND, GARAGE_DOOR,
      GOOD_LUCK_MSG, GOOD_LUCK_MSG_MAFIA, CARGO_FINISH_UI, CARGO_FINISH_UI_MAFIA, LICENSE_UI, CARGO_RESULT_UI;
  // The board's category entries and their info boxes, same order. An entry
  // the base does not offer is left empty.
  std::array<engine::Ref<engine::GameObject>, kCategoryEntries> CARGO_CATEGORY_LIST, INFO_CATEGORY;
  // Every entry of the board, offered here or not.
  std::array<engine::Ref<engine::GameObject>, kCategoryEntries> all_entries;
  float GENER_TIME_ITEMS = 0;  // the refresh countdown; 0 when idle

  BASE_SERVICE() : ServicePoint(kMember) {}

  // The stop-engine button: the first visit ever shows the first-cargo notice instead.
  void STOP_ENGINE();
  void ACCEPT();
  void OTMENA();
  void PICKUP_GRUZ();
  void PICKUP_GRUZ_MAFIA_();
  void SET_DESTANATION();
  void CHANGE_INFOBOX();
  void EXIT_FINISH_CARGO();

  void on_update() override;

  // The loading bays by place code, from the bases' spots on the road network.
  static std::optional<LoadingBay> loading_bay(int place);

 protected:
  void point_created() override;
  bool zone_open() const override;
  void truck_in_zone() override;
  engine::Color zone_tint() const override;
  bool may_serve() const override;
  void while_button_shows() override;
  void open_panel() override;
  void truck_left() override;

 private:
  void open_board();
  // What both pick-ups do: the origin, the board cleared, the fade, a clean body, cargo mode on.
  void hand_over();
  void every_300th_frame();
  engine::Sequence pickup_sequence();
  engine::Sequence mafia_pickup_sequence();
};

}  // namespace kovr
