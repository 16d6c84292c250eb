// Scene data of the company office in "CARRER": the lot beside the road in Ozersk, its sign, the office panels and the daily report.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "cargo_career/company_report.h"
#include "cargo_career/company_service.h"
#include "cargo_career/company_sign.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/service_point.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

using enum NodeKind;

// The office stands on the east side of Ozersk; its lot opens onto the road
// nearest to this point.
constexpr float kNearX = 2085.0f, kNearZ = 1690.0f;
// Measured sideways, square to the road's heading, so the lot keeps this distance whichever way
// the road runs. With a zone 10 m wide centred on the lot, the nearer edge lies 14 - 5 = 9 m from
// the centre line; a wider zone or a smaller distance brings it closer to the traffic.
constexpr float kLotFromRoad = 14.0f;  // metres from the road's centre line to the lot's
// Width across the road, height, and length along it, in the office's own axes. The building and
// the sign post are placed from half of these sizes, so changing the zone moves both of them with
// it.
constexpr engine::Vec3 kZoneSize{10.0f, 6.0f, 16.0f};
constexpr int kNameLimit = 24;

// Parents come before their children; keep that order when adding a node. SIGN starts inactive,
// which hides its three texts with it. The service zone is not listed here, because
// build_service_point is given its name and place instead.
constexpr auto kWorldNodes = std::to_array<SceneNode>({
    {.path = "/COMPANY_OFFICE"},
    {.path = "/COMPANY_OFFICE/BUILDING"},
    {.path = "/COMPANY_OFFICE/SIGN_POST"},
    {.path = "/COMPANY_OFFICE/SIGN_POST/SIGN", .active = false},
    {.path = "/COMPANY_OFFICE/SIGN_POST/SIGN/CAPTION"},
    {.path = "/COMPANY_OFFICE/SIGN_POST/SIGN/CAPTION_EN"},
    {.path = "/COMPANY_OFFICE/SIGN_POST/SIGN/COMPANY_NAME"},
});

// The four panels under COMPANY_UI start hidden while their canvas stays active, so each can be
// shown by itself. For a Text node .text is the starting caption; for an Image it is a key such as
// "company_buy", not words to display. The five SLOT branches must keep the same shape and
// numbering, since wire_office builds their paths from the slot number. The stop-engine button
// hangs under the HUD's canvas, which this table does not create.
constexpr auto kPanelNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/ENGINE_STOP_COMPANY", .kind = Button, .active = false},
    {.path = "/COMPANY_UI", .kind = Canvas},
    // the purchase
    {.path = "/COMPANY_UI/MYCOMP_BUY_UI", .kind = Image, .active = false, .text = "company_buy"},
    {.path = "/COMPANY_UI/MYCOMP_BUY_UI/TITLE", .kind = Text, .text = "Собственная транспортная компания"},
    {.path = "/COMPANY_UI/MYCOMP_BUY_UI/PRICE", .kind = Text, .text = "300000 Руб"},
    {.path = "/COMPANY_UI/MYCOMP_BUY_UI/NEED_LEVEL", .kind = Text, .text = "Необходим 5 уровень"},
    {.path = "/COMPANY_UI/MYCOMP_BUY_UI/BUY", .kind = Button},
    {.path = "/COMPANY_UI/MYCOMP_BUY_UI/BUY/LABEL", .kind = Text, .text = "Купить"},
    {.path = "/COMPANY_UI/MYCOMP_BUY_UI/QUIT", .kind = Button},
    // the name
    {.path = "/COMPANY_UI/SET_NAME_UI", .kind = Image, .active = false, .text = "company_name"},
    {.path = "/COMPANY_UI/SET_NAME_UI/TITLE", .kind = Text, .text = "Название компании"},
    {.path = "/COMPANY_UI/SET_NAME_UI/NAME_FIELD", .kind = Image, .text = "input_field"},
    {.path = "/COMPANY_UI/SET_NAME_UI/NAME", .kind = Text},
    {.path = "/COMPANY_UI/SET_NAME_UI/OK", .kind = Button},
    // the office screen
    {.path = "/COMPANY_UI/MYCOMP_UI", .kind = Image, .active = false, .text = "company_office"},
    {.path = "/COMPANY_UI/MYCOMP_UI/WELCOME", .kind = Text},
    {.path = "/COMPANY_UI/MYCOMP_UI/WELCOME2", .kind = Text},
    {.path = "/COMPANY_UI/MYCOMP_UI/LIDER", .kind = Text, .text = "+0 %"},
    {.path = "/COMPANY_UI/MYCOMP_UI/DRIVERS", .kind = Text, .text = "0 / 5"},
    {.path = "/COMPANY_UI/MYCOMP_UI/MONEY_24", .kind = Text},
    {.path = "/COMPANY_UI/MYCOMP_UI/MONEY_ALL", .kind = Text},
    {.path = "/COMPANY_UI/MYCOMP_UI/GRUZ_ALL", .kind = Text},
    {.path = "/COMPANY_UI/MYCOMP_UI/LICENSE", .kind = Text},
    {.path = "/COMPANY_UI/MYCOMP_UI/DRIVERS_OPEN", .kind = Button},
    {.path = "/COMPANY_UI/MYCOMP_UI/RENAME", .kind = Button},
    {.path = "/COMPANY_UI/MYCOMP_UI/QUIT", .kind = Button},
    // the driver list
    {.path = "/COMPANY_UI/DRIVERS_UI", .kind = Image, .active = false, .text = "company_drivers"},
    {.path = "/COMPANY_UI/DRIVERS_UI/CLOSE", .kind = Button},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT1", .kind = Image, .text = "driver_slot"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT1/CARD"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT1/CARD/NAME", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT1/CARD/XP", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT1/CARD/MONEY", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT1/CARD/STATUS", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT1/EMPTY", .kind = Text, .text = "Свободно"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT1/DELETE", .kind = Button},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT2", .kind = Image, .text = "driver_slot"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT2/CARD"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT2/CARD/NAME", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT2/CARD/XP", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT2/CARD/MONEY", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT2/CARD/STATUS", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT2/EMPTY", .kind = Text, .text = "Свободно"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT2/DELETE", .kind = Button},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT3", .kind = Image, .text = "driver_slot"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT3/CARD"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT3/CARD/NAME", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT3/CARD/XP", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT3/CARD/MONEY", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT3/CARD/STATUS", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT3/EMPTY", .kind = Text, .text = "Свободно"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT3/DELETE", .kind = Button},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT4", .kind = Image, .text = "driver_slot"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT4/CARD"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT4/CARD/NAME", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT4/CARD/XP", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT4/CARD/MONEY", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT4/CARD/STATUS", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT4/EMPTY", .kind = Text, .text = "Свободно"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT4/DELETE", .kind = Button},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT5", .kind = Image, .text = "driver_slot"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT5/CARD"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT5/CARD/NAME", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT5/CARD/XP", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT5/CARD/MONEY", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT5/CARD/STATUS", .kind = Text},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT5/EMPTY", .kind = Text, .text = "Свободно"},
    {.path = "/COMPANY_UI/DRIVERS_UI/SLOT5/DELETE", .kind = Button},
    // the daily report, a panel of its own so that it outlives the HUD's hiding
    {.path = "/REPORT_UI", .kind = Canvas, .active = false},
    {.path = "/REPORT_UI/HEADER", .kind = Text},
    {.path = "/REPORT_UI/PERSONAL", .kind = Text},
    {.path = "/REPORT_UI/GRUZZ", .kind = Text},
    {.path = "/REPORT_UI/ALL_ITOG", .kind = Text},
    {.path = "/REPORT_UI/DRIVER_ITOG", .kind = Text},
    {.path = "/REPORT_UI/YOU_ITOG", .kind = Text},
    {.path = "/REPORT_UI/ARENDA", .kind = Text},
    {.path = "/REPORT_UI/CLOSE", .kind = Button},
});

using Reference = NodeReference<COMPANY_SERVICE>;
// Pairs each field of the service with the node it points at. The compiler checks the field but
// not the path, so a node renamed in kPanelNodes must be renamed here as well. In each slot BACK
// is the slot image itself, while CARD and EMPTY are its children and can be switched separately.
// The four texts on each card are left to the loop in wire_office. PRICE has no entry, so this
// wiring gives the service no handle on that caption.
constexpr auto kReferences = std::to_array<Reference>({
    {&COMPANY_SERVICE::MYCOMP_BUY_UI, "/COMPANY_UI/MYCOMP_BUY_UI"},
    {&COMPANY_SERVICE::NEED_LEVEL, "/COMPANY_UI/MYCOMP_BUY_UI/NEED_LEVEL"},
    {&COMPANY_SERVICE::BUY_BUTTON, "/COMPANY_UI/MYCOMP_BUY_UI/BUY"},
    {&COMPANY_SERVICE::SET_NAME_UI, "/COMPANY_UI/SET_NAME_UI"},
    {&COMPANY_SERVICE::NAME_FIELD, "/COMPANY_UI/SET_NAME_UI/NAME_FIELD"},
    {&COMPANY_SERVICE::NAME, "/COMPANY_UI/SET_NAME_UI/NAME"},
    {&COMPANY_SERVICE::MYCOMP_UI, "/COMPANY_UI/MYCOMP_UI"},
    {&COMPANY_SERVICE::welcome_text, "/COMPANY_UI/MYCOMP_UI/WELCOME"},
    {&COMPANY_SERVICE::welcome_text2, "/COMPANY_UI/MYCOMP_UI/WELCOME2"},
    {&COMPANY_SERVICE::lider_text, "/COMPANY_UI/MYCOMP_UI/LIDER"},
    {&COMPANY_SERVICE::Drivers_text, "/COMPANY_UI/MYCOMP_UI/DRIVERS"},
    {&COMPANY_SERVICE::Money_24, "/COMPANY_UI/MYCOMP_UI/MONEY_24"},
    {&COMPANY_SERVICE::Money_all, "/COMPANY_UI/MYCOMP_UI/MONEY_ALL"},
    {&COMPANY_SERVICE::GRUZ_all, "/COMPANY_UI/MYCOMP_UI/GRUZ_ALL"},
    {&COMPANY_SERVICE::LICENSE, "/COMPANY_UI/MYCOMP_UI/LICENSE"},
    {&COMPANY_SERVICE::DRIVERS_UI, "/COMPANY_UI/DRIVERS_UI"},
    {&COMPANY_SERVICE::DR1_OBJ, "/COMPANY_UI/DRIVERS_UI/SLOT1/CARD"},
    {&COMPANY_SERVICE::DR2_OBJ, "/COMPANY_UI/DRIVERS_UI/SLOT2/CARD"},
    {&COMPANY_SERVICE::DR3_OBJ, "/COMPANY_UI/DRIVERS_UI/SLOT3/CARD"},
    {&COMPANY_SERVICE::DR4_OBJ, "/COMPANY_UI/DRIVERS_UI/SLOT4/CARD"},
    {&COMPANY_SERVICE::DR5_OBJ, "/COMPANY_UI/DRIVERS_UI/SLOT5/CARD"},
    {&COMPANY_SERVICE::DR1_EMPTY, "/COMPANY_UI/DRIVERS_UI/SLOT1/EMPTY"},
    {&COMPANY_SERVICE::DR2_EMPTY, "/COMPANY_UI/DRIVERS_UI/SLOT2/EMPTY"},
    {&COMPANY_SERVICE::DR3_EMPTY, "/COMPANY_UI/DRIVERS_UI/SLOT3/EMPTY"},
    {&COMPANY_SERVICE::DR4_EMPTY, "/COMPANY_UI/DRIVERS_UI/SLOT4/EMPTY"},
    {&COMPANY_SERVICE::DR5_EMPTY, "/COMPANY_UI/DRIVERS_UI/SLOT5/EMPTY"},
    {&COMPANY_SERVICE::DR1_BACK, "/COMPANY_UI/DRIVERS_UI/SLOT1"},
    {&COMPANY_SERVICE::DR2_BACK, "/COMPANY_UI/DRIVERS_UI/SLOT2"},
    {&COMPANY_SERVICE::DR3_BACK, "/COMPANY_UI/DRIVERS_UI/SLOT3"},
    {&COMPANY_SERVICE::DR4_BACK, "/COMPANY_UI/DRIVERS_UI/SLOT4"},
    {&COMPANY_SERVICE::DR5_BACK, "/COMPANY_UI/DRIVERS_UI/SLOT5"},
    {&COMPANY_SERVICE::DR1_DELETE, "/COMPANY_UI/DRIVERS_UI/SLOT1/DELETE"},
    {&COMPANY_SERVICE::DR2_DELETE, "/COMPANY_UI/DRIVERS_UI/SLOT2/DELETE"},
    {&COMPANY_SERVICE::DR3_DELETE, "/COMPANY_UI/DRIVERS_UI/SLOT3/DELETE"},
    {&COMPANY_SERVICE::DR4_DELETE, "/COMPANY_UI/DRIVERS_UI/SLOT4/DELETE"},
    {&COMPANY_SERVICE::DR5_DELETE, "/COMPANY_UI/DRIVERS_UI/SLOT5/DELETE"},
    {&COMPANY_SERVICE::REPORT_UI, "/REPORT_UI"},
});

// Click handlers take no argument, which is why every slot has its own DELETE method rather than
// one method with a slot number. The slot number in the path and the one in the method name must
// agree, or a click would dismiss a different driver. The stop-engine button, the name field and
// the report's CLOSE are bound separately.
constexpr auto kButtons = std::to_array<ButtonBinding<COMPANY_SERVICE>>({
    {"/COMPANY_UI/MYCOMP_BUY_UI/BUY", &COMPANY_SERVICE::BUY_COMPANY},
    {"/COMPANY_UI/MYCOMP_BUY_UI/QUIT", &COMPANY_SERVICE::QUIT_},
    {"/COMPANY_UI/SET_NAME_UI/OK", &COMPANY_SERVICE::END_NAME},
    {"/COMPANY_UI/MYCOMP_UI/DRIVERS_OPEN", &COMPANY_SERVICE::DRIVERS_OPEN},
    {"/COMPANY_UI/MYCOMP_UI/RENAME", &COMPANY_SERVICE::CHANGE_NAME_AGAIN},
    {"/COMPANY_UI/MYCOMP_UI/QUIT", &COMPANY_SERVICE::QUIT_},
    {"/COMPANY_UI/DRIVERS_UI/CLOSE", &COMPANY_SERVICE::DRIVERS_CLOSE},
    {"/COMPANY_UI/DRIVERS_UI/SLOT1/DELETE", &COMPANY_SERVICE::DRIVER1_DELETE},
    {"/COMPANY_UI/DRIVERS_UI/SLOT2/DELETE", &COMPANY_SERVICE::DRIVER2_DELETE},
    {"/COMPANY_UI/DRIVERS_UI/SLOT3/DELETE", &COMPANY_SERVICE::DRIVER3_DELETE},
    {"/COMPANY_UI/DRIVERS_UI/SLOT4/DELETE", &COMPANY_SERVICE::DRIVER4_DELETE},
    {"/COMPANY_UI/DRIVERS_UI/SLOT5/DELETE", &COMPANY_SERVICE::DRIVER5_DELETE},
});

using ReportReference = NodeReference<REPORT>;
// Only the texts that the report fills in. CLOSE is missing because REPORT needs no reference to
// it; build_office_panels attaches its click directly.
constexpr auto kReportReferences = std::to_array<ReportReference>({
    {&REPORT::HEADER, "/REPORT_UI/HEADER"},
    {&REPORT::PERSONAL, "/REPORT_UI/PERSONAL"},
    {&REPORT::GRUZZ, "/REPORT_UI/GRUZZ"},
    {&REPORT::ALL_ITOG, "/REPORT_UI/ALL_ITOG"},
    {&REPORT::DRIVER_ITOG, "/REPORT_UI/DRIVER_ITOG"},
    {&REPORT::YOU_ITOG, "/REPORT_UI/YOU_ITOG"},
    {&REPORT::ARENDA, "/REPORT_UI/ARENDA"},
});

// Says who supplies the words: Fixed keeps the text passed to add_sign_text, while the other two
// get a writer component that fills them in.
enum class SignText { Fixed, Name, EnglishCaption };

// One 3D text of the sign; the name and the English caption are written by
// COMPANY_NAME_TEXTMESH when the sign first shows.
void add_sign_text(const char* path, std::string_view text, float y, SignText kind) {
  engine::GameObject* o = object_at(path);
  if (!o) return;
  o->transform().set_local_position({0, y, 0});
  o->add_component<engine::Text3D>().text = std::string(text);
  // A fixed text must leave before the writer is added, otherwise its caption would be handed over
  // to a component meant for the changing texts.
  if (kind == SignText::Fixed) return;
  auto& writer = o->add_component<COMPANY_NAME_TEXTMESH>();
  // The flags follow the kind, not their names: the company name gets NAME false and ENG false,
  // the English caption gets NAME true and ENG true.
  writer.NAME = kind != SignText::Name;
  writer.ENG = kind == SignText::EnglishCaption;
}

// The zone's own object under the office, whose lot it covers.
constexpr std::string_view kZone = "/COMPANY_OFFICE/ZONE";
// Used when the zone is built and again when the button is bound, and it must match the first path
// in kPanelNodes.
constexpr std::string_view kStopButton = "/UI/CANVAS/ENGINE_STOP_COMPANY";

// Creates the nodes, finds the lot from the nearest road point, then places everything else
// relative to the office. Since the children use local positions, turning the office to the road's
// heading carries the building and the sign along.
void build_office_world() {
  build_nodes(kWorldNodes);
  engine::GameObject* office = object_at("/COMPANY_OFFICE");
  // Without the office node no zone is built either, and wire_office then finds no service and
  // leaves the panels unwired.
  if (!office) return;
  float heading = 0;
  const RoadPoint road = nearest_road_point(WorldMap::Summer, kNearX, kNearZ, &heading);
  // The heading stays in degrees for Quat::euler, while cos and sin need radians. At heading 0 the
  // lot lies 14 m towards +x from the road point; at 90 degrees cos is 0 and sin is 1, so it lies
  // 14 m towards -z.
  const float h = heading * std::numbers::pi_v<float> / 180.0f;
  // To the right of the road as it runs, facing along it.
  const float x = road.x + std::cos(h) * kLotFromRoad, z = road.z - std::sin(h) * kLotFromRoad;
  // The height is sampled at the lot itself, not taken from the road point, as the ground 14 m to
  // the side may be higher or lower.
  const engine::Vec3 lot{x, carrer_ground_at(x, z), z};
  office->transform().set_position_and_rotation(lot, engine::Quat::euler(0, heading, 0));
  if (engine::GameObject* b = object_at("/COMPANY_OFFICE/BUILDING")) {
    // Local +x points away from the road. The centre is at 5 + 8 = 13, and the collider, 12 wide,
    // spans 7 to 19, which leaves 2 m between the zone's edge at 5 and the wall. Its centre is
    // raised by 4, half its height of 8, so that it stands on the ground.
    b->transform().set_local_position({kZoneSize.x / 2 + 8, 0, 0});
    b->add_component<engine::BoxCollider>(engine::Vec3{12, 8, 18}, engine::Vec3{0, 4, 0});
  }
  if (engine::GameObject* post = object_at("/COMPANY_OFFICE/SIGN_POST")) {
    // Places the post at x = 5 + 1.5 = 6.5 and z = -8: just outside the zone, level with the end
    // that traffic following the road's heading reaches first.
    post->transform().set_local_position({kZoneSize.x / 2 + 1.5f, 0, -kZoneSize.z / 2});
    // COMPANY_ACTIVE sits on the post, which starts active, and holds the sign, which does not. On
    // the sign itself it would be inactive together with the thing it refers to.
    post->add_component<COMPANY_ACTIVE>().NAME1 = node("/COMPANY_OFFICE/SIGN_POST/SIGN");
  }
  if (engine::GameObject* sign = object_at("/COMPANY_OFFICE/SIGN_POST/SIGN"))
    sign->transform().set_local_position({0, 4.5f, 0});
  // Heights are relative to the sign, itself 4.5 m up the post, so the lines stand at 5.7, 5.3 and
  // 4.5 m. The two captions have separate heights and do not overlap. The last two start empty and
  // wait for their writer.
  add_sign_text("/COMPANY_OFFICE/SIGN_POST/SIGN/CAPTION", "Транспортная компания", 1.2f, SignText::Fixed);
  add_sign_text("/COMPANY_OFFICE/SIGN_POST/SIGN/CAPTION_EN", "", 0.8f, SignText::EnglishCaption);
  add_sign_text("/COMPANY_OFFICE/SIGN_POST/SIGN/COMPANY_NAME", "", 0, SignText::Name);
  // The name is the part after the last slash, "ZONE", so it cannot drift from the path that
  // wire_office looks up. The view points into a string literal and stays valid.
  const ServicePlace place{.name = kZone.substr(kZone.rfind('/') + 1), .position = lot, .heading = heading,
                           .zone = kZoneSize};
  build_service_point<COMPANY_SERVICE>(*office, place, kStopButton);
}

// Builds the panels and finishes the report at once, since all the nodes it needs come from the
// same table. The office service cannot be wired here: its component only appears with the zone.
void build_office_panels() {
  build_nodes(kPanelNodes);
  if (engine::GameObject* field = object_at("/COMPANY_UI/SET_NAME_UI/NAME_FIELD"))
    field->add_component<engine::InputField>().character_limit = kNameLimit;
  if (REPORT* report = add_component_at<REPORT>("/REPORT_UI")) {
    wire_references<REPORT>(*report, kReportReferences);
    if (auto* close = component_at<engine::Button>("/REPORT_UI/CLOSE"))
      close->on_click([r = report->ref_as<REPORT>()] {
        // The reference is resolved at each click, so a report that no longer exists is skipped
        // instead of being reached through a stale pointer.
        if (REPORT* target = r.get()) target->CLOSE();
      });
  }
}

// Connects the service on the zone with the panels. Both must exist by then, so this runs as a
// separate, later scene step.
void wire_office() {
  COMPANY_SERVICE* c = component_at<COMPANY_SERVICE>(kZone);
  if (!c) return;
  wire_references<COMPANY_SERVICE>(*c, kReferences);
  // Slots count from 1 in the paths and from 0 in the arrays: SLOT3/CARD/NAME goes to
  // DRIVER_NAME[2]. Raising kDriverSlots also needs more SLOT branches in kPanelNodes and more
  // entries in kReferences and kButtons.
  for (int n = 1; n <= kDriverSlots; ++n) {
    const std::string card = "/COMPANY_UI/DRIVERS_UI/SLOT" + std::to_string(n) + "/CARD/";
    const auto i = static_cast<std::size_t>(n - 1);
    c->DRIVER_NAME[i] = node(card + "NAME");
    c->DRIVER_XP[i] = node(card + "XP");
    c->DRIVER_MONEY[i] = node(card + "MONEY");
    c->DRIVER_STATUS[i] = node(card + "STATUS");
  }
  bind_stop_engine(kStopButton, COMPANY_SERVICE::kMember);
  // Only the table is passed, not c, so these clicks are not tied to the component found above,
  // unlike the name field's handler below.
  bind_to_serving<COMPANY_SERVICE>(kButtons);
  if (auto* field = component_at<engine::InputField>("/COMPANY_UI/SET_NAME_UI/NAME_FIELD"))
    field->on_value_changed([office = c->ref_as<COMPANY_SERVICE>()](const std::string&) {
      // The new text is not passed on; CHANGE_NAME is only told that the field changed.
      if (COMPANY_SERVICE* target = office.get()) target->CHANGE_NAME();
    });
}

// The panels first: the point's stop-engine button is among them.
void build_office() {
  build_office_panels();
  build_office_world();
}

// The value itself is not used. Initialising it registers both steps when the program loads, with
// no call from elsewhere. As everything here has internal linkage, a linker taking this from a
// static library could drop it unless told to keep it.
const bool carrer_company = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_office);
  // Must come after build_office in the scene order, because it looks up the zone's component and
  // the panel nodes made there.
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 3, wire_office);
  return true;
}();

}  // namespace
}  // namespace kovr
