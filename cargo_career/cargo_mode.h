// The cargo job controller; its class-level fields are the current cargo contract.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {

// The contract lives for the whole process and is never stored; a job's
// fields keep their values after it until the next card is tapped.
class CARGO_MODE : public engine::Component {
 public:
  static constexpr float kMassPerTonne = 400;  // the truck's body takes this much mass per tonne of load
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

  // The truck and the transform loads ride on.
  engine::Ref<engine::GameObject> PLAYER, PARENT;
  // Load templates by offer category, indexed by CARGO_ID; a load sits on the
  // deck at load_position under PARENT.
  std::vector<std::string> CARGOS, CARGOS2, CARGOS3, CARGOS4, CARGOS5, CARGOS6, CARGOS7, CARGOS8, CARGOS9, CARGOS10;
  std::string MAFIA_CARGO;
  engine::Vec3 load_position;
  engine::Ref<engine::GameObject> TANKER;
  std::string TANKER_TEX1, TANKER_TEX2, TANKER_TEX3, TANKER_TEX4;
  // Delivery-marker templates and what was found in the last one spawned.
  std::string FINISH, FINISH_MAFIA;
  engine::Ref<engine::GameObject> FINISH_POS, FINISH_POS_MAFIA, FINISH_POS_MAFIA_CAR;
  engine::Ref<engine::GameObject> STRELKA, STRELKA_, STRELKA_2;
  engine::Ref<engine::GameObject> UI_SPEED, UI_WEIGHT, UI_DANGER, UI_DANGER2, UI_XRUPK, UI_KUZOV, TIME_UI, DEST_UI,
      NAME_UI, UI_CARGO_TEXT, CARGO_PANEL, HURRYUP_UI, HURRYUP_UI_MAFIA, CARGO_FALIED_UI;
  // The failure windows, the colour effect and sound of a failed job, and the
  // driving screen parts a failure hides.
  engine::Ref<engine::GameObject> CARGO_FALIED_UI_MAFIA, cc_saturation, FALIED_SND, ENGINE_RUN, BRAKE_BUTTON, UI_CANVAS;
  float falied_timer = 0;
  bool falied_sound = false;

  float timer = 0;      // the contract clock's accumulator
  float y_kuzov = 1150;  // the cargo panel's height while it slides in
  bool hurry_msg = false;

  void on_create() override;
  void on_update() override;
  // Places the delivery marker of GRUZ_KUDA.
  void SET_WAYPOINT();
  // The close buttons of the regular and of the mafia failure window.
  void CLOSE_FALIED_UI();
  void CLOSE_FALIED_UI_MAFIA();

 private:
  void clean_up();
  void load();
  void contract_clock();
  void failure_sequence();
  void close_failure(const engine::Ref<engine::GameObject>& window);
  const std::vector<std::string>* load_templates(int category) const;
};

// A load with three looks: one is drawn when the load is made.
class GRUZ_VARIANTS : public engine::Component {
 public:
  engine::Ref<engine::GameObject> VAR1, VAR2, VAR3;
  int rnd = 0;
  void on_create() override;
};

}  // namespace kovr
