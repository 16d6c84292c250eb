// Scene data of "MENU" for the ad wrapper and the cloud panel: objects, buttons, the menu component's references.
#include <array>
#include <string>

#include "core/ad_config.h"
#include "core/menu_manager.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/transfer_data.h"
#include "core/yandex_sdk.h"
#include "platform/ui.h"

namespace kovr {
namespace {

using enum NodeKind;

// Each parent is listed ahead of its children, so a child's path can hang on a node already built.
// The panels under the root start inactive, which leaves GPG_BUTTON and SIGN_IN_BTN showing when
// the menu opens. These paths are repeated in kBindings and wire_cloud_panel, and the store wiring
// in core/menu_scene_data.cpp names the two outer buttons, so a renamed node has to change in all
// of them.
constexpr auto kCloudNodes = std::to_array<SceneNode>({
    {.path = "/CLOUD_UI", .kind = Canvas},
    {.path = "/CLOUD_UI/GPG_BUTTON", .kind = Button},
    {.path = "/CLOUD_UI/SIGN_IN_BTN", .kind = Button},
    {.path = "/CLOUD_UI/GPG_UI", .active = false},
    {.path = "/CLOUD_UI/GPG_UI/LOAD_GAME_BTN", .kind = Button},
    {.path = "/CLOUD_UI/GPG_UI/LOAD_GAME_BTN/LOAD_GAME_TXT", .kind = Text, .text = "Загрузить"},
    {.path = "/CLOUD_UI/GPG_UI/LOAD_GAME_BTN/LOAD_GAME_ICON", .kind = Image, .text = "cloud_down"},
    {.path = "/CLOUD_UI/GPG_UI/LOAD_GAME_BTN/LOAD_GAME_ICON2", .kind = Image, .text = "cloud"},
    {.path = "/CLOUD_UI/GPG_UI/SAVE_GAME_BTN", .kind = Button},
    {.path = "/CLOUD_UI/GPG_UI/ACHIV_BTN", .kind = Button},
    {.path = "/CLOUD_UI/GPG_UI/CLOSE_BTN", .kind = Button},
    {.path = "/CLOUD_UI/FIND_RESTORE_UI", .active = false},
    {.path = "/CLOUD_UI/FIND_RESTORE_UI/LOAD_BTN", .kind = Button},
    {.path = "/CLOUD_UI/FIND_RESTORE_UI/CANCEL_BTN", .kind = Button},
    {.path = "/CLOUD_UI/GPG_RESTORE_UI", .active = false},
    {.path = "/CLOUD_UI/GPG_RESTORE_UI/YES_BTN", .kind = Button},
    {.path = "/CLOUD_UI/GPG_RESTORE_UI/NO_BTN", .kind = Button},
    {.path = "/CLOUD_UI/GPG_LOAD_GAME_PROGRESS_UI", .active = false},
    {.path = "/CLOUD_UI/GPG_LOAD_GAME_FINISH_UI", .active = false},
    {.path = "/CLOUD_UI/GPG_LOAD_GAME_FINISH_UI/OK_BTN", .kind = Button},
    {.path = "/CLOUD_UI/GPG_FALIED_UI", .active = false},
    {.path = "/CLOUD_UI/GPG_FALIED_UI/OK_BTN", .kind = Button},
    {.path = "/CLOUD_UI/GPG_SAVE_GAME_PROGRESS_UI", .active = false},
    {.path = "/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI", .active = false},
    {.path = "/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI/OK_BTN", .kind = Button},
});

// A row fits a handler that takes nothing and returns void; a method returning engine::Sequence,
// such as SAVE_TO_CLOUD_, can't be listed directly.
struct Binding {
  std::string_view button;
  void (MENU_MANAGER::*handler)();
};

// LOAD_GAME_CLOUD and CANCEL_RESTORE each serve two buttons, so those handlers can't tell from the
// click which panel was open. The two progress panels have no button and no row here; code has to
// close them.
constexpr auto kBindings = std::to_array<Binding>({
    {"/CLOUD_UI/GPG_BUTTON", &MENU_MANAGER::OPEN_GPG_UI},
    {"/CLOUD_UI/SIGN_IN_BTN", &MENU_MANAGER::GOOGLE_ENTER_},
    {"/CLOUD_UI/GPG_UI/LOAD_GAME_BTN", &MENU_MANAGER::LOAD_GAME_CLOUD},
    {"/CLOUD_UI/GPG_UI/SAVE_GAME_BTN", &MENU_MANAGER::SAVE_GAME},
    {"/CLOUD_UI/GPG_UI/ACHIV_BTN", &MENU_MANAGER::OPEN_ACHIV},
    {"/CLOUD_UI/GPG_UI/CLOSE_BTN", &MENU_MANAGER::CLOSE_GPG_UI},
    {"/CLOUD_UI/FIND_RESTORE_UI/LOAD_BTN", &MENU_MANAGER::LOAD_GAME_CLOUD},
    {"/CLOUD_UI/FIND_RESTORE_UI/CANCEL_BTN", &MENU_MANAGER::CANCEL_RESTORE},
    {"/CLOUD_UI/GPG_RESTORE_UI/YES_BTN", &MENU_MANAGER::ACCEPT_RESTORE},
    {"/CLOUD_UI/GPG_RESTORE_UI/NO_BTN", &MENU_MANAGER::CANCEL_RESTORE},
    {"/CLOUD_UI/GPG_LOAD_GAME_FINISH_UI/OK_BTN", &MENU_MANAGER::CLOSE_FINISH},
    {"/CLOUD_UI/GPG_FALIED_UI/OK_BTN", &MENU_MANAGER::CLOSE_FALIED},
    {"/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI/OK_BTN", &MENU_MANAGER::CLOSE_SAVE_GAME_CLOUD},
});

// The wrapper's object; a reloaded menu builds it again and the copy removes itself.
void build_ad_wrapper() {
  auto& o = engine::create_object("YANDEX_SDK");
  auto& sdk = o.add_component<YANDEX_SDK>();
  sdk.interstitialAdUnitId = std::string(ad_config().interstitial_unit_id);
  sdk.rewardedAdUnitId = std::string(ad_config().rewarded_unit_id);
}

// The object carrying MENU_MANAGER and TRANSFER_DATA, made here only when no
// other menu data has made it.
MENU_MANAGER& menu_manager() {
  // The first match in object order wins. core/menu_scene_data.cpp puts a MENU_MANAGER in this
  // scene at kRecord, so at the wiring stage the search finds that one and both sets of references
  // land on the same component.
  for (engine::GameObject* o : engine::all_objects_in_order())
    if (auto* m = o->get_component<MENU_MANAGER>()) return *m;
  return engine::create_object("MENU_MANAGER").add_component<MENU_MANAGER>();
}

void wire_cloud_panel() {
  MENU_MANAGER& menu = menu_manager();
  // build_menu_manager in core/menu_scene_data.cpp adds this component when it makes the object;
  // the test keeps a second copy from being attached.
  if (!menu.game_object().has_component<TRANSFER_DATA>()) menu.game_object().add_component<TRANSFER_DATA>();
  const std::string root = "/CLOUD_UI/";
  // The nodes come from the kHud stage, so these lookups have to run after it. Here root +
  // "GPG_UI" gives "/CLOUD_UI/GPG_UI".
  menu.GPG_UI = node(root + "GPG_UI");
  menu.LOAD_GAME_BTN = node(root + "GPG_UI/LOAD_GAME_BTN");
  menu.LOAD_GAME_TXT = node(root + "GPG_UI/LOAD_GAME_BTN/LOAD_GAME_TXT");
  menu.LOAD_GAME_ICON = node(root + "GPG_UI/LOAD_GAME_BTN/LOAD_GAME_ICON");
  menu.LOAD_GAME_ICON2 = node(root + "GPG_UI/LOAD_GAME_BTN/LOAD_GAME_ICON2");
  menu.FIND_RESTORE_UI = node(root + "FIND_RESTORE_UI");
  menu.GPG_RESTORE_UI = node(root + "GPG_RESTORE_UI");
  menu.GPG_LOAD_GAME_PROGRESS_UI = node(root + "GPG_LOAD_GAME_PROGRESS_UI");
  menu.GPG_LOAD_GAME_FINISH_UI = node(root + "GPG_LOAD_GAME_FINISH_UI");
  menu.GPG_FALIED_UI = node(root + "GPG_FALIED_UI");
  menu.GPG_SAVE_GAME_PROGRESS_UI = node(root + "GPG_SAVE_GAME_PROGRESS_UI");
  menu.GPG_SAVE_GAME_FINISH_UI = node(root + "GPG_SAVE_GAME_FINISH_UI");
  for (const Binding& b : kBindings) {
    auto* button = component_at<engine::Button>(b.button);
    if (!button) continue;
    // The closure keeps a reference it can test and its own copy of the handler, not a bare
    // pointer to the menu, because a button may be clicked after the component is gone; that click
    // then does nothing.
    button->on_click([m = menu.ref_as<MENU_MANAGER>(), handler = b.handler] {
      if (m) (m.get()->*handler)();
    });
  }
}

// The lambda runs during static initialisation and the bool exists to trigger it. The stage given
// with each call sets the order, since C++ doesn't fix the order of initialisers across source
// files.
const bool menu_cloud_scene = [] {
  engine::add_scene_contributor("MENU", scene_order::kRecord, build_ad_wrapper);
  engine::add_scene_contributor("MENU", scene_order::kHud, [] { build_nodes(kCloudNodes); });
  engine::add_scene_contributor("MENU", scene_order::kWiring, wire_cloud_panel);
  return true;
}();

}  // namespace
}  // namespace kovr
