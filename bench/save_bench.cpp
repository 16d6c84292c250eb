// The driving scene's save: what it costs the frame, against the same save written inside the frame and the bare sealing.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_config.h"
#include "core/transfer_data.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "platform/stored_settings.h"
#include "runner/session.h"

namespace {

// A career in the driving scene with the save file open, as after a few saves.
struct DrivingCareer {
  explicit DrivingCareer(const char* name)
      : folder(std::filesystem::temp_directory_path() / name), session(options(folder)) {
    session.boot();
    engine::stored_settings().set_int("ZADANIE_0", 1);
    engine::stored_settings().set_int("START_POSITION", 1);
    session.load("CARRER");
    session.frames(10);
    game = engine::find_component<kovr::GAME>();
    if (game) {
      game->SAVE_GAME_();
      engine::finish_background_writes();
    }
  }
  ~DrivingCareer() {
    engine::finish_background_writes();
    engine::reset_engine();
    engine::stored_settings().reset();
    std::filesystem::remove_all(folder);
  }
  static runner::SessionOptions options(const std::filesystem::path& folder) {
    runner::SessionOptions o;
    o.data_folder = folder;
    o.fresh = true;
    return o;
  }
  std::filesystem::path folder;
  runner::Session session;
  kovr::GAME* game = nullptr;
};

// The save as the frame sees it: both documents made and the file sealed; the
// disk part waits outside the timing, as it runs beside the frames.
void SaveInTheFrame(benchmark::State& state) {
  DrivingCareer career("kovr-bench-save");
  if (!career.game) return state.SkipWithError("no GAME in the driving scene");
  for (auto _ : state) {
    career.game->SAVE_GAME_();
    state.PauseTiming();
    engine::finish_background_writes();
    state.ResumeTiming();
  }
}
BENCHMARK(SaveInTheFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same two files written inside the frame, the way a save ran before the
// writer: what the frame would pay with the disk in it.
void SaveWrittenInTheFrame(benchmark::State& state) {
  DrivingCareer career("kovr-bench-save-sync");
  auto* transfer = career.game ? career.game->game_object().get_component<kovr::TRANSFER_DATA>() : nullptr;
  if (!transfer) return state.SkipWithError("no TRANSFER_DATA in the driving scene");
  for (auto _ : state) {
    career.game->WRITE_PROFILE();
    benchmark::DoNotOptimize(engine::stored_settings().save());
    benchmark::DoNotOptimize(transfer->LOCAL_SAVE());
  }
}
BENCHMARK(SaveWrittenInTheFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// The library's own share: sealing a document of the save file's size.
void RawSodiumSealOfASave(benchmark::State& state) {
  DrivingCareer career("kovr-bench-save-raw");
  const std::string document = kovr::open_save_store().export_json();
  if (sodium_init() < 0) return state.SkipWithError("libsodium did not start");
  std::vector<unsigned char> key(crypto_secretbox_KEYBYTES, 7), nonce(crypto_secretbox_NONCEBYTES);
  std::vector<unsigned char> out(document.size() + crypto_secretbox_MACBYTES);
  for (auto _ : state) {
    randombytes_buf(nonce.data(), nonce.size());
    crypto_secretbox_easy(out.data(), reinterpret_cast<const unsigned char*>(document.data()), document.size(),
                          nonce.data(), key.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(document.size());
}
BENCHMARK(RawSodiumSealOfASave)->Unit(benchmark::kMillisecond);

}  // namespace
