// Scenario scripts: the command language of `kovr play` and `kovr shell`, its parser and interpreter.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/session.h"

namespace runner {

// Exit codes of a run.
inline constexpr int exit_passed = 0;
inline constexpr int exit_failed = 1;      // an expectation or a step failed
inline constexpr int exit_bad_script = 2;  // the script (or the command line) is wrong; nothing ran

// The longest a wait, a hold or a wait until may run, and the most frames one
// command runs: a script that means for ever is a mistake, refused before it runs.
inline constexpr double max_seconds = 3600;
inline constexpr long long max_frames = 1000000;

// One entry of the command table (script.cpp).
struct CommandSpec;

struct Command {
  const CommandSpec* spec = nullptr;
  int line = 0;
  std::string source;  // the line as written, comment and outer blanks removed
  std::string name;    // the scene, knob, path, key, input, field or file
  std::string target;  // expect image: the object that must show
  Value value;
  Compare op = Compare::Equal;
  double amount = 0;  // frames or seconds
  float position[3] = {0, 0, 0};
  float yaw = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<Command> commands;
  std::vector<ScriptError> errors;
};

// Parses one line: a command, nothing for a blank or comment line, or an error.
std::optional<Command> parse_line(std::string_view line, int line_number, std::string& error);
// Every line, so all the mistakes of a script show at once.
Script parse_script(std::string_view text);

StepResult execute(Session& session, const Command& command);

// Boots a session and runs the script, writing the transcript to `out` and
// errors to `err`; `name` labels the error lines. Returns an exit code.
int run_script(std::string_view text, const std::string& name, const SessionOptions& options, std::ostream& out,
               std::ostream& err);
int run_script_file(const std::filesystem::path& path, const SessionOptions& options, std::ostream& out,
                    std::ostream& err);
// The commands typed line by line after a "kovr> " prompt, plus help and quit.
int run_shell(std::istream& in, const SessionOptions& options, std::ostream& out, std::ostream& err);

// The commands, the value rules and the platform knobs.
std::string help_text();

}  // namespace runner
