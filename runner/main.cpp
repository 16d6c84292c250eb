// The kovr command: `play` runs a scenario script headless, `shell` takes the same commands typed.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data_folder_lock.h"
#include "platform/engine.h"
#include "runner/script.h"
#ifdef KOVR_WINDOW
#include "runner/window.h"
#endif

namespace {

constexpr std::string_view usage =
    "usage: kovr play [SCRIPT] [--data DIR] [--seed N] [--cloud DIR] [--fresh] [--verbose]\n"
    "       kovr shell [--data DIR] [--seed N] [--cloud DIR] [--fresh] [--verbose]\n"
    "       kovr window [--data DIR] [--seed N] [--cloud DIR] [--fresh]\n"
    "       kovr help\n"
    "Without SCRIPT, play runs the bundled demo (scenarios/demo.kovr).\n"
    "window plays the game on the desktop: arrows or WASD drive, space is the hand brake,\n"
    "I starts the engine, Escape pauses, the mouse clicks the buttons, a gamepad works too.\n"
    "  --data DIR   the data folder (default ./kovr-data)\n"
    "  --seed N     the random seed (default 1)\n"
    "  --cloud DIR  the folder the cloud stand-in keeps its copy in\n"
    "  --fresh      empty the data folder first\n"
    "  --verbose    (play, shell) every shown and hidden object on a line of its own\n";

// The scenarios sit beside the binary (the build tree) or in the installed
// data folder (bin/../share/kovr); empty when neither holds the demo.
std::filesystem::path bundled_demo() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path dir = exe.parent_path();
  for (const fs::path& folder : {dir / "scenarios", dir / KOVR_DATA_FROM_BIN / "scenarios"}) {
    fs::path demo = folder / "demo.kovr";
    if (fs::is_regular_file(demo, ec)) return demo.lexically_normal();
  }
  return {};
}

int bad_usage(const std::string& why) {
  std::cerr << "kovr: " << why << '\n' << usage;
  return runner::exit_bad_script;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return bad_usage("no command given");
  std::string_view command = argv[1];
  if (command == "help" || command == "--help" || command == "-h") {
    std::cout << usage << '\n' << runner::help_text();
    return runner::exit_passed;
  }
  if (command != "play" && command != "shell" && command != "window") return bad_usage("unknown command " + std::string(command));

  runner::SessionOptions options;
  std::filesystem::path script;
  for (int i = 2; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--fresh") {
      options.fresh = true;
    } else if (arg == "--verbose" && command != "window") {
      options.verbose = true;
    } else if (arg == "--data" || arg == "--cloud" || arg == "--seed") {
      const char* v = next();
      if (!v) return bad_usage(std::string(arg) + " needs a value");
      if (arg == "--data") {
        options.data_folder = std::filesystem::absolute(v);
      } else if (arg == "--cloud") {
        options.cloud_folder = std::filesystem::absolute(v);
      } else {
        std::string_view s = v;
        auto r = std::from_chars(s.data(), s.data() + s.size(), options.seed);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return bad_usage("--seed takes a whole number");
      }
    } else if (!arg.empty() && arg.front() == '-') {
      return bad_usage("unknown option " + std::string(arg));
    } else if (command == "play" && script.empty()) {
      script = arg;
    } else {
      return bad_usage("unexpected argument " + std::string(arg));
    }
  }

  // Held to the process's end: a second kovr on the folder would overwrite this one's saves.
  // The window takes its own once it knows it can show one.
  std::unique_ptr<engine::DataFolderLock> lock;
  if (command != "window") {
    std::string why;
    lock = engine::DataFolderLock::take(options.data_folder, why);
    if (!lock) {
      std::cerr << "kovr " << command << ": " << why << '\n';
      return runner::exit_bad_script;
    }
  }

  int code = 0;
  if (command == "window") {
#ifdef KOVR_WINDOW
    code = runner::run_window(options, std::cout, std::cerr);
#else
    std::cerr << "kovr: this build has no window (SDL2 and SDL2_ttf were not found when it was built)\n";
    return runner::exit_bad_script;
#endif
  } else if (command == "shell") {
    code = runner::run_shell(std::cin, options, std::cout, std::cerr);
  } else {
    if (script.empty()) script = bundled_demo();
    if (script.empty()) {
      std::cerr << "kovr: the bundled demo is not beside the binary (scenarios/) nor in the installed data folder\n";
      return runner::exit_bad_script;
    }
    code = runner::run_script_file(script, options, std::cout, std::cerr);
  }
  // The run's objects and the timed sequences still waiting (a probe that
  // never answers) go before the process ends, like a fresh process has none.
  engine::reset_engine();
  return code;
}
