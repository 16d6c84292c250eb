// Input: named keys, buttons and axes, touches and the pointer, gamepads, the on-screen joystick.
//
// Scripts and tests inject input; the game reads it. A press is down on the
// next frame and up on the one after, so both edges fire once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {

// Key and button names share one namespace: "Escape", "Y", "I", "BACK",
// "START_ENGINE", "ACCEPT"... Held state is read during a frame; the edges are
// true only in the frame they happened.
bool get_key(std::string_view name);
bool get_key_down(std::string_view name);
bool get_key_up(std::string_view name);
bool get_button(std::string_view name);
bool get_button_down(std::string_view name);
bool get_button_up(std::string_view name);
float get_axis(std::string_view name);
// The back key: Escape or the button "BACK" released this frame.
bool back_key_released();

struct Touch {
  int finger = 0;
  Vec2 position;
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};
const std::vector<Touch>& touches();
Vec2 pointer_position();
bool pointer_released();  // the pointer or first touch went up this frame

std::vector<std::string> gamepad_names();  // empty: none connected
Vec2 joystick(std::string_view name);      // on-screen joystick ("JOYSTICK_"), -1..1 per axis

// ---- injection (scripts and tests) ----------------------------------------
void press(std::string_view name);           // down next frame, up the frame after
void set_held(std::string_view name, bool held);
void set_axis(std::string_view name, float value);
void set_pointer(const Vec2& p);
void tap(const Vec2& p);                     // a touch that begins and ends
void set_gamepads(std::vector<std::string> names);
void set_joystick(std::string_view name, const Vec2& v);

// Called by the frame loop at the start of each frame.
void input_begin_frame();
void input_reset();

}  // namespace engine
