// The step machine of one story task: its phone panels, the steps the world reports done, and the panel handlers.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "story_police_events/mission_steps.h"

namespace kovr {

class MISSION_CONTROL : public engine::Component {
 public:
  static inline int COMPLETE_EP = 0;        // 1 = the running task's current step is done
  static inline int PHOTO_CEHCKPOINTS = 0;  // photo points passed in the photo tasks
  static inline int DESTROYED_CARS = 0;     // parked cars smashed in the smashing task

  // ---- working values ----
  int EP_ = 0;            // the task's step
  int gonorar_race1 = 0;  // prize of the finished race, roubles

  // ---- scene references ----
  std::vector<engine::Ref<engine::GameObject>> EPISODES_UI;    // phone panels; 0 is the call
  std::vector<std::string> EPISODES;                           // step prop templates
  std::vector<engine::Ref<engine::GameObject>> EPISODES_TEXT;  // briefing texts
  engine::Ref<engine::GameObject> player, PHONE_UI, UI_CANVAS, UI_CANVAS2, ENGINE_START, BRAKE_BUTTON, BLUR, CLICK,
      CAR_DOOR, REMONT, UI_CHECKPOINT, RACIA;
  // People in the cab, loads, people and props at the task's places, by StoryProp.
  std::array<engine::Ref<engine::GameObject>, kStoryProps> props;

  void on_enable() override;   // the call rings
  void on_disable() override;  // the task's briefing goes with it
  void on_update() override;   // the step machine

  // Common operations.
  void HIDE_UI_();
  void START_TRUCK();
  void START_TRUCK2();
  void clear();   // the step props go
  void repair();

  // A panel handler by its name ("START_ZADANIE_13_3"); false when there is none.
  bool run_handler(std::string_view name);
  void START_ZADANIE_1();  // the first task's opening

  // Undoes what the running attempt put on the truck and in the world, for a cancelled task.
  void abort_attempt();

  engine::Ref<engine::GameObject>& prop(StoryProp p) { return props[static_cast<std::size_t>(p)]; }

 private:
  void run(const StorySteps& steps, int task);
  void show_panel(int n);
  void hide_panels();
  void create(int entry);
  void race_finish(int task);
  void set_truck_mass(float kg);

  // What this attempt changed beyond its props, so a cancel can undo it.
  bool story_cargo_ = false;
  bool heavy_ = false;
  float mass_before_ = 0;
};

}  // namespace kovr
