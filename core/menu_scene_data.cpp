// Scene data of "MENU" for the start-up and the shell: the edition marker, cameras, panels, buttons and references.
#include <array>
#include <string>
#include <string_view>

#include "core/change_mode.h"
#include "core/check_status.h"
#include "core/game.h"
#include "core/link_config.h"
#include "core/menu_manager.h"
#include "core/rustore.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/screen_fader.h"
#include "core/stored_keys.h"
#include "core/transfer_data.h"
#include "platform/audio.h"
#include "platform/camera_effects.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace kovr {
namespace {

using enum NodeKind;
using M = MENU_MANAGER;

// A flat list in which each parent comes before its children, so /MENU_UI/OPTIONS is in place when
// its CLOSE_BTN is built. A panel that opens later is marked inactive on its own row, and its
// children need no mark. The starting look is signed out, with ads, in summer: GPG_OFF, REC and
// SUMMER_LOAD are active while GPG_ON, PREMIUM and WINTER_LOAD are not. On a Text row the text
// field holds the words shown, on Image and Audio rows a name such as "padlock". The cameras come
// from build_edition_and_cameras instead.
constexpr auto kMenuNodes = std::to_array<SceneNode>({
    {.path = "/MENU_SOUNDS"},
    {.path = "/MENU_SOUNDS/CLICK", .kind = Audio, .text = "click", .clip_length = 0.1f},
    {.path = "/MENU_SOUNDS/CLOSE_BOOK", .kind = Audio, .text = "close_book", .clip_length = 0.6f},

    {.path = "/MENU_WORLD"},
    {.path = "/MENU_WORLD/PRIZES"},
    {.path = "/MENU_WORLD/FRAME", .active = false},
    {.path = "/MENU_WORLD/SHADOW", .kind = Light, .active = false},
    {.path = "/MENU_WORLD/SHADOW2", .kind = Light, .active = false},
    {.path = "/MENU_WORLD/SUMMER_LOAD"},
    {.path = "/MENU_WORLD/WINTER_LOAD", .active = false},
    {.path = "/MENU_WORLD/RACING_MANAGER_", .active = false},
    {.path = "/MENU_WORLD/RALLY_MANAGER_", .active = false},

    {.path = "/MENU_UI", .kind = Canvas},
    {.path = "/MENU_UI/REKLAMA_SPONSOR", .kind = Image, .text = "sponsor"},
    {.path = "/MENU_UI/MAIN_MENU_UI"},
    {.path = "/MENU_UI/MAIN_MENU_UI/TITLE", .kind = Text, .text = "DORVANTA: KOVR"},
    {.path = "/MENU_UI/MAIN_MENU_UI/CARRER_BTN", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/OPTIONS_BTN", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/PARKING_BTN", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/TRAFFIC_BTN", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/VOSXOD_BTN", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/RACING_BTN", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/RACING_BTN/RACING_ZAMOK", .kind = Image, .text = "padlock"},
    {.path = "/MENU_UI/MAIN_MENU_UI/RALLY_BTN", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/RALLY_BTN/RALLY_ZAMOK", .kind = Image, .text = "padlock"},
    {.path = "/MENU_UI/MAIN_MENU_UI/ADDON_BTN", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/QUIT_BTN", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/SUMMER_LOAD_BUT", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/WINTER_LOAD_BUT", .kind = Button, .active = false},
    {.path = "/MENU_UI/MAIN_MENU_UI/GPG_ON", .kind = Image, .active = false, .text = "signed_in"},
    {.path = "/MENU_UI/MAIN_MENU_UI/GPG_OFF", .kind = Image, .text = "signed_out"},
    // The edition's own objects: the ad-free edition hides the ad and purchase
    // items and shows its badges.
    {.path = "/MENU_UI/MAIN_MENU_UI/REC", .kind = Image, .text = "ads_sign"},
    {.path = "/MENU_UI/MAIN_MENU_UI/PREMIUM", .kind = Image, .active = false, .text = "premium_badge"},
    {.path = "/MENU_UI/MAIN_MENU_UI/PREMIUM1", .kind = Button},
    {.path = "/MENU_UI/MAIN_MENU_UI/NEW_PREMIUM", .kind = Image, .text = "new_badge"},
    {.path = "/MENU_UI/MAIN_MENU_UI/PREMIUM3", .kind = Image, .active = false, .text = "premium_frame"},
    {.path = "/MENU_UI/MAIN_MENU_UI/PREMIUM5", .kind = Image, .text = "ads_banner"},

    {.path = "/MENU_UI/ADDON_MENU_UI", .active = false},
    {.path = "/MENU_UI/ADDON_MENU_UI/HISTORY_BTN", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/GALLERY_BTN", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/RATE_BTN", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/MORVEK_BTN", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/FB_BTN", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/VK_BTN", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/SHARE_VK_BTN", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/PRIVACY_BTN", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/PRIVACY2_BTN", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/PREMIUM2", .kind = Button},
    {.path = "/MENU_UI/ADDON_MENU_UI/NEW_PREMIUM2", .kind = Image, .text = "new_badge"},
    {.path = "/MENU_UI/ADDON_MENU_UI/PREMIUM4", .kind = Image, .active = false, .text = "premium_frame"},
    {.path = "/MENU_UI/ADDON_MENU_UI/PREMIUM6", .kind = Image, .text = "ads_banner"},
    {.path = "/MENU_UI/ADDON_MENU_UI/GPG_ON2", .kind = Image, .active = false, .text = "signed_in"},
    {.path = "/MENU_UI/ADDON_MENU_UI/GPG_OFF2", .kind = Image, .text = "signed_out"},
    {.path = "/MENU_UI/ADDON_MENU_UI/CLOSE_BTN", .kind = Button},

    {.path = "/MENU_UI/OPTIONS", .active = false},
    {.path = "/MENU_UI/OPTIONS/CLOSE_BTN", .kind = Button},

    {.path = "/MENU_UI/CARRER_MENU", .active = false},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/START_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/NEW_CARRER_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/MONEY", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/FUEL", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/REMONT", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/MODE_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/MODE_BTN/TXT", .kind = Text, .text = "MODE: SIMULATOR"},
    {.path = "/MENU_UI/CARRER_MENU/CARRER_UI/BACK_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/GET_BONUS", .active = false},
    {.path = "/MENU_UI/CARRER_MENU/GET_BONUS/YES_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/GET_FUEL", .active = false},
    {.path = "/MENU_UI/CARRER_MENU/GET_FUEL/YES_BTN", .kind = Button},
    {.path = "/MENU_UI/CARRER_MENU/GET_REMONT", .active = false},
    {.path = "/MENU_UI/CARRER_MENU/GET_REMONT/YES_BTN", .kind = Button},
    {.path = "/MENU_UI/NEW_CARRER", .active = false},
    {.path = "/MENU_UI/NEW_CARRER/YES_BTN", .kind = Button},
    {.path = "/MENU_UI/NEW_CARRER/NO_BTN", .kind = Button},
    {.path = "/MENU_UI/NEW_CARRER_UI", .active = false},
    {.path = "/MENU_UI/NEW_CARRER_UI/DONE_BTN", .kind = Button},

    {.path = "/MENU_UI/PARKING_UI", .active = false},
    {.path = "/MENU_UI/PARKING_UI/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/TRAFFIC_UI", .active = false},
    {.path = "/MENU_UI/TRAFFIC_UI/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/CLOSED_VOSXOD", .active = false},
    {.path = "/MENU_UI/CLOSED_VOSXOD/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/RACING_UI", .active = false},
    {.path = "/MENU_UI/RACING_UI/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/CLOSED_RACING", .active = false},
    {.path = "/MENU_UI/CLOSED_RACING/OK_BTN", .kind = Button},
    {.path = "/MENU_UI/RALLY_UI", .active = false},
    {.path = "/MENU_UI/RALLY_UI/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/CLOSED_RALLY", .active = false},
    {.path = "/MENU_UI/CLOSED_RALLY/OK_BTN", .kind = Button},
    {.path = "/MENU_UI/KUBOK_UI", .active = false},

    {.path = "/MENU_UI/HISTORY_UI", .active = false},
    {.path = "/MENU_UI/HISTORY_UI/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/GALLERY", .active = false},
    {.path = "/MENU_UI/GALLERY/OPEN_BTN", .kind = Button},
    {.path = "/MENU_UI/GALLERY/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/QUIT_GAME", .active = false},
    {.path = "/MENU_UI/QUIT_GAME/YES_BTN", .kind = Button},
    {.path = "/MENU_UI/QUIT_GAME/NO_BTN", .kind = Button},
    {.path = "/MENU_UI/WELCOME_", .active = false},
    {.path = "/MENU_UI/WELCOME_/CLOSE_BTN", .kind = Button},

    {.path = "/MENU_UI/RATE_AFTER_GAME", .active = false},
    {.path = "/MENU_UI/RATE_AFTER_GAME/RATE_BTN", .kind = Button},
    {.path = "/MENU_UI/RATE_AFTER_GAME/LATER_BTN", .kind = Button},
    {.path = "/MENU_UI/RATE", .active = false},
    {.path = "/MENU_UI/RATE/RATE_BTN", .kind = Button},
    {.path = "/MENU_UI/RATE/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/ANOTHER_GAMES", .active = false},
    {.path = "/MENU_UI/ANOTHER_GAMES/MORVEK_BTN", .kind = Button},
    {.path = "/MENU_UI/ANOTHER_GAMES/GAME_1", .kind = Button},
    {.path = "/MENU_UI/ANOTHER_GAMES/GAME_2", .kind = Button},
    {.path = "/MENU_UI/ANOTHER_GAMES/GAME_3", .kind = Button},
    {.path = "/MENU_UI/ANOTHER_GAMES/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/NO_ADS", .active = false},
    {.path = "/MENU_UI/NO_ADS/BUY_BTN", .kind = Button},
    {.path = "/MENU_UI/NO_ADS/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/FACE_BOOK", .active = false},
    {.path = "/MENU_UI/FACE_BOOK/SHARE_BTN", .kind = Button},
    {.path = "/MENU_UI/FACE_BOOK/CLOSE_BTN", .kind = Button},
    {.path = "/MENU_UI/VK", .active = false},
    {.path = "/MENU_UI/VK/OPEN_BTN", .kind = Button},
    {.path = "/MENU_UI/VK/CLOSE_BTN", .kind = Button},

    {.path = "/MENU_UI/GDPR_UI", .active = false},
    {.path = "/MENU_UI/GDPR_UI/ACCEPT_BTN", .kind = Button},
    {.path = "/MENU_UI/GDPR_UI/OPTIONS_BTN", .kind = Button},
    {.path = "/MENU_UI/GDPR_OPTIONS", .active = false},
    {.path = "/MENU_UI/GDPR_OPTIONS/YES_TOGGLE", .kind = Toggle},
    {.path = "/MENU_UI/GDPR_OPTIONS/NO_TOGGLE", .kind = Toggle},
    {.path = "/MENU_UI/GDPR_OPTIONS/BACK_BTN", .kind = Button},
});

// Ties a field of MENU_MANAGER to the node it must point at. The field's type is M::Panel, a
// pointer to an Object member, so BLUR and BLUR2, which refer to a BlurEffect, don't fit and are
// set by hand in wire_menu.
struct Reference {
  M::Panel field;
  std::string_view path;
};

// wire_menu walks these rows, so a new panel field needs a row here besides its node in
// kMenuNodes; without one the field stays empty. The five CAMERA_ paths name objects made by
// build_edition_and_cameras. The cloud panel's fields aren't listed because
// core/menu_cloud_scene_data.cpp fills them.
constexpr auto kReferences = std::to_array<Reference>({
    {&M::CLICK, "/MENU_SOUNDS/CLICK"},
    {&M::CLOSE_BOOK, "/MENU_SOUNDS/CLOSE_BOOK"},
    {&M::PRIZES, "/MENU_WORLD/PRIZES"},
    {&M::FRAME, "/MENU_WORLD/FRAME"},
    {&M::SHADOW, "/MENU_WORLD/SHADOW"},
    {&M::SHADOW2, "/MENU_WORLD/SHADOW2"},
    {&M::SUMMER_LOAD, "/MENU_WORLD/SUMMER_LOAD"},
    {&M::WINTER_LOAD, "/MENU_WORLD/WINTER_LOAD"},
    {&M::RACING_MANAGER_, "/MENU_WORLD/RACING_MANAGER_"},
    {&M::RALLY_MANAGER_, "/MENU_WORLD/RALLY_MANAGER_"},
    {&M::CAMERA_1, "/CAMERA_1"},
    {&M::CAMERA_2, "/CAMERA_2"},
    {&M::CAMERA_3, "/CAMERA_3"},
    {&M::CAMERA_1_EFFECT, "/CAMERA_1_EFFECT"},
    {&M::CAMERA_2_EFFECT, "/CAMERA_2_EFFECT"},
    {&M::REKLAMA_SPONSOR, "/MENU_UI/REKLAMA_SPONSOR"},
    {&M::MAIN_MENU_UI, "/MENU_UI/MAIN_MENU_UI"},
    {&M::RACING_ZAMOK, "/MENU_UI/MAIN_MENU_UI/RACING_BTN/RACING_ZAMOK"},
    {&M::RALLY_ZAMOK, "/MENU_UI/MAIN_MENU_UI/RALLY_BTN/RALLY_ZAMOK"},
    {&M::SUMMER_LOAD_BUT, "/MENU_UI/MAIN_MENU_UI/SUMMER_LOAD_BUT"},
    {&M::WINTER_LOAD_BUT, "/MENU_UI/MAIN_MENU_UI/WINTER_LOAD_BUT"},
    {&M::GPG_ON, "/MENU_UI/MAIN_MENU_UI/GPG_ON"},
    {&M::GPG_OFF, "/MENU_UI/MAIN_MENU_UI/GPG_OFF"},
    {&M::REC, "/MENU_UI/MAIN_MENU_UI/REC"},
    {&M::PREMIUM, "/MENU_UI/MAIN_MENU_UI/PREMIUM"},
    {&M::PREMIUM1, "/MENU_UI/MAIN_MENU_UI/PREMIUM1"},
    {&M::NEW_PREMIUM, "/MENU_UI/MAIN_MENU_UI/NEW_PREMIUM"},
    {&M::PREMIUM3, "/MENU_UI/MAIN_MENU_UI/PREMIUM3"},
    {&M::PREMIUM5, "/MENU_UI/MAIN_MENU_UI/PREMIUM5"},
    {&M::ADDON_MENU_UI, "/MENU_UI/ADDON_MENU_UI"},
    {&M::PREMIUM2, "/MENU_UI/ADDON_MENU_UI/PREMIUM2"},
    {&M::NEW_PREMIUM2, "/MENU_UI/ADDON_MENU_UI/NEW_PREMIUM2"},
    {&M::PREMIUM4, "/MENU_UI/ADDON_MENU_UI/PREMIUM4"},
    {&M::PREMIUM6, "/MENU_UI/ADDON_MENU_UI/PREMIUM6"},
    {&M::GPG_ON2, "/MENU_UI/ADDON_MENU_UI/GPG_ON2"},
    {&M::GPG_OFF2, "/MENU_UI/ADDON_MENU_UI/GPG_OFF2"},
    {&M::OPTIONS, "/MENU_UI/OPTIONS"},
    {&M::CARRER_MENU, "/MENU_UI/CARRER_MENU"},
    {&M::CARRER_UI, "/MENU_UI/CARRER_MENU/CARRER_UI"},
    {&M::MONEY, "/MENU_UI/CARRER_MENU/CARRER_UI/MONEY"},
    {&M::FUEL, "/MENU_UI/CARRER_MENU/CARRER_UI/FUEL"},
    {&M::REMONT, "/MENU_UI/CARRER_MENU/CARRER_UI/REMONT"},
    {&M::GET_BONUS, "/MENU_UI/CARRER_MENU/GET_BONUS"},
    {&M::GET_FUEL, "/MENU_UI/CARRER_MENU/GET_FUEL"},
    {&M::GET_REMONT, "/MENU_UI/CARRER_MENU/GET_REMONT"},
    {&M::NEW_CARRER, "/MENU_UI/NEW_CARRER"},
    {&M::NEW_CARRER_UI, "/MENU_UI/NEW_CARRER_UI"},
    {&M::PARKING_UI, "/MENU_UI/PARKING_UI"},
    {&M::TRAFFIC_UI, "/MENU_UI/TRAFFIC_UI"},
    {&M::CLOSED_VOSXOD, "/MENU_UI/CLOSED_VOSXOD"},
    {&M::RACING_UI, "/MENU_UI/RACING_UI"},
    {&M::CLOSED_RACING, "/MENU_UI/CLOSED_RACING"},
    {&M::RALLY_UI, "/MENU_UI/RALLY_UI"},
    {&M::CLOSED_RALLY, "/MENU_UI/CLOSED_RALLY"},
    {&M::KUBOK_UI, "/MENU_UI/KUBOK_UI"},
    {&M::HISTORY_UI, "/MENU_UI/HISTORY_UI"},
    {&M::GALLERY, "/MENU_UI/GALLERY"},
    {&M::QUIT_GAME, "/MENU_UI/QUIT_GAME"},
    {&M::WELCOME_, "/MENU_UI/WELCOME_"},
    {&M::RATE_AFTER_GAME, "/MENU_UI/RATE_AFTER_GAME"},
    {&M::RATE, "/MENU_UI/RATE"},
    {&M::ANOTHER_GAMES, "/MENU_UI/ANOTHER_GAMES"},
    {&M::NO_ADS, "/MENU_UI/NO_ADS"},
    {&M::FACE_BOOK, "/MENU_UI/FACE_BOOK"},
    {&M::VK, "/MENU_UI/VK"},
    {&M::GDPR_UI, "/MENU_UI/GDPR_UI"},
    {&M::GDPR_OPTIONS, "/MENU_UI/GDPR_OPTIONS"},
    {&M::YES_TOGGLE, "/MENU_UI/GDPR_OPTIONS/YES_TOGGLE"},
    {&M::NO_TOGGLE, "/MENU_UI/GDPR_OPTIONS/NO_TOGGLE"},
});

// The unnamed namespace keeps this type apart from the Binding in core/menu_cloud_scene_data.cpp.
// A handler takes no argument, so one that must know which button was pressed needs a button of
// its own.
struct Binding {
  std::string_view button;
  void (M::*handler)();
};

// Full paths are needed because short names repeat: CLOSE_BTN sits under many panels. OPEN_NO_ADS
// is reached from PREMIUM1 and PREMIUM2, OPEN_RATE_URL from both rate panels, and CLOSE_MORVEK
// from two close buttons, so a change to one of these handlers affects two buttons. START_BTN and
// MODE_BTN are absent because their clicks go to GAME and CHANGE_MODE; wire_menu binds them
// itself.
constexpr auto kBindings = std::to_array<Binding>({
    {"/MENU_UI/MAIN_MENU_UI/CARRER_BTN", &M::OPEN_CARRER},
    {"/MENU_UI/MAIN_MENU_UI/OPTIONS_BTN", &M::OPEN_OPTIONS},
    {"/MENU_UI/MAIN_MENU_UI/PARKING_BTN", &M::OPEN_PARKING},
    {"/MENU_UI/MAIN_MENU_UI/TRAFFIC_BTN", &M::OPEN_TRAFFIC},
    {"/MENU_UI/MAIN_MENU_UI/VOSXOD_BTN", &M::OPEN_VOSXOD},
    {"/MENU_UI/MAIN_MENU_UI/RACING_BTN", &M::OPEN_RACING},
    {"/MENU_UI/MAIN_MENU_UI/RALLY_BTN", &M::OPEN_RALLY},
    {"/MENU_UI/MAIN_MENU_UI/ADDON_BTN", &M::OPEN_ADDON_MENU},
    {"/MENU_UI/MAIN_MENU_UI/QUIT_BTN", &M::QUIT},
    {"/MENU_UI/MAIN_MENU_UI/PREMIUM1", &M::OPEN_NO_ADS},
    {"/MENU_UI/ADDON_MENU_UI/HISTORY_BTN", &M::OPEN_HISTORY},
    {"/MENU_UI/ADDON_MENU_UI/GALLERY_BTN", &M::OPEN_GALLERY},
    {"/MENU_UI/ADDON_MENU_UI/RATE_BTN", &M::OPEN_RATE},
    {"/MENU_UI/ADDON_MENU_UI/MORVEK_BTN", &M::OPEN_MORVEK},
    {"/MENU_UI/ADDON_MENU_UI/FB_BTN", &M::OPEN_FB_},
    {"/MENU_UI/ADDON_MENU_UI/VK_BTN", &M::OPEN_VK_},
    {"/MENU_UI/ADDON_MENU_UI/SHARE_VK_BTN", &M::SHARE_VK},
    {"/MENU_UI/ADDON_MENU_UI/PRIVACY_BTN", &M::OPEN_PRIVACY},
    {"/MENU_UI/ADDON_MENU_UI/PRIVACY2_BTN", &M::OPEN_PRIVACY2},
    {"/MENU_UI/ADDON_MENU_UI/PREMIUM2", &M::OPEN_NO_ADS},
    {"/MENU_UI/ADDON_MENU_UI/CLOSE_BTN", &M::CLOSE_ADDON_MENU},
    {"/MENU_UI/OPTIONS/CLOSE_BTN", &M::CLOSE_OPTIONS},
    {"/MENU_UI/CARRER_MENU/CARRER_UI/NEW_CARRER_BTN", &M::OPEN_NEW_CARRER},
    {"/MENU_UI/CARRER_MENU/CARRER_UI/BACK_BTN", &M::CLOSE_CARRER},
    {"/MENU_UI/CARRER_MENU/GET_BONUS/YES_BTN", &M::PLAY_BONUS},
    {"/MENU_UI/CARRER_MENU/GET_FUEL/YES_BTN", &M::PLAY_FUEL},
    {"/MENU_UI/CARRER_MENU/GET_REMONT/YES_BTN", &M::PLAY_REMONT},
    {"/MENU_UI/NEW_CARRER/YES_BTN", &M::ACCEPT_NEW_CARRER},
    {"/MENU_UI/NEW_CARRER/NO_BTN", &M::CLOSE_NEW_CARRER},
    {"/MENU_UI/NEW_CARRER_UI/DONE_BTN", &M::ACCEPT_NEW_CARRER2},
    {"/MENU_UI/PARKING_UI/CLOSE_BTN", &M::CLOSE_PARKING},
    {"/MENU_UI/TRAFFIC_UI/CLOSE_BTN", &M::CLOSE_TRAFFIC},
    {"/MENU_UI/CLOSED_VOSXOD/CLOSE_BTN", &M::CLOSE_VOSXOD},
    {"/MENU_UI/RACING_UI/CLOSE_BTN", &M::CLOSE_RACING},
    {"/MENU_UI/CLOSED_RACING/OK_BTN", &M::CLOSE_CLOSE_RACING},
    {"/MENU_UI/RALLY_UI/CLOSE_BTN", &M::CLOSE_RALLY},
    {"/MENU_UI/CLOSED_RALLY/OK_BTN", &M::CLOSE_CLOSE_RALLY},
    {"/MENU_UI/HISTORY_UI/CLOSE_BTN", &M::CLOSE_HISTORY},
    {"/MENU_UI/GALLERY/OPEN_BTN", &M::OPEN_GALLERY_},
    {"/MENU_UI/GALLERY/CLOSE_BTN", &M::CLOSE_GALLERY_},
    {"/MENU_UI/QUIT_GAME/YES_BTN", &M::QUIT_YES},
    {"/MENU_UI/QUIT_GAME/NO_BTN", &M::QUIT_NO},
    {"/MENU_UI/WELCOME_/CLOSE_BTN", &M::CLOSE_WELCOME},
    {"/MENU_UI/RATE_AFTER_GAME/RATE_BTN", &M::OPEN_RATE_URL},
    {"/MENU_UI/RATE_AFTER_GAME/LATER_BTN", &M::CLOSE_MORVEK},
    {"/MENU_UI/RATE/RATE_BTN", &M::OPEN_RATE_URL},
    {"/MENU_UI/RATE/CLOSE_BTN", &M::CLOSE_RATE},
    {"/MENU_UI/ANOTHER_GAMES/MORVEK_BTN", &M::OPEN_MORVEK_URL},
    {"/MENU_UI/ANOTHER_GAMES/GAME_1", &M::OPEN_GAME_1},
    {"/MENU_UI/ANOTHER_GAMES/GAME_2", &M::OPEN_GAME_2},
    {"/MENU_UI/ANOTHER_GAMES/GAME_3", &M::OPEN_GAME_3},
    {"/MENU_UI/ANOTHER_GAMES/CLOSE_BTN", &M::CLOSE_MORVEK},
    {"/MENU_UI/NO_ADS/BUY_BTN", &M::OPEN_NO_ADS_URL},
    {"/MENU_UI/NO_ADS/CLOSE_BTN", &M::CLOSE_NO_ADS_URL},
    {"/MENU_UI/FACE_BOOK/SHARE_BTN", &M::OPEN_FB_URL},
    {"/MENU_UI/FACE_BOOK/CLOSE_BTN", &M::CLOSE_FB_},
    {"/MENU_UI/VK/OPEN_BTN", &M::OPEN_VK_URL},
    {"/MENU_UI/VK/CLOSE_BTN", &M::CLOSE_VK_},
    {"/MENU_UI/GDPR_UI/ACCEPT_BTN", &M::_ACCEPT},
    {"/MENU_UI/GDPR_UI/OPTIONS_BTN", &M::OPEN_GDPR_OPTIONS},
    {"/MENU_UI/GDPR_OPTIONS/BACK_BTN", &M::CLOSE_GDPR_OPTIONS},
});

// Bound apart from kBindings, since its click calls GAME::LOAD_GAME_ and not a method of the menu.
constexpr std::string_view kCareerStart = "/MENU_UI/CARRER_MENU/CARRER_UI/START_BTN";
constexpr std::string_view kCareerPage = "/MENU_UI/CARRER_MENU/CARRER_UI";
// wire_menu appends "/TXT" to this path to reach the button's caption, so the two move together.
constexpr std::string_view kModeButton = "/MENU_UI/CARRER_MENU/CARRER_UI/MODE_BTN";

// The signed-in and signed-out icons, each tinted by its own check.
constexpr std::string_view kSignInIcons[] = {
    "/MENU_UI/MAIN_MENU_UI/GPG_ON",
    "/MENU_UI/MAIN_MENU_UI/GPG_OFF",
    "/MENU_UI/ADDON_MENU_UI/GPG_ON2",
    "/MENU_UI/ADDON_MENU_UI/GPG_OFF2",
};

// The object and its Camera component are switched separately. CAMERA_2 has an active object with
// its camera off, so enabling components is enough to bring its view up, whereas CAMERA_3 has to
// be activated as an object as well.
struct MenuCamera {
  std::string_view name;
  bool active;
  bool camera_on;  // the view the menu opens with
};

// One row has camera_on set, so one view draws when the menu opens; setting it on CAMERA_2 too
// would leave two cameras rendering at once.
constexpr auto kCameras = std::to_array<MenuCamera>({
    {"CAMERA_1", true, true},
    {"CAMERA_2", true, false},
    {"CAMERA_3", false, false},  // the trophy room's
});

// Names run from garage_design_0 to garage_design_6. Raising the count adds a name at the end and
// needs a matching texture.
constexpr int kGarageDesigns = 7;

engine::Button* button_at(std::string_view path) { return component_at<engine::Button>(path); }

// Returns null when no object carries the component, and wire_menu then stops. The function of the
// same name in core/menu_cloud_scene_data.cpp makes the component in that case; the two can
// coexist because each sits in an unnamed namespace.
MENU_MANAGER* menu_manager() {
  for (engine::GameObject* o : engine::all_objects_in_order())
    if (auto* m = o->get_component<MENU_MANAGER>()) return m;
  return nullptr;
}

engine::Ref<engine::BlurEffect> blur_of(std::string_view camera) { return component_ref<engine::BlurEffect>(camera); }

// Finds the object created at the root as "RUSTORE", so the path here and the name in
// build_edition_and_cameras must agree.
RUSTORE* rustore() { return component_at<RUSTORE>("/RUSTORE"); }

// First of all, so its enable step has set the edition flag before the menu's creation.
void build_edition_and_cameras() {
  // ACTIVE takes its value from the build edition. The component's object references can't be
  // given yet, as the buttons they name are built at kHud; wire_menu supplies them.
  engine::create_object("RUSTORE").add_component<RUSTORE>().ACTIVE = BuildEdition::ALTERNATIVE_STORE;
  for (const MenuCamera& c : kCameras) {
    auto& o = engine::create_object(std::string(c.name));
    // CAMERA_3 goes untagged, so a search for MainCamera can't land on the trophy room's view.
    if (c.name != "CAMERA_3") o.set_tag("MainCamera");
    o.add_component<engine::Camera>().set_enabled(c.camera_on);
    if (c.name != "CAMERA_3") {
      // The fader starts in step with its camera: on for CAMERA_1, off for CAMERA_2.
      o.add_component<ScreenFader2>().set_enabled(c.camera_on);
      // Added switched off and reached later through BLUR and BLUR2, the two menu blurs that panel
      // switches turn on and off. CAMERA_3 has none, so wire_menu takes no blur reference for it.
      o.add_component<engine::BlurEffect>().set_enabled(false);
    }
    // This effect and the next exist on all three cameras from the start, disabled, so code that
    // wants them has only to enable them.
    o.add_component<engine::VintageEffect>().set_enabled(false);
    o.add_component<engine::NoiseEffect>().set_enabled(false);
    // Comes after the components, so they are added while the object is still active; CAMERA_3 is
    // the one row this applies to.
    if (!c.active) o.set_active(false);
  }
  engine::create_object("CAMERA_1_EFFECT");
  engine::create_object("CAMERA_2_EFFECT").set_active(false);
}

// Puts the menu component, TRANSFER_DATA and the music on one object. Values that need no scene
// node are filled in here; the panel references stay empty until wire_menu runs, after the nodes
// exist.
void build_menu_manager() {
  auto& o = engine::create_object("MENU_MANAGER");
  auto& menu = o.add_component<MENU_MANAGER>();
  o.add_component<TRANSFER_DATA>();
  auto& music = o.add_component<engine::AudioSource>();
  music.clip = engine::audio_clip("menu_music", 180);
  music.loop = true;
  music.play_on_enable = true;

  menu.PREMIUM_VERSION_ = BuildEdition::AD_FREE;
  // Materials are fetched as shared assets, so a texture the menu sets on one shows wherever else
  // that material is used. The string fields beside them hold the names of textures to reset to,
  // not loaded textures.
  menu.STEKLO_NORM = engine::material_asset("STEKLO_NORM");
  menu.DIRT_MAT_WHEEL = engine::material_asset("DIRT_MAT_WHEEL");
  menu.DIRT_MAT_KOVR = engine::material_asset("DIRT_MAT_KOVR");
  menu.DIRT_MAT_KUZOV = engine::material_asset("DIRT_MAT_KUZOV");
  menu.SUMMER_STEKLO = "steklo_summer";
  menu.NORM_WHEEL = "wheel_clean";
  menu.NORM_KUZOV = "kovr_clean";
  menu.NORM_PRICEP = "pricep_clean";
  menu.KOVR_ALPHA = engine::material_asset("KOVR_ALPHA");
  menu.KOVR_ALPHA_NORM = "kovr_alpha_norm";
  menu.GARAGE_MATERIAL = engine::material_asset("GARAGE_WALL");
  // The position in the vector is the design number, so design 3 is garage_design_3 at index 3.
  // Appending relies on the vector being empty at the start, as it is on a component just made.
  for (int i = 0; i < kGarageDesigns; ++i) menu.GARAGE_TEXTURE.push_back("garage_design_" + std::to_string(i));
}

void build_panels() {
  // The nodes have to be built before the consent panel can be found. GDPR_UI starts inactive in
  // kMenuNodes, so it stays hidden when first_launch_due() is false; when it is true the panel is
  // shown, provided the lookup found it.
  build_nodes(kMenuNodes);
  // The consent is asked on the first start, over the welcome panel.
  if (first_launch_due())
    if (engine::GameObject* consent = object_at("/MENU_UI/GDPR_UI")) consent->set_active(true);
}

// Turns the path tables into live references and click handlers. It needs the cameras, the menu
// component and the nodes of both canvases, so it is registered for kWiring and not for an earlier
// stage.
void wire_menu() {
  MENU_MANAGER* menu = menu_manager();
  // With no menu component nothing at all is wired, the start button and the store's objects
  // included.
  if (!menu) return;
  // The first row, for example, sets menu->CLICK to the node at /MENU_SOUNDS/CLICK. Many of the
  // nodes are inactive at this point, so the lookup has to reach inactive objects too.
  for (const Reference& r : kReferences) menu->*r.field = node(r.path);
  menu->BLUR = blur_of("/CAMERA_1");
  menu->BLUR2 = blur_of("/CAMERA_2");

  // One reference is made and copied into each closure. It can be tested at click time, which a
  // plain pointer to the menu could not.
  const auto self = menu->ref_as<MENU_MANAGER>();
  // A row whose button isn't found is skipped silently, so the path is the first thing to check
  // when a button doesn't respond. The handler is copied into the closure, which leaves no tie to
  // the loop variable.
  for (const Binding& b : kBindings)
    if (auto* button = button_at(b.button))
      button->on_click([self, handler = b.handler] {
        if (self) (self.get()->*handler)();
      });
  if (auto* start = button_at(kCareerStart)) start->on_click([] { GAME::LOAD_GAME_(); });
  // Each of the four icons gets a check_status of its own, including the two that start inactive.
  for (std::string_view icon : kSignInIcons) add_component_at<check_status>(icon);
  if (engine::GameObject* mode_button = object_at(kModeButton)) {
    auto& mode = mode_button->add_component<CHANGE_MODE>();
    // The std::string is built first because a string_view can't be joined to a literal with +;
    // the result ends in MODE_BTN/TXT.
    mode.TXT = component_ref<engine::Text>(std::string(kModeButton) + "/TXT");
    mode.CARRER_OBJ = node(kCareerPage);
    if (auto* button = mode_button->get_component<engine::Button>())
      button->on_click([m = mode.ref_as<CHANGE_MODE>()] {
        // The click belongs to CHANGE_MODE, so the guard tests that component and not the menu.
        if (m) m.get()->CHANGE_LANG();
      });
  }

  // The first two paths belong to the cloud canvas, which core/menu_cloud_scene_data.cpp builds at
  // kHud; by kWiring both canvases exist, whichever file registered first.
  if (RUSTORE* store = rustore()) {
    store->DISABLE_OBJ = node("/CLOUD_UI/GPG_BUTTON");
    store->DISABLE_OBJ2 = node("/CLOUD_UI/SIGN_IN_BTN");
    store->DISABLE_OBJ3 = node("/MENU_UI/ANOTHER_GAMES/GAME_3");
  }
}

// Runs during static initialisation; the bool just holds the lambda's result.
// core/menu_cloud_scene_data.cpp registers for the same scene, and what either file needs from the
// other is built at kRecord or kHud and used at kWiring, so their order within one stage doesn't
// matter as long as kWiring comes last.
const bool menu_scene = [] {
  engine::add_scene_contributor("MENU", scene_order::kCamera, build_edition_and_cameras);
  engine::add_scene_contributor("MENU", scene_order::kRecord, build_menu_manager);
  engine::add_scene_contributor("MENU", scene_order::kHud, build_panels);
  engine::add_scene_contributor("MENU", scene_order::kWiring, wire_menu);
  return true;
}();

}  // namespace
}  // namespace kovr
