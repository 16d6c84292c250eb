// The log sink: lines and levels in order, the oldest half dropped past the cap, the listener's text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace {

// Fills the global log and reads back its lines, their levels and what a listener heard. The sink
// outlives a single test, so it is emptied before and after each one, and the counts below start
// from zero.
struct LogSinkTest : ::testing::Test {
  void SetUp() override { engine::clear_log(); }
  void TearDown() override {
    // The listener holds a reference to a local vector of the test body, which is gone by now, so
    // it has to be removed before anything else is logged.
    engine::set_log_listener({});
    engine::clear_log();
  }
};

TEST_F(LogSinkTest, KeepsLinesWithTheirLevelsInOrder) {
  std::vector<std::pair<engine::LogLevel, std::string>> heard;
  engine::set_log_listener([&](engine::LogLevel level, const std::string& line) { heard.emplace_back(level, line); });
  const std::string long_line(300, 'x');
  engine::log("first");
  engine::log_warning(long_line);
  engine::log("");
  engine::log_error("Ошибка: третья");
  // A kept line logged again, while the sink's buffer may move.
  for (int i = 0; i < 2000; ++i) engine::log(engine::log_lines()[1]);

  const engine::LogLines& lines = engine::log_lines();
  // Four lines and 2000 repeats. The repeats add 600,000 characters while their argument comes
  // from the sink itself, so the sink must not lose the source text when its storage grows.
  ASSERT_EQ(lines.size(), 2004u);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], long_line);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "Ошибка: третья");
  EXPECT_EQ(lines[2003], long_line);
  EXPECT_EQ(lines.level(1), engine::LogLevel::Warning);
  EXPECT_EQ(lines.level(3), engine::LogLevel::Error);
  // The level belongs to the call, not to the text: the repeated line was first a warning and is
  // Info here.
  EXPECT_EQ(lines.level(2003), engine::LogLevel::Info);
  EXPECT_TRUE(engine::log_contains("третья", engine::LogLevel::Error));
  EXPECT_FALSE(engine::log_contains("третья", engine::LogLevel::Warning));
  ASSERT_EQ(heard.size(), 2004u);
  EXPECT_EQ(heard[1], std::make_pair(engine::LogLevel::Warning, long_line));
  EXPECT_EQ(heard[3].second, "Ошибка: третья");
}

TEST_F(LogSinkTest, PastTheCapTheOldestHalfGoes) {
  for (int i = 0; i < 100000; ++i) engine::log("line " + std::to_string(i));
  ASSERT_EQ(engine::log_lines().size(), 100000u);
  engine::log_warning("one more");
  const engine::LogLines& lines = engine::log_lines();
  ASSERT_EQ(lines.size(), 50001u);
  EXPECT_EQ(lines[0], "line 50000");
  EXPECT_EQ(lines[49999], "line 99999");
  EXPECT_EQ(lines[50000], "one more");
  // Levels must be dropped together with their lines, or the last line would report the level of
  // another one.
  EXPECT_EQ(lines.level(50000), engine::LogLevel::Warning);
  EXPECT_FALSE(engine::log_contains("line 49999"));
}

}  // namespace
