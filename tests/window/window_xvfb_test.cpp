// The game in its window on a real X server, played through real X events: the welcome and career panels'
// buttons and the first task's call clicked with the mouse, the engine key pressed and the gas held on the
// keyboard, and the window's own pixels read back.
//
// Run by xvfb_run.sh on a virtual X server of its own. Every wait is bounded in frames.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/screen_capture.h"
#include "platform/vehicle.h"
#include "runner/window.h"

// Last: Xlib's macros (None, Bool, ...) would clash with the engine's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

Display* x = nullptr;

Window find_window(Window w, const char* title) {
  char* name = nullptr;
  if (XFetchName(x, w, &name) && name) {
    const bool match = std::strcmp(name, title) == 0;
    XFree(name);
    if (match) return w;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(x, w, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = find_window(children[i], title);
    if (children) XFree(children);
  }
  return found;
}

struct Placement {
  int width = 0, height = 0;  // the window's
  double scale = 1;           // picture pixels to window pixels
  int off_x = 0, off_y = 0;   // the picture's corner in the window
};

// The picture is drawn in the window at its logical size: scaled to fit, centred.
Placement placement_of(Window w) {
  XWindowAttributes a{};
  XGetWindowAttributes(x, w, &a);
  Placement p;
  p.width = a.width;
  p.height = a.height;
  const int pw = engine::screen_width(), ph = engine::screen_height();
  p.scale = std::min(a.width / static_cast<double>(pw), a.height / static_cast<double>(ph));
  p.off_x = static_cast<int>((a.width - pw * p.scale) / 2);
  p.off_y = static_cast<int>((a.height - ph * p.scale) / 2);
  return p;
}

// The window as the X server holds it, back in picture pixels.
engine::RgbImage window_picture(Window w) {
  const Placement p = placement_of(w);
  XImage* img = XGetImage(x, w, 0, 0, static_cast<unsigned>(p.width), static_cast<unsigned>(p.height), AllPlanes, ZPixmap);
  engine::RgbImage out(engine::screen_width(), engine::screen_height());
  if (!img) return out;
  auto shift_of = [](unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
  };
  const int rs = shift_of(img->red_mask), gs = shift_of(img->green_mask), bs = shift_of(img->blue_mask);
  for (int y = 0; y < out.height(); ++y)
    for (int xx = 0; xx < out.width(); ++xx) {
      const int wx = p.off_x + static_cast<int>(xx * p.scale), wy = p.off_y + static_cast<int>(y * p.scale);
      if (wx < 0 || wy < 0 || wx >= p.width || wy >= p.height) continue;
      const unsigned long px = XGetPixel(img, wx, wy);
      out.set(xx, y, {static_cast<std::uint8_t>((px & img->red_mask) >> rs),
                      static_cast<std::uint8_t>((px & img->green_mask) >> gs),
                      static_cast<std::uint8_t>((px & img->blue_mask) >> bs)});
    }
  XDestroyImage(img);
  return out;
}

std::optional<engine::WidgetBox> box_of(const std::string& path) {
  engine::GameObject* o = engine::find_any(path);
  for (const engine::WidgetBox& b : engine::widget_boxes())
    if (b.object == o) return b;
  return std::nullopt;
}

bool visible(const std::string& path) {
  engine::GameObject* o = engine::find_any(path);
  return o && o->active_in_hierarchy();
}

bool looks_like(engine::Rgb a, engine::Rgb b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

int truck_pixels(const engine::RgbImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); y += 2)
    for (int xx = 0; xx < img.width(); xx += 2) n += looks_like(img.at(xx, y), engine::capture_colors::kTruck);
  return n;
}

// The share of the bar's box that is lit from the left: a bar's fill is its
// image's colour, the rest of the box a dark shade.
double lit_share(const engine::RgbImage& img, const engine::WidgetBox& b) {
  int last = -1;
  for (int xx = 2; xx < b.w - 2; ++xx) {
    int brightest = 0;
    for (int y = 2; y < b.h - 2; ++y) {
      const engine::Rgb c = img.at(b.x + xx, b.y + y);
      brightest = std::max(brightest, (c.r + c.g + c.b) / 3);
    }
    if (brightest > 150) last = xx;
  }
  return (last + 1) / static_cast<double>(b.w);
}

void save(const engine::RgbImage& img, const fs::path& file) {
  std::string error;
  const auto png = engine::encode_png(img, error);
  engine::files::write_all_bytes(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

// One step of the play: `act` runs once on its first frame, then the step
// waits until `done` holds, failing after `max_frames`.
struct Step {
  std::string what;
  std::function<void()> act;
  std::function<bool()> done;
  int max_frames = 600;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--data") {
    std::cerr << "usage: kovr_window_test --data DIR\n";
    return 2;
  }
  x = XOpenDisplay(nullptr);
  if (!x) {
    std::cerr << "window test: cannot open the X display\n";
    return 1;
  }
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(x, &event_base, &error_base, &major, &minor)) {
    std::cerr << "window test: the X server has no XTest extension\n";
    return 1;
  }
  runner::SessionOptions options;
  options.data_folder = fs::absolute(argv[2]);
  options.fresh = true;

  Window win = 0;
  std::string failure;
  engine::RgbImage standing, driving;
  std::optional<engine::WidgetBox> bar_standing, bar_driving;

  // A real click: the pointer moves onto the widget's middle, the button goes down, and up a frame later.
  int release_at = -1;
  auto click_on = [&](const std::string& path) {
    return [&, path] {
      auto b = box_of(path);
      if (!b) {
        failure = path + " has no box on the screen";
        return;
      }
      const Placement p = placement_of(win);
      int rx = 0, ry = 0;
      Window child = 0;
      XTranslateCoordinates(x, win, DefaultRootWindow(x), p.off_x + static_cast<int>((b->x + b->w / 2) * p.scale),
                            p.off_y + static_cast<int>((b->y + b->h / 2) * p.scale), &rx, &ry, &child);
      XTestFakeMotionEvent(x, -1, rx, ry, CurrentTime);
      XTestFakeButtonEvent(x, 1, True, CurrentTime);
      XFlush(x);
      release_at = static_cast<int>(engine::frame_count()) + 1;
    };
  };
  auto key = [&](KeySym sym, bool down) {
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, sym), down ? True : False, CurrentTime);
    XFlush(x);
  };
  auto engine_running = [] {
    engine::GameObject* truck = engine::find_any("KOVR_MAIN");
    auto* car = truck ? truck->get_component<engine::VehicleController>() : nullptr;
    return car && car->engineRunning;
  };
  long long gas_from = 0;

  const std::vector<Step> steps = {
      {"the window opens", [] {}, [&] { return (win = find_window(DefaultRootWindow(x), "KOVR")) != 0; }},
      {"the consent panel's accept", click_on("/MENU_UI/GDPR_UI/ACCEPT_BTN"), [] { return !visible("/MENU_UI/GDPR_UI"); }},
      {"the welcome panel's close", click_on("/MENU_UI/WELCOME_/CLOSE_BTN"), [] { return !visible("/MENU_UI/WELCOME_"); }},
      {"the main menu's career", click_on("/MENU_UI/MAIN_MENU_UI/CARRER_BTN"),
       [] { return visible("/MENU_UI/CARRER_MENU/CARRER_UI/START_BTN"); }},
      {"the career panel's start", click_on("/MENU_UI/CARRER_MENU/CARRER_UI/START_BTN"),
       [] { return engine::active_scene().name == "CARRER"; }},
      // A new game rings the first task: the phone is up and the truck held until the call is taken.
      {"the first task's call", [] {}, [] { return visible("/PHONE_UI/ZADANIE_0/PANEL_0"); }, 300},
      {"the call taken", click_on("/PHONE_UI/ZADANIE_0/PANEL_0/BUTTON"),
       [] { return !visible("/PHONE_UI") && visible("/UI/CANVAS/ENGINE_RUN"); }},
      // Down and up before the next frame: the window makes it a press the game sees.
      {"the engine starts", [&] { key(XK_i, true); }, [&, released = std::make_shared<bool>(false)] {
         if (!*released) key(XK_i, false), *released = true;
         return engine_running();
       }},
      {"the truck stands", [] {}, [start = std::make_shared<long long>(-1)] {
         if (*start < 0) *start = engine::frame_count();
         return engine::frame_count() - *start > 90;
       }},
      {"the picture standing", [&] {
         standing = window_picture(win);
         bar_standing = box_of("/UI/CANVAS/GAME_UI/SPEED_GAUGE/KMH");
       }, [] { return true; }},
      {"the gas held", [&] {
         key(XK_Up, true);
         gas_from = engine::frame_count();
       }, [&] { return engine::frame_count() - gas_from >= 300; }, 400},
      {"the picture driving", [&] {
         driving = window_picture(win);
         bar_driving = box_of("/UI/CANVAS/GAME_UI/SPEED_GAUGE/KMH");
         key(XK_Up, false);
       }, [] { return true; }},
  };

  std::size_t at = 0;
  long long step_start = -1;
  runner::WindowHooks hooks;
  hooks.after_frame = [&](long long frame) {
    if (release_at >= 0 && frame >= release_at) {
      XTestFakeButtonEvent(x, 1, False, CurrentTime);
      XFlush(x);
      release_at = -1;
    }
    if (!failure.empty() || at >= steps.size()) return false;
    const Step& s = steps[at];
    if (step_start < 0) {
      step_start = frame;
      std::cout << "[frame " << frame << "] " << s.what << '\n';
      s.act();
      if (!failure.empty()) return false;
    }
    if (s.done()) {
      ++at;
      step_start = -1;
      return at < steps.size();
    }
    if (frame - step_start > s.max_frames) {
      failure = s.what + ": not done after " + std::to_string(s.max_frames) + " frames";
      return false;
    }
    return true;
  };

  const int code = runner::run_window(options, std::cout, std::cerr, hooks);
  XCloseDisplay(x);
  if (code != 0) {
    std::cerr << "window test: kovr window ended with " << code << '\n';
    return 1;
  }
  if (!failure.empty()) {
    std::cerr << "window test: " << failure << '\n';
    return 1;
  }
  if (at < steps.size()) {
    std::cerr << "window test: the window closed at \"" << steps[at].what << "\"\n";
    return 1;
  }
  save(standing, options.data_folder / "window_standing.png");
  save(driving, options.data_folder / "window_driving.png");

  int failed = 0;
  auto check = [&](bool ok, const std::string& what) {
    std::cout << (ok ? "ok: " : "FAILED: ") << what << '\n';
    failed += !ok;
  };
  const int truck_a = truck_pixels(standing), truck_b = truck_pixels(driving);
  check(truck_a > 500 && truck_b > 500, "the truck shows in both pictures (" + std::to_string(truck_a) + ", " +
                                            std::to_string(truck_b) + " pixels of its colour)");
  // The world between the widget rows, the truck left out: the ground under it has moved.
  int changed = 0, seen = 0;
  for (int y = standing.height() / 4; y < standing.height() * 3 / 4; y += 2)
    for (int xx = 0; xx < standing.width(); xx += 2) {
      const engine::Rgb a = standing.at(xx, y), b = driving.at(xx, y);
      if (looks_like(a, engine::capture_colors::kTruck) || looks_like(b, engine::capture_colors::kTruck)) continue;
      ++seen;
      changed += !(a == b);
    }
  check(seen > 0 && changed * 20 > seen, "the ground has moved under the truck (" + std::to_string(changed) + " of " +
                                              std::to_string(seen) + " pixels changed)");
  if (!bar_standing || !bar_driving) {
    check(false, "the speed bar has a box on the HUD");
  } else {
    const double a = lit_share(standing, *bar_standing), b = lit_share(driving, *bar_driving);
    char text[128];
    std::snprintf(text, sizeof text, "the HUD's speed bar is longer when driving (%.2f standing, %.2f driving)", a, b);
    check(b > a + 0.03, text);
  }
  return failed ? 1 : 0;
}
