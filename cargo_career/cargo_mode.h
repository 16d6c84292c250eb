// The cargo job controller; its class-level fields are the current cargo contract.
#pragma once

#include <string>

#include "platform/engine.h"

namespace kovr {

// The contract lives for the whole process and is never stored; a job's
// fields keep their values after it until the next card is tapped.
class CARGO_MODE : public engine::Component {
 public:
  static inline int CURRENT_CATEGORY_SELECT = 0;  // snow-map delivery column 0..7
  static inline std::string GRUZ_NAME;            // cargo kind name as the card showed it
  static inline std::string GRUZ_KUDA;            // destination name as the card showed it
  static inline std::string GRUZ_OTKUDA;          // origin name, written at pick-up
  static inline int CARGO_ID = 0;                 // kind index within the offer category
  static inline int TIME = 0;                     // contract hours left; may go negative (late)
  static inline int TIME_ROAD = 0;                // contract hours since the load
  static inline int MAX_TIME = 0;                 // hours allowed as offered, never halved
  static inline int PROBEG = 0;                   // km driven under the job
  static inline int ROAD_FUEL = 0;                // litres burnt under the job
  static inline int MASSA = 0;                    // load weight in tonnes
  static inline int XRUPKOST = 0;                 // fragility: exclusive bound of the loss per hit
  static inline int MONEY = 0;                    // contract value in roubles
  static inline int PICKUP_GRUZ = 0;              // job event code (JobEvent)
  static inline int KUZOV = 0;                    // body the job needs (BodyCode), 0 once fitted
  static inline bool MAFIA_CARGO_ = false;        // the job carries mafia goods
  static inline int CARGO_BONUS_SPEED = 0;        // express
  static inline int CARGO_BONUS_HEIGHT = 0;       // heavy load
  static inline int CARGO_BONUS_DANGER = 0;       // dangerous goods
  static inline int CARGO_BONUS_XRUPK = 0;        // fragile goods
  static inline int CARGO_PERCENT = 0;            // cargo integrity 0..100; 0 fails the job
  static inline int CARGO_CATERGORY = 0;          // offer category 1..11; 11 is mafia goods
};

}  // namespace kovr
