// LOADING_HINTS: the loading screens' tip of the day, drawn at random in the current language.
#pragma once

#include <span>
#include <string_view>

#include "platform/engine.h"

namespace kovr {

struct LoadingTip {
  std::string_view russian;
  std::string_view english;
};

// Every tip number's pair, exactly as shown (trailing spaces are part of
// the texts). The last two numbers carry the same tip, so it comes up twice
// as often as the others.
std::span<const LoadingTip> loading_tips();

// On the tip's UI text: each enable draws a tip number, every number equally
// likely, and writes that tip into the text.
class LOADING_HINTS : public engine::Component {
 public:
  int RND = 0;  // the number drawn last
  void on_enable() override;
};

}  // namespace kovr
