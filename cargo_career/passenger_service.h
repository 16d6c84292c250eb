// The passenger job: the offer at a pick-up stop, the ride with its comfort, the failure and the drop-off report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {

class PASSENGER_SERVICE : public engine::Component {
 public:
  static inline int MAN_ID = 0;                  // model index of the waiting passenger
  static inline bool PASSENGER_DAMAGED = false;  // a jolt happened and is not yet applied
  static inline bool PASSENGER_PICKUP = false;   // a passenger is aboard
  static inline int V_PASSENGER = 0;             // presence flag of the passenger stop
  static inline int PASSENGER_CANCEL = 0;        // the offer was refused
  static inline float PASSENGER_STATUS = 0;      // comfort, 1 = 100 %

  // The offer of the current stop.
  bool GENERATE_INFO = false;
  int DESTANATION_RND = 0;    // summer row 1..14
  int DESTANATION_RND_2 = 0;  // snow row 0..5
  int TIME_RND = 0;
  int MONEY_ = 0;
  float distance = 0;
  int DIST_ = 0;

  engine::Ref<engine::GameObject> player, GRUZ_UI, PASS_UI, PASS_KUDA, PASS_COMFORT, UI_CONTROL, UI_CONTROL_POLOSA,
      PASSENGER_UI, Welcome_text, KUDA, DIST, MONEY, UI_FINISH, UI_FALIED, UI_STOP_ENGINE, UI_CANVAS, BRAKE_BUTTON,
      ENGINE_RUN, DOOR_SND, PARENT, FINISH_POS;
  std::vector<std::string> MAN_;  // rider templates by MAN_ID
  std::string FINISH;              // the drop-off marker's template

  void on_start() override;  // the reset step; the map switch calls it too
  void on_update() override;

  void STOP_ENGINE();
  void ACCEPT();
  void OTMENA();
  void OK();
  void FALIED_OK();

 private:
  void make_offer();
  void ride();
};

// One destination of the passenger job: its names and where its drop-off
// stands, `along` metres out of the road-table place `place` on the road
// towards `toward`.
struct PassengerDestination {
  std::string_view russian, english;
  const char* place = nullptr;
  const char* toward = nullptr;
  float along = 45;  // out of the town centre, clear of its junction
};
// The summer rows 1..14 and the snow rows 0..5, as the draws index them.
const PassengerDestination* passenger_destination(bool snow, int row);
// The drop-off's point on the ground: on the road, in the right-hand lane; the road's heading there.
inline constexpr float kDropOffAside = 3;
engine::Vec3 drop_off_point(const PassengerDestination& d, float* heading = nullptr);
// Puts the drop-off marker's "PAS_POS" there, laid flat along the road.
void place_drop_off(engine::GameObject& pos, const PassengerDestination& d);

// Comfort in whole per cent: x 10000 rounded half to even, then whole hundredths.
int comfort_percent(float comfort);
// The shown distance in the game's kilometres: whole metres / 98.
int passenger_km(float metres);

}  // namespace kovr
