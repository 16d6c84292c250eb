// The window's frame loop: input, one fixed step, the captured picture, then the wait out to the frame's end.
#include "runner/window.h"

#include <chrono>
#include <memory>
#include <thread>

#include "platform/app.h"
#include "platform/data_folder_lock.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/screen_capture.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/ttf_face.h"
#include "runner/frame_pacer.h"
#include "runner/script.h"

namespace runner {

// Takes the data folder lock, boots a session and only then opens the window, so an early return
// has printed its reason and started none of the later stages. Each pass of the loop pumps events,
// steps the game once, captures and presents the picture, then sleeps for what the pacer returns.
// A close by the person or the hook ends in session.quit() after the loop, while the game's own
// quit skips that call.
int run_window(const SessionOptions& options, std::ostream& out, std::ostream& err, const WindowHooks& hooks) {
  std::string why;
  if (!engine::sdl::display_available(why)) {
    err << "kovr window: " << why << "; `kovr play` runs the game without one\n";
    return exit_bad_script;
  }
  // Held while the window is open: a second kovr on the folder would overwrite this one's saves.
  const std::unique_ptr<engine::DataFolderLock> lock = engine::DataFolderLock::take(options.data_folder, why);
  if (!lock) {
    err << "kovr window: " << why << '\n';
    return exit_bad_script;
  }
  Session session(options);
  if (StepResult r = session.boot(); !r.ok) {
    err << "kovr window: " << r.message << '\n';
    return exit_failed;
  }
  // Labels in DejaVu, Cyrillic included; without the font the built-in ASCII one serves.
  std::shared_ptr<engine::TextFace> face;
  if (const std::string font = engine::sdl::find_dejavu_font(); font.empty()) {
    err << "kovr window: no DejaVu font (fonts-dejavu-core); labels use the built-in ASCII font\n";
  } else if (face = engine::sdl::open_ttf_face(font, why); !face) {
    err << "kovr window: " << why << "; labels use the built-in ASCII font\n";
  }
  engine::set_text_face(face);
  // Locals are destroyed in reverse order: the window goes first, then this clears the global text
  // face, then the session ends, and the lock is released last. Moving these declarations changes
  // that order.
  struct FaceReset {
    ~FaceReset() { engine::set_text_face(nullptr); }
  } face_reset;

  std::unique_ptr<engine::sdl::Window> window =
      engine::sdl::Window::open("KOVR", engine::screen_width(), engine::screen_height(), why);
  if (!window) {
    err << "kovr window: " << why << '\n';
    return exit_bad_script;
  }
  out << "kovr window: data " << session.options().data_folder.string() << "; close the window to quit\n";

  using Clock = FramePacer::Clock;
  // The cast turns fractional seconds into whole clock ticks; 1/60 s on a nanosecond clock becomes
  // 16666666.
  const auto interval = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(static_cast<double>(engine::frame_interval())));
  FramePacer pacer(interval, Clock::now());
  FrameCosts costs;
  engine::RgbImage picture;
  bool closed = false;
  for (;;) {
    const Clock::time_point start = Clock::now();
    // Events come before the step, so a close request ends the loop without running another frame.
    if (!window->pump_events()) {
      closed = true;
      break;
    }
    session.frames(1);
    // The game's own quit has saved already.
    if (engine::application().quit_requested) break;
    const Clock::time_point stepped = Clock::now();
    engine::capture_screen_into(picture, window_world_divisor);
    const Clock::time_point drawn = Clock::now();
    window->present(picture);
    costs.add(stepped - start, drawn - stepped, Clock::now() - drawn);
    if (hooks.after_frame && !hooks.after_frame(engine::frame_count())) {
      closed = true;
      break;
    }
    // The clock is read after the hook returns, so the hook's time counts towards the frame too.
    std::this_thread::sleep_for(pacer.after_frame(Clock::now()));
  }
  if (closed) session.quit();
  // A window closed before its first complete frame has no costs to sum up.
  if (costs.frames() > 0) out << "kovr window: " << costs.summary() << '\n';
  if (pacer.late_frames() > 0)
    out << "kovr window: " << pacer.late_frames() << " of " << engine::frame_count()
        << " frames took longer than their interval\n";
  return exit_passed;
}

}  // namespace runner
