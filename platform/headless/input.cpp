// Injected input with per-frame edges.
#include "platform/input.h"

#include <map>
#include <set>

#include "platform/platform_settings.h"

namespace engine {
namespace {
// Turns scripted input into the state a game polls each frame. Keys and taps are only queued by
// their setters; input_begin_frame turns the queue into held names, down and up edges and touches,
// so they show from the next frame start. Axes, joysticks, gamepads and the pointer position skip
// the queue and change at once. The less<> comparators let a string_view look up a name without
// building a string.
struct InputState {
  std::set<std::string, std::less<>> held;        // what the game sees this frame
  std::set<std::string, std::less<>> down, up;    // edges of this frame
  std::set<std::string, std::less<>> wanted;      // held state asked for by scripts
  std::map<std::string, int, std::less<>> press_stage;  // 0 pending down, 1 down done
  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, Vec2, std::less<>> joysticks;
  std::vector<Touch> touches;
  std::vector<Touch> pending_touches;
  bool pointer_up = false, pending_pointer_up = false;
  Vec2 pointer;
  std::vector<std::string> gamepads;
};
InputState& in() {
  static InputState s;
  return s;
}
template <class S>
bool has(const S& s, std::string_view n) {
  return s.find(n) != s.end();
}

// The knob's help and the error text spell this number out, so they must change with it.
constexpr long long max_gamepads = 4;

// Shared by the setter and the check, so both accept the same values. out is written only on
// success.
bool gamepad_count_of(const FieldValue& v, long long& out, std::string& err) {
  auto* n = std::get_if<long long>(&v);
  if (!n || *n < 0 || *n > max_gamepads) return err = "expected a whole number of gamepads, 0 to 4", false;
  out = *n;
  return true;
}

// A script plugs pads in and pulls them out; the game sees them at its next poll.
const PlatformSettingRegistration gamepad_knobs{{
    {"gamepads", "gamepads connected, 0 to 4 (named \"Gamepad 1\" and on; the game polls them)",
     [](const FieldValue& v, std::string& err) {
       long long n = 0;
       if (!gamepad_count_of(v, n, err)) return false;
       std::vector<std::string> names;
       // A count of 2 gives "Gamepad 1" and "Gamepad 2". The new list replaces the old one, so 0
       // unplugs them all.
       for (long long i = 1; i <= n; ++i) names.push_back("Gamepad " + std::to_string(i));
       set_gamepads(std::move(names));
       return true;
     },
     [] { return std::to_string(in().gamepads.size()); },
     [](const FieldValue& v, std::string& err) {
       long long n = 0;
       return gamepad_count_of(v, n, err);
     }},
}};
}  // namespace

bool get_key(std::string_view n) { return has(in().held, n); }
bool get_key_down(std::string_view n) { return has(in().down, n); }
bool get_key_up(std::string_view n) { return has(in().up, n); }
// Buttons and keys share one set of names, so a press of either kind is seen through both.
bool get_button(std::string_view n) { return get_key(n); }
bool get_button_down(std::string_view n) { return get_key_down(n); }
bool get_button_up(std::string_view n) { return get_key_up(n); }

float get_axis(std::string_view n) {
  auto it = in().axes.find(n);
  return it == in().axes.end() ? 0.0f : it->second;
}

bool back_key_released() { return get_key_up("Escape") || get_key_up("BACK"); }

const std::vector<Touch>& touches() { return in().touches; }
Vec2 pointer_position() { return in().pointer; }
bool pointer_released() { return in().pointer_up; }
std::vector<std::string> gamepad_names() { return in().gamepads; }

Vec2 joystick(std::string_view n) {
  auto it = in().joysticks.find(n);
  return it == in().joysticks.end() ? Vec2{} : it->second;
}

// Queues a press that is down for one frame. A second press before the next frame start merges
// with the first; one made while the key is down holds it a frame longer, with no new down edge.
void press(std::string_view n) { in().press_stage[std::string(n)] = 0; }

// The name stays held over frames until it is released here, unlike a press, which ends by itself.
void set_held(std::string_view n, bool held) {
  if (held)
    in().wanted.insert(std::string(n));
  else
    in().wanted.erase(std::string(n));
}

void set_axis(std::string_view n, float v) { in().axes[std::string(n)] = v; }
void set_pointer(const Vec2& p) { in().pointer = p; }

// The pointer moves at once, but the touch waits: it shows as Began in the next frame and as
// Ended, with pointer_released true, in the one after.
void tap(const Vec2& p) {
  in().pointer = p;
  in().pending_touches.push_back(Touch{0, p, Touch::Phase::Began});
  in().pending_pointer_up = true;
}

void set_gamepads(std::vector<std::string> names) { in().gamepads = std::move(names); }
void set_joystick(std::string_view n, const Vec2& v) { in().joysticks[std::string(n)] = v; }

void input_begin_frame() {
  auto& s = in();
  s.down.clear();
  s.up.clear();
  // The new held set is what scripts hold plus this frame's presses. For press("Jump"), the first
  // frame adds it and moves its stage to 1, giving a down edge; the second drops the entry, giving
  // an up edge unless the name is also held through set_held.
  std::set<std::string, std::less<>> next = s.wanted;
  for (auto it = s.press_stage.begin(); it != s.press_stage.end();) {
    if (it->second == 0) {
      next.insert(it->first);
      it->second = 1;
      ++it;
    } else {
      // erase returns the next entry, so this branch must not advance the iterator itself.
      it = s.press_stage.erase(it);
    }
  }
  // Edges are the differences between the new set and the old one, so held may be replaced only
  // after both loops.
  for (auto& k : next)
    if (!has(s.held, k)) s.down.insert(k);
  for (auto& k : s.held)
    if (!has(next, k)) s.up.insert(k);
  s.held = std::move(next);
  // A tap's touch begins in one frame and ends in the next.
  std::vector<Touch> ended;
  // Touches that already ended match nothing here, so they vanish after one frame.
  for (auto& t : s.touches)
    if (t.phase == Touch::Phase::Began) ended.push_back(Touch{t.finger, t.position, Touch::Phase::Ended});
  // The release waits for the frame in which a touch ends; clearing the flag then makes it last
  // one frame.
  s.pointer_up = !ended.empty() && s.pending_pointer_up;
  if (s.pointer_up) s.pending_pointer_up = false;
  s.touches = std::move(ended);
  for (auto& t : s.pending_touches) s.touches.push_back(t);
  s.pending_touches.clear();
}

void input_reset() { in() = InputState{}; }

}  // namespace engine
