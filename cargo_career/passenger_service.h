// The passenger job: who rides and how comfortably.
#pragma once

#include "platform/engine.h"

namespace kovr {

class PASSENGER_SERVICE : public engine::Component {
 public:
  static inline int MAN_ID = 0;                  // model index of the waiting passenger
  static inline bool PASSENGER_DAMAGED = false;  // a jolt happened and is not yet applied
  static inline bool PASSENGER_PICKUP = false;   // a passenger is aboard
  static inline int V_PASSENGER = 0;             // presence flag of the passenger stop
  static inline int PASSENGER_CANCEL = 0;        // the offer was refused
  static inline float PASSENGER_STATUS = 0;      // comfort, 1 = 100 %

  void on_start() override;  // drops the passenger job; the map switch calls it too
};

}  // namespace kovr
