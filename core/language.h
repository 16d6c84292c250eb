// The game's two languages: the text choice every bilingual text makes, and the scene components that follow it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"

namespace kovr {

inline constexpr std::string_view kRussian = "RUSSIAN";
inline constexpr std::string_view kEnglish = "ENGLISH";

// True when GAME::LANGUAGE is "RUSSIAN"; any other value, "" included, reads as English.
bool language_is_russian();
// The Russian text when GAME::LANGUAGE is "RUSSIAN", otherwise the English one.
std::string_view pick_text(std::string_view russian, std::string_view english);
// What the first start stores for a device language as the engine names it:
// "RUSSIAN" for Russian, "ENGLISH" for any other.
std::string_view language_for_system(std::string_view system_language);

// Whole roubles with the language's unit: "1500 Руб" / "1500 Rub".
std::string money_text(int roubles);
// A 0..1 value in whole per cent, halves to the even neighbour: 0.125 is "12 %".
std::string percent_text(float fraction);

// An image authored in both languages: its sprite is chosen at every enable.
class SET_IMG_ : public engine::Component {
 public:
  std::string RUS, ENG;  // sprites
  void on_enable() override;
};

// A pair of objects, one per language: each enable shows the one of the
// language and leaves the other as it is.
class TUT_CAHNGE : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RUS, ENG;
  void on_enable() override;
};

// An object of one language's version only; each enable hides it when the
// other language is set. An unset language hides nothing.
class CHECK_LANG_ : public engine::Component {
 public:
  bool RUS = false;
  bool ENG = false;
  void on_enable() override;
};

}  // namespace kovr
