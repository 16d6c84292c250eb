// UI widgets: handlers, value rules, the scripted click and the runner's fields.
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/class_state.h"

namespace engine {
namespace {

// Gives the widgets their behaviour: a setter brings the new value into range, stops if nothing
// changed, stores it and then calls the bound handlers. The field tables open the same widgets to
// scripts by name, sending is_on, value and text through those setters. A scripted click tests the
// object step by step before it fires the button. The pointer flag is separate state that an
// engine reset sets back to false.
bool pointer_over = false;

const bool ui_reset_hook = [] {
  on_engine_reset([] { pointer_over = false; });
  return true;
}();

// A handler may bind or drop handlers while it runs; the copy keeps the walk valid.
template <class F, class... Args>
void run_all(const std::vector<F>& handlers, const Args&... args) {
  // A handler bound during the walk is first called next time, and one dropped during it still
  // gets this call.
  auto copy = handlers;
  for (auto& h : copy)
    if (h) h(args...);
}

// Colors can be read as text only: the second function gives no value and the third refuses every
// assignment.
template <class C>
InstanceField color_member(std::string name, Color C::*ptr) {
  return InstanceField{std::move(name), [ptr](void* o) { return color_text(static_cast<C*>(o)->*ptr); },
                       [](void*) { return std::optional<FieldValue>(); },
                       [](void*, const FieldValue&) { return false; }};
}

// Gives nothing for a value that is neither a double nor a long long, and the callers then refuse
// the assignment.
std::optional<double> number(const FieldValue& v) {
  // Past a float's range the widget would hold infinity.
  if (!detail::FieldTraits<float>::fits(v)) return std::nullopt;
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<long long>(&v)) return static_cast<double>(*i);
  return std::nullopt;
}

const InstanceFields text_fields = InstanceFields::of<Text>(
    "Text", {member("text", &Text::text), color_member("color", &Text::color), member("font_size", &Text::font_size)});

const InstanceFields image_fields = InstanceFields::of<Image>(
    "Image",
    {member("sprite", &Image::sprite), member("fill_amount", &Image::fill_amount), color_member("color", &Image::color)});

const InstanceFields canvas_fields = InstanceFields::of<Canvas>("Canvas", {member("scale_factor", &Canvas::scale_factor)});

const InstanceFields button_input_fields =
    InstanceFields::of<ButtonInput>("ButtonInput", {member("pressed", &ButtonInput::pressed)});

const InstanceFields selectable_fields =
    InstanceFields::of<Selectable>("Selectable", {member("interactable", &Selectable::interactable)});

// Through the setters, so a script's change fires the handlers as the player's would.
const InstanceFields toggle_fields = InstanceFields::of<Toggle>(
    "Toggle", {InstanceField{"is_on", [](void* o) { return static_cast<Toggle*>(o)->is_on ? "true" : "false"; },
                             [](void* o) { return std::optional<FieldValue>(static_cast<Toggle*>(o)->is_on); },
                             [](void* o, const FieldValue& v) {
                               bool on = false;
                               if (!detail::FieldTraits<bool>::assign(on, v)) return false;
                               static_cast<Toggle*>(o)->set_is_on(on);
                               return true;
                             }}});

const InstanceFields slider_fields = InstanceFields::of<Slider>(
    "Slider",
    {InstanceField{"value", [](void* o) { return detail::float_text(static_cast<Slider*>(o)->value(), true); },
                   [](void* o) { return std::optional<FieldValue>(static_cast<double>(static_cast<Slider*>(o)->value())); },
                   [](void* o, const FieldValue& v) {
                     auto d = number(v);
                     if (!d) return false;
                     static_cast<Slider*>(o)->set_value(static_cast<float>(*d));
                     return true;
                   }},
     member("min_value", &Slider::min_value), member("max_value", &Slider::max_value),
     member("whole_numbers", &Slider::whole_numbers)});

const InstanceFields scrollbar_fields = InstanceFields::of<Scrollbar>(
    "Scrollbar",
    {InstanceField{"value", [](void* o) { return detail::float_text(static_cast<Scrollbar*>(o)->value(), true); },
                   [](void* o) {
                     return std::optional<FieldValue>(static_cast<double>(static_cast<Scrollbar*>(o)->value()));
                   },
                   [](void* o, const FieldValue& v) {
                     auto d = number(v);
                     if (!d) return false;
                     static_cast<Scrollbar*>(o)->set_value(static_cast<float>(*d));
                     return true;
                   }},
     member("size", &Scrollbar::size)});

const InstanceFields input_field_fields = InstanceFields::of<InputField>(
    "InputField",
    {InstanceField{"text", [](void* o) { return "\"" + static_cast<InputField*>(o)->text() + "\""; },
                   [](void* o) { return std::optional<FieldValue>(static_cast<InputField*>(o)->text()); },
                   [](void* o, const FieldValue& v) {
                     // Only a string is taken; a number is refused, not turned into text.
                     auto* s = std::get_if<std::string>(&v);
                     if (!s) return false;
                     static_cast<InputField*>(o)->set_text(*s);
                     return true;
                   }},
     member("character_limit", &InputField::character_limit)});

}  // namespace

void Button::click() { run_all(handlers_); }

// A tap on frame 10 reads as 1 on frames 10 and 11 and as 0 from 12 on, so code that ran before
// the tap in frame 10 still sees it in the next one.
float ButtonInput::input() const { return pressed || frame_count() <= tapped_frame_ + 1 ? 1.0f : 0.0f; }

void ButtonInput::tap() { tapped_frame_ = frame_count(); }

// The state is stored before the handlers run, so they read the new one, and a handler that sets
// the same state again ends at the first line instead of looping.
void Toggle::set_is_on(bool on) {
  if (on == is_on) return;
  is_on = on;
  run_all(handlers_, on);
}

void Slider::set_value(float v) {
  // The two bounds may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  // NaN would pass through the clamp and never equal value_, so every call would fire the
  // handlers.
  if (std::isnan(v)) v = lo;
  // Rounding comes before the clamp, so it cannot push the result out of range. Halves go away
  // from zero: 2.5 becomes 3.
  if (whole_numbers) v = std::round(v);
  v = std::clamp(v, lo, hi);
  if (v == value_) return;
  value_ = v;
  run_all(handlers_, v);
}

void Scrollbar::set_value(float v) {
  v = std::isnan(v) ? 0 : clamp01(v);
  if (v == value_) return;
  value_ = v;
  run_all(changed_, v);
}

// Has its own handler list and passes no value, so binding to changes does not bind to this.
void Scrollbar::release() { run_all(released_); }

void InputField::set_text(std::string_view t) {
  // A limit of 0 or less means no limit.
  if (character_limit > 0) {
    int chars = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // UTF-8 continuation bytes have 10 as their top bits, so only the first byte of a character
      // counts. With a limit of 2, "aéb" has starts at bytes 0, 1 and 3; the third exceeds the
      // limit and the first 3 bytes, "aé", are kept whole.
      bool starts_char = (static_cast<unsigned char>(t[i]) & 0xC0) != 0x80;
      if (starts_char && ++chars > character_limit) {
        t = t.substr(0, i);
        break;
      }
    }
  }
  // Compared after the cut, so typing past the limit fires no handler.
  if (t == text_) return;
  text_ = std::string(t);
  const std::string now = text_;  // a handler may set the text again
  run_all(changed_, now);
}

void InputField::end_edit() { run_all(end_edit_, text_); }

// The first test that fails names the result, so a hidden object without a button is Hidden, not
// NotAButton. Ok means the click was delivered, even if no handler was bound.
ClickResult click(GameObject* object) {
  if (!object) return ClickResult::Missing;
  if (!object->active_in_hierarchy()) return ClickResult::Hidden;
  Button* button = object->get_component<Button>();
  if (!button) return ClickResult::NotAButton;
  if (!button->enabled() || !button->interactable) return ClickResult::NotInteractable;
  button->click();
  return ClickResult::Ok;
}

std::string click_result_text(ClickResult result) {
  switch (result) {
    case ClickResult::Ok: return "clicked";
    case ClickResult::Missing: return "no such object";
    case ClickResult::Hidden: return "the object is hidden";
    case ClickResult::NotInteractable: return "the button is disabled or not interactable";
    case ClickResult::NotAButton: return "the object has no button";
  }
  // Reached only by a number cast to the enum that matches no case.
  return "unknown click result";
}

bool pointer_over_ui() { return pointer_over; }
void set_pointer_over_ui(bool over) { pointer_over = over; }

std::string color_text(const Color& c) {
  return "RGBA(" + detail::float_text(c.r, true) + ", " + detail::float_text(c.g, true) + ", " +
         detail::float_text(c.b, true) + ", " + detail::float_text(c.a, true) + ")";
}

}  // namespace engine
