// The history pages and puzzle pieces lying beside the roads, the book's readers and the menu's puzzle board.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/scene_refs.h"
#include "platform/engine.h"
#include "platform/vehicle.h"

namespace kovr {

inline constexpr int kHistoryPages = 17;
inline constexpr int kPuzzleBoardPieces = 24;  // "PAZL_PART0" .. "PAZL_PART23" lie in the world

struct HistoryPage {
  std::string_view title_ru, title_en;
  std::string_view text_ru, text_en;
};
// The book's pages in order, page 0 first.
std::span<const HistoryPage> history_pages();

// The truck's own body or anything on it: a collider tagged "Player", or one riding the body of that object.
bool is_truck_body(const engine::Collider& other);

// A history page lying in the world.
class BOOK : public engine::Component {
 public:
  int ID_ = 0;                         // page 0..16
  engine::Ref<engine::GameObject> UI_;     // the in-world reader's panel
  engine::Ref<engine::GameObject> OPEN_;   // the pick-up clip
  int this_ID = 0;                     // "BOOK_<n>" as read
  int ALL_ = 0;                        // "ALL_BOOK" as read

  void on_enable() override;
  void on_trigger_enter(engine::Collider& other) override;

 private:
  bool taken_ = false;  // picked up; the object goes at the end of the frame
};

// The history book's reader: one in the driving scene, one in the menu (`MENU`).
class PHOTO_COLLAGE : public engine::Component {
 public:
  static inline int SHOW_PAGE = 0;  // the page the in-world reader opens on

  bool MENU = false;
  int ID_ = 0;          // current page 0..16
  int ID_FRAGMENT = 1;  // ID_ + 1, as shown
  engine::Ref<engine::GameObject> HEADER, MAIN_TEXT, FRAGMENT, EMPTY;
  std::array<std::string_view, 10> IMG{};  // the slideshow's photos
  float timer = 0;
  float alpha = 0;
  int rnd = 0;
  // The in-world reader's hold on the driving screen.
  engine::Ref<engine::GameObject> ENGINE_, PLAYER_, BRAKE_BUTTON, UI_CANVAS, CLICK, CLOSE_BOOK_;

  void on_enable() override;
  void on_update() override;

  void NEXT();
  void PREVIOS();
  void CLOSE_BOOK();
  void SHOW_TEXT(int page);
  void SET_PHOTO();

 private:
  void show_page();
  KeptComponent<engine::VehicleController> car_;
};

// A puzzle piece lying in the world.
class PUZLLE_PART : public engine::Component {
 public:
  int ID = 0;

  void on_enable() override;
  void on_trigger_enter(engine::Collider& other) override;

 private:
  bool taken_ = false;
};

// A piece on the menu's puzzle board: drawn once found.
class PAZL_PART : public engine::Component {
 public:
  int ID = 0;

  void on_enable() override;
};

}  // namespace kovr
