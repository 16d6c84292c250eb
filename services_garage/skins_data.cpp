// The skin lists of the colours page: the skins with their prices, and the tabs, panels and entries that sell them.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/scene_nodes.h"
#include "platform/ui.h"
#include "services_garage/cto_colors.h"
#include "services_garage/cto_colors_scene.h"
#include "services_garage/skin_.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

using enum NodeKind;

// The standard set is painted patterns, the premium set liveries, the 3D
// skins add body parts (a roof rack, a bull bar, spoilers) and cost most.
constexpr auto kSkinOffers = std::to_array<SkinOffer>({
    {0, 12000, "skin_icon_00"},  {1, 12000, "skin_icon_01"},  {2, 14000, "skin_icon_02"},
    {3, 14000, "skin_icon_03"},  {4, 15000, "skin_icon_04"},  {5, 16000, "skin_icon_05"},
    {6, 16000, "skin_icon_06"},  {7, 18000, "skin_icon_07"},  {8, 18000, "skin_icon_08"},
    {9, 20000, "skin_icon_09"},  {10, 30000, "skin_icon_10"}, {11, 30000, "skin_icon_11"},
    {12, 32000, "skin_icon_12"}, {13, 32000, "skin_icon_13"}, {14, 35000, "skin_icon_14"},
    {15, 35000, "skin_icon_15"}, {16, 38000, "skin_icon_16"}, {17, 40000, "skin_icon_17"},
    {18, 42000, "skin_icon_18"}, {19, 45000, "skin_icon_19"}, {20, 60000, "skin_icon_3d_1"},
    {21, 65000, "skin_icon_3d_2"}, {22, 70000, "skin_icon_3d_3"}, {23, 80000, "skin_icon_3d_4"},
    {24, 90000, "skin_icon_3d_5"},
});
// A row added or dropped stops the build here. An id also selects the stored key and, through
// tab_of, the tab, panel and buy button, so check those when the count changes.
static_assert(kSkinOffers.size() == 25);

// The tab (1..3) a skin is listed on.
int tab_of(int id) { return id < 10 ? 1 : id < 20 ? 2 : 3; }

// The path helpers are shared by the building and the wiring below, so both reach the same nodes.
// For skins "/A" and tab 2 this gives "/A/SKIN_CAT2".
std::string panel(std::string_view skins, int tab) { return std::string(skins) + "/SKIN_CAT" + std::to_string(tab); }
// The tab follows from the id: skin 12 is on tab 2, so under "/A" its entry is
// "/A/SKIN_CAT2/SKIN_12".
std::string entry(std::string_view skins, const SkinOffer& s) {
  return panel(skins, tab_of(s.id)) + "/SKIN_" + std::to_string(s.id);
}
std::string child(std::string_view skins, std::string_view name) { return std::string(skins) + "/" + std::string(name); }

void add_scrollbar(const std::string& path) {
  if (engine::GameObject* o = object_at(path)) o->add_component<engine::Scrollbar>();
}

}  // namespace

std::span<const SkinOffer> skin_offers() { return kSkinOffers; }

// Works in two passes: it first lists all nodes and builds them in one call, then finds them again
// by path to add scrollbars and entry data. Parents are listed before their children.
void build_skin_lists(std::string_view skins) {
  std::deque<std::string> paths;  // keeps each path where the nodes' views point
  std::vector<SceneNode> nodes;
  // Only the path is copied into storage. The text and the tag remain views, so what they refer to
  // must live until build_nodes has run.
  auto add = [&](std::string path, NodeKind kind, bool active = true, std::string_view text = {},
                 std::string_view tag = {}) {
    // The string is stored first and the node then views the stored copy. Appending to a deque
    // leaves its earlier elements in place; a growing vector would move them and break views of
    // short strings.
    paths.push_back(std::move(path));
    nodes.push_back({.path = paths.back(), .kind = kind, .active = active, .text = text, .tag = tag});
  };
  for (int tab = 1; tab <= 3; ++tab) add(child(skins, "CAT" + std::to_string(tab) + "_BUTT"), Button);
  add(child(skins, "SKIN_SCROLL"), Plain);
  for (int tab = 1; tab <= 3; ++tab) {
    // Only the first tab's panel starts active, matching the buy buttons below, where again only
    // the first is active.
    add(panel(skins, tab), Plain, tab == 1);
    add(panel(skins, tab) + "/SCROLL", Plain);
  }
  for (const SkinOffer& s : kSkinOffers) {
    add(entry(skins, s), Button, true, {}, kSkinEntryTag);
    add(entry(skins, s) + "/TEXT", Text);
  }
  for (int tab = 1; tab <= 3; ++tab) add(child(skins, "BUY_SKIN" + std::to_string(tab)), Button, tab == 1);
  add(child(skins, "APPLY_BUTTON"), Button);
  add(child(skins, "DELETE_SKINS"), Button);
  // Everything after this looks objects up by path, so the nodes must exist by now.
  build_nodes(nodes);

  add_scrollbar(child(skins, "SKIN_SCROLL"));
  for (int tab = 1; tab <= 3; ++tab) add_scrollbar(panel(skins, tab) + "/SCROLL");
  for (const SkinOffer& s : kSkinOffers) {
    // A missing entry is skipped and the others are still filled in.
    auto* item = add_component_at<SKIN_>(entry(skins, s));
    if (!item) continue;
    item->ID_ = s.id;
    item->COST_ = s.price;
    item->IMAGE_ = std::string(s.picture);
    item->TEXT_ = node(entry(skins, s) + "/TEXT");
    // Each tab has its own buy button, while apply is shared by all three: skin 12 gets BUY_SKIN2,
    // skin 24 gets BUY_SKIN3.
    item->BUY_ = node(child(skins, "BUY_SKIN" + std::to_string(tab_of(s.id))));
    item->APPLY = node(child(skins, "APPLY_BUTTON"));
  }
}

// Fills the page's references and attaches the click handlers. Call it after build_skin_lists,
// since a button not found by its path gets no handler. The truck may be null; the page's own
// actions then still work.
void wire_skin_lists(CTO_COLORS& page, std::string_view skins, WEATHER_CONTROL* truck) {
  using C = CTO_COLORS;
  // These tables of member pointers let one loop fill the numbered fields. Index 0 is tab 1, so
  // the order inside each table matters.
  const std::array<engine::Ref<engine::GameObject> C::*, 3> panels{&C::SKIN_CAT1, &C::SKIN_CAT2, &C::SKIN_CAT3};
  const std::array<engine::Ref<engine::GameObject> C::*, 3> buys{&C::BUY_SKIN1, &C::BUY_SKIN2, &C::BUY_SKIN3};
  const std::array<engine::Ref<engine::GameObject> C::*, 3> tabs{&C::CAT1_BUTT, &C::CAT2_BUTT, &C::CAT3_BUTT};
  const std::array<engine::Ref<engine::GameObject> C::*, 3> scrolls{&C::SKIN_SCROLL1, &C::SKIN_SCROLL2,
                                                                    &C::SKIN_SCROLL3};
  for (int tab = 1; tab <= 3; ++tab) {
    const auto i = static_cast<std::size_t>(tab - 1);
    page.*panels[i] = node(panel(skins, tab));
    page.*buys[i] = node(child(skins, "BUY_SKIN" + std::to_string(tab)));
    page.*tabs[i] = node(child(skins, "CAT" + std::to_string(tab) + "_BUTT"));
    page.*scrolls[i] = node(panel(skins, tab) + "/SCROLL");
  }
  page.SKIN_SCROLL = node(child(skins, "SKIN_SCROLL"));
  page.APPLY_BUTTON = node(child(skins, "APPLY_BUTTON"));

  // Handlers hold references and not raw pointers, and test them on each click, so a page or truck
  // that is no longer there is skipped.
  const engine::Ref<C> self = page.ref_as<C>();
  const engine::Ref<WEATHER_CONTROL> look = truck ? truck->ref_as<WEATHER_CONTROL>() : engine::Ref<WEATHER_CONTROL>();
  auto on = [](const std::string& path, auto handler) {
    if (auto* button = component_at<engine::Button>(path)) button->on_click(handler);
  };
  for (int tab = 1; tab <= 3; ++tab) {
    // The tab number is captured by value because the loop variable is gone when the click comes.
    on(child(skins, "CAT" + std::to_string(tab) + "_BUTT"), [self, tab] {
      if (C* p = self.get()) tab == 1 ? p->CAT_1() : tab == 2 ? p->CAT_2() : p->CAT_3();
    });
    // Standard, premium and 3D purchases are the dialog's ids 3, 4 and 5.
    on(child(skins, "BUY_SKIN" + std::to_string(tab)), [self, tab] {
      if (C* p = self.get()) p->BUY_(2 + tab);
    });
  }
  // The truck previews the chosen skin and wears the applied one.
  for (const SkinOffer& s : kSkinOffers) {
    SKIN_* item = component_at<SKIN_>(entry(skins, s));
    if (!item) continue;
    // SELECT runs first because it stores the chosen id in SKIN_::ID; the truck's preview is asked
    // for after that.
    on(entry(skins, s), [it = item->ref_as<SKIN_>(), look] {
      if (SKIN_* i = it.get()) i->SELECT();
      if (WEATHER_CONTROL* w = look.get()) w->SHOW_SKINS();
    });
  }
  // The page acts before the truck is told to apply, so the truck's step follows the page's
  // change.
  on(child(skins, "APPLY_BUTTON"), [self, look] {
    if (C* p = self.get()) p->APPLY_SKIN();
    if (WEATHER_CONTROL* w = look.get()) w->APPLY_SKINS();
  });
  // Removal ends in the same truck call as applying, again after the page has done its part.
  on(child(skins, "DELETE_SKINS"), [self, look] {
    if (C* p = self.get()) p->DELETE_SKINS();
    if (WEATHER_CONTROL* w = look.get()) w->APPLY_SKINS();
  });
}

}  // namespace kovr
