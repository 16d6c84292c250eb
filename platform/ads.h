// The two ad networks: a primary one that caches by itself, and a secondary one whose ads the game loads and holds.
//
// Headless: nothing is ever drawn. Which ads are available is set by the knobs
// "ad_loaded", "ad_interstitial_loaded", "ad_rewarded_loaded" (primary) and
// "secondary_interstitial_loads", "secondary_rewarded_loads",
// "secondary_ad_closes" (secondary). Every answer arrives from the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A subscribable event; a handler may unsubscribe itself, or destroy the ad
// that raised it, from inside the raise.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  int subscribe(Handler h) {
    handlers_.push_back({++last_id_, std::move(h)});
    return last_id_;
  }
  void unsubscribe(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
  std::size_t size() const { return handlers_.size(); }
  void raise(Args... args) {
    auto copy = handlers_;
    for (auto& e : copy)
      if (subscribed(e.id)) e.handler(args...);
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  bool subscribed(int id) const {
    for (auto& e : handlers_)
      if (e.id == id) return true;
    return false;
  }
  std::vector<Entry> handlers_;
  int last_id_ = 0;
};

namespace primary_ads {

inline constexpr int INTERSTITIAL = 3;
inline constexpr int REWARDED_VIDEO = 128;

// The listener hears once, on a later frame, with the errors met (none here).
void initialise(const std::string& app_key, int type_mask,
                std::function<void(const std::vector<std::string>& errors)> on_initialisation_finished);
bool initialised();
const std::string& app_key();
int type_mask();

void set_auto_cache(int type, bool on);
bool auto_cache(int type);
// True once initialised for a type in the mask whose ad is cached.
bool is_loaded(int type);
// Shows the cached ad; false (nothing shown) when none is loaded. Without
// auto-cache the ad is used up until cache() brings the next one.
bool show(int type);
// The next ad arrives on a later frame, when the network has one.
void cache(int type);

struct ShowRecord {
  int type = 0;
  bool shown = false;
  std::int64_t frame = 0;
};
const std::vector<ShowRecord>& shows();
int shown_count(int type);
int cache_requests(int type);

// Tests: whether the network has an ad of this type to give.
void set_available(int type, bool available);

}  // namespace primary_ads

namespace secondary_ads {

// A request built from the ad unit id alone.
struct AdRequest {
  std::string ad_unit_id;
};

struct AdLoadError {
  std::string ad_unit_id;
  std::string message;
};

enum class AdKind { Interstitial, Rewarded };

// Shared by both kinds: showing, destroying, the record of shows.
class Ad {
 public:
  explicit Ad(std::string unit) : ad_unit_id_(std::move(unit)) {}
  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  const std::string& ad_unit_id() const { return ad_unit_id_; }
  // Presents the ad; its events follow on later frames. A destroyed ad
  // ignores the call; a second show fails to show.
  void show();
  void destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  int show_count() const { return show_count_; }

 protected:
  virtual void presented() = 0;
  virtual void present_failed(const std::string& message) = 0;

 private:
  std::string ad_unit_id_;
  bool destroyed_ = false;
  int show_count_ = 0;
};

class InterstitialAd : public Ad, public std::enable_shared_from_this<InterstitialAd> {
 public:
  using Ad::Ad;
  AdEvent<> shown;
  AdEvent<> dismissed;
  AdEvent<const std::string&> failed_to_show;

  // Tests fire each event by hand; a destroyed ad raises nothing.
  void fire_shown();
  void fire_dismissed();
  void fire_failed_to_show(const std::string& message);

 protected:
  void presented() override;
  void present_failed(const std::string& message) override;
};

class RewardedAd : public Ad, public std::enable_shared_from_this<RewardedAd> {
 public:
  using Ad::Ad;
  AdEvent<> rewarded;
  AdEvent<> dismissed;
  AdEvent<const std::string&> failed_to_show;

  void fire_rewarded();
  void fire_dismissed();
  void fire_failed_to_show(const std::string& message);

 protected:
  void presented() override;
  void present_failed(const std::string& message) override;
};

// Each load answers once, on a later frame: loaded with the ad, or failed.
class InterstitialAdLoader {
 public:
  void load(const AdRequest& request, std::function<void(std::shared_ptr<InterstitialAd>)> on_loaded,
            std::function<void(const AdLoadError&)> on_failed);
};

class RewardedAdLoader {
 public:
  void load(const AdRequest& request, std::function<void(std::shared_ptr<RewardedAd>)> on_loaded,
            std::function<void(const AdLoadError&)> on_failed);
};

struct LoadRecord {
  AdKind kind = AdKind::Interstitial;
  std::string_view ad_unit_id;  // in the stand-in's table of the units asked for, until the engine resets
  std::int64_t frame = 0;
};
const std::vector<LoadRecord>& load_requests();
int load_count(AdKind kind);
int show_count(AdKind kind);
// The ad most recently handed to a loaded callback, while someone holds it.
std::shared_ptr<InterstitialAd> last_interstitial();
std::shared_ptr<RewardedAd> last_rewarded();

}  // namespace secondary_ads

}  // namespace engine
