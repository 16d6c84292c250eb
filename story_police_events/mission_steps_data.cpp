// The 31 story tasks' steps and panel handlers as tables, with their rewards, prizes and truck poses.
#include <algorithm>
#include <array>

#include "story_police_events/mission_steps.h"

namespace kovr {
namespace {

using enum StoryOp;
using P = StoryProp;

// The enum's position becomes the step's `arg`, so the first prop is 0 and WHALE, the last of 18,
// is 17. The tables follow a change of order in StoryProp when rebuilt, but a prop number written
// out by hand would not.
constexpr std::int8_t prop(P p) { return static_cast<std::int8_t>(p); }
// Show and Hide carry the prop in the same way, so one undoes the other. In these tables each prop
// that a task shows is hidden again by a later list of the same task.
constexpr StoryStep show(P p) { return {Show, prop(p)}; }
constexpr StoryStep hide(P p) { return {Hide, prop(p)}; }
// The body number is narrowed to 8 bits without a check. The tables use bodies 1 to 4. Each task
// that has a Cargo step also has a Release or ReleaseFull further on, so a new load needs both.
constexpr StoryStep cargo(int body) { return {Cargo, static_cast<std::int8_t>(body)}; }
// The entry says nothing about the task: the shared opening uses entry 0 for many tasks. It means
// something only together with the task number of the row or handler it stands in.
constexpr StoryStep creates(int entry) { return {Create, static_cast<std::int8_t>(entry)}; }
// The value set here is the `ep` that the next row lookup has to find, so it must lead to an
// existing row or to the task's last stage.
constexpr StoryStep step_to(int ep) { return {SetStep, static_cast<std::int8_t>(ep)}; }
// The panel number usually equals the new step, but it need not. Task 14 goes to step 2 without a
// panel, so its row for step 2 sets step 3 and raises panel 2.
constexpr StoryStep panel(int n) { return {Panel, static_cast<std::int8_t>(n)}; }

// The usual step: the counter on, the next panel up; some tasks clear the props first.
constexpr StorySteps next(int ep) { return {{step_to(ep), panel(ep)}}; }
// next_clear(2) gives SetStep 2, Clear, Panel 2 and then nine default steps, which are End. Lists
// have no stored length, so this filling is what marks where they stop. The longest lists here use
// 10 of the 12 places; a list that filled all 12 would have no End.
constexpr StorySteps next_clear(int ep) { return {{step_to(ep), {Clear}, panel(ep)}}; }
// One operation stands for the whole change and takes no step number. It goes to step 2 whatever
// row it is in, so it fits only rows for step 1, which is where it is used.
constexpr StorySteps generic_step_1() { return {{{GenericStep1}}}; }

// Both keys are narrowed to 8 bits with a cast, which the compiler accepts even when the value
// doesn't fit: 200 would become -56. The present tasks 0 to 30 and steps 0 to 3 are well inside
// the range.
constexpr StepRow row(int task, int ep, StorySteps steps) {
  return {static_cast<std::int8_t>(task), static_cast<std::int8_t>(ep), steps};
}

// A row is keyed by the step just finished, while its SetStep names the one that follows. Task 0
// goes from row 0 to step 1 and from row 1 to step 2, which has no row because END_ZADANIE_1
// closes the task. Tasks 1 and 5 close inside their step 1 rows, with Reward and MarkDone, so they
// have no END handler below.
constexpr auto kStepRows = std::to_array<StepRow>({
    row(0, 0, {{{Repair}, step_to(1), {Clear}, panel(1)}}),
    row(0, 1, next_clear(2)),
    row(1, 0, next_clear(1)),
    row(1, 1, {{step_to(2), {Clear}, {HideUi}, {StartTruck}, {Reward}, {MarkDone}, {ClearStepFlag}}}),
    row(2, 0, next_clear(1)),
    row(2, 1, next_clear(2)),
    row(3, 0, next(1)),
    row(3, 1, next(2)),
    row(4, 0, next(1)),
    row(4, 1, next(2)),
    row(5, 0, next(1)),
    row(5, 1, {{step_to(2), {Clear}, {HideUi}, {StartTruck}, {Reward}, hide(P::IGOR_IN_CABIN), {MarkDone},
                {ClearStepFlag}}}),
    // The race tasks' finish with the place is taken before these rows.
    row(6, 0, {{step_to(1), panel(1), {RaceOn}}}),
    row(6, 1, generic_step_1()),
    row(7, 0, {{step_to(1), panel(1), {RaceOn}}}),
    row(7, 1, generic_step_1()),
    row(8, 0, {{step_to(1), panel(1), {RaceOn}}}),
    row(8, 1, generic_step_1()),
    row(9, 0, next(1)),
    row(9, 1, {{step_to(2), hide(P::FEAR_UI), hide(P::IGOR_IN_CABIN), hide(P::WORKER), panel(2)}}),
    row(10, 0, next(1)),
    row(10, 1, next(2)),
    row(10, 2, next(3)),
    row(11, 0, next(1)),
    row(11, 1, next(2)),
    row(12, 0, next(1)),
    row(12, 1, next(2)),
    row(12, 2, next(3)),
    row(12, 3, next(4)),
    row(13, 0, next(1)),
    row(13, 1, next(2)),
    row(14, 0, next(1)),
    // The second load is taken on without a call: the drive goes straight on.
    row(14, 1, {{step_to(2), {HideUi}, {Clear}, cargo(1), {CarDoor}, {Click}, show(P::GRUZ_KONTRABANDA), creates(2),
                 {StartTruck}, {ClearStepFlag}}}),
    row(14, 2, {{step_to(3), panel(2)}}),
    row(15, 0, next(1)),
    row(15, 1, next(2)),
    row(16, 0, next(1)),
    row(16, 1, next(2)),
    row(17, 0, next(1)),
    row(17, 1, next(2)),
    row(18, 0, next(1)),
    row(18, 1, generic_step_1()),
    row(19, 0, {{{Repair}, step_to(1), panel(1)}}),
    row(19, 1, next_clear(2)),
    row(20, 0, next(1)),
    row(20, 1, next(2)),
    row(21, 0, next(1)),
    row(21, 1, next(2)),
    row(22, 0, next(1)),
    row(22, 1, next(2)),
    row(23, 0, next(1)),
    row(23, 1, next(2)),
    row(23, 2, next(3)),
    row(24, 0, next_clear(1)),
    row(24, 1, next_clear(2)),
    row(25, 0, next_clear(1)),
    row(25, 1, generic_step_1()),
    row(25, 2, next_clear(3)),
    row(25, 3, next_clear(4)),
    row(26, 0, next_clear(1)),
    row(26, 1, generic_step_1()),
    row(27, 0, next_clear(1)),
    row(27, 1, generic_step_1()),
    row(28, 0, next_clear(1)),
    row(28, 1, generic_step_1()),
    row(29, 0, next_clear(1)),
    row(29, 1, generic_step_1()),
    row(29, 2, next_clear(3)),
    row(30, 0, next_clear(1)),
    row(30, 1, generic_step_1()),
});

// The number in a name is one more than the task: START_ZADANIE_15 belongs to task 14. The name is
// kept as a view, so it has to point at text that outlives the table, as the string literals do.
constexpr HandlerRow handler(std::string_view name, int task, StorySteps steps) {
  return {name, static_cast<std::int8_t>(task), steps};
}
// The plain opening: the call taken, the first step's props out.
constexpr StorySteps kOpening = {{{Click}, {StartTruck}, creates(0)}};
// A passenger gets in and the drive goes on to the next place.
constexpr StorySteps passenger(P who, int entry) {
  // Clear stands before Create because the other way round it would take away the prop just put
  // out for the next place. The passenger is a shown object and not a step prop, so he needs his
  // own Hide at the end of the ride.
  return {{{Clear}, show(who), {CarDoor}, {Click}, {StartTruck}, creates(entry)}};
}
// A story load goes on with its passenger.
constexpr StorySteps contraband() {
  // Tasks 11 and 12 share this list but unload at different times. Task 11 keeps the load until
  // END_ZADANIE_12, while task 12 drops it in START_ZADANIE_13_2 and so has no release in its end.
  return {{{Clear}, cargo(1), show(P::GRUZ_KONTRABANDA), show(P::IGOR_IN_CABIN), {CarDoor}, {Click}, {StartTruck},
           creates(1)}};
}
// This differs from drive_on in using StartTruck2. The race itself isn't begun here: RaceOn comes
// from the step 0 rows of tasks 6, 7 and 8.
constexpr StorySteps race_start() { return {{{Clear}, {Click}, {StartTruck2}, creates(1)}}; }
// This is the passenger list without the person and the door sound. In task 10 it puts out entry
// 1, because START_ZADANIE_11_1 raises the step flag and creates nothing.
constexpr StorySteps drive_on(int entry) { return {{{Clear}, {Click}, {StartTruck}, creates(entry)}}; }
// The load is shown before Clear and must stay visible through it, so it can't be one of the
// tagged step props. For body 4 with CARGO_NEW2 in task 22, END_ZADANIE_23 undoes both halves:
// Release for the body and Hide for the prop.
constexpr StorySteps load_then_clear(int body, P load) {
  return {{cargo(body), show(load), {Clear}, {Click}, {StartTruck}, creates(1)}};
}

// The pose travels as its enum position, so FirstTaskEnd is stored as 1 and is turned into
// coordinates by story_pose.
constexpr StoryStep move_to(StoryPose pose) { return {MoveTruck, static_cast<std::int8_t>(pose)}; }
// Ends with nothing of the task left on the truck.
constexpr StorySteps kPlainEnd = {{{Click}, {StartTruck}, {Reward}, {MarkDone}}};
// This undoes passenger() for Ivan: he is hidden and then the door sounds. As in the other
// endings, Reward comes before MarkDone.
constexpr StorySteps kIvanEnd = {{{Click}, {StartTruck}, {Reward}, hide(P::IVAN_IN_CABIN), {CarDoor}, {MarkDone}}};
// Release takes off the body 3 load that START_ZADANIE_27_1 put on. That load has no prop of its
// own, so there is nothing but Ivan to hide. PhotoReset clears the counter so that no count is
// left over for a later task.
constexpr StorySteps kIvanPhotoEnd = {{{Click}, {StartTruck}, {Release}, {PhotoReset}, {Reward},
                                       hide(P::IVAN_IN_CABIN), {CarDoor}, {MarkDone}}};

// Handlers and step rows alternate. Task 3 runs START_ZADANIE_4 with entry 0, its step 0 row to
// panel 1, START_ZADANIE_4_1 with Igor and entry 1, its step 1 row to panel 2, then END_ZADANIE_4.
// When a step gains a prop, a load or a changed weight, the same task needs a later step that
// takes it back. Names must stay unique, since the lookup stops at the first match.
constexpr auto kHandlers = std::to_array<HandlerRow>({
    // Openings.
    handler("START_ZADANIE_1", 0,
            {{{Click}, {StartTruck}, creates(0), show(P::IGOR_IN_CABIN), {CarDoor}, {ShowText, 0}, {Tutorial}}}),
    handler("START_ZADANIE_2", 1, kOpening),
    handler("START_ZADANIE_3", 2, kOpening),
    handler("START_ZADANIE_4", 3, kOpening),
    handler("START_ZADANIE_5", 4, kOpening),
    handler("START_ZADANIE_6", 5, kOpening),
    handler("START_ZADANIE_7", 6, kOpening),
    handler("START_ZADANIE_8", 7, kOpening),
    handler("START_ZADANIE_9", 8, kOpening),
    handler("START_ZADANIE_10", 9, kOpening),
    handler("START_ZADANIE_11", 10, kOpening),
    handler("START_ZADANIE_12", 11, kOpening),
    handler("START_ZADANIE_13", 12, kOpening),
    handler("START_ZADANIE_14", 13, kOpening),
    handler("START_ZADANIE_15", 14, {{{ShowText, 1}, {Click}, {StartTruck}, creates(0)}}),
    handler("START_ZADANIE_16", 15, kOpening),
    handler("START_ZADANIE_17", 16, kOpening),
    handler("START_ZADANIE_18", 17, kOpening),
    handler("START_ZADANIE_19", 18, kOpening),
    handler("START_ZADANIE_20", 19, kOpening),
    handler("START_ZADANIE_21", 20, kOpening),
    handler("START_ZADANIE_22", 21, kOpening),
    handler("START_ZADANIE_23", 22, kOpening),
    handler("START_ZADANIE_24", 23, kOpening),
    handler("START_ZADANIE_25", 24, {{{ShowText, 2}, {Click}, {StartTruck}, creates(0)}}),
    handler("START_ZADANIE_26", 25, kOpening),
    handler("START_ZADANIE_27", 26, kOpening),
    handler("START_ZADANIE_28", 27, kOpening),
    handler("START_ZADANIE_29", 28, kOpening),
    handler("START_ZADANIE_30", 29, kOpening),
    handler("START_ZADANIE_31", 30, kOpening),
    // Steps.
    handler("START_ZADANIE_1_1", 0, {{{Click}, {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_2_1", 1, {{{Click}, {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_3_1", 2,
            {{cargo(1), show(P::SEREGA_IN_CABIN), {CarDoor}, {Click}, {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_4_1", 3, passenger(P::IGOR_IN_CABIN, 1)),
    handler("START_ZADANIE_5_1", 4, load_then_clear(1, P::GRUZ_DROVA)),
    handler("START_ZADANIE_6_1", 5, passenger(P::IGOR_IN_CABIN, 1)),
    handler("START_ZADANIE_7_1", 6, race_start()),
    handler("START_ZADANIE_8_1", 7, race_start()),
    handler("START_ZADANIE_9_1", 8, race_start()),
    handler("START_ZADANIE_10_1", 9,
            {{{Clear}, show(P::WORKER), show(P::FEAR_UI), show(P::IGOR_IN_CABIN), {CarDoor}, {Click}, {StartTruck}}}),
    // Igor gets in and has more to say at once.
    handler("START_ZADANIE_11_1", 10,
            {{{Clear}, show(P::IGOR_IN_CABIN), {CarDoor}, {Click}, {StartTruck}, {RaiseStepFlag}}}),
    handler("START_ZADANIE_11_2", 10, drive_on(1)),
    handler("START_ZADANIE_12_1", 11, contraband()),
    handler("START_ZADANIE_13_1", 12, contraband()),
    handler("START_ZADANIE_13_2", 12,
            {{{Clear}, {ReleaseFull}, hide(P::GRUZ_KONTRABANDA), show(P::IGOR_IN_CABIN), {CarDoor}, {Click},
              {StartTruck}, creates(2)}}),
    handler("START_ZADANIE_13_3", 12,
            {{{Click}, {StartTruck}, {MoveTruck, static_cast<std::int8_t>(StoryPose::ExplosionSite)}, {LeaveCabView},
              {Explode}}}),
    handler("START_ZADANIE_14_1", 13,
            {{{Clear}, show(P::GRUZ_IGOR), cargo(1), show(P::IGOR_IN_CABIN), {CarDoor}, {Click}, {StartTruck},
              creates(1)}}),
    handler("START_ZADANIE_15_1", 14, {{{Clear}, {CarDoor}, {Click}, {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_16_1", 15,
            {{{Clear}, show(P::GRUZ_KONTRABANDA), cargo(1), {CarDoor}, {Click}, {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_17_1", 16,
            {{{Clear}, show(P::BOXES_VSSTREET), cargo(1), {CarDoor}, {Click}, {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_18_1", 17, {{{Clear}, cargo(3), {Click}, {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_20_1", 19, drive_on(1)),
    handler("START_ZADANIE_21_1", 20, load_then_clear(1, P::POTATE)),
    handler("START_ZADANIE_22_1", 21, load_then_clear(1, P::CARGO_NEW)),
    handler("START_ZADANIE_23_1", 22, load_then_clear(4, P::CARGO_NEW2)),
    handler("START_ZADANIE_24_1", 23,
            {{cargo(1), show(P::MAX), show(P::TENT), {Clear}, {Click}, {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_24_2", 23, {{{Release}, hide(P::TENT), {Clear}, {Click}, {StartTruck}, creates(2)}}),
    handler("START_ZADANIE_25_1", 24, passenger(P::IVAN_IN_CABIN, 1)),
    handler("START_ZADANIE_26_1", 25, passenger(P::IVAN_IN_CABIN, 1)),
    handler("START_ZADANIE_26_2", 25, drive_on(2)),
    handler("START_ZADANIE_26_3", 25, {{show(P::OLD_MANS), {Clear}, cargo(1), {Click}, {StartTruck}, creates(3)}}),
    handler("START_ZADANIE_27_1", 26,
            {{{Clear}, show(P::IVAN_IN_CABIN), cargo(3), {CarDoor}, {Click}, {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_28_1", 27,
            {{{Clear}, show(P::IVAN_IN_CABIN), show(P::MILITARY), show(P::MILITARY2), cargo(1), {CarDoor}, {Click},
              {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_29_1", 28,
            {{{Clear}, show(P::IVAN_IN_CABIN), show(P::WHALE), {HeavyTruck}, cargo(2), {CarDoor}, {Click},
              {StartTruck}, creates(1)}}),
    handler("START_ZADANIE_30_1", 29, passenger(P::IVAN_IN_CABIN, 1)),
    handler("START_ZADANIE_30_2", 29,
            {{{Clear}, show(P::IVAN_IN_CABIN), cargo(1), show(P::MILITARY), {CarDoor}, {Click}, {StartTruck},
              creates(2)}}),
    handler("START_ZADANIE_31_1", 30, passenger(P::IVAN_IN_CABIN, 1)),
    // The ends: the truck back, the task's people and loads off it, the reward set and the task marked done.
    // The first task's end brings the truck home, the explosion's puts it by the site.
    handler("END_ZADANIE_1", 0, {{{Click}, {StartTruck}, {Reward}, hide(P::IGOR_IN_CABIN), {CarDoor}, {MarkDone},
                                  move_to(StoryPose::FirstTaskEnd)}}),
    handler("END_ZADANIE_3", 2,
            {{{Click}, {StartTruck}, {ReleaseFull}, {Reward}, hide(P::SEREGA_IN_CABIN), {CarDoor}, {MarkDone}}}),
    handler("END_ZADANIE_4", 3, {{{Click}, {StartTruck}, {Reward}, hide(P::IGOR_IN_CABIN), {CarDoor}, {MarkDone}}}),
    handler("END_ZADANIE_5", 4, {{{Click}, {StartTruck}, {Release}, {Reward}, hide(P::GRUZ_DROVA), {MarkDone}}}),
    handler("END_ZADANIE_7", 6, kPlainEnd),
    handler("END_ZADANIE_8", 7, kPlainEnd),
    handler("END_ZADANIE_9", 8, kPlainEnd),
    handler("END_ZADANIE_10", 9,
            {{{Click}, {StartTruck}, {Reward}, hide(P::IGOR_IN_CABIN), hide(P::WORKER), {MarkDone}}}),
    handler("END_ZADANIE_11", 10, {{{Click}, {StartTruck}, {Reward}, hide(P::IGOR_IN_CABIN), {CarDoor}, {MarkDone}}}),
    handler("END_ZADANIE_12", 11,
            {{{Click}, {StartTruck}, {ReleaseFull}, {Reward}, hide(P::IGOR_IN_CABIN), hide(P::GRUZ_KONTRABANDA),
              {CarDoor}, {MarkDone}}}),
    handler("END_ZADANIE_13", 12,
            {{{Click}, {StartTruck}, {Reward}, hide(P::IGOR_IN_CABIN), hide(P::GRUZ_KONTRABANDA), {CarDoor},
              {MarkDone}, move_to(StoryPose::ExplosionTaskEnd)}}),
    handler("END_ZADANIE_14", 13,
            {{{Click}, {StartTruck}, hide(P::GRUZ_IGOR), {ReleaseFull}, {Reward}, hide(P::IGOR_IN_CABIN), {CarDoor},
              {MarkDone}}}),
    handler("END_ZADANIE_15", 14,
            {{{Click}, {StartTruck}, hide(P::GRUZ_KONTRABANDA), {ReleaseFull}, {Reward}, {CarDoor}, {MarkDone}}}),
    handler("END_ZADANIE_16", 15,
            {{{Click}, {StartTruck}, hide(P::GRUZ_KONTRABANDA), {ReleaseFull}, {Reward}, {MarkDone}}}),
    handler("END_ZADANIE_17", 16,
            {{{Click}, {StartTruck}, hide(P::BOXES_VSSTREET), {ReleaseFull}, {Reward}, {CarDoor}, {MarkDone}}}),
    handler("END_ZADANIE_18", 17,
            {{{Click}, {StartTruck}, hide(P::BOXES_VSSTREET), {ReleaseFull}, {Reward}, {MarkDone}}}),
    handler("END_ZADANIE_19", 18, kPlainEnd),
    handler("END_ZADANIE_20", 19, kPlainEnd),
    handler("END_ZADANIE_21", 20, {{{Click}, {StartTruck}, {Release}, {Reward}, hide(P::POTATE), {MarkDone}}}),
    handler("END_ZADANIE_22", 21, {{{Click}, {StartTruck}, {Release}, {Reward}, hide(P::CARGO_NEW), {MarkDone}}}),
    handler("END_ZADANIE_23", 22, {{{Click}, {StartTruck}, {Release}, {Reward}, hide(P::CARGO_NEW2), {MarkDone}}}),
    handler("END_ZADANIE_24_", 23, {{{Click}, {StartTruck}, {Reward}, hide(P::MAX), {MarkDone}, {SaveGame}}}),
    handler("END_ZADANIE_25", 24, kIvanEnd),
    handler("END_ZADANIE_26", 25,
            {{{Click}, {StartTruck}, hide(P::OLD_MANS), {Release}, {PhotoReset}, {Reward}, hide(P::IVAN_IN_CABIN),
              {CarDoor}, {MarkDone}}}),
    handler("END_ZADANIE_27", 26, kIvanPhotoEnd),
    handler("END_ZADANIE_28", 27,
            {{{Click}, {StartTruck}, hide(P::MILITARY), hide(P::MILITARY2), {Release}, {PhotoReset}, {Reward},
              hide(P::IVAN_IN_CABIN), {CarDoor}, {MarkDone}}}),
    // The whale off, the truck weighs what it did before it.
    handler("END_ZADANIE_29", 28,
            {{{Click}, {StartTruck}, {LightTruck}, hide(P::WHALE), {Release}, {PhotoReset}, {Reward},
              hide(P::IVAN_IN_CABIN), {CarDoor}, {MarkDone}}}),
    handler("END_ZADANIE_30", 29,
            {{{Click}, {StartTruck}, hide(P::MILITARY), {Release}, {PhotoReset}, {Reward}, hide(P::IVAN_IN_CABIN),
              {CarDoor}, {MarkDone}}}),
    handler("END_ZADANIE_31", 30,
            {{{Click}, {StartTruck}, {Reward}, hide(P::IVAN_IN_CABIN), {CarDoor}, {MarkDone}, {CompleteStory}}}),
});

// What each task's end pays and does to the driver's respect. The two tasks that only bring Ivan along pay no
// money of their own: the pop-up would otherwise show and pay the last task's sum again.
constexpr auto kRewards = std::to_array<StoryReward>({
    {.task = 0, .money = 1000, .xp = 0.1f, .respect = -1},
    {.task = 1, .money = 0, .xp = 0.1f, .respect = 0},
    {.task = 2, .money = 4000, .xp = 0.2f, .respect = -1},
    {.task = 3, .money = 0, .xp = 0.3f, .respect = -1},
    {.task = 4, .money = 0, .xp = 0.2f, .respect = -1},
    {.task = 5, .money = 0, .xp = 0.2f, .respect = -1},
    {.task = 6, .money = 0, .xp = 0.4f, .respect = -1, .race_prize = true},
    {.task = 7, .money = 0, .xp = 0.4f, .respect = -1, .race_prize = true},
    {.task = 8, .money = 0, .xp = 0.4f, .respect = -1, .race_prize = true},
    {.task = 9, .money = 5000, .xp = 0.3f, .respect = 1},
    {.task = 10, .money = 0, .xp = 0.5f, .respect = -1},
    {.task = 11, .money = 10000, .xp = 0.3f, .respect = 1},
    {.task = 12, .money = 0, .xp = 0.6f, .respect = -2},
    {.task = 13, .money = 5000, .xp = 0.2f, .respect = -1},
    {.task = 14, .money = 6000, .xp = 0.2f, .respect = -1},
    {.task = 15, .money = 8000, .xp = 0.2f, .respect = -1},
    {.task = 16, .money = 8000, .xp = 0.25f, .respect = -1},
    {.task = 17, .money = 10000, .xp = 0.2f, .respect = -1},
    {.task = 18, .money = 7000, .xp = 0.3f, .respect = -1},
    {.task = 19, .money = 15000, .xp = 0.5f, .respect = 2},
    {.task = 20, .money = 0, .xp = 0.2f, .respect = -1},
    {.task = 21, .money = 8000, .xp = 0.3f, .respect = -1},
    {.task = 22, .money = 15000, .xp = 0.3f, .respect = -1},
    {.task = 23, .money = 5000, .xp = 0.5f, .respect = -1},
    {.task = 24, .money = 0, .xp = 0.1f, .respect = -1},
    {.task = 25, .money = 5000, .xp = 0.2f, .respect = -1},
    {.task = 26, .money = 10000, .xp = 0.2f, .respect = -1},
    {.task = 27, .money = 12000, .xp = 0.3f, .respect = -1},
    {.task = 28, .money = 20000, .xp = 0.5f, .respect = -1},
    {.task = 29, .money = 15000, .xp = 0.3f, .respect = -1},
    {.task = 30, .money = 0, .xp = 0.1f, .respect = -1},
});
// This checks the count alone. Each task from 0 to 30 must still appear once, because story_reward
// searches by the task number and not by position.
static_assert(kRewards.size() == 31, "a reward for every task");

// Prizes of the race tasks 6, 7 and 8 for places 1, 2 and 3.
constexpr std::array<std::array<int, 3>, 3> kRacePrizes = {{
    {10000, 8000, 5000},
    {12000, 10000, 8000},
    {20000, 15000, 10000},
}};

// Each row is compared with the one before it, so a table in which all neighbours are in order is
// in order as a whole. Being constexpr, it costs nothing at run time.
constexpr bool rows_ordered() {
  // Counting starts at 1 because each pass looks back one row; a table with one row passes at
  // once.
  for (std::size_t i = 1; i < kStepRows.size(); ++i) {
    const StepRow& a = kStepRows[i - 1];
    const StepRow& b = kStepRows[i];
    // The step is compared only inside one task, so going from (5, 1) to (6, 0) is fine although
    // the step drops. Equal steps fail too, which means a second row for (14, 1) placed next to
    // the first is refused.
    if (a.task > b.task || (a.task == b.task && a.ep >= b.ep)) return false;
  }
  return true;
}
// The build stops on a misplaced or repeated row. The lookup below doesn't need the order, but it
// does rely on there being one row for a task and step, since it returns the first it meets.
static_assert(rows_ordered(), "step rows go by task, then by step");

}  // namespace

// The span looks straight into the constant table, so it stays valid for the whole run and the
// caller has nothing to free.
std::span<const StepRow> story_step_rows() { return kStepRows; }

// This is a plain scan that returns a pointer into the table. The arguments stay int in the
// comparison, so a value too big for 8 bits matches nothing instead of wrapping onto a real row.
const StepRow* story_step_row(int task, int ep) {
  for (const StepRow& r : kStepRows)
    if (r.task == task && r.ep == ep) return &r;
  // No row is a normal answer and callers must test for it: task 0 at step 2 gets here, because
  // its last row is the one for step 1.
  return nullptr;
}

std::span<const HandlerRow> story_handlers() { return kHandlers; }

// The whole name has to match, including case and the closing underscore of END_ZADANIE_24_. The
// view is used only during the call and isn't kept.
const HandlerRow* story_handler(std::string_view name) {
  for (const HandlerRow& h : kHandlers)
    if (h.name == name) return &h;
  // Unknown names end here, and so does END_ZADANIE_2, whose task is closed by its step row.
  return nullptr;
}

// For tasks 6 to 8 the record has `money` 0 and `race_prize` set, so the sum has to come from
// story_race_prize; experience and respect are still taken from the record.
const StoryReward* story_reward(int task) {
  for (const StoryReward& r : kRewards)
    if (r.task == task) return &r;
  // Only task numbers outside 0 to 30 reach this.
  return nullptr;
}

StoryTruckPose story_pose(StoryPose pose) {
  // The values follow the field order of StoryTruckPose, heading first. The explosion site is
  // therefore heading 195, x 2868, y 16.58 and z 203.7; putting the position first would compile
  // just as well.
  switch (pose) {
    case StoryPose::ExplosionSite: return {195, 2868, 16.58f, 203.7f};
    case StoryPose::FirstTaskEnd: return {90.5f, 1800, 10, 1490.9f};
    // This is the same place as ExplosionSite, kept as a separate case, so moving one doesn't move
    // the other.
    case StoryPose::ExplosionTaskEnd: return {195, 2868, 16.58f, 203.7f};
  }
  // Reached only by a number cast to StoryPose that names no pose; the result is then all zeros,
  // not an error.
  return {};
}

// These bounds must agree with the three rows of kRacePrizes and with the `race_prize` marks in
// kRewards, as story_race_prize subtracts 6 to find its row.
bool story_race_task(int task) { return task >= 6 && task <= 8; }

int story_race_prize(int task, int place) {
  // The test has to come before the casts below: place 0 would give -1, which turns into a huge
  // index as std::size_t. A driver outside the first three places gets 0.
  if (!story_race_task(task) || place < 1 || place > 3) return 0;
  // Both numbers are shifted to start at 0. Task 7 in place 2 reads row 1, column 1, which is
  // 10000.
  return kRacePrizes[static_cast<std::size_t>(task - 6)][static_cast<std::size_t>(place - 1)];
}

}  // namespace kovr
