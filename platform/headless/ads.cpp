// Headless ad networks: availability from knobs, shows and loads recorded, answers posted to the frame loop.
#include "platform/ads.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/engine.h"
#include "platform/platform_settings.h"

namespace engine {
namespace {

// An ad is ready when available is true and used_up is false. They are kept apart so that showing
// an ad can exhaust it without changing what the knobs set.
struct PrimaryType {
  bool available = false;  // the network has an ad of this type
  bool used_up = false;    // shown without auto-cache, and not cached again yet
  bool auto_cache = false;
  int cache_requests = 0;
};

struct PendingLoad {
  secondary_ads::AdKind kind = secondary_ads::AdKind::Interstitial;
  std::string unit;
  std::function<void(std::shared_ptr<secondary_ads::InterstitialAd>)> on_interstitial;
  std::function<void(std::shared_ptr<secondary_ads::RewardedAd>)> on_rewarded;
  std::function<void(const secondary_ads::AdLoadError&)> on_failed;
};

struct State {
  bool initialised = false;
  std::string app_key;
  int type_mask = 0;
  std::map<int, PrimaryType> primary;
  std::vector<primary_ads::ShowRecord> primary_shows;

  bool interstitial_loads = false;
  bool rewarded_loads = false;
  bool ads_close = true;  // a shown secondary ad runs its events to dismissal by itself
  std::vector<secondary_ads::LoadRecord> loads;
  std::set<std::string, std::less<>> units;  // what the records' unit ids point into
  // Loads waiting for their answer, oldest first, in a ring whose slots keep
  // their storage: a load that fails again and again allocates nothing.
  std::vector<PendingLoad> pending;
  // The waiting loads fill pending_count slots from pending_head on, wrapping at the end of the
  // vector. With 4 slots, head 3 and count 2, they sit in slots 3 and 0.
  std::size_t pending_head = 0;
  std::size_t pending_count = 0;
  std::string answer_unit;
  secondary_ads::AdLoadError error;
  int interstitial_shows = 0;
  int rewarded_shows = 0;
  std::weak_ptr<secondary_ads::InterstitialAd> last_interstitial;
  std::weak_ptr<secondary_ads::RewardedAd> last_rewarded;
};

State& st() {
  static State s;
  return s;
}

PrimaryType& primary(int type) { return st().primary[type]; }

// A combined type passes only if all its bits are in the mask: with mask 5, type 4 passes and type
// 6 fails, since 5 & 6 is 4. Type 0 is refused first because it would match every mask.
bool in_mask(int type) { return type != 0 && (st().type_mask & type) == type; }

// A value that does not convert to bool fills err and returns before the setter runs, so the old
// state stays.
PlatformSetting bool_knob(std::string name, std::string help, std::function<void(bool)> set,
                          std::function<bool()> get) {
  return {std::move(name), std::move(help),
          [set](const FieldValue& v, std::string& err) {
            bool b = false;
            if (!detail::FieldTraits<bool>::assign(b, v)) return err = "expected true or false", false;
            set(b);
            return true;
          },
          [get] { return std::string(get() ? "true" : "false"); }};
}

const PlatformSettingRegistration knobs{{
    bool_knob(
        "ad_loaded", "the primary network has interstitials and rewarded videos ready (true/false)",
        [](bool b) {
          primary_ads::set_available(primary_ads::INTERSTITIAL, b);
          primary_ads::set_available(primary_ads::REWARDED_VIDEO, b);
        },
        [] {
          return primary(primary_ads::INTERSTITIAL).available && primary(primary_ads::REWARDED_VIDEO).available;
        }),
    bool_knob(
        "ad_interstitial_loaded", "the primary network has interstitials ready (true/false)",
        [](bool b) { primary_ads::set_available(primary_ads::INTERSTITIAL, b); },
        [] { return primary(primary_ads::INTERSTITIAL).available; }),
    bool_knob(
        "ad_rewarded_loaded", "the primary network has rewarded videos ready (true/false)",
        [](bool b) { primary_ads::set_available(primary_ads::REWARDED_VIDEO, b); },
        [] { return primary(primary_ads::REWARDED_VIDEO).available; }),
    bool_knob(
        "secondary_interstitial_loads", "secondary interstitial loads succeed (true) or fail (false)",
        [](bool b) { st().interstitial_loads = b; }, [] { return st().interstitial_loads; }),
    bool_knob(
        "secondary_rewarded_loads", "secondary rewarded loads succeed (true) or fail (false)",
        [](bool b) { st().rewarded_loads = b; }, [] { return st().rewarded_loads; }),
    bool_knob(
        "secondary_ad_closes", "a shown secondary ad is watched and closed by itself (true) or waits for the test",
        [](bool b) { st().ads_close = b; }, [] { return st().ads_close; }),
}};

const bool reset_hook = [] {
  on_engine_reset([] { st() = State{}; });
  return true;
}();

const std::string no_fill = "No fill";

}  // namespace

namespace primary_ads {

void initialise(const std::string& key, int mask,
                std::function<void(const std::vector<std::string>& errors)> on_initialisation_finished) {
  auto& s = st();
  s.initialised = true;
  s.app_key = key;
  s.type_mask = mask;
  if (on_initialisation_finished) post([cb = std::move(on_initialisation_finished)] { cb({}); });
}

bool initialised() { return st().initialised; }
const std::string& app_key() { return st().app_key; }
int type_mask() { return st().type_mask; }

// Switching auto-cache on also refills a type that a show had used up; switching it off leaves
// used_up alone.
void set_auto_cache(int type, bool on) {
  auto& p = primary(type);
  p.auto_cache = on;
  if (on) p.used_up = false;
}

bool auto_cache(int type) { return primary(type).auto_cache; }

bool is_loaded(int type) {
  if (!st().initialised || !in_mask(type)) return false;
  const auto& p = primary(type);
  return p.available && !p.used_up;
}

// Refused shows are recorded too, with ok false. Without auto-cache a successful show uses the ad
// up, so a second show() returns false until the type is refilled, for instance by cache().
bool show(int type) {
  const bool ok = is_loaded(type);
  st().primary_shows.push_back({type, ok, frame_count()});
  if (ok && !primary(type).auto_cache) primary(type).used_up = true;
  return ok;
}

// The request counts at once, but used_up is cleared only when the posted call runs. A type whose
// available is false stays unloaded even then.
void cache(int type) {
  ++primary(type).cache_requests;
  post([type] { primary(type).used_up = false; });
}

const std::vector<ShowRecord>& shows() { return st().primary_shows; }

int shown_count(int type) {
  int n = 0;
  for (auto& r : st().primary_shows) n += r.type == type && r.shown;
  return n;
}

int cache_requests(int type) { return primary(type).cache_requests; }

void set_available(int type, bool available) {
  auto& p = primary(type);
  p.available = available;
  p.used_up = false;
}

}  // namespace primary_ads

namespace secondary_ads {

// An ad can be shown once. The counter is tested before it goes up: the first call sees 0 and
// presents, the second sees 1 and fails. A destroyed ad ignores the call without counting it.
void Ad::show() {
  if (destroyed_) return;
  if (show_count_++ > 0) {
    present_failed("The ad has already been shown");
    return;
  }
  presented();
}

// The destroyed test happens when the event fires, not when it is posted, so an ad destroyed
// between the two raises nothing.
void InterstitialAd::fire_shown() {
  if (!destroyed()) shown.raise();
}
void InterstitialAd::fire_dismissed() {
  if (!destroyed()) dismissed.raise();
}
void InterstitialAd::fire_failed_to_show(const std::string& message) {
  if (!destroyed()) failed_to_show.raise(message);
}

void InterstitialAd::presented() {
  ++st().interstitial_shows;
  // The posted calls share ownership, so the ad lives until its events have run even if the game
  // drops it. shared_from_this() needs an existing shared_ptr owner, which the loader's
  // make_shared provides.
  auto self = shared_from_this();
  // The delays 1 and 2 keep shown ahead of dismissed. With ads_close false, only shown is posted
  // and the ad stays open.
  post([self] { self->fire_shown(); }, 1);
  if (st().ads_close) post([self] { self->fire_dismissed(); }, 2);
}

void InterstitialAd::present_failed(const std::string& message) {
  post([self = shared_from_this(), message] { self->fire_failed_to_show(message); });
}

void RewardedAd::fire_rewarded() {
  if (!destroyed()) rewarded.raise();
}
void RewardedAd::fire_dismissed() {
  if (!destroyed()) dismissed.raise();
}
void RewardedAd::fire_failed_to_show(const std::string& message) {
  if (!destroyed()) failed_to_show.raise(message);
}

// No shown event is posted for this kind. The reward comes before the dismissal, and with
// ads_close false neither is posted.
void RewardedAd::presented() {
  ++st().rewarded_shows;
  auto self = shared_from_this();
  if (st().ads_close) {
    post([self] { self->fire_rewarded(); }, 1);
    post([self] { self->fire_dismissed(); }, 2);
  }
}

void RewardedAd::present_failed(const std::string& message) {
  post([self = shared_from_this(), message] { self->fire_failed_to_show(message); });
}

namespace {

// Records the request and returns its slot for the caller to fill with callbacks. The reference
// holds only until the next queue_load(), which may move the slots.
PendingLoad& queue_load(AdKind kind, const AdRequest& request) {
  State& s = st();
  if (s.loads.capacity() == 0) s.loads.reserve(1024);
  auto unit = s.units.find(request.ad_unit_id);
  if (unit == s.units.end()) unit = s.units.insert(request.ad_unit_id).first;
  s.loads.push_back({kind, *unit, frame_count()});
  // When the ring is full, rotating brings the oldest load to slot 0, so that the added slot comes
  // after the newest. With 3 slots and head 2, the order 2, 0, 1 becomes 0, 1, 2 and the new load
  // takes slot 3. For the first load this also makes the modulo below non-zero.
  if (s.pending_count == s.pending.size()) {
    std::rotate(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(s.pending_head), s.pending.end());
    s.pending_head = 0;
    s.pending.emplace_back();
  }
  PendingLoad& p = s.pending[(s.pending_head + s.pending_count++) % s.pending.size()];
  p.kind = kind;
  p.unit.assign(request.ad_unit_id);
  return p;
}

// The oldest waiting load gets its answer. The outcome is decided at answer
// time, so a knob changed meanwhile counts.
void answer_oldest_load() {
  State& s = st();
  if (s.pending_count == 0) return;
  PendingLoad& p = s.pending[s.pending_head];
  // Everything needed leaves the slot before a callback runs, because a callback may call load()
  // again and so move or reuse the slots.
  const AdKind kind = p.kind;
  s.answer_unit.assign(p.unit);
  auto on_interstitial = std::move(p.on_interstitial);
  auto on_rewarded = std::move(p.on_rewarded);
  auto on_failed = std::move(p.on_failed);
  // A moved-from std::function has an unspecified value, and the next load fills only the
  // callbacks of its own kind, so the slot is emptied explicitly.
  p.on_interstitial = nullptr;
  p.on_rewarded = nullptr;
  p.on_failed = nullptr;
  s.pending_head = (s.pending_head + 1) % s.pending.size();
  --s.pending_count;
  const std::string& unit = s.answer_unit;
  // An empty unit id fails even when the knob lets loads succeed.
  if (kind == AdKind::Interstitial && s.interstitial_loads && !unit.empty()) {
    auto ad = std::make_shared<InterstitialAd>(unit);
    s.last_interstitial = ad;
    if (on_interstitial) on_interstitial(ad);
  } else if (kind == AdKind::Rewarded && s.rewarded_loads && !unit.empty()) {
    auto ad = std::make_shared<RewardedAd>(unit);
    s.last_rewarded = ad;
    if (on_rewarded) on_rewarded(ad);
  } else if (on_failed) {
    s.error.ad_unit_id.assign(unit);
    s.error.message.assign(no_fill);
    on_failed(s.error);
  }
}

}  // namespace

void InterstitialAdLoader::load(const AdRequest& request,
                                std::function<void(std::shared_ptr<InterstitialAd>)> on_loaded,
                                std::function<void(const AdLoadError&)> on_failed) {
  PendingLoad& p = queue_load(AdKind::Interstitial, request);
  p.on_interstitial = std::move(on_loaded);
  p.on_failed = std::move(on_failed);
  // Each queued load posts exactly one answer. Answers find their load by order alone, not by an
  // id, so queueing and posting must stay paired.
  post([] { answer_oldest_load(); });
}

void RewardedAdLoader::load(const AdRequest& request, std::function<void(std::shared_ptr<RewardedAd>)> on_loaded,
                            std::function<void(const AdLoadError&)> on_failed) {
  PendingLoad& p = queue_load(AdKind::Rewarded, request);
  p.on_rewarded = std::move(on_loaded);
  p.on_failed = std::move(on_failed);
  post([] { answer_oldest_load(); });
}

const std::vector<LoadRecord>& load_requests() { return st().loads; }

int load_count(AdKind kind) {
  int n = 0;
  for (auto& r : st().loads) n += r.kind == kind;
  return n;
}

int show_count(AdKind kind) { return kind == AdKind::Interstitial ? st().interstitial_shows : st().rewarded_shows; }

// Null when no interstitial has loaded yet, or when nothing holds the last one any more.
std::shared_ptr<InterstitialAd> last_interstitial() { return st().last_interstitial.lock(); }
std::shared_ptr<RewardedAd> last_rewarded() { return st().last_rewarded.lock(); }

}  // namespace secondary_ads

}  // namespace engine
