// The internet-radio player: a list of stations streamed one at a time, with the playing record's artist and title.
//
// Headless: a station buffers for buffer_frames frames and then plays; its
// records come from set_station_record() (or the knob "radio_record",
// "ARTIST - TITLE", for every station). Without the network a station ends
// at once. Events are plain lists of handlers, duplicates allowed, raised in
// the order added.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace engine {

struct RadioRecord {
  std::string artist;
  std::string title;
  friend bool operator==(const RadioRecord&, const RadioRecord&) = default;
};

struct RadioStation {
  std::string name;
  std::string url;
};

class InternetRadioPlayer : public Component {
 public:
  enum class State { Stopped, Buffering, Playing };

  std::vector<RadioStation> stations;
  int buffer_frames = 30;

  std::vector<std::function<void(const RadioStation&, const RadioRecord&)>> on_record_change;
  std::vector<std::function<void(const RadioStation&, float progress)>> on_buffering_progress;
  std::vector<std::function<void(const RadioStation&, const RadioRecord&, float seconds)>> on_record_play_time;
  std::vector<std::function<void(const RadioStation&)>> on_playback_end;

  void play();
  void stop();
  // Switch station, wrapping round the list; a playing player plays the new one.
  void next();
  void previous();

  State state() const { return state_; }
  bool playing() const { return state_ != State::Stopped; }
  int station_index() const { return index_; }
  // Empty when there are no stations.
  std::string station_name() const;
  const RadioRecord& record() const { return record_; }
  float record_play_time() const { return play_time_; }
  float buffering() const { return buffering_; }

  // Tests: raise the events as the stream would.
  void raise_record_change(const RadioRecord& record);
  void raise_playback_end();

  void on_update() override;
  void on_disable() override;

 private:
  const RadioStation* current() const;
  State state_ = State::Stopped;
  int index_ = 0;
  int buffered_frames_ = 0;
  float buffering_ = 0;
  float play_time_ = 0;
  RadioRecord record_;
  unsigned record_version_ = 0;  // the station table's version last seen
};

// The record a station is playing now; players notice on their next frame.
void set_station_record(const std::string& station_name, const RadioRecord& record);
RadioRecord station_record(const std::string& station_name);

}  // namespace engine
