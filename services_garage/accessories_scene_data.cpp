// Scene data of the repair stations' accessories page in "CARRER": the two
// item lists with their entries, the shown-items controls, the horn panel
// with its 21 horns, and both purchase dialogs.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/scene_refs.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "services_garage/accessories_data.h"
#include "services_garage/accsesuar.h"
#include "services_garage/check_buyui.h"
#include "services_garage/gudok_.h"
#include "services_garage/skin_.h"

namespace kovr {
namespace {

using enum NodeKind;
using A = ACCSESUAR;

// Registers two steps for the "CARRER" scene. build_page creates the objects and adds their
// components; wire_page then finds those components by path, fills in their references and
// attaches the click handlers, so it relies on the build having run. Both steps get entry paths
// from the same helpers and item numbers from the same loops, which keeps an entry, its price and
// its cab object in step. PAGE is a macro so that the paths can be joined as literals at compile
// time.
#define PAGE "/CTO_UI/CTO_ACCSES_UI"
constexpr std::string_view kPage = PAGE;
constexpr std::string_view kHorns = PAGE "/GUDOK_UI/GUDOK";
constexpr int kPageOrder = scene_order::kServices + 1;
constexpr int kHornCount = 21;
constexpr float kHornLength = 1.2f;

// The two dialogs and the second list start inactive. The SCROLL nodes have no kind here because
// build_page adds their Scrollbar afterwards.
constexpr auto kPageNodes = std::to_array<SceneNode>({
    {.path = PAGE "/GUDOK_UI"},
    {.path = PAGE "/GUDOK_UI/CAT1_BUTT", .kind = Button},
    {.path = PAGE "/GUDOK_UI/CAT2_BUTT", .kind = Button},
    {.path = PAGE "/GUDOK_UI/CAT_1"},
    {.path = PAGE "/GUDOK_UI/CAT_2", .active = false},
    {.path = PAGE "/GUDOK_UI/SCROLL"},
    {.path = PAGE "/GUDOK_UI/SCROLL1"},
    {.path = PAGE "/GUDOK_UI/UI2"},
    {.path = PAGE "/GUDOK_UI/UI2/BUY", .kind = Button},
    {.path = PAGE "/GUDOK_UI/UI2/APPLY", .kind = Button},
    {.path = PAGE "/GUDOK_UI/UI2/DELETE", .kind = Button},
    // The horn panel plays its preview whenever it is enabled.
    {.path = PAGE "/GUDOK_UI/GUDOK", .kind = Audio, .text = "horn_00", .clip_length = kHornLength},
    {.path = PAGE "/GUDOK_UI/GUDOK/SCROLL"},
    {.path = PAGE "/GUDOK_UI/GUDOK/LIST"},
    {.path = PAGE "/GUDOK_UI/GUDOK/BUY", .kind = Button},
    {.path = PAGE "/BUY_UI", .active = false},
    {.path = PAGE "/BUY_UI/BUY_NAME", .kind = Text},
    {.path = PAGE "/BUY_UI/BUY_COST", .kind = Text},
    {.path = PAGE "/BUY_UI/ACCEPT", .kind = Button},
    {.path = PAGE "/BUY_UI/CANCEL", .kind = Button},
    {.path = PAGE "/HORN_BUY_UI", .active = false},
    {.path = PAGE "/HORN_BUY_UI/BUY_NAME", .kind = Text},
    {.path = PAGE "/HORN_BUY_UI/BUY_COST", .kind = Text},
    {.path = PAGE "/HORN_BUY_UI/ACCEPT", .kind = Button},
    {.path = PAGE "/HORN_BUY_UI/CANCEL", .kind = Button},
});

// The truck's cab items in key order, as the truck's looks name them.
constexpr std::array<std::string_view, A::kStatic> kStaticObjects{
    "DASH_ICON", "DASH_DOG", "DASH_CLOCK", "DASH_COMPASS", "DASH_RADIO_BOX", "DASH_FLOWERS",
    "DASH_CUP",  "DASH_FAN", "DASH_PHONE", "DASH_BEAR",    "DASH_FLAG"};
// Position n belongs to item kStatic + n: HANG_DICE is item 11 and HANG_ANCHOR is item 21.
constexpr std::array<std::string_view, A::kStatic> kDynamicObjects{
    "HANG_DICE", "HANG_CROSS", "HANG_TREE", "HANG_BALL", "HANG_SHOE", "HANG_BELL",
    "HANG_STAR", "HANG_HEART", "HANG_SKULL", "HANG_BEADS", "HANG_ANCHOR"};

// The numbering runs on through both lists: item 10 is CAT_1/ITEM_10 and item 11 is CAT_2/ITEM_11.
std::string entry_path(int item) {
  return std::string(kPage) + (item < A::kStatic ? "/GUDOK_UI/CAT_1/ITEM_" : "/GUDOK_UI/CAT_2/ITEM_") +
         std::to_string(item);
}
// The number is not padded here, unlike in the clip names: horn 7 has the entry HORN_7 and the
// clip horn_07.
std::string horn_path(int horn) { return std::string(kHorns) + "/LIST/HORN_" + std::to_string(horn); }

// The object must already be built, since the lookup is dereferenced at once. An Image that is
// already there is kept, not doubled.
engine::GameObject& with_image(std::string_view path) {
  engine::GameObject& o = *object_at(path);
  if (!o.get_component<engine::Image>()) o.add_component<engine::Image>();
  return o;
}

void build_page() {
  build_nodes(kPageNodes);
  // The page scrolls its lists through this component; scroll_to skips a bar that lacks it.
  for (const char* bar : {PAGE "/GUDOK_UI/SCROLL", PAGE "/GUDOK_UI/SCROLL1", PAGE "/GUDOK_UI/GUDOK/SCROLL"})
    if (engine::GameObject* o = object_at(bar)) o->add_component<engine::Scrollbar>();
  // The tabs need an Image because the page marks the open list by tinting it.
  for (const char* tab : {PAGE "/GUDOK_UI/CAT1_BUTT", PAGE "/GUDOK_UI/CAT2_BUTT"}) with_image(tab);
  // Accessory entries: a picture tagged for the selection tint, a button and the price or state.
  for (int n = 0; n < accessories::kItems; ++n) {
    const std::string entry = entry_path(n), label = entry + "/TEXT_";
    // The nodes only view the path strings, so entry and label are named locals that outlive the
    // build_nodes call.
    const SceneNode nodes[] = {{.path = entry, .kind = Button, .tag = "SKIN"}, {.path = label, .kind = Text}};
    build_nodes(nodes);
    with_image(entry);
    if (auto* skin = add_component_at<SKIN_>(entry)) {
      skin->ID_ = n;
      // SELECT_ITEM copies this price to SKIN_::COST when the item is not owned, and that is the
      // sum the dialog shows and ACCEPT_BUY charges.
      skin->COST_ = accessories::items()[static_cast<std::size_t>(n)].price;
      skin->IS_ITEM = true;
      skin->IMAGE_ = std::string(accessories::items()[static_cast<std::size_t>(n)].picture);
    }
  }
  for (int h = 0; h < kHornCount; ++h) {
    const std::string entry = horn_path(h);
    const SceneNode nodes[] = {{.path = entry, .kind = Button}};
    build_nodes(nodes);
    if (auto* horn = add_component_at<HORN_>(entry)) horn->ID_ = h;
  }
  if (auto* preview = component_at<engine::AudioSource>(kHorns)) {
    preview->play_on_enable = true;
    // The source is left off, so that enabling it later is what starts the clip.
    preview->set_enabled(false);
  }
  // wire_page looks up this component and the page's own by the same paths, and wires nothing if
  // either is absent.
  add_component_at<GUDOK_>(kHorns);
  add_component_at<A>(kPage);
  // The dialogs' accepts sell only what the money covers: the item's price, or the horn's while a horn is chosen.
  for (const char* accept : {PAGE "/BUY_UI/ACCEPT", PAGE "/HORN_BUY_UI/ACCEPT"})
    if (auto* gate = add_component_at<CHECK_BUYUI>(accept)) {
      // BUY is the very button the gate sits on. ACCEPT_BUY compares the money with the cost again
      // on the click.
      gate->BUY = node(accept);
      gate->IS_ITEMS = true;
    }
}

// The interiors are shifted by one: INTERIER2 takes the object INTERIER1, and INTERIER3 takes
// INTERIER2.
constexpr auto kReferences = std::to_array<NodeReference<A>>({
    {&A::CAT_1_, PAGE "/GUDOK_UI/CAT_1"},
    {&A::CAT_2_, PAGE "/GUDOK_UI/CAT_2"},
    {&A::CAT1_BUTT, PAGE "/GUDOK_UI/CAT1_BUTT"},
    {&A::CAT2_BUTT, PAGE "/GUDOK_UI/CAT2_BUTT"},
    {&A::_SCROLL, PAGE "/GUDOK_UI/SCROLL"},
    {&A::_SCROLL1, PAGE "/GUDOK_UI/SCROLL1"},
    {&A::GUDOK, PAGE "/GUDOK_UI/GUDOK"},
    {&A::UI2, PAGE "/GUDOK_UI/UI2"},
    {&A::GUDOK_UI, PAGE "/GUDOK_UI"},
    {&A::BUY_UI, PAGE "/BUY_UI"},
    {&A::BUY_NAME, PAGE "/BUY_UI/BUY_NAME"},
    {&A::BUY_COST, PAGE "/BUY_UI/BUY_COST"},
    {&A::INTERIER, "/KOVR_MAIN/CAB/INTERIER"},
    {&A::INTERIER2, "/KOVR_MAIN/CAB/INTERIER1"},
    {&A::INTERIER3, "/KOVR_MAIN/CAB/INTERIER2"},
    {&A::DRIVER, "/KOVR_MAIN/CAB/DRIVER"},
    {&A::HANDS, "/KOVR_MAIN/CAB/HANDS_"},
    {&A::CAMERA, "/Main Camera"},
    {&A::UI, PAGE},
    {&A::MAIN_UI, "/CTO_UI/CTO_MAIN_UI"},
});

// BUY, BUY_UI and _SCROLL1 share their names with members or methods of the page but lead to the
// horns' own button, dialog and scrollbar.
constexpr auto kHornReferences = std::to_array<NodeReference<GUDOK_>>({
    {&GUDOK_::COLLIDERS_AUDIO, "/KOVR_MAIN/COLLIDERS_AUDIO"},
    {&GUDOK_::BUY, PAGE "/GUDOK_UI/GUDOK/BUY"},
    {&GUDOK_::BUY_UI, PAGE "/HORN_BUY_UI"},
    {&GUDOK_::BUY_NAME, PAGE "/HORN_BUY_UI/BUY_NAME"},
    {&GUDOK_::BUY_COST, PAGE "/HORN_BUY_UI/BUY_COST"},
    {&GUDOK_::UI_ACS, PAGE "/GUDOK_UI"},
    {&GUDOK_::_SCROLL1, PAGE "/GUDOK_UI/GUDOK/SCROLL"},
});

// UI2/BUY is absent because BUY_ takes an argument; wire_page binds it with a lambda.
constexpr auto kButtons = std::to_array<ButtonBinding<A>>({
    {PAGE "/GUDOK_UI/CAT1_BUTT", &A::SEL_CAT_1},
    {PAGE "/GUDOK_UI/CAT2_BUTT", &A::SEL_CAT_2},
    {PAGE "/GUDOK_UI/UI2/APPLY", &A::APPLY_ITEM},
    {PAGE "/GUDOK_UI/UI2/DELETE", &A::DELETE_ITEM},
    {PAGE "/BUY_UI/ACCEPT", &A::ACCEPT_BUY},
    {PAGE "/BUY_UI/CANCEL", &A::CANCEL_BUY},
    {PAGE "/BACK", &A::EXIT},
});

constexpr auto kHornButtons = std::to_array<ButtonBinding<GUDOK_>>({
    {PAGE "/GUDOK_UI/GUDOK/BUY", &GUDOK_::BUY_},
    {PAGE "/HORN_BUY_UI/ACCEPT", &GUDOK_::ACCEPT},
    {PAGE "/HORN_BUY_UI/CANCEL", &GUDOK_::CANCEL_BUY},
});

void wire_page() {
  A* page = component_at<A>(kPage);
  GUDOK_* horns = component_at<GUDOK_>(kHorns);
  if (!page || !horns) return;
  wire_references<A>(*page, kReferences);
  // One pass fills both arrays, as each holds 11 objects: i = 2 gives item 2 in STATIC_ and item
  // 13 in DYNAMIC_.
  for (std::size_t i = 0; i < A::kStatic; ++i) {
    page->STATIC_[i] = node("/KOVR_MAIN/CAB/ACCESSORIES/" + std::string(kStaticObjects[i]));
    page->DYNAMIC_[i] = node("/KOVR_MAIN/CAB/ACCESSORIES/" + std::string(kDynamicObjects[i]));
  }
  page->BUY_AUDIO = engine::audio_clip("cto_accessory_bought", 1.2f);
  page->APPLY_AUDIO = engine::audio_clip("cto_accessory_fitted", 0.8f);
  bind_buttons<A>(*page, kButtons);
  // The handler holds a reference, not a raw pointer, so a click does nothing once the page is
  // gone.
  if (auto* buy = component_at<engine::Button>(PAGE "/GUDOK_UI/UI2/BUY"))
    buy->on_click([target = page->ref_as<A>()] {
      // BUY_ ignores the 0: the item and its price come from SKIN_'s shared selection.
      if (A* p = target.get()) p->BUY_(0);
    });
  for (int n = 0; n < accessories::kItems; ++n) {
    SKIN_* entry = component_at<SKIN_>(entry_path(n));
    if (!entry) continue;
    entry->TEXT_ = node(entry_path(n) + "/TEXT_");
    // All 22 entries share the same two buttons, so each selection sets them anew for its own
    // item.
    entry->BUY_ = node(PAGE "/GUDOK_UI/UI2/BUY");
    entry->APPLY = node(PAGE "/GUDOK_UI/UI2/APPLY");
    // The path is made at run time, so the one-row table is built in place; its temporary string
    // lasts until the call returns.
    bind_buttons<SKIN_>(*entry, std::to_array<ButtonBinding<SKIN_>>({{entry_path(n), &SKIN_::SELECT_ITEM}}));
  }

  wire_references<GUDOK_>(*horns, kHornReferences);
  horns->BUY_AUDIO = engine::audio_clip("cto_horn_bought", 1.2f);
  // Cleared first, so wiring the same component again does not append a second set and the
  // position stays the horn's number.
  horns->HORNS.clear();
  for (int h = 0; h < kHornCount; ++h)
    horns->HORNS.push_back(engine::audio_clip((h < 10 ? "horn_0" : "horn_") + std::to_string(h), kHornLength));
  bind_buttons<GUDOK_>(*horns, kHornButtons);
  // The dialog's cancel closes it as well.
  if (auto* cancel = component_at<engine::Button>(PAGE "/HORN_BUY_UI/CANCEL"))
    cancel->on_click([dialog = node(PAGE "/HORN_BUY_UI")] { show(dialog, false); });
  // An entry chooses its horn, then the panel plays it.
  for (int h = 0; h < kHornCount; ++h) {
    HORN_* entry = component_at<HORN_>(horn_path(h));
    if (!entry) continue;
    bind_buttons<HORN_>(*entry, std::to_array<ButtonBinding<HORN_>>({{horn_path(h), &HORN_::SELECT_HORN}}));
    bind_buttons<GUDOK_>(*horns, std::to_array<ButtonBinding<GUDOK_>>({{horn_path(h), &GUDOK_::PLAY_HORN}}));
  }
}
#undef PAGE

// The constant exists only for its initialiser, which registers both steps during static
// initialisation, without a call from elsewhere.
const bool accessories_scene_data = [] {
  engine::add_scene_contributor("CARRER", kPageOrder, build_page);
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 1, wire_page);
  return true;
}();

}  // namespace
}  // namespace kovr
