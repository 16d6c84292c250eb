// The game's debug lines: kept in a sink that tests read and the runner shows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A debug line of the game (the engine's console). Kept in memory, and passed
// to the listener the runner installs.
void log(std::string_view line);

// A platform problem the user must see (a damaged file moved aside...): goes
// to stderr as well as to the sink.
void log_error(std::string_view line);

const std::vector<std::string>& log_lines();
bool log_contains(std::string_view fragment);
void clear_log();

// The runner's transcript hook; empty function removes it.
void set_log_listener(std::function<void(const std::string&)> listener);

}  // namespace engine
