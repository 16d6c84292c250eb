// The game's debug lines: kept in a sink that tests read and the runner shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine console's levels: a plain debug line, a warning (something went
// wrong that the game carries on from), an error.
enum class LogLevel { Info, Warning, Error };

// A debug line of the game (the engine's console). Kept in memory, and passed
// to the listener the runner installs.
void log(std::string_view line);

// A warning line; kept and passed on like a debug line, with its level.
void log_warning(std::string_view line);

// A platform problem the user must see (a damaged file moved aside...): goes
// to stderr as well as to the sink.
void log_error(std::string_view line);

// The kept lines, oldest first. The sink keeps them back to back in storage
// that grows in large steps, so a line logged allocates nothing in steady
// state; a view stays good until the next line is logged.
class LogLines {
 public:
  class iterator {
   public:
    iterator(const LogLines* lines, std::size_t i) : lines_(lines), i_(i) {}
    std::string_view operator*() const { return (*lines_)[i_]; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    const LogLines* lines_;
    std::size_t i_;
  };
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  std::string_view operator[](std::size_t i) const;
  LogLevel level(std::size_t i) const;
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }
};

const LogLines& log_lines();
bool log_contains(std::string_view fragment);
// A line holding fragment was logged at exactly that level.
bool log_contains(std::string_view fragment, LogLevel level);
void clear_log();

// The runner's transcript hook; empty function removes it.
void set_log_listener(std::function<void(LogLevel, const std::string&)> listener);

}  // namespace engine
