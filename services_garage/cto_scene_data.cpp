// Scene data of the repair stations in "CARRER": the four zones, the
// stop-engine button, the station panel with its pages and the repair page.
#include <array>
#include <string>
#include <string_view>

#include "core/language.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "services_garage/cto_service.h"
#include "services_garage/cto_stations.h"
#include "services_garage/repair_cto.h"

namespace kovr {
namespace {

using enum NodeKind;

// Builds the repair stations of "CARRER": four service points in the world that share a single
// panel, with its main page, its repair page and three pages that hold only a way back. The build
// pass creates the panel, the repair page's part rows and the points; the wiring pass gives every
// point the same panel references and binds the buttons once for all of them. Both passes find
// nodes by path, so a path in a build table has to match its twin in the reference and button
// tables.
constexpr std::string_view kStopButton = "/UI/CANVAS/ENGINE_STOP_CTO";
constexpr std::string_view kRepairPage = "/CTO_UI/CTO_REPAIR_UI";

// The summer stations stand by Ozersk, on the hill road north of home and
// by the southern beach; the snow one by the northern oil field.
struct Station {
  std::string_view name;
  // Picks the pose from cto_station_poses(), which is why the rows hold no coordinates.
  CtoStation station;
  // At most one flag is true in a row; the snow station is the one with all three false.
  bool cto1, cto2, cto3;
};
// The size comes from kCtoStations, so a missing row would compile as a station with an empty
// name. The names must differ, because wire_stations finds each point by "/CTO_STATIONS/" and its
// name.
constexpr std::array<Station, kCtoStations> kStations{{
    {"CTO_OZERSK", CtoStation::Summer1, true, false, false},
    {"CTO_HILLS", CtoStation::Summer2, false, true, false},
    {"CTO_BEACH", CtoStation::Summer3, false, false, true},
    {"CTO_SNOW_OILFIELD", CtoStation::Snow, false, false, false},
}};
// Room for the truck with its body, across, up and along.
constexpr engine::Vec3 kBay{12, 6, 20};

// /CTO_UI starts hidden but its main page does not, so showing the panel brings up the main page
// while the other pages stay closed. The first path has to equal kStopButton. The colours page's
// path is repeated in that page's own scene data, which builds its widgets under this node.
constexpr auto kPanelNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/ENGINE_STOP_CTO", .kind = Button, .active = false},
    {.path = "/CTO_UI", .kind = Canvas, .active = false},
    {.path = "/CTO_UI/WELCOME_TEXT", .kind = Text},
    {.path = "/CTO_UI/CTO_MAIN_UI"},
    {.path = "/CTO_UI/CTO_MAIN_UI/car_status_img", .kind = Image, .text = "cto_condition_bar"},
    {.path = "/CTO_UI/CTO_MAIN_UI/car_status_text", .kind = Text, .text = "100 %"},
    {.path = "/CTO_UI/CTO_MAIN_UI/in_POLICE_SEARCH", .kind = Text, .text = "НЕТ"},
    {.path = "/CTO_UI/CTO_MAIN_UI/DTP_ALL_Text", .kind = Text, .text = "0"},
    {.path = "/CTO_UI/CTO_MAIN_UI/Current_benzin_text", .kind = Text, .text = "0 л"},
    {.path = "/CTO_UI/CTO_MAIN_UI/Current_KM_text", .kind = Text, .text = "0 км"},
    {.path = "/CTO_UI/CTO_MAIN_UI/REPAIR_PAGE", .kind = Button},
    {.path = "/CTO_UI/CTO_MAIN_UI/COLORS_PAGE", .kind = Button},
    {.path = "/CTO_UI/CTO_MAIN_UI/UPGARDE_PAGE", .kind = Button},
    {.path = "/CTO_UI/CTO_MAIN_UI/ACCSES_PAGE", .kind = Button},
    {.path = "/CTO_UI/CTO_MAIN_UI/QUIT_", .kind = Button},
    // The repair page carries its sound.
    {.path = "/CTO_UI/CTO_REPAIR_UI", .kind = Audio, .active = false, .text = "cto_repair_tools", .clip_length = 4.0f},
    {.path = "/CTO_UI/CTO_REPAIR_UI/ITOG_", .kind = Text, .text = "0 Руб"},
    {.path = "/CTO_UI/CTO_REPAIR_UI/MY_MONEY", .kind = Text, .text = "0 Руб"},
    {.path = "/CTO_UI/CTO_REPAIR_UI/STATUS_", .kind = Text, .text = "Ожидание"},
    {.path = "/CTO_UI/CTO_REPAIR_UI/OTMENA_BUTTON", .kind = Button},
    {.path = "/CTO_UI/CTO_REPAIR_UI/REPAIR_BUTTON", .kind = Button},
    {.path = "/CTO_UI/CTO_REPAIR_UI/MARKALL_BUTTON", .kind = Button},
    // The garage pages, until the shop fills them: a way back to the main page.
    {.path = "/CTO_UI/CTO_COLORS_UI", .active = false},
    {.path = "/CTO_UI/CTO_COLORS_UI/BACK", .kind = Button},
    {.path = "/CTO_UI/CTO_UPGRADE_UI", .active = false},
    {.path = "/CTO_UI/CTO_UPGRADE_UI/BACK", .kind = Button},
    {.path = "/CTO_UI/CTO_ACCSES_UI", .active = false},
    {.path = "/CTO_UI/CTO_ACCSES_UI/BACK", .kind = Button},
});

// The repair page's rows, in the page's order, with the names the driver reads.
struct PartRow {
  // Used twice in a path, as the parent and as the widget's prefix: "ENGINE" with "_TOGGLE" gives
  // "/CTO_UI/CTO_REPAIR_UI/ENGINE/ENGINE_TOGGLE".
  std::string_view row;  // the row object; its widgets are ROW_TOGGLE, ROW_PERCENT and ROW_LINE
  std::string_view russian, english;
};
// The order must match REPAIR_CTO::parts(), since wire_repair_page pairs the two by index; a
// swapped row would show one part's name beside another part's percentage.
constexpr std::array<PartRow, 8> kPartRows{{
    {"ENGINE", "Двигатель", "Engine"},
    {"KUZOV", "Кузов", "Body"},
    {"RUL", "Рулевое управление", "Steering"},
    {"LIGHT", "Фары", "Headlights"},
    {"BRAKE", "Тормоза", "Brakes"},
    {"KPP", "Коробка передач", "Gearbox"},
    {"DVORN", "Дворники", "Wipers"},
    {"HANDBRAKE", "Ручной тормоз", "Hand brake"},
}};

std::string row_path(const PartRow& r, std::string_view widget) {
  return std::string(kRepairPage) + "/" + std::string(r.row) + "/" + std::string(r.row) + std::string(widget);
}

void build_part_rows() {
  for (const PartRow& r : kPartRows) {
    const std::string row = std::string(kRepairPage) + "/" + std::string(r.row);
    const std::string names[] = {row + "/NAME_RU", row + "/NAME_EN"};
    // Named strings, not temporaries, because the nodes only view their paths and build_nodes
    // reads them later.
    const std::string toggle = row_path(r, "_TOGGLE"), percent = row_path(r, "_PERCENT"), line = row_path(r, "_LINE");
    const SceneNode nodes[] = {
        {.path = row},
        {.path = names[0], .kind = Text, .text = r.russian},
        {.path = names[1], .kind = Text, .text = r.english},
        {.path = toggle, .kind = Toggle},
        {.path = percent, .kind = Text, .text = "100 %"},
        {.path = line, .kind = Image, .text = "cto_part_bar"},
    };
    build_nodes(nodes);
    // Both names are built on every row, one above the other in the tree, and the flag tells each
    // label's CHECK_LANG_ which language it carries.
    if (auto* ru = add_component_at<CHECK_LANG_>(names[0])) ru->RUS = true;
    if (auto* en = add_component_at<CHECK_LANG_>(names[1])) en->ENG = true;
  }
}

void build_stations() {
  build_nodes(kPanelNodes);
  build_part_rows();
  if (auto* sound = component_at<engine::AudioSource>(kRepairPage)) {
    sound->loop = true;
    sound->play_on_enable = true;
    // Since the source plays as soon as it is enabled, it has to start disabled, or opening the
    // repair page would already start the looping tool sound.
    sound->set_enabled(false);
  }
  add_component_at<REPAIR_CTO>(kRepairPage);
  engine::GameObject& root = engine::create_object("CTO_STATIONS");
  for (const Station& s : kStations) {
    // The zone is placed by the truck's pose at that station, so moving a station means changing
    // its pose and not this file.
    const StationPose& pose = of_station(cto_station_poses(), s.station);
    const ServicePlace place{s.name, pose.truck, station_yaw(pose.truck_yaw), kBay};
    // The point is returned by reference so that the flags can be copied in afterwards; its panel
    // references stay unset until wire_stations.
    CTO_SERVICE& point = build_service_point<CTO_SERVICE>(root, place, kStopButton);
    point.CTO_1 = s.cto1;
    point.CTO_2 = s.cto2;
    point.CTO_3 = s.cto3;
  }
}

// Every point gets this whole list, so all four hold the same panel objects and a change one of
// them makes to a text or page is seen by the others. The camera and the truck at the end are not
// built by this file's tables.
constexpr auto kStationReferences = std::to_array<NodeReference<CTO_SERVICE>>({
    {&CTO_SERVICE::WELCOME_TEXT, "/CTO_UI/WELCOME_TEXT"},
    {&CTO_SERVICE::CTO_UI, "/CTO_UI"},
    {&CTO_SERVICE::CTO_MAIN_UI, "/CTO_UI/CTO_MAIN_UI"},
    {&CTO_SERVICE::CTO_REPAIR_UI, "/CTO_UI/CTO_REPAIR_UI"},
    {&CTO_SERVICE::CTO_COLORS_UI, "/CTO_UI/CTO_COLORS_UI"},
    {&CTO_SERVICE::CTO_UPGRADE_UI, "/CTO_UI/CTO_UPGRADE_UI"},
    {&CTO_SERVICE::CTO_ACCSES_UI, "/CTO_UI/CTO_ACCSES_UI"},
    {&CTO_SERVICE::car_status_img, "/CTO_UI/CTO_MAIN_UI/car_status_img"},
    {&CTO_SERVICE::car_status_text, "/CTO_UI/CTO_MAIN_UI/car_status_text"},
    {&CTO_SERVICE::in_POLICE_SEARCH, "/CTO_UI/CTO_MAIN_UI/in_POLICE_SEARCH"},
    {&CTO_SERVICE::DTP_ALL_Text, "/CTO_UI/CTO_MAIN_UI/DTP_ALL_Text"},
    {&CTO_SERVICE::Current_benzin_text, "/CTO_UI/CTO_MAIN_UI/Current_benzin_text"},
    {&CTO_SERVICE::Current_KM_text, "/CTO_UI/CTO_MAIN_UI/Current_KM_text"},
    {&CTO_SERVICE::CAMERA, "/Main Camera"},
    {&CTO_SERVICE::PLAYER, "/KOVR_MAIN"},
});

// One panel for the four stations: its buttons act on the one the truck stands at.
constexpr auto kStationButtons = std::to_array<ButtonBinding<CTO_SERVICE>>({
    {"/CTO_UI/CTO_MAIN_UI/REPAIR_PAGE", &CTO_SERVICE::REPAIR_PAGE},
    {"/CTO_UI/CTO_MAIN_UI/COLORS_PAGE", &CTO_SERVICE::COLORS_PAGE},
    {"/CTO_UI/CTO_MAIN_UI/UPGARDE_PAGE", &CTO_SERVICE::UPGARDE_PAGE},
    {"/CTO_UI/CTO_MAIN_UI/ACCSES_PAGE", &CTO_SERVICE::ACCSES_PAGE},
    {"/CTO_UI/CTO_MAIN_UI/QUIT_", &CTO_SERVICE::QUIT_},
    {"/CTO_UI/CTO_REPAIR_UI/OTMENA_BUTTON", &CTO_SERVICE::BACK_MAIN},
});

// The page's third button, OTMENA_BUTTON, is missing here because it leaves the page:
// kStationButtons binds it to the station's BACK_MAIN.
constexpr auto kRepairButtons = std::to_array<ButtonBinding<REPAIR_CTO>>({
    {"/CTO_UI/CTO_REPAIR_UI/REPAIR_BUTTON", &REPAIR_CTO::REPAIR},
    {"/CTO_UI/CTO_REPAIR_UI/MARKALL_BUTTON", &REPAIR_CTO::Select_all},
});

void wire_repair_page() {
  REPAIR_CTO* page = component_at<REPAIR_CTO>(kRepairPage);
  if (!page) return;
  for (std::size_t i = 0; i < kPartRows.size(); ++i) {
    // Each entry of parts() names the three member fields of one part, so row 0, "ENGINE", fills
    // whichever fields parts()[0] points to. The list needs at least as many entries as kPartRows.
    const REPAIR_CTO::Part& part = REPAIR_CTO::parts()[i];
    page->*part.toggle = node(row_path(kPartRows[i], "_TOGGLE"));
    page->*part.percent = node(row_path(kPartRows[i], "_PERCENT"));
    page->*part.line = node(row_path(kPartRows[i], "_LINE"));
  }
  const std::string page_path(kRepairPage);
  // Only a reference for the page's own use; the click itself goes to the station.
  page->OTMENA_BUTTON = node(page_path + "/OTMENA_BUTTON");
  page->REPAIR_BUTTON = node(page_path + "/REPAIR_BUTTON");
  page->MARKALL_BUTTON = node(page_path + "/MARKALL_BUTTON");
  page->ITOG_ = node(page_path + "/ITOG_");
  page->MY_MONEY = node(page_path + "/MY_MONEY");
  page->STATUS_ = node(page_path + "/STATUS_");
  bind_buttons<REPAIR_CTO>(*page, kRepairButtons);
}

void wire_stations() {
  for (const Station& s : kStations) {
    CTO_SERVICE* point = component_at<CTO_SERVICE>("/CTO_STATIONS/" + std::string(s.name));
    // A point that was not built is skipped and the rest are still wired.
    if (point) wire_references<CTO_SERVICE>(*point, kStationReferences);
  }
  bind_stop_engine(kStopButton, CTO_SERVICE::kMember);
  // Bound once, outside the loop: the panel is shared, so binding per point would make one tap act
  // on all four stations.
  bind_to_serving<CTO_SERVICE>(kStationButtons);
  wire_repair_page();
}

// Initialising this constant registers both passes. Building at kServices comes ahead of the
// colours page, which registers at kServices + 5 and needs the /CTO_UI/CTO_COLORS_UI node made
// here.
const bool cto_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_stations);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_stations);
  return true;
}();

}  // namespace
}  // namespace kovr
