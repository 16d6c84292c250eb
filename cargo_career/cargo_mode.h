// The cargo job controller; its class-level fields are the current cargo contract.
#pragma once

#include <string>

#include "platform/engine.h"

namespace kovr {

class CARGO_MODE : public engine::Component {
 public:
  static inline std::string GRUZ_KUDA;      // destination name as the card showed it
  static inline std::string GRUZ_OTKUDA;    // origin name, written at pick-up
  static inline int PROBEG = 0;             // km driven under the job
  static inline int ROAD_FUEL = 0;          // litres burnt under the job
  static inline int MONEY = 0;              // contract value in roubles
  static inline int PICKUP_GRUZ = 0;        // job event code (JobEvent)
  static inline int KUZOV = 0;              // body the job needs (BodyCode), 0 once fitted
  static inline bool MAFIA_CARGO_ = false;  // the job carries mafia goods
  static inline int CARGO_PERCENT = 0;      // cargo integrity 0..100; 0 fails the job
};

}  // namespace kovr
