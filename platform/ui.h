// UI widgets (texts, images, buttons, toggles, sliders, scroll bars, input fields, canvases): their state is recorded, nothing is drawn.
//
// Handlers are plain callables bound by scene data. Changing a value through
// its setter fires the value-changed handlers only when the value changes;
// writing a public field directly changes it silently.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace engine {

class Text : public Component {
 public:
  std::string text;
  Color color;
  int font_size = 14;
};

class Image : public Component {
 public:
  std::string sprite;  // empty: none
  float fill_amount = 1;
  Color color;
};

class Canvas : public Component {
 public:
  float scale_factor = 1;
};

// What the player can press or drag; a widget that is not interactable
// ignores the player but still takes values from code.
class Selectable : public Component {
 public:
  bool interactable = true;
};

class Button : public Selectable {
 public:
  void on_click(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  void remove_all_handlers() { handlers_.clear(); }
  std::size_t handler_count() const { return handlers_.size(); }
  // Runs every handler in binding order, whatever the button's state; the
  // player's path with its checks is engine::click.
  void click();

 private:
  std::vector<std::function<void()>> handlers_;
};

// A list of options with one chosen by index.
class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  int value() const { return value_; }
  // Fires the value-changed handlers only when the index changes.
  void set_value(int v) {
    if (v == value_) return;
    value_ = v;
    for (auto& h : handlers_) h(v);
  }
  void on_value_changed(std::function<void(int)> handler) { handlers_.push_back(std::move(handler)); }

 private:
  int value_ = 0;
  std::vector<std::function<void(int)>> handlers_;
};

class Toggle : public Selectable {
 public:
  bool is_on = false;
  void set_is_on(bool on);
  void on_value_changed(std::function<void(bool)> handler) { handlers_.push_back(std::move(handler)); }

 private:
  std::vector<std::function<void(bool)>> handlers_;
};

class Slider : public Selectable {
 public:
  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;

  float value() const { return value_; }
  // Clamped to min..max (rounded with whole numbers); handlers hear the new
  // value only when it differs from the old.
  void set_value(float v);
  void on_value_changed(std::function<void(float)> handler) { handlers_.push_back(std::move(handler)); }

 private:
  float value_ = 0;
  std::vector<std::function<void(float)>> handlers_;
};

class Scrollbar : public Selectable {
 public:
  float size = 0.2f;  // handle length as a share of the track

  float value() const { return value_; }
  void set_value(float v);  // clamped to 0..1; handlers only on change
  void on_value_changed(std::function<void(float)> handler) { changed_.push_back(std::move(handler)); }
  void on_released(std::function<void()> handler) { released_.push_back(std::move(handler)); }
  // The player let go of the handle.
  void release();

 private:
  float value_ = 0;
  std::vector<std::function<void(float)>> changed_;
  std::vector<std::function<void()>> released_;
};

class InputField : public Selectable {
 public:
  int character_limit = 0;  // 0: no limit

  const std::string& text() const { return text_; }
  // Cut to the character limit (characters, not bytes: texts are UTF-8);
  // the value-changed handlers hear the new text when it differs.
  void set_text(std::string_view t);
  void on_value_changed(std::function<void(const std::string&)> handler) { changed_.push_back(std::move(handler)); }
  void on_end_edit(std::function<void(const std::string&)> handler) { end_edit_.push_back(std::move(handler)); }
  // The player finished typing (or left the field).
  void end_edit();

 private:
  std::string text_;
  std::vector<std::function<void(const std::string&)>> changed_;
  std::vector<std::function<void(const std::string&)>> end_edit_;
};

// An on-screen button read as a pedal: 1 while held, and for the frame after a tap.
class ButtonInput : public Component {
 public:
  bool pressed = false;  // held down
  float input() const;
  // A press and release between frames: the next frame reads 1.
  void tap();

 private:
  std::int64_t tapped_frame_ = -10;
};

// The player's click on an object, as scripts and the runner make it.
enum class ClickResult { Ok, Missing, Hidden, NotInteractable, NotAButton };
// Runs the object's button handlers; fails with no handler run when the
// object is missing (nullptr), not active in the hierarchy, has no Button,
// or its Button is disabled or not interactable.
ClickResult click(GameObject* object);
std::string click_result_text(ClickResult result);

// Whether the pointer is over a UI element, so a drag on it does not also
// turn the camera. Set by tests and scripts; false after a reset.
bool pointer_over_ui();
void set_pointer_over_ui(bool over);

// "RGBA(1, 0.5, 0, 1)", for the runner's prints.
std::string color_text(const Color& c);

}  // namespace engine
