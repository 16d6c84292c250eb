// SDL2 behind the desktop window: the picture as a streaming texture, and the events put into the engine's input.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

#include "platform/display.h"
#include "platform/driving_input.h"
#include "platform/input.h"
#include "platform/screen_capture.h"
#include "platform/ui.h"

namespace engine::sdl {
namespace {

// The engine's key names for the keys a person plays with.
std::string key_name(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
  switch (k) {
    case SDLK_ESCAPE: return "Escape";
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_UP: return "UpArrow";
    case SDLK_DOWN: return "DownArrow";
    case SDLK_LEFT: return "LeftArrow";
    case SDLK_RIGHT: return "RightArrow";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    default: return {};
  }
}

// The gamepad's buttons onto the named buttons the game reads.
std::string_view pad_button_name(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "ACCEPT";
    case SDL_CONTROLLER_BUTTON_B: return "BACK";
    case SDL_CONTROLLER_BUTTON_X: return "HANDBRAKE_JOYSTICK";
    case SDL_CONTROLLER_BUTTON_Y: return "CHANGE_CAMERA";
    case SDL_CONTROLLER_BUTTON_START: return "START_ENGINE";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LIGHTS_JOYSTICK";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "DVORNIKI_JOYSTICK";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "GUDOK";
    default: return {};
  }
}

float axis_share(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

struct Window::State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int tex_w = 0, tex_h = 0;
  std::set<std::string> held;          // keys and pad buttons down now
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  float pad_x = 0, pad_y = 0, pad_dpad_x = 0, pad_dpad_y = 0;
  GameObject* press_target = nullptr;  // the widget under the mouse when its button went down
  bool mouse_down = false;

  ~State() {
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void pads_changed() {
    std::vector<std::string> names;
    for (auto& [id, pad] : pads) {
      const char* n = SDL_GameControllerName(pad);
      names.emplace_back(n && *n ? n : "Gamepad");
    }
    set_gamepads(std::move(names));
  }

  // A key down and up within one batch never lasts to a frame: it becomes a press.
  void down(const std::string& name, std::set<std::string>& fresh) {
    if (name.empty() || !held.insert(name).second) return;
    fresh.insert(name);
    set_held(name, true);
  }
  void up(const std::string& name, const std::set<std::string>& fresh) {
    if (name.empty() || !held.erase(name)) return;
    set_held(name, false);
    if (fresh.count(name)) press(name);
  }

  bool any(std::initializer_list<const char*> names) const {
    for (const char* n : names)
      if (held.count(n)) return true;
    return false;
  }

  // The engine's pointer has its origin at the bottom left.
  static Vec2 pointer_at(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(screen_height() - 1 - y)};
  }

  // The button a click at a pixel goes to: the widget there, or the button it belongs to.
  static GameObject* click_target(int x, int y) {
    GameObject* o = widget_at(x, y);
    for (GameObject* p = o; p; p = p->parent())
      if (p->get_component<Button>()) return p;
    return o;
  }
};

bool display_available(std::string& why) {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if (!(x && *x) && !(wl && *wl)) {
    why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  // A display named but not reachable makes SDL fall back to a driver that
  // shows nothing: a window nobody sees, running for ever.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no display: cannot reach the display server (") + SDL_GetError() + ")";
    SDL_Quit();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  SDL_Quit();
  if (name.empty() || name == "dummy" || name == "offscreen" || name == "evdev") {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
      why = "no display: SDL_VIDEODRIVER=" + std::string(asked) + " shows no window";
    } else {
      why = "no display: cannot reach the display server";
      if (x && *x) why += std::string(" at DISPLAY=") + x;
      if (!name.empty()) why += " (SDL found only its \"" + std::string(name) + "\" video driver, which shows nothing)";
    }
    return false;
  }
  return true;
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& error) {
  // A game in a window, not full screen: the desktop keeps its compositor (SDL would turn it off).
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  auto state = std::make_unique<State>();
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Shrunk to the desktop's free area, keeping the picture's shape.
  int win_w = width, win_h = height;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const double fit = std::min({1.0, usable.w / static_cast<double>(width), usable.h / static_cast<double>(height)});
    win_w = std::max(1, static_cast<int>(width * fit));
    win_h = std::max(1, static_cast<int>(height * fit));
  }
  state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, win_w, win_h,
                                   SDL_WINDOW_RESIZABLE);
  if (!state->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // The loop keeps its own pace; waiting for the screen's refresh would add to it.
  state->renderer = SDL_CreateRenderer(state->window, -1, 0);
  if (!state->renderer) state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
  if (!state->renderer) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  // A window of another size than the picture shows it smoothed, not in blocks.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : s_(std::move(state)) {}
Window::~Window() = default;

bool Window::pump_events() {
  State& s = *s_;
  std::set<std::string> fresh;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) s.down(key_name(e.key.keysym.sym), fresh);
        break;
      case SDL_KEYUP:
        s.up(key_name(e.key.keysym.sym), fresh);
        break;
      case SDL_MOUSEMOTION:
        set_pointer(State::pointer_at(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        set_pointer(State::pointer_at(e.button.x, e.button.y));
        s.down("Mouse0", fresh);
        s.mouse_down = true;
        s.press_target = State::click_target(e.button.x, e.button.y);
        set_pointer_over_ui(s.press_target != nullptr);
        break;
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT || !s.mouse_down) break;
        s.mouse_down = false;
        set_pointer(State::pointer_at(e.button.x, e.button.y));
        s.up("Mouse0", fresh);
        // A click is a press and release on the same button, as on a touch screen.
        GameObject* target = State::click_target(e.button.x, e.button.y);
        if (target && target == s.press_target) click(target);
        else if (!target) tap(State::pointer_at(e.button.x, e.button.y));
        s.press_target = nullptr;
        set_pointer_over_ui(false);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          s.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
          s.pads_changed();
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = s.pads.find(e.cdevice.which); it != s.pads.end()) {
          SDL_GameControllerClose(it->second);
          s.pads.erase(it);
          s.pads_changed();
        }
        break;
      case SDL_CONTROLLERAXISMOTION: {
        const float v = axis_share(e.caxis.value);
        switch (e.caxis.axis) {
          case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: set_axis("GAS_JOYSTICK", std::max(v, 0.0f)); break;
          case SDL_CONTROLLER_AXIS_TRIGGERLEFT: set_axis("BRAKE_JOYSTICK", std::max(v, 0.0f)); break;
          case SDL_CONTROLLER_AXIS_LEFTX: s.pad_x = v; break;
          case SDL_CONTROLLER_AXIS_LEFTY: s.pad_y = -v; break;  // up is positive
          default: break;
        }
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const bool pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
        const float on = pressed ? 1.0f : 0.0f;
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: s.pad_dpad_x = -on; break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: s.pad_dpad_x = on; break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: s.pad_dpad_y = on; break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: s.pad_dpad_y = -on; break;
          default: {
            const std::string name(pad_button_name(e.cbutton.button));
            pressed ? s.down(name, fresh) : s.up(name, fresh);
          }
        }
        break;
      }
      default:
        break;
    }
  }
  // Stick or pad: the list and map axes; the dead zone keeps a resting stick still.
  auto dead = [](float v) { return std::fabs(v) < 0.15f ? 0.0f : v; };
  const float px = s.pad_dpad_x != 0 ? s.pad_dpad_x : dead(s.pad_x);
  const float py = s.pad_dpad_y != 0 ? s.pad_dpad_y : dead(s.pad_y);
  set_axis("Horizontal_JOYSTICK", px);
  set_axis("Vertical_JOYSTICK", py);
  set_axis("VERT_JOYSTICK", py);

  // The keyboard drives: the on-screen controls the touch scheme reads, and
  // the axes of the keyboard scheme.
  const float gas = s.any({"W", "UpArrow"}) ? 1.0f : 0.0f;
  const float brake = s.any({"S", "DownArrow"}) ? 1.0f : 0.0f;
  const float steer = (s.any({"D", "RightArrow"}) ? 1.0f : 0.0f) - (s.any({"A", "LeftArrow"}) ? 1.0f : 0.0f);
  set_driving_input(DrivingInput::Gas, gas);
  set_driving_input(DrivingInput::Brake, brake);
  set_driving_input(DrivingInput::Steer, steer);
  set_driving_input(DrivingInput::Handbrake, s.any({"Space"}) ? 1.0f : 0.0f);
  set_axis("Vertical", gas - brake);
  set_axis("Horizontal", steer);
  return open;
}

void Window::present(const RgbImage& image) {
  State& s = *s_;
  if (image.empty()) return;
  if (!s.texture || s.tex_w != image.width() || s.tex_h != image.height()) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    // Four bytes a pixel, as renderers and X keep them: copying it on is then
    // a plain copy, where three-byte pixels went through SDL's slow conversion.
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, image.width(),
                                  image.height());
    s.tex_w = image.width();
    s.tex_h = image.height();
    // Drawing and the mouse both in the picture's pixels, whatever the window's size.
    SDL_RenderSetLogicalSize(s.renderer, image.width(), image.height());
  }
  if (!s.texture) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0) return;
  const std::uint8_t* in = image.pixels().data();
  const std::uint8_t* const end = in + image.pixels().size();
  for (int y = 0; y < image.height(); ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = 0; x < image.width(); ++x, in += 3) {
      // Four bytes read at once (the next pixel's red comes along and is
      // shifted out), except at the very last pixel.
      std::uint32_t v = 0;
      if (in + 4 <= end) std::memcpy(&v, in, 4);
      else v = in[0] | static_cast<std::uint32_t>(in[1]) << 8 | static_cast<std::uint32_t>(in[2]) << 16;
      out[x] = 0xFF000000u | __builtin_bswap32(v) >> 8;
    }
  }
  SDL_UnlockTexture(s.texture);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
  SDL_RenderPresent(s.renderer);
}

}  // namespace engine::sdl
