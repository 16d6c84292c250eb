// The story scheduler of the driving scene: picks the next task, runs the call timer, checks the truck, starts and closes tasks.
#pragma once

#include <array>

#include "platform/engine.h"

namespace kovr {

class MISSION_CONTROL;

class MISSION_MANAGER : public engine::Component {
 public:
  static constexpr int kTasks = 31;

  static inline bool IN_MISSION = false;  // a story task, race or rally is running
  static inline bool COMPLETE = false;    // the running task's last step is done
  static inline int CURRENT_ZADANIE = 0;  // index of the chosen task, 0..30
  static inline int BONUS_MONEY = 0;      // reward of the task being completed, roubles
  static inline float BONUS_XP = 0;       // and its experience, a fraction of a driving level
  static inline bool REWARD_DUE = false;  // a task's end set the reward above and the pop-up has not paid it yet

  // ---- working values ----
  float ZADANINE_TIMER = 0;  // the call timer: a task is offered once it passes 10
  std::array<int, kTasks> ZAD{};  // copies of "ZADANIE_0".."ZADANIE_30"
  int ZAD_STAD = 0;               // copy of "ZADANIE_STADION"

  // ---- scene references ----
  std::array<engine::Ref<engine::GameObject>, kTasks> ZADANIE_OBJ;  // task objects, index = task
  engine::Ref<engine::GameObject> PLAYER, podgotovka_UI, podgotovka_UI_CAR, podgotovka_UI_BENZIN, BUSY, COMPLETE_UI,
      PHONE_UI, STADION_NEWS, BRAKE_BUTTON, BLUR, ENGINE_START, UI_CANVAS, UI_CANVAS2;

  void on_start() override;   // the start step: picks the first unfinished task; the map switch calls it after CANCEL
  void on_update() override;
  void CANCEL();              // aborts the running story task

  // Panel buttons.
  void CLOSE_STADION_NEWS();  // the stadium news read: the driving screen comes back
  void CLOSE_BUSY();

  // The running task's object and its step machine; none when the index is out of range.
  engine::GameObject* task_object() const;
  MISSION_CONTROL* task_control() const;

 private:
  void stadium_news();
  void preparation_screen();
  void tick();
  void start_task();
  void show_preparation();
};

// The call timer's start value for each task.
float call_timer_start(int task);

}  // namespace kovr
