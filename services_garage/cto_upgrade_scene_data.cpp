// Scene data of the repair stations' upgrades page in "CARRER": the list of
// upgrades, items and tyres, the description panel, the purchase dialog, the
// suspension page with its sliders, and a PODVES_CHANGE on every wheel.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/scene_refs.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "services_garage/check_buyui.h"
#include "services_garage/cto_upgrade.h"
#include "services_garage/podves_change.h"
#include "services_garage/upgrades_data.h"

namespace kovr {
namespace {

using enum NodeKind;
using U = CTO_UPGRADE;

// Builds the upgrades page in the scene and connects it, in two registered steps. build_page
// creates the nodes, adds the page component with its sounds and sprites, and puts a PODVES_CHANGE
// on the wheels; wire_page looks those up by path, fills the references and binds the buttons, and
// gives up if the page component is not there. The paths are the link between the two steps, so a
// node renamed in one table has to be renamed in the others as well.
constexpr std::string_view kPage = "/CTO_UI/CTO_UPGRADE_UI";
// After the station has built its panel.
constexpr int kPageOrder = scene_order::kServices + 1;

// The same path as kPage, but as a literal, so that the compiler can join it to the text after it;
// a string_view cannot be joined that way. Change both together.
#define PAGE "/CTO_UI/CTO_UPGRADE_UI"
// Parents listed here stand before their children. The suspension page and the dialog start
// inactive; BUY_ is what shows the dialog.
constexpr auto kPageNodes = std::to_array<SceneNode>({
    {.path = PAGE "/MAIN_"},
    {.path = PAGE "/MAIN_/LIST"},
    {.path = PAGE "/MAIN_/LIST/TYRES"},
    {.path = PAGE "/MAIN_/LIST/TYRES/WHEELS_TEXT", .kind = Text},
    {.path = PAGE "/MAIN_/LIST/TYRES/NEXT", .kind = Button},
    {.path = PAGE "/MAIN_/LIST/TYRES/PREV", .kind = Button},
    {.path = PAGE "/MAIN_/LIST/TYRES/STANDARD", .kind = Button},
    {.path = PAGE "/MAIN_/LIST/TYRES/OFFROAD", .kind = Button},
    {.path = PAGE "/MAIN_/LIST/TYRES/HIGHWAY", .kind = Button},
    {.path = PAGE "/MAIN_/LIST/PODVES", .kind = Button},
    {.path = PAGE "/MAIN_/DESCR"},
    {.path = PAGE "/MAIN_/DESCR/NAME_", .kind = Text},
    {.path = PAGE "/MAIN_/DESCR/COST_", .kind = Text},
    {.path = PAGE "/MAIN_/DESCR/DECR_NAME", .kind = Text},
    {.path = PAGE "/MAIN_/DESCR/DECR_TEXT", .kind = Text},
    {.path = PAGE "/MAIN_/DESCR/DECR_IMAGE_", .kind = Image, .text = "upgrade_frame"},
    {.path = PAGE "/MAIN_/DESCR/DECR_IMAGE_/DECR_IMAGE", .kind = Image},
    {.path = PAGE "/MAIN_/DESCR/NO_DESCR", .kind = Text, .text = "Выберите улучшение / Choose an upgrade"},
    {.path = PAGE "/MAIN_/BUY", .kind = Button},
    {.path = PAGE "/PODVES_UI", .active = false},
    {.path = PAGE "/PODVES_UI/BACK_SLIDER", .kind = Slider},
    {.path = PAGE "/PODVES_UI/FRONT_SLIDER", .kind = Slider},
    {.path = PAGE "/PODVES_UI/RESET", .kind = Button},
    {.path = PAGE "/PODVES_UI/BUY", .kind = Button},
    {.path = PAGE "/PODVES_UI/CLOSE", .kind = Button},
    {.path = PAGE "/BUY_UI", .active = false},
    {.path = PAGE "/BUY_UI/BUY_ITEM", .kind = Text},
    {.path = PAGE "/BUY_UI/BUY_COST", .kind = Text},
    {.path = PAGE "/BUY_UI/ACCEPT", .kind = Button},
    {.path = PAGE "/BUY_UI/CANCEL", .kind = Button},
});

// The levelled upgrades' rows in entry-id order, each with its label, price and bar.
struct LevelRow {
  std::string_view row;
  engine::Ref<engine::GameObject> U::*label, U::*price, U::*bar;
  std::string U::*sprite;
  std::string_view picture;
};
// wire_page takes row id - 1 for entry id, so the rows must stay in id order: ENGINE is entry 1
// and AERO entry 5.
constexpr std::array<LevelRow, 5> kLevelRows{{
    {"ENGINE", &U::ENG_LEVEL, &U::ENG_COST, &U::ENG_POLOSA, &U::ENG_SPR, "upgrade_engine"},
    {"BRAKES", &U::TORMOZ_LEVEL, &U::TORMOZ_COST, &U::TORMOZ_POLOSA, &U::TORMOZ_SPR, "upgrade_brakes"},
    {"CONTROL", &U::CONTROL_LEVEL, &U::CONTROL_COST, &U::CONTROL_POLOSA, &U::CONTROL_SPR, "upgrade_control"},
    {"GEARBOX", &U::KPP_LEVEL, &U::KPP_COST, &U::KPP_POLOSA, &U::KPP_SPR, "upgrade_gearbox"},
    {"AERO", &U::AERO_LEVEL, &U::AERO_COST, &U::AERO_POLOSA, &U::AERO_SPR, "upgrade_aero"},
}};
// Item n uses position n - 1, so ITEM_1 fills UPG_ITEM1 and ITEM_11 fills UPG_ITEM11.
constexpr std::array<engine::Ref<engine::GameObject> U::*, upgrades::kItems> kItemMarks{
    &U::UPG_ITEM1, &U::UPG_ITEM2, &U::UPG_ITEM3, &U::UPG_ITEM4,  &U::UPG_ITEM5, &U::UPG_ITEM6,
    &U::UPG_ITEM7, &U::UPG_ITEM8, &U::UPG_ITEM9, &U::UPG_ITEM10, &U::UPG_ITEM11};

// Which wheels take which height.
struct WheelAxle {
  std::string_view wheel;
  bool back;
};
constexpr std::array<WheelAxle, 4> kWheels{{
    {"/KOVR_MAIN/WHEEL_FL", false}, {"/KOVR_MAIN/WHEEL_FR", false},
    {"/KOVR_MAIN/WHEEL_RL", true}, {"/KOVR_MAIN/WHEEL_RR", true}}};
// The range is even around 0, the height that a reset returns to.
constexpr float kLowest = -0.25f, kHighest = 0.25f;  // metres of centre offset

// For example ENGINE gives /CTO_UI/CTO_UPGRADE_UI/MAIN_/LIST/ENGINE.
std::string list_path(std::string_view row) { return std::string(kPage) + "/MAIN_/LIST/" + std::string(row); }
std::string item_row(int n) { return "ITEM_" + std::to_string(n); }

void build_page() {
  build_nodes(kPageNodes);
  for (const LevelRow& r : kLevelRows) {
    const std::string row = list_path(r.row);
    // The joined paths get names of their own because the nodes only view the text; a temporary
    // string would be gone before build_nodes reads it.
    const std::string parts[] = {row + "/LEVEL", row + "/COST", row + "/POLOSA"};
    const SceneNode nodes[] = {
        {.path = row, .kind = Button},
        {.path = parts[0], .kind = Text},
        {.path = parts[1], .kind = Text},
        {.path = parts[2], .kind = Image, .text = "upgrade_bar"},
    };
    build_nodes(nodes);
  }
  for (int n = 1; n <= upgrades::kItems; ++n) {
    const std::string row = list_path(item_row(n)), mark = row + "/MARK";
    const SceneNode nodes[] = {{.path = row, .kind = Button}, {.path = mark, .kind = Toggle}};
    build_nodes(nodes);
  }
  for (const char* slider : {PAGE "/PODVES_UI/BACK_SLIDER", PAGE "/PODVES_UI/FRONT_SLIDER"})
    if (auto* s = component_at<engine::Slider>(slider)) {
      s->min_value = kLowest;
      s->max_value = kHighest;
    }
  auto* page = add_component_at<U>(kPage);
  // Without the page node there is nothing to attach to, and the wheels get no PODVES_CHANGE
  // either.
  if (!page) return;
  page->UPGRADE_AUDIO = engine::audio_clip("cto_upgrade_fitted", 1.5f);
  page->WHEEL_AUDIO = engine::audio_clip("cto_tyres_fitted", 1.5f);
  page->ITEM_SPR = "upgrade_item";
  page->WHEELS_SPR = "upgrade_tyres";
  for (const LevelRow& r : kLevelRows) page->*r.sprite = std::string(r.picture);
  for (const WheelAxle& w : kWheels)
    if (auto* podves = add_component_at<PODVES_CHANGE>(w.wheel)) {
      // Exactly one of the two is set, so a wheel belongs to either the back or the front axle.
      podves->BACK = w.back;
      podves->FRONT = !w.back;
    }
  if (auto* gate = add_component_at<CHECK_BUYUI>(PAGE "/BUY_UI/ACCEPT")) gate->BUY = node(PAGE "/BUY_UI/ACCEPT");
}

// UPGRADE_UI2 is only the list, so BUY_ hides the rows and leaves the description in view. MAIN_UI
// is the station's main page that EXIT returns to, while MAIN_UI_ is this page's own main view.
constexpr auto kReferences = std::to_array<NodeReference<U>>({
    {&U::CAM, "/Main Camera"},
    {&U::UPGRADE_UI, PAGE},
    {&U::MAIN_UI, "/CTO_UI/CTO_MAIN_UI"},
    {&U::MAIN_UI_, PAGE "/MAIN_"},
    {&U::PODVES_UI_, PAGE "/PODVES_UI"},
    {&U::UPGRADE_UI2, PAGE "/MAIN_/LIST"},
    {&U::BUY_UI, PAGE "/BUY_UI"},
    {&U::BUY, PAGE "/MAIN_/BUY"},
    {&U::BUY_ITEM, PAGE "/BUY_UI/BUY_ITEM"},
    {&U::BUY_COST, PAGE "/BUY_UI/BUY_COST"},
    {&U::NAME_, PAGE "/MAIN_/DESCR/NAME_"},
    {&U::COST_, PAGE "/MAIN_/DESCR/COST_"},
    {&U::DECR_NAME, PAGE "/MAIN_/DESCR/DECR_NAME"},
    {&U::DECR_TEXT, PAGE "/MAIN_/DESCR/DECR_TEXT"},
    {&U::DECR_IMAGE, PAGE "/MAIN_/DESCR/DECR_IMAGE_/DECR_IMAGE"},
    {&U::DECR_IMAGE_, PAGE "/MAIN_/DESCR/DECR_IMAGE_"},
    {&U::NO_DESCR, PAGE "/MAIN_/DESCR/NO_DESCR"},
    {&U::WHEELS_TEXT, PAGE "/MAIN_/LIST/TYRES/WHEELS_TEXT"},
    {&U::STD_WHEELS, "/KOVR_MAIN/STD_WHEELS"},
    {&U::STD_WHEELS2, "/KOVR_MAIN/STD_WHEELS2"},
    {&U::VEZD_WHEELS, "/KOVR_MAIN/VEZD_WHEELS"},
    {&U::VEZD_WHEELS2, "/KOVR_MAIN/VEZD_WHEELS2"},
    {&U::HIGH_WHEELS, "/KOVR_MAIN/HIGH_WHEELS"},
    {&U::HIGH_WHEELS2, "/KOVR_MAIN/HIGH_WHEELS2"},
    {&U::BACK_SLIDER, PAGE "/PODVES_UI/BACK_SLIDER"},
    {&U::FRONT_SLIDER, PAGE "/PODVES_UI/FRONT_SLIDER"},
});

// Both BUY buttons lead to BUY_, which tells a suspension change from a list entry by UPGRADE_ID.
// RESET and CLOSE of the suspension page are bound again in wire_page for the wheels.
constexpr auto kButtons = std::to_array<ButtonBinding<U>>({
    {PAGE "/MAIN_/BUY", &U::BUY_},
    {PAGE "/PODVES_UI/BUY", &U::BUY_},
    {PAGE "/BUY_UI/ACCEPT", &U::ACCEPT_BUY},
    {PAGE "/BUY_UI/CANCEL", &U::CANCEL_BUY},
    {PAGE "/BACK", &U::EXIT},
    {PAGE "/MAIN_/LIST/TYRES/NEXT", &U::NEXT_WHEELS},
    {PAGE "/MAIN_/LIST/TYRES/PREV", &U::PREV_WHEELS},
    {PAGE "/MAIN_/LIST/PODVES", &U::PODVES_OPEN},
    {PAGE "/PODVES_UI/RESET", &U::RESET_PODVES},
    {PAGE "/PODVES_UI/CLOSE", &U::PODVES_CLOSE},
});

void on_click(std::string_view path, std::function<void()> handler) {
  if (auto* button = component_at<engine::Button>(path)) button->on_click(std::move(handler));
}

void bind_select(U& page, const std::string& path, int id) {
  // Holds a reference rather than the bare pointer and looks it up on each click, so a click after
  // the page is gone does nothing; id is copied into the handler.
  on_click(path, [target = page.ref_as<U>(), id] {
    if (U* p = target.get()) p->SELECT(id);
  });
}

void wire_page() {
  U* page = component_at<U>(kPage);
  if (!page) return;
  wire_references<U>(*page, kReferences);
  // Rows made in a loop have computed paths, so they are wired here and not in kReferences.
  for (const LevelRow& r : kLevelRows) {
    const std::string row = list_path(r.row);
    page->*r.label = node(row + "/LEVEL");
    page->*r.price = node(row + "/COST");
    page->*r.bar = node(row + "/POLOSA");
  }
  for (int n = 1; n <= upgrades::kItems; ++n)
    page->*kItemMarks[static_cast<std::size_t>(n - 1)] = node(list_path(item_row(n)) + "/MARK");
  bind_buttons<U>(*page, kButtons);
  for (int id = upgrades::kFirstLevelled; id <= upgrades::kLastLevelled; ++id)
    bind_select(*page, list_path(kLevelRows[static_cast<std::size_t>(id - 1)].row), id);
  for (int n = 1; n <= upgrades::kItems; ++n) bind_select(*page, list_path(item_row(n)), n + upgrades::kFirstItem - 1);
  // In tyre type order: type 0 is entry 17, type 1 entry 18 and type 2 entry 19.
  constexpr std::string_view kTyreEntries[] = {"TYRES/STANDARD", "TYRES/OFFROAD", "TYRES/HIGHWAY"};
  for (int t = 0; t < upgrades::kTyreTypes; ++t) bind_select(*page, list_path(kTyreEntries[t]), upgrades::kFirstTyre + t);

  // Every wheel follows the sliders, goes back to 0 on reset and to the stored heights on closing.
  std::vector<engine::Ref<PODVES_CHANGE>> wheels;
  for (const WheelAxle& w : kWheels)
    if (auto* podves = component_at<PODVES_CHANGE>(w.wheel)) {
      // The wheels hold the sliders themselves, since the slider handler below passes no value on
      // to them.
      podves->BACK_SLIDER = page->BACK_SLIDER;
      podves->FRONT_SLIDER = page->FRONT_SLIDER;
      wheels.push_back(podves->ref_as<PODVES_CHANGE>());
    }
  // Makes a handler that runs one step on every wheel. The list is captured by copy, as the local
  // vector ends with wire_page while the handlers live on; a wheel that no longer resolves is
  // skipped.
  auto each = [wheels](void (PODVES_CHANGE::*step)()) {
    return [wheels, step] {
      for (const auto& w : wheels)
        if (PODVES_CHANGE* p = w.get()) (p->*step)();
    };
  };
  for (const auto* slider : {&page->BACK_SLIDER, &page->FRONT_SLIDER})
    if (auto* s = component_of<engine::Slider>(*slider)) s->on_value_changed([change = each(&PODVES_CHANGE::CHANGE)](float) { change(); });
  on_click(PAGE "/PODVES_UI/RESET", each(&PODVES_CHANGE::RESET));
  on_click(PAGE "/PODVES_UI/CLOSE", each(&PODVES_CHANGE::EXIT));
}
#undef PAGE

// Initialised when the program loads, which runs the lambda and registers both steps; the value
// itself carries nothing.
const bool cto_upgrade_scene_data = [] {
  engine::add_scene_contributor("CARRER", kPageOrder, build_page);
  // Wiring needs a later place in the order than building, as it finds the nodes and components by
  // path.
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 1, wire_page);
  return true;
}();

}  // namespace
}  // namespace kovr
