// Scene data of the skill window in "CARRER": its tabs, bars, texts and the upgrade button on "/XP_WINDOW".
#include <array>
#include <string_view>

#include "cargo_career/xp_window_ui.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"

namespace kovr {
namespace {

using enum NodeKind;

// "/XP_WINDOW" itself and its close button are the record's.
constexpr auto kNodes = std::to_array<SceneNode>({
    {.path = "/XP_WINDOW/PROFILE", .kind = Image, .text = "skills_profile"},
    {.path = "/XP_WINDOW/PROFILE/LEVEL", .kind = Text, .text = "0 Уровень"},
    {.path = "/XP_WINDOW/PROFILE/STATUS", .kind = Text, .text = "Чайник"},
    {.path = "/XP_WINDOW/PROFILE/PERCENT", .kind = Text, .text = "0 %"},
    {.path = "/XP_WINDOW/PROFILE/PERCENT2", .kind = Text, .text = "( 0 / 100 )"},
    {.path = "/XP_WINDOW/PROFILE/PROGRESS", .kind = Image, .text = "progress_bar"},
    {.path = "/XP_WINDOW/PROFILE/POINTS", .kind = Text, .text = "0"},
    {.path = "/XP_WINDOW/TABS"},
    {.path = "/XP_WINDOW/TABS/ECO", .kind = Button},
    {.path = "/XP_WINDOW/TABS/ECO/BAR", .kind = Image, .text = "skill_bar"},
    {.path = "/XP_WINDOW/TABS/STAMINA", .kind = Button},
    {.path = "/XP_WINDOW/TABS/STAMINA/BAR", .kind = Image, .text = "skill_bar"},
    {.path = "/XP_WINDOW/TABS/ELOQ", .kind = Button},
    {.path = "/XP_WINDOW/TABS/ELOQ/BAR", .kind = Image, .text = "skill_bar"},
    {.path = "/XP_WINDOW/TABS/LIDER", .kind = Button},
    {.path = "/XP_WINDOW/TABS/LIDER/BAR", .kind = Image, .text = "skill_bar"},
    {.path = "/XP_WINDOW/TABS/ANTI", .kind = Button},
    {.path = "/XP_WINDOW/TABS/ANTI/BAR", .kind = Image, .text = "skill_bar"},
    {.path = "/XP_WINDOW/DESCR"},
    {.path = "/XP_WINDOW/DESCR/HEADER", .kind = Text},
    {.path = "/XP_WINDOW/DESCR/TEXT", .kind = Text},
    {.path = "/XP_WINDOW/DESCR/XP_CHANGES", .kind = Text},
    {.path = "/XP_WINDOW/DESCR/UPGRADE", .kind = Button},
    {.path = "/XP_WINDOW/DESCR/UPGRADE/LABEL", .kind = Text, .text = "Улучшить"},
});

using Reference = NodeReference<XP_WINDOW_UI>;
// Pairs each single object reference of the window with the scene path that fills it. The paths
// have to match the node table above letter for letter, since they are looked up as text. The five
// tabs are not listed here because CAT is an array; build_xp_window fills it from kTabs.
constexpr auto kReferences = std::to_array<Reference>({
    {&XP_WINDOW_UI::Upgrade_but, "/XP_WINDOW/DESCR/UPGRADE"},
    {&XP_WINDOW_UI::upgrade_btn_text, "/XP_WINDOW/DESCR/UPGRADE/LABEL"},
    {&XP_WINDOW_UI::ECO_img, "/XP_WINDOW/TABS/ECO/BAR"},
    {&XP_WINDOW_UI::STAMINA_img, "/XP_WINDOW/TABS/STAMINA/BAR"},
    {&XP_WINDOW_UI::ELOQ_img, "/XP_WINDOW/TABS/ELOQ/BAR"},
    {&XP_WINDOW_UI::LIDER_img, "/XP_WINDOW/TABS/LIDER/BAR"},
    {&XP_WINDOW_UI::ANTI_img, "/XP_WINDOW/TABS/ANTI/BAR"},
    {&XP_WINDOW_UI::PLAYER_XP_LEVEL, "/XP_WINDOW/PROFILE/LEVEL"},
    {&XP_WINDOW_UI::PLAYER_DRIVER_STATUS, "/XP_WINDOW/PROFILE/STATUS"},
    {&XP_WINDOW_UI::PLAYER_PROGRESS_PERCENT, "/XP_WINDOW/PROFILE/PERCENT"},
    {&XP_WINDOW_UI::PLAYER_PROGRESS_PERCENT2, "/XP_WINDOW/PROFILE/PERCENT2"},
    {&XP_WINDOW_UI::PLAYER_PROGRESS_LINE, "/XP_WINDOW/PROFILE/PROGRESS"},
    {&XP_WINDOW_UI::PLAYER_POINTS_XP, "/XP_WINDOW/PROFILE/POINTS"},
    {&XP_WINDOW_UI::DESCR_HEADER, "/XP_WINDOW/DESCR/HEADER"},
    {&XP_WINDOW_UI::DESCR_TEXT, "/XP_WINDOW/DESCR/TEXT"},
    {&XP_WINDOW_UI::DESCR_XP_CHANGES, "/XP_WINDOW/DESCR/XP_CHANGES"},
});

// The order must follow the Skill enum. The window casts a position in CAT straight to a Skill,
// both when it tints a tab and when it spends a point, so exchanging two paths here would make a
// tab raise the wrong skill.
constexpr std::array<std::string_view, 5> kTabs{"/XP_WINDOW/TABS/ECO", "/XP_WINDOW/TABS/STAMINA",
                                                "/XP_WINDOW/TABS/ELOQ", "/XP_WINDOW/TABS/LIDER",
                                                "/XP_WINDOW/TABS/ANTI"};

// The five tab handlers select a skill, and the upgrade handler spends a point on whichever skill
// is selected. Each tab path must lead to the handler of the same skill as its position in kTabs.
constexpr auto kButtons = std::to_array<ButtonBinding<XP_WINDOW_UI>>({
    {"/XP_WINDOW/TABS/ECO", &XP_WINDOW_UI::ECO_DRIVE_},
    {"/XP_WINDOW/TABS/STAMINA", &XP_WINDOW_UI::STAMINA_},
    {"/XP_WINDOW/TABS/ELOQ", &XP_WINDOW_UI::ELOQUENCE_},
    {"/XP_WINDOW/TABS/LIDER", &XP_WINDOW_UI::LIDER_},
    {"/XP_WINDOW/TABS/ANTI", &XP_WINDOW_UI::ANTICIPATION_},
    {"/XP_WINDOW/DESCR/UPGRADE", &XP_WINDOW_UI::UPGRADE_},
});

// The nodes come first, because the references, tabs and buttons are then found by path among
// them. The component sits on "/XP_WINDOW", which this table does not create; if it cannot be
// added there, the wiring is skipped and the nodes remain without behaviour.
void build_xp_window() {
  build_nodes(kNodes);
  XP_WINDOW_UI* w = add_component_at<XP_WINDOW_UI>("/XP_WINDOW");
  if (!w) return;
  wire_references<XP_WINDOW_UI>(*w, kReferences);
  // CAT and kTabs must have the same length, since the loop is bounded by kTabs and writes to CAT
  // at the same index.
  for (std::size_t i = 0; i < kTabs.size(); ++i) w->CAT[i] = node(kTabs[i]);
  bind_buttons<XP_WINDOW_UI>(*w, kButtons);
}

// Exists for its initializer: the lambda registers build_xp_window as a contributor to the
// "CARRER" scene when the program's static objects are set up. The stored true has no meaning of
// its own.
const bool carrer_xp_window = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_xp_window);
  return true;
}();

}  // namespace
}  // namespace kovr
