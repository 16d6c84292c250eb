// The desktop window (SDL2): shows the captured screen and turns a person's keys, mouse, touches and gamepads
// into the engine's input layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

namespace engine::sdl {

// Whether the session has a display to open a window on (DISPLAY or
// WAYLAND_DISPLAY set and SDL reaching a server that shows windows, not
// its dummy or offscreen driver); false with the reason in `why`.
bool display_available(std::string& why);

class Window {
 public:
  // A window showing a picture of `width` x `height`, shrunk to fit the
  // desktop; nullptr with `error` set when SDL cannot start or open it.
  static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Takes the events that came since the last call into the input layer
  // (held keys and buttons, presses, the driving controls, the gamepad's
  // axes, clicks on widgets through engine::click). False once the person
  // closed the window.
  bool pump_events();
  // Shows the picture; its size may change from frame to frame.
  void present(const RgbImage& image);

 private:
  struct State;
  explicit Window(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

}  // namespace engine::sdl
