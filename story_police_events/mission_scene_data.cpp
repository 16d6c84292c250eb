// Scene data of the story in "CARRER": the scheduler, the 31 task objects with their phone panels, step prop
// templates, the people and loads the tasks show, the preparation screen, the stadium news and the pop-ups.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/physics.h"
#include "story_police_events/explode_check.h"
#include "story_police_events/hide_mc.h"
#include "story_police_events/mission_control.h"
#include "story_police_events/mission_manager.h"
#include "story_police_events/mission_markers.h"
#include "story_police_events/mission_steps.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

using enum NodeKind;

// Where each task's places are and what the phone says of it.
struct TaskPlace {
  std::string_view place;  // a place of the road table
  float dx, dz;            // from the place, so tasks at one place do not share a spot
  // One line serves every panel of the task: build_tasks puts the call prefix before it on panel 0
  // and the step-done prefix on the later ones.
  std::string_view ru, en;
};

// The row index is the task number, the same one that CURRENT_ZADANIE, the ZADANIE_ save keys,
// kTaskMarks and PropNode::place_of_task use. Moving or inserting a row shifts the meaning of all
// of these, so the tables must change together.
constexpr auto kTaskPlaces = std::to_array<TaskPlace>({
    {"SOUTH_CITY", -40, -30, "Игорь: заберу тебя у трассы, поедем домой", "Igor: I'll pick you up by the road, we drive home"},
    {"OZERSK", 20, 15, "Игорь: осмотрись в Озёрске", "Igor: have a look round Ozersk"},
    {"EAST_SAWMILL", 0, 20, "Серёга: довези доски до города", "Serega: take the boards to town"},
    {"NIZHNEGORSKOYE", 25, 0, "Игорь: подвези меня в Нижнегорское", "Igor: give me a lift to Nizhnegorskoye"},
    {"SOUTH_SAWMILL", -20, 10, "Игорь: дрова для бабушки", "Igor: firewood for grandmother"},
    {"STONE", 15, -15, "Игорь: съездим к старому другу", "Igor: we'll visit an old friend"},
    {"QUARRY", 30, 0, "Гонка по карьеру", "The quarry race"},
    {"SEA_PORT", -30, 20, "Гонка у порта", "The port race"},
    {"NORTH_OILFIELD", 20, 30, "Гонка по промыслу", "The oilfield race"},
    {"FOREST_GROVE", 0, -25, "Игорь: рабочий боится скорости", "Igor: the worker is afraid of speed"},
    {"POLYANA", -15, 15, "Игорь: важный разговор", "Igor: a serious talk"},
    {"ZARECHNOYE", 10, -20, "Игорь: посылка за реку", "Igor: a parcel across the river"},
    {"SEA_PORT", 40, -10, "Игорь: груз из порта", "Igor: a load from the port"},
    {"MILITARY_BASE", -25, -20, "Игорь: вывезти вещи", "Igor: move the belongings"},
    {"BEAR_MOUNTAIN", 20, 10, "Два груза до вечера", "Two loads before the evening"},
    {"OZERSK", -30, -20, "Тайный груз для рынка", "A quiet load for the market"},
    {"SOUTH_CITY", 30, 30, "Коробки для магазина", "Boxes for the shop"},
    {"EAST_SAWMILL", -30, -10, "Коробки на склад", "Boxes for the warehouse"},
    {"NIZHNEGORSKOYE", -20, 25, "Фотографии окрестностей", "Photographs of the country round"},
    {"STONE", -25, 20, "Разбить машины обидчиков", "Smash the offenders' cars"},
    {"POLYANA", 25, -15, "Картошка с поля", "Potatoes from the field"},
    {"QUARRY", -25, 20, "Новый груз для стройки", "A new load for the building site"},
    {"NORTH_OILFIELD", -30, -20, "Тяжёлый трал", "The heavy low-loader"},
    {"FOREST_GROVE", 25, 15, "Макс и палатка", "Max and the tent"},
    {"HOME", 30, -25, "Иван: знакомство", "Ivan: getting acquainted"},
    {"ZARECHNOYE", -20, 20, "Иван: старики и фотографии", "Ivan: the old folk and the photographs"},
    {"SEA_PORT", 10, 40, "Иван: цистерна", "Ivan: the tanker"},
    {"MILITARY_BASE", 30, 20, "Иван: военные", "Ivan: the soldiers"},
    {"SEA_PORT", -40, -30, "Иван: кит", "Ivan: the whale"},
    {"MILITARY_BASE", -30, 30, "Иван: последний рейс военных", "Ivan: the soldiers' last run"},
    {"HOME", -30, 25, "Иван: дорога домой", "Ivan: the road home"},
});
// This catches a missing or extra row, not two rows that were swapped.
static_assert(kTaskPlaces.size() == MISSION_MANAGER::kTasks);

// Panel 0 is the call, which leaves at most four panels for the step handlers and the end of a
// task.
constexpr int kPanels = 5;
// Also the length of TaskMarks::place: entry e there describes the props of template
// "ZADANIE_k_EPe".
constexpr int kPropTemplates = 4;

// The scheduler's own screens, the briefing texts and the story's sounds.
constexpr auto kStoryNodes = std::to_array<SceneNode>({
    {.path = "/PHONE_UI", .kind = Canvas, .active = false},
    {.path = "/PHONE_UI/STADION_NEWS", .active = false},
    {.path = "/PHONE_UI/STADION_NEWS/TEXT", .kind = Text,
     .text = "Новости: на стадионе открылись гонки на грузовиках, ставки принимаются.\n"
             "News: truck races have opened at the stadium, bets are taken."},
    {.path = "/PHONE_UI/STADION_NEWS/CLOSE", .kind = Button},
    {.path = "/UI/CANVAS/podgotovka_UI", .active = false},
    {.path = "/UI/CANVAS/podgotovka_UI/TEXT", .kind = Text,
     .text = "Вам звонят, но грузовик не готов: заправьтесь и почините его.\n"
             "A call is waiting, but the truck is not ready: refuel and repair it."},
    {.path = "/UI/CANVAS/podgotovka_UI/CAR", .kind = Image, .text = "prep_wear_bar"},
    {.path = "/UI/CANVAS/podgotovka_UI/BENZIN", .kind = Image, .text = "prep_fuel_bar"},
    {.path = "/UI/CANVAS/BUSY", .active = false},
    {.path = "/UI/CANVAS/BUSY/TEXT", .kind = Text,
     .text = "Новое задание! Звонок на телефоне.\nA new task! The phone is ringing."},
    {.path = "/UI/CANVAS/BUSY/OK", .kind = Button},
    {.path = "/UI/CANVAS/COMPLETE_UI", .active = false},
    {.path = "/UI/CANVAS/COMPLETE_UI/TEXT", .kind = Text, .text = "Задание выполнено!\nTask complete!"},
    {.path = "/UI/CANVAS/COMPLETE_UI/MONEY", .kind = Text},
    {.path = "/UI/CANVAS/COMPLETE_UI/XP", .kind = Text},
    {.path = "/UI/CANVAS/FEAR_UI", .kind = Image, .active = false, .text = "fear_bar"},
    {.path = "/UI/CANVAS/STORY_TEXT"},
    {.path = "/UI/CANVAS/STORY_TEXT/TEXT_0", .kind = Text, .active = false,
     .text = "Доберитесь до отметки на дороге и остановитесь в ней.\nDrive to the marker on the road and stop inside it."},
    {.path = "/UI/CANVAS/STORY_TEXT/TEXT_1", .kind = Text, .active = false,
     .text = "Два груза подряд: после первого сразу езжайте за вторым.\nTwo loads in a row: after the first, go straight for the second."},
    {.path = "/UI/CANVAS/STORY_TEXT/TEXT_2", .kind = Text, .active = false,
     .text = "Иван ждёт у дома. Не опаздывайте.\nIvan is waiting by the house. Do not be late."},
    {.path = "/MISSIONS"},
    {.path = "/MISSIONS/CAR_DOOR", .kind = Audio, .text = "car_door", .clip_length = 0.7f},
    {.path = "/MISSIONS/REMONT", .kind = Audio, .text = "repair", .clip_length = 1.5f},
    {.path = "/MISSIONS/POPUP_SND", .kind = Audio, .text = "task_complete", .clip_length = 1.2f},
    {.path = "/MISSIONS/SCREAM", .kind = Audio, .text = "scream", .clip_length = 1.2f},
    {.path = "/MISSIONS/CAR_HIT", .kind = Audio, .text = "car_hit", .clip_length = 0.8f},
    {.path = "/KOVR_MAIN/STORY"},
    {.path = "/STORY_PEOPLE"},
});

// Where each shown object lives: in the cab and on the truck, or at a place.
struct PropNode {
  StoryProp prop;
  std::string_view path;
  // At -1 build_story sets no position and the object stays where its parent puts it, as with the
  // loads and people under the truck.
  int place_of_task = -1;  // stands at that task's place
};
// wire_task stores each node by its StoryProp value, so the row order is free. The assert below
// compares the counts alone: a prop listed twice would hide one left out, and that one's reference
// would stay empty.
constexpr auto kPropNodes = std::to_array<PropNode>({
    {StoryProp::IGOR_IN_CABIN, "/KOVR_MAIN/STORY/IGOR_IN_CABIN"},
    {StoryProp::SEREGA_IN_CABIN, "/KOVR_MAIN/STORY/SEREGA_IN_CABIN"},
    {StoryProp::IVAN_IN_CABIN, "/KOVR_MAIN/STORY/IVAN_IN_CABIN"},
    {StoryProp::WORKER, "/KOVR_MAIN/STORY/WORKER"},
    {StoryProp::FEAR_UI, "/UI/CANVAS/FEAR_UI"},
    {StoryProp::GRUZ_DROVA, "/KOVR_MAIN/STORY/GRUZ_DROVA"},
    {StoryProp::GRUZ_KONTRABANDA, "/KOVR_MAIN/STORY/GRUZ_KONTRABANDA"},
    {StoryProp::GRUZ_IGOR, "/KOVR_MAIN/STORY/GRUZ_IGOR"},
    {StoryProp::BOXES_VSSTREET, "/KOVR_MAIN/STORY/BOXES_VSSTREET"},
    {StoryProp::POTATE, "/KOVR_MAIN/STORY/POTATE"},
    {StoryProp::CARGO_NEW, "/KOVR_MAIN/STORY/CARGO_NEW"},
    {StoryProp::CARGO_NEW2, "/KOVR_MAIN/STORY/CARGO_NEW2"},
    {StoryProp::TENT, "/STORY_PEOPLE/TENT", 23},
    {StoryProp::OLD_MANS, "/STORY_PEOPLE/OLD_MANS", 25},
    {StoryProp::MAX, "/STORY_PEOPLE/MAX", 23},
    {StoryProp::MILITARY, "/STORY_PEOPLE/MILITARY", 27},
    {StoryProp::MILITARY2, "/STORY_PEOPLE/MILITARY2", 27},
    {StoryProp::WHALE, "/KOVR_MAIN/STORY/WHALE"},
});
static_assert(kPropNodes.size() == kStoryProps);

// These three name builders are the link between building and wiring. build_tasks creates objects
// under the same names, and wire_task finds them again by path, so a change of format has to be
// made on both sides.
std::string task_path(int k) { return "/MISSIONS/ZADANIE_" + std::to_string(k); }
std::string panel_path(int k, int m) {
  return "/PHONE_UI/ZADANIE_" + std::to_string(k) + "/PANEL_" + std::to_string(m);
}
std::string template_name(int k, int e) { return "ZADANIE_" + std::to_string(k) + "_EP" + std::to_string(e); }

// World position of a task: its place plus the row's shift, with the height read from the terrain
// at the shifted spot rather than at the place itself. Task 0 stands 40 below SOUTH_CITY in x and
// 30 below it in z. An unknown place name is reported and gives a default vector.
engine::Vec3 place_of(int k) {
  const TaskPlace& t = kTaskPlaces[static_cast<std::size_t>(k)];
  const RoadPlace* p = road_place(t.place);
  if (!p) {
    engine::scene_data_error("no road place " + std::string(t.place));
    return {};
  }
  const float x = p->x + t.dx;
  const float z = p->z + t.dz;
  return {x, carrer_ground_at(x, z), z};
}

// The handler on each panel's button: the call's opening, the steps' handlers in turn, then the end; a race
// task's three place panels and both of the photo task's later panels end it; two tasks end by themselves.
std::array<std::string, kPanels> panel_handlers(int k) {
  // Handler names count tasks from 1 and the tables count from 0, so task 12 looks for
  // "START_ZADANIE_13", "START_ZADANIE_13_1" and so on.
  const std::string n = std::to_string(k + 1);
  std::array<std::string, kPanels> out{};
  out[0] = "START_ZADANIE_" + n;
  int m = 1;
  // The search stops at the first number without a handler, so step handlers must be numbered from
  // 1 without gaps. Afterwards m is the first free panel. The bound is tested first, which keeps m
  // inside the array.
  while (m < kPanels && story_handler("START_ZADANIE_" + n + "_" + std::to_string(m))) {
    out[static_cast<std::size_t>(m)] = "START_ZADANIE_" + n + "_" + std::to_string(m);
    ++m;
  }
  // These tasks get no end button; their later panels carry just the step handlers found above.
  if (k == 1 || k == 5) return out;
  // The name is looked up as text when the button is pressed, so the trailing underscore for task
  // 23 has to stay as long as its handler is called that.
  const std::string end = k == 23 ? "END_ZADANIE_24_" : "END_ZADANIE_" + n;
  if (story_race_task(k)) {
    // Panels 2 to 4 are overwritten even if the loop above found step handlers for them; panel 1
    // keeps what the loop gave it.
    for (int p = 2; p <= 4; ++p) out[static_cast<std::size_t>(p)] = end;
  } else if (k == 18) {
    out[1] = out[2] = end;
  } else if (m < kPanels) {
    // With two step handlers m is 3: panel 3 ends the task and entry 4 stays empty. If step
    // handlers fill all four later panels, m is 5 and there is no slot left to write.
    out[static_cast<std::size_t>(m)] = end;
  }
  // An empty entry means that the panel does not exist. build_tasks creates no object for it and
  // wire_task skips the same index, which works because both take the list from here.
  return out;
}

// Where each step's props stand: the place of the road table the drive of that step ends at ("" for the
// steps the world ends some other way: the races, the photo points, the frightened passenger, the blast).
enum class Mark : std::uint8_t { None, Stop, Cars };
struct TaskMarks {
  // Entries a row leaves out are empty views, so they count as Mark::None just like an explicit
  // "". A row with two places thus describes entries 0 and 1 and leaves 2 and 3 without a zone.
  std::array<std::string_view, kPropTemplates> place;
  // The default matches no entry, so a task without this value has no parked cars.
  int cars_entry = -1;  // the entry of the parked cars to smash
};
// Entry 0 repeats the task's place from kTaskPlaces, apart from task 18, whose entry is empty.
// When a task moves to another place, both tables need the change, or its first zone will lie far
// from the task object.
constexpr auto kTaskMarks = std::to_array<TaskMarks>({
    {{"SOUTH_CITY", "HOME"}},                   // 0: Igor picked up, then home
    {{"OZERSK", "HOME"}},                       // 1
    {{"EAST_SAWMILL", "NIZHNEGORSKOYE"}},       // 2
    {{"NIZHNEGORSKOYE", "STONE"}},              // 3
    {{"SOUTH_SAWMILL", "NIZHNEGORSKOYE"}},      // 4
    {{"STONE", "POLYANA"}},                     // 5
    {{"QUARRY"}},                               // 6: the race course is the race's own
    {{"SEA_PORT"}},                             // 7
    {{"NORTH_OILFIELD"}},                       // 8
    {{"FOREST_GROVE"}},                         // 9: then the meter
    {{"POLYANA", "STONE"}},                     // 10: not where the next task begins
    {{"ZARECHNOYE", "POLYANA"}},                // 11
    {{"SEA_PORT", "QUARRY", "SOUTH_CITY"}},     // 12: then the blast
    {{"MILITARY_BASE", "HOME"}},                // 13
    {{"BEAR_MOUNTAIN", "FOREST_GROVE", "STONE"}},  // 14
    {{"OZERSK", "SOUTH_CITY"}},                 // 15
    {{"SOUTH_CITY", "QUARRY"}},                 // 16
    {{"EAST_SAWMILL", "NORTH_OILFIELD"}},       // 17
    {{""}},                                     // 18: photo points
    {{"STONE", "POLYANA"}, 1},                  // 19
    {{"POLYANA", "NIZHNEGORSKOYE"}},            // 20
    {{"QUARRY", "SOUTH_CITY"}},                 // 21
    {{"NORTH_OILFIELD", "MILITARY_BASE"}},      // 22
    {{"FOREST_GROVE", "BEAR_MOUNTAIN", "FOREST_GROVE"}},  // 23
    {{"HOME", "OZERSK"}},                       // 24
    {{"ZARECHNOYE", "", "POLYANA", "STONE"}},   // 25: photo points second
    {{"SEA_PORT", "QUARRY"}},                   // 26
    {{"MILITARY_BASE", "HOME"}},                // 27
    {{"SEA_PORT", "NORTH_OILFIELD"}},           // 28
    {{"MILITARY_BASE", "HOME", "MILITARY_BASE"}},  // 29
    {{"HOME", "OZERSK"}},                       // 30
});
static_assert(kTaskMarks.size() == MISSION_MANAGER::kTasks);

constexpr float kShoulder = 5;        // metres right of a road's centre line
constexpr float kZoneSize = 12;       // the stop zone's side
// Each CHANGE_CAR counts one hit at most, so a row raises DESTROYED_CARS by no more than 6. A step
// that waits for that count must not ask for more.
constexpr int kParkedCars = 6;
// Measured along the heading before each car is moved to its road. On a straight road the 5.5 m
// long trigger volumes stand 8.5 m apart and the row is 70 m from the first car's centre to the
// last.
constexpr float kCarSpacing = 14;

// Chooses what a step template builds. The empty place is tested first, so an entry without a
// place gets no marker even if cars_entry names it. In task 19 entry 0 is a stop zone, entry 1 the
// cars, and 2 and 3 are None.
Mark mark_of(int k, int e) {
  const TaskMarks& m = kTaskMarks[static_cast<std::size_t>(k)];
  if (m.place[static_cast<std::size_t>(e)].empty()) return Mark::None;
  return e == m.cars_entry ? Mark::Cars : Mark::Stop;
}

// A spot on the ground on the shoulder of the road nearest to the step's place (shifted as the task is),
// with the road's heading there.
engine::Vec3 marker_spot(int k, int e, float* heading) {
  // On an unknown place the function returns before it writes the heading, so callers have to give
  // that variable a value first.
  const TaskPlace& t = kTaskPlaces[static_cast<std::size_t>(k)];
  const std::string_view name = kTaskMarks[static_cast<std::size_t>(k)].place[static_cast<std::size_t>(e)];
  const RoadPlace* p = road_place(name);
  if (!p) {
    engine::scene_data_error("no road place " + std::string(name));
    return {};
  }
  // Every step of a task a little apart, so a step's zone never lies where the last one was.
  const float dx = e % 2 == 0 ? t.dx : -t.dz;
  // Odd entries use the shift turned by a quarter: task 0 has (-40, -30), so its entry 1 is
  // shifted by (30, -40). Just neighbouring entries differ this way. Entries 0 and 2 at one place,
  // as in tasks 23 and 29, come out at the same spot.
  const float dz = e % 2 == 0 ? t.dz : t.dx;
  float h = 0;
  // The shifted point is used to pick the nearest road point; the marker then goes beside that
  // point, so the shift itself need not lie on a road.
  const RoadPoint q = nearest_road_point(p->map, p->x + dx, p->z + dz, &h);
  const float rad = h * 0.017453293f;
  // With the heading in degrees from +z towards +x, (cos, -sin) points to the right of travel. At
  // heading 0 the spot moves 5 m along +x, at 90 it moves 5 m along -z.
  const float x = q.x + std::cos(rad) * kShoulder;
  const float z = q.z - std::sin(rad) * kShoulder;
  if (heading) *heading = h;
  return {x, carrer_ground_at(x, z), z};
}

// Adds a child carrying one sprite at a position local to the parent. The callers keep the
// returned object through ref(), since the parent may be destroyed while a component still holds
// on to it.
engine::GameObject& sprite_at(std::string name, engine::GameObject& parent, const engine::Vec3& local,
                              std::string sprite) {
  engine::GameObject& o = engine::create_object(std::move(name), &parent);
  o.transform().set_local_position(local);
  o.add_component<engine::SpriteRenderer>().sprite = std::move(sprite);
  return o;
}

// A stop zone with its ground markings and the distance label to it; the zone takes its root when it fires.
void build_stop_zone(engine::GameObject& root, const engine::Vec3& local) {
  engine::GameObject& zone = sprite_at("ZONE", root, local, "mission_point");
  // The box is 4 m high and raised by 2, so it starts at ground level. As a trigger it lets the
  // truck drive in, and MISSION_CHECKPOINT then waits inside it for the truck to stand still.
  zone.add_component<engine::BoxCollider>(engine::Vec3{kZoneSize, 4, kZoneSize}, engine::Vec3{0, 2, 0})
      .set_trigger(true);
  auto& cp = zone.add_component<MISSION_CHECKPOINT>();
  // Half the side less 1 m, so c is 5 and the markings lie inside the edge of the zone. They sit
  // 0.05 above it to stay clear of the ground.
  const float c = kZoneSize * 0.5f - 1;
  cp.SPR1 = sprite_at("SPR1", zone, {-c, 0.05f, -c}, "mission_mark").ref();
  cp.SPR2 = sprite_at("SPR2", zone, {c, 0.05f, -c}, "mission_mark").ref();
  cp.SPR3 = sprite_at("SPR3", zone, {0, 0.05f, c}, "mission_mark").ref();
  // The root, not the zone, so that firing also removes the distance label, which is a sibling of
  // the zone.
  cp.BASE = root.ref();
  engine::GameObject& label = engine::create_object("DISTANCE", &root);
  label.transform().set_local_position(local + engine::Vec3{0, 4, 0});
  label.add_component<engine::Text>();
  auto& d = label.add_component<MISSION_DISTANCE>();
  // The root stands at the task's own place, which can be far from where this step's drive ends.
  // Measuring to the zone gives the metres the driver really has left.
  d.target = zone.ref();
  d.IMG = label.ref();
}

// The offenders' cars parked in a row on the shoulder, each in its own trigger volume.
void build_parked_cars(engine::GameObject& root, const engine::Vec3& local, float heading) {
  const float rad = heading * 0.017453293f;
  // Unit vector in the direction of the road, for the same heading convention as the shoulder
  // offset.
  const engine::Vec3 along{std::sin(rad), 0, std::cos(rad)};
  // The road and terrain lookups take world coordinates while the cars are placed relative to the
  // root, so the origin is added for the lookups and taken off again for the local position. This
  // relies on the root being unrotated.
  const engine::Vec3 origin = root.transform().position();
  for (int i = 0; i < kParkedCars; ++i) {
    // Each car on the shoulder of the road where it stands, so the row follows a bend.
    const engine::Vec3 guess = origin + local + along * (kCarSpacing * static_cast<float>(i));
    float h = heading;
    // The lookup is fixed to the summer roads, while marker_spot takes the map from the place, so
    // an entry with cars must name a place on the summer map.
    const RoadPoint q = nearest_road_point(WorldMap::Summer, guess.x, guess.z, &h);
    const float r = h * 0.017453293f;
    const float x = q.x + std::cos(r) * kShoulder;
    const float z = q.z - std::sin(r) * kShoulder;
    const engine::Vec3 at = engine::Vec3{x, carrer_ground_at(x, z), z} - origin;
    engine::GameObject& car = engine::create_object("CAR_" + std::to_string(i), &root);
    car.transform().set_local_position(at);
    car.transform().set_local_rotation(engine::Quat::euler(0, h, 0));
    // The 5.5 m side lies along the car's local z, which the rotation above lines up with the
    // road. A trigger does not stop the truck; it reports the touch to CHANGE_CAR.
    car.add_component<engine::BoxCollider>(engine::Vec3{3, 2.5f, 5.5f}, engine::Vec3{0, 1.25f, 0}).set_trigger(true);
    auto& cc = car.add_component<CHANGE_CAR>();
    // Both looks exist from the start and CHANGE_CAR swaps them on a hit, so the smashed one has
    // to begin switched off.
    cc.NORMAL_CAR = sprite_at("NORMAL", car, {}, "parked_car").ref();
    engine::GameObject& smashed = sprite_at("DAMAGED", car, {}, "parked_car_smashed");
    smashed.set_active(false);
    cc.DAMAGED_CAR = smashed.ref();
    // An arrow 3 m above the car that points it out until the hit destroys it.
    cc.WAY = sprite_at("WAY", car, {0, 3, 0}, "mission_arrow").ref();
    // Must equal a name from register_effects; CHANGE_CAR skips the effect when there is no such
    // template.
    cc.FOAM = "CAR_FOAM";
    cc.SOUND_EFFECT = node("/MISSIONS/CAR_HIT");
  }
}

// A step's props: a root tagged "MISSION" at the task object's pose holding that step's marker.
void register_prop_templates(int k) {
  // Taken while the scene is built and copied into the templates, because they run later, when a
  // step creates its props.
  const engine::Vec3 origin = place_of(k);
  for (int e = 0; e < kPropTemplates; ++e) {
    const std::string name = template_name(k, e);
    // A scene can be built more than once while its templates stay registered; the first
    // registration is kept.
    if (engine::has_template(name)) continue;
    engine::register_template(name, [name, k, e, origin](engine::GameObject* parent) -> engine::GameObject& {
      engine::GameObject& root = engine::create_object(name, parent);
      root.set_tag("MISSION");
      // The callers below subtract this origin from a world spot to get the local position, so the
      // root has to stand here before its children are placed.
      root.transform().set_position(origin);
      float heading = 0;
      switch (mark_of(k, e)) {
        // Just a sprite at the task's place, with no trigger: it cannot raise COMPLETE_EP, so
        // something else must end the step.
        case Mark::None: sprite_at("POINT", root, {}, "mission_point"); break;
        // The heading is not used here; the square zone keeps the root's orientation.
        case Mark::Stop: build_stop_zone(root, marker_spot(k, e, &heading) - origin); break;
        case Mark::Cars: {
          const engine::Vec3 spot = marker_spot(k, e, &heading) + engine::Vec3{0, 0, 0};
          build_parked_cars(root, spot - origin, heading);
          break;
        }
      }
      return root;
    });
  }
}

// The names are the ones CHANGE_CAR::FOAM and explode_check::BOOM are given in this scene. The
// lambda may keep the bare pointer since string literals last as long as the program.
void register_effects() {
  for (const char* name : {"CAR_FOAM", "EXPLOSION_BOOM"}) {
    if (engine::has_template(name)) continue;
    engine::register_template(name, [name](engine::GameObject* parent) -> engine::GameObject& {
      engine::GameObject& o = engine::create_object(name, parent);
      o.set_tag("MISSION");  // the step's clear takes what is left of it
      // Turned into a std::string so that the text is compared and not the pointers.
      o.add_component<engine::SpriteRenderer>().sprite = std::string(name) == "CAR_FOAM" ? "foam" : "explosion";
      return o;
    });
  }
}

// The building the contraband task blows up, standing off the road by where the truck is put for it.
void build_explosion_site() {
  // The site is derived from the truck's pose for this scene: the nearest summer road point, then
  // 14 m to the right of the road, turned to the road's heading. Moving that pose moves the
  // building with it.
  const StoryTruckPose pose = story_pose(StoryPose::ExplosionSite);
  float h = 0;
  const RoadPoint q = nearest_road_point(WorldMap::Summer, pose.x, pose.z, &h);
  const float rad = h * 0.017453293f;
  const float x = q.x + std::cos(rad) * 14;
  const float z = q.z - std::sin(rad) * 14;
  engine::GameObject& site = engine::create_object("EXPLOSION_SITE", object_at("/STORY_PEOPLE"));
  site.transform().set_position({x, carrer_ground_at(x, z), z});
  site.transform().set_rotation(engine::Quat::euler(0, h, 0));
  auto& ex = site.add_component<explode_check>();
  // The three looks of the building share one spot and start hidden; explode_check gets a
  // reference to each.
  for (const char* part : {"OLD", "NEW", "NEW2"}) {
    engine::GameObject& o = sprite_at(part, site, {0, 4, 0}, std::string("warehouse_") + part);
    o.set_active(false);
    (std::string_view(part) == "OLD" ? ex.OLD : std::string_view(part) == "NEW" ? ex.NEW : ex.NEW2) = o.ref();
  }
  const engine::Vec3 booms[] = {{-4, 2, 0}, {4, 3, 2}, {0, 5, -3}};
  // Same order as the offsets above: BOOM_1 goes to boom1 and so on. The objects are empty and
  // serve as positions.
  engine::Ref<engine::GameObject>* slots[] = {&ex.boom1, &ex.boom2, &ex.boom3};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& b = engine::create_object("BOOM_" + std::to_string(i + 1), &site);
    b.transform().set_local_position(booms[i]);
    *slots[i] = b.ref();
  }
  ex.BOOM = "EXPLOSION_BOOM";
}

// Creates for each task its object under /MISSIONS, its step templates and its phone panels. The
// references and button clicks follow in wire_task, once the wiring stage is reached.
void build_tasks() {
  for (int k = 0; k < MISSION_MANAGER::kTasks; ++k) {
    const TaskPlace& t = kTaskPlaces[static_cast<std::size_t>(k)];
    engine::GameObject& task = engine::create_object("ZADANIE_" + std::to_string(k), object_at("/MISSIONS"));
    task.transform().set_position(place_of(k));
    task.add_component<MISSION_CONTROL>();
    // MISSION_MANAGER switches the object on in start_task and off again on completion or CANCEL,
    // so the active state is what says which task runs.
    task.set_active(false);
    register_prop_templates(k);

    // This parent stays active; a panel is seen when it is active itself and PHONE_UI above it is
    // shown.
    engine::GameObject& panels = engine::create_object("ZADANIE_" + std::to_string(k), object_at("/PHONE_UI"));
    const auto handlers = panel_handlers(k);
    for (int m = 0; m < kPanels; ++m) {
      const std::string& h = handlers[static_cast<std::size_t>(m)];
      if (h.empty()) continue;
      engine::GameObject& panel = engine::create_object("PANEL_" + std::to_string(m), &panels);
      const std::string ru = m == 0 ? "Входящий звонок. " : "Этап выполнен. ";
      const std::string en = m == 0 ? "Incoming call. " : "Step done. ";
      panel.add_component<engine::Text>().text = ru + std::string(t.ru) + "\n" + en + std::string(t.en);
      engine::GameObject& button = engine::create_object("BUTTON", &panel);
      button.add_component<engine::Button>();
      panel.set_active(false);
    }
  }
}

// The order matters: the node table makes the parents (/MISSIONS, /PHONE_UI, /KOVR_MAIN/STORY,
// /STORY_PEOPLE) that the props, tasks and explosion site are then attached to by path.
void build_story() {
  build_nodes(kStoryNodes);
  for (const PropNode& p : kPropNodes) {
    // Splits the path at its last slash: "/STORY_PEOPLE/TENT" gives the parent "/STORY_PEOPLE" and
    // the name "TENT".
    const std::size_t slash = p.path.rfind('/');
    engine::GameObject& o = engine::create_object(std::string(p.path.substr(slash + 1)), object_at(p.path.substr(0, slash)));
    if (p.place_of_task >= 0) o.transform().set_position(place_of(p.place_of_task));
    o.set_active(false);
  }
  if (engine::GameObject* popup = object_at("/UI/CANVAS/COMPLETE_UI")) popup->add_component<HIDE_MC>();
  engine::GameObject* missions = object_at("/MISSIONS");
  if (missions) missions->add_component<MISSION_MANAGER>();
  register_effects();
  build_tasks();
  build_explosion_site();
  if (engine::GameObject* fear = object_at("/UI/CANVAS/FEAR_UI")) fear->add_component<FEAR_UI>();
}

// Every panel a task's steps show and every template they create must be there.
void check_task(int k, const MISSION_CONTROL& c) {
  // Problems are reported while the scene is wired instead of surfacing when a player reaches the
  // step. Nothing is repaired here.
  auto check = [&](const StorySteps& steps) {
    for (const StoryStep& s : steps) {
      // A negative argument turns into a huge index and so fails the size tests below.
      const auto at = static_cast<std::size_t>(s.arg);
      if (s.op == StoryOp::Panel && (at >= c.EPISODES_UI.size() || !c.EPISODES_UI[at]))
        engine::scene_data_error("story task " + std::to_string(k) + " shows no panel " + std::to_string(s.arg));
      if (s.op == StoryOp::Create && (at >= c.EPISODES.size() || !engine::has_template(c.EPISODES[at])))
        engine::scene_data_error("story task " + std::to_string(k) + " has no props " + std::to_string(s.arg));
    }
  };
  // Steps come from two tables, those run by the step machine and those behind panel buttons, and
  // both can show panels or create props.
  for (const StepRow& r : story_step_rows())
    if (r.task == k) check(r.steps);
  for (const HandlerRow& h : story_handlers())
    if (h.task == k) check(h.steps);
}

void wire_task(int k, MISSION_CONTROL& c) {
  // Filled with empty references first, so that the index stays equal to the panel number even
  // where a panel is absent.
  c.EPISODES_UI.assign(kPanels, {});
  const auto handlers = panel_handlers(k);
  // The click callbacks hold a reference instead of a raw pointer and look it up on each press, so
  // a component that is gone makes the press do nothing.
  const engine::Ref<MISSION_CONTROL> target = c.ref_as<MISSION_CONTROL>();
  for (int m = 0; m < kPanels; ++m) {
    const std::string& h = handlers[static_cast<std::size_t>(m)];
    if (h.empty()) continue;
    c.EPISODES_UI[static_cast<std::size_t>(m)] = node(panel_path(k, m));
    if (auto* button = component_at<engine::Button>(panel_path(k, m) + "/BUTTON"))
      button->on_click([target, h] {
        if (MISSION_CONTROL* t = target.get()) t->run_handler(h);
      });
  }
  // Tasks and race places with fewer panels leave the rest unset; nothing shows them.
  for (int e = 0; e < kPropTemplates; ++e) c.EPISODES.push_back(template_name(k, e));
  // The three briefing texts are shared by all tasks. Entries are appended, so this function must
  // run once per component or the indexes would no longer match.
  for (int i = 0; i < 3; ++i) c.EPISODES_TEXT.push_back(node("/UI/CANVAS/STORY_TEXT/TEXT_" + std::to_string(i)));
  c.player = node("/KOVR_MAIN");
  c.PHONE_UI = node("/PHONE_UI");
  c.UI_CANVAS = node("/UI/CANVAS/GAME_UI/UI_PLAYER");
  c.UI_CANVAS2 = node("/UI/CANVAS/GAME_UI/UI_CANVAS2");
  c.ENGINE_START = node("/UI/CANVAS/ENGINE_RUN");
  c.BRAKE_BUTTON = node("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button");
  c.BLUR = node("/Main Camera");
  c.CLICK = node("/GAME_MANAGMENT/CLICK");
  c.CAR_DOOR = node("/MISSIONS/CAR_DOOR");
  c.REMONT = node("/MISSIONS/REMONT");
  // UI_CHECKPOINT and RACIA belong to the story race and the CB radio, which set them when they are in the scene.
  for (const PropNode& p : kPropNodes) c.prop(p.prop) = node(p.path);
  // Has to come last: it reads the panel and template lists filled above.
  check_task(k, c);
}

void wire_story() {
  auto* manager = component_at<MISSION_MANAGER>("/MISSIONS");
  if (!manager) return;
  for (int k = 0; k < MISSION_MANAGER::kTasks; ++k) {
    // The slot must match the task number, since task_object indexes this array with
    // CURRENT_ZADANIE.
    manager->ZADANIE_OBJ[static_cast<std::size_t>(k)] = node(task_path(k));
    if (auto* c = component_at<MISSION_CONTROL>(task_path(k))) wire_task(k, *c);
  }
  manager->PLAYER = node("/KOVR_MAIN");
  if (auto* fear = component_at<FEAR_UI>("/UI/CANVAS/FEAR_UI")) {
    // The meter's bar is the same object that carries FEAR_UI, so showing the prop shows the bar
    // and starts the component's updates together.
    fear->polosa = node("/UI/CANVAS/FEAR_UI");
    fear->scream = node("/MISSIONS/SCREAM");
  }
  manager->podgotovka_UI = node("/UI/CANVAS/podgotovka_UI");
  // The bars preparation_screen fills and colours each frame while its screen is up.
  manager->podgotovka_UI_CAR = node("/UI/CANVAS/podgotovka_UI/CAR");
  manager->podgotovka_UI_BENZIN = node("/UI/CANVAS/podgotovka_UI/BENZIN");
  manager->BUSY = node("/UI/CANVAS/BUSY");
  manager->COMPLETE_UI = node("/UI/CANVAS/COMPLETE_UI");
  manager->PHONE_UI = node("/PHONE_UI");
  manager->STADION_NEWS = node("/PHONE_UI/STADION_NEWS");
  manager->BRAKE_BUTTON = node("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button");
  manager->BLUR = node("/Main Camera");
  manager->ENGINE_START = node("/UI/CANVAS/ENGINE_RUN");
  manager->UI_CANVAS = node("/UI/CANVAS/GAME_UI/UI_PLAYER");
  manager->UI_CANVAS2 = node("/UI/CANVAS/GAME_UI/UI_CANVAS2");
  constexpr auto kButtons = std::to_array<ButtonBinding<MISSION_MANAGER>>({
      {"/PHONE_UI/STADION_NEWS/CLOSE", &MISSION_MANAGER::CLOSE_STADION_NEWS},
      {"/UI/CANVAS/BUSY/OK", &MISSION_MANAGER::CLOSE_BUSY},
  });
  bind_buttons<MISSION_MANAGER>(*manager, kButtons);
  if (auto* popup = component_at<HIDE_MC>("/UI/CANVAS/COMPLETE_UI")) {
    // The pause button waits while the pop-up counts its seconds of game time.
    popup->UI = node("/UI/CANVAS/PAUSE_BUTTON");
    popup->POPUP_SND = node("/MISSIONS/POPUP_SND");
    popup->MONEY = node("/UI/CANVAS/COMPLETE_UI/MONEY");
    popup->XP = node("/UI/CANVAS/COMPLETE_UI/XP");
  }
}

// The initializer runs at program start and registers both stages; the value itself carries no
// meaning. Building and wiring are separate because the wiring looks up nodes, such as the truck
// and the driving screen, that are not created here.
const bool story_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_story);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_story);
  return true;
}();

}  // namespace
}  // namespace kovr
