// The story tasks as data: what each step of the step machine and each panel handler does, in order.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kovr {

// What a step or a handler does, one operation at a time.
enum class StoryOp : std::uint8_t {
  End,           // the end of a list
  Click,         // the click sound at the camera
  CarDoor,       // the car door sound at the camera
  StartTruck,    // phone away, the engine-start control back
  StartTruck2,   // phone away, engine running, the driving screen up
  HideUi,        // the driving screen away, engine off, blur on
  Clear,         // the step props (tagged "MISSION") go
  Create,        // a copy of step prop template `arg` at the task object's pose
  Show,          // the task's object `arg` (StoryProp) shown
  Hide,          // and hidden
  ShowText,      // briefing text `arg` shown
  Cargo,         // a story load needing body `arg` goes on the truck
  Release,       // the story load comes off; the body is restored
  ReleaseFull,   // the same, and the needed body and the cargo-mode flag cleared
  SetStep,       // the step counter to `arg`
  Panel,         // phone panel `arg` up
  Repair,        // the truck repaired, in memory and in its keys
  RaceOn,        // the story race begins
  GenericStep1,  // photo counter 0, step 2, clear, panel 2
  Reward,        // the task's reward set and its completion raised
  MarkDone,      // the task's key, respect and achievement
  ClearStepFlag,
  RaiseStepFlag,
  Tutorial,      // the tutorial panel follows
  MoveTruck,     // the truck to pose `arg` (StoryPose)
  LeaveCabView,  // out of the cab view when it is on
  Explode,       // the explosion set piece starts
  HeavyTruck,    // the truck weighs 16000
  LightTruck,    // and 6000 again once the heavy load is off
  PhotoReset,    // the photo counter back to 0
  SaveGame,      // a save asked for at once
  CompleteStory, // the campaign marked done in its key
};

// The objects a task shows and hides: people in the cab, loads, people and props at its places.
enum class StoryProp : std::uint8_t {
  IGOR_IN_CABIN, SEREGA_IN_CABIN, IVAN_IN_CABIN, WORKER, FEAR_UI, GRUZ_DROVA, GRUZ_KONTRABANDA, GRUZ_IGOR,
  BOXES_VSSTREET, POTATE, CARGO_NEW, CARGO_NEW2, TENT, OLD_MANS, MAX, MILITARY, MILITARY2, WHALE,
};
inline constexpr int kStoryProps = 18;

enum class StoryPose : std::uint8_t { ExplosionSite, FirstTaskEnd, ExplosionTaskEnd };

struct StoryStep {
  StoryOp op = StoryOp::End;
  std::int8_t arg = 0;
};
using StorySteps = std::array<StoryStep, 12>;

// Rows of the step machine: what a task does when its step `ep` is done.
struct StepRow {
  std::int8_t task;
  std::int8_t ep;
  StorySteps steps;
};
std::span<const StepRow> story_step_rows();
// The row for a task's step, or none.
const StepRow* story_step_row(int task, int ep);

// The panel handlers: openings, steps, and the ends that are built here.
struct HandlerRow {
  std::string_view name;
  std::int8_t task;
  StorySteps steps;
};
std::span<const HandlerRow> story_handlers();
const HandlerRow* story_handler(std::string_view name);

// A reward paid when a task ends: roubles, experience and the change of respect. A race task pays the
// prize of the place it finished in instead of `money`.
struct StoryReward {
  std::int8_t task;
  int money;
  float xp;
  int respect;
  bool race_prize = false;
};
const StoryReward* story_reward(int task);

// Where the truck is put: heading in degrees first, then the position.
struct StoryTruckPose {
  float heading, x, y, z;
};
StoryTruckPose story_pose(StoryPose pose);

// The race tasks and their prizes by place 1..3.
bool story_race_task(int task);
int story_race_prize(int task, int place);

}  // namespace kovr
