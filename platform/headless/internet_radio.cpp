// Headless internet radio: buffering in frames, records from a table, no sound.
#include "platform/internet_radio.h"

#include <algorithm>
#include <map>

#include "platform/platform_settings.h"
#include "platform/web.h"

namespace engine {
namespace {

// Plays internet stations without sound: play starts buffering, and each on_update moves the
// player on through buffering, record changes and play time, raising handlers on the way. Records
// come from a shared table, with one fallback record for stations not in it. A version number
// grows with each change to either, which tells a player to look its record up again. A handler
// may stop the player or edit the station list, so the update works on a copy of the station and
// tests the state again afterwards.
struct State {
  std::map<std::string, RadioRecord> records;
  RadioRecord every_station;  // the "radio_record" knob
  // Starts at 1, so it differs from the 0 that play() stores and the first playing update looks
  // the record up.
  unsigned version = 1;
};

State& st() {
  static State s;
  return s;
}

const PlatformSettingRegistration knobs{{
    {"radio_record", "the record every internet station plays, \"ARTIST - TITLE\"",
     [](const FieldValue& v, std::string& err) {
       auto* s = std::get_if<std::string>(&v);
       if (!s) return err = "expected \"ARTIST - TITLE\" in quotes", false;
       // Splits at the first separator: "A - B - C" gives artist "A" and title "B - C". Without
       // one, the whole text is the title and the artist is empty.
       const auto dash = s->find(" - ");
       st().every_station = dash == std::string::npos ? RadioRecord{"", *s}
                                                       : RadioRecord{s->substr(0, dash), s->substr(dash + 3)};
       ++st().version;
       return true;
     },
     [] { return st().every_station.artist + " - " + st().every_station.title; }},
}};

const bool reset_hook = [] {
  on_engine_reset([] { st() = State{}; });
  return true;
}();

// A handler may add handlers or clear the list while it runs.
template <class List, class... Args>
void raise(const List& handlers, const Args&... args) {
  for (std::size_t i = 0; i < handlers.size(); ++i) {
    // The copy keeps a handler alive if it changes the list while running. The size is read again
    // on each pass, so an added handler runs in the same round.
    auto handler = handlers[i];
    handler(args...);
  }
}

}  // namespace

void set_station_record(const std::string& station_name, const RadioRecord& record) {
  st().records[station_name] = record;
  ++st().version;
}

RadioRecord station_record(const std::string& station_name) {
  auto it = st().records.find(station_name);
  return it != st().records.end() ? it->second : st().every_station;
}

const RadioStation* InternetRadioPlayer::current() const {
  if (stations.empty()) return nullptr;
  // The remainder keeps the index valid after the list shrinks: index 5 with 3 stations gives
  // station 2. The pointer leads into the list, so code that raises handlers copies the station
  // first.
  return &stations[static_cast<std::size_t>(index_) % stations.size()];
}

std::string InternetRadioPlayer::station_name() const {
  const RadioStation* s = current();
  return s ? s->name : std::string();
}

void InternetRadioPlayer::play() {
  if (!current() || state_ != State::Stopped) return;
  state_ = State::Buffering;
  buffered_frames_ = 0;
  buffering_ = 0;
  play_time_ = 0;
  record_ = {};
  record_version_ = 0;
}

void InternetRadioPlayer::stop() {
  if (state_ == State::Stopped) return;
  raise_playback_end();
}

void InternetRadioPlayer::next() {
  if (stations.empty()) return;
  // Read before stop(), which changes the state. stop() must also come before the index moves, so
  // that the end is raised for the old station.
  const bool was_playing = playing();
  stop();
  index_ = (index_ + 1) % static_cast<int>(stations.size());
  if (was_playing) play();
}

void InternetRadioPlayer::previous() {
  if (stations.empty()) return;
  const bool was_playing = playing();
  stop();
  const int n = static_cast<int>(stations.size());
  // Adding n first keeps the value from going negative: from index 0 of 3 it gives 2.
  index_ = (index_ + n - 1) % n;
  if (was_playing) play();
}

void InternetRadioPlayer::raise_record_change(const RadioRecord& record) {
  // The record and the zeroed time are set before the handlers run, so a handler that asks the
  // player sees the new values.
  record_ = record;
  play_time_ = 0;
  const RadioStation* s = current();
  if (!s) return;
  const RadioStation station = *s;
  raise(on_record_change, station, record);
}

void InternetRadioPlayer::raise_playback_end() {
  // Set before the handlers run, so a stop() from a handler raises no second end and a play() from
  // one can start again.
  state_ = State::Stopped;
  const RadioStation* s = current();
  if (!s) return;
  const RadioStation station = *s;
  raise(on_playback_end, station);
}

void InternetRadioPlayer::on_update() {
  if (state_ == State::Stopped) return;
  const RadioStation* s = current();
  // The list was emptied while playing. The player stops, but no handler runs, since there is no
  // station to pass.
  if (!s) return raise_playback_end();
  const RadioStation station = *s;
  if (!network_reachable()) return raise_playback_end();
  if (state_ == State::Buffering) {
    ++buffered_frames_;
    // With buffer_frames at 4 the progress goes 0.25, 0.5, 0.75, 1; at zero or below it is full on
    // the first update.
    buffering_ = buffer_frames > 0 ? std::min(1.0f, static_cast<float>(buffered_frames_) / buffer_frames) : 1.0f;
    raise(on_buffering_progress, station, buffering_);
    // A handler may have stopped the player, and going on would set it back to Playing. When full,
    // the same update continues into playing.
    if (buffering_ < 1.0f || state_ != State::Buffering) return;
    state_ = State::Playing;
  }
  if (record_version_ != st().version) {
    // Stored before any handler runs, so a record changed by a handler is picked up on the next
    // update.
    record_version_ = st().version;
    const RadioRecord r = station_record(station.name);
    // A new version may concern another station, so the change is raised only if this station's
    // record differs.
    if (!(r == record_)) raise_record_change(r);
    if (state_ != State::Playing) return;
  }
  play_time_ += unscaled_delta_time();
  raise(on_record_play_time, station, record_, play_time_);
}

void InternetRadioPlayer::on_disable() {
  if (state_ != State::Stopped) raise_playback_end();
}

}  // namespace engine
