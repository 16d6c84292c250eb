// Headless system side: a configurable device, and a record of what the game asked of it.
#include "platform/android_bridge.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/platform_settings.h"

namespace engine::android {
namespace {

// Holds the configured device beside the record of requests. The language and the quit flag live
// in application() instead.
struct State {
  long long api_level = 33;
  bool grant = true;
  std::vector<std::string> granted;
  std::vector<std::string> permission_requests;
  std::vector<PluginCall> plugin_calls;
  std::vector<std::string> urls;
  std::vector<ShareRecord> shares;
  int quits = 0;
};

State& st() {
  static State s;
  return s;
}

const PlatformSettingRegistration knobs{{
    {"api_level", "the device's API level (1 to 99, default 33)",
     [](const FieldValue& v, std::string& err) {
       auto* i = std::get_if<long long>(&v);
       // get_if gives null for a value of another type, so the range is tested only on an integer.
       // The range also keeps the cast in api_level() exact.
       if (!i || *i < 1 || *i > 99) return err = "expected an API level from 1 to 99", false;
       st().api_level = *i;
       return true;
     },
     [] { return std::to_string(st().api_level); }},
    {"permission_grant", "the player grants permission requests (true) or denies them (false)",
     [](const FieldValue& v, std::string& err) {
       bool b = false;
       if (!detail::FieldTraits<bool>::assign(b, v)) return err = "expected true or false", false;
       st().grant = b;
       return true;
     },
     [] { return std::string(st().grant ? "true" : "false"); }},
    {"system_language", "the device's language, as the engine names it (\"Russian\", \"English\"...)",
     [](const FieldValue& v, std::string& err) {
       auto* s = std::get_if<std::string>(&v);
       if (!s || s->empty()) return err = "expected a language name such as \"English\"", false;
       application().system_language = *s;
       return true;
     },
     [] { return application().system_language; }},
}};

// The application record belongs to the process, so a fresh process has a fresh one.
const bool reset_hook = [] {
  // The language knob writes to application(), not to State, so both must be renewed for the
  // device to return to its defaults.
  on_engine_reset([] {
    st() = State{};
    application() = Application{};
  });
  return true;
}();

}  // namespace

int api_level() { return static_cast<int>(st().api_level); }

// Only the SDK_INT field of the build version class is known; any other pair gives an empty
// optional, not a zero.
std::optional<int> get_static_int(const std::string& class_name, const std::string& field_name) {
  if (class_name == build_version_class && field_name == "SDK_INT") return api_level();
  return std::nullopt;
}

bool has_permission(const std::string& permission) {
  // Before API level 23 Android granted permissions at install time, so the granted list and the
  // knob play no part here.
  if (api_level() < 23) return true;
  return std::find(st().granted.begin(), st().granted.end(), permission) != st().granted.end();
}

void request_permission(const std::string& permission, std::function<void(bool granted)> callback) {
  st().permission_requests.push_back(permission);
  post([permission, cb = std::move(callback)] {
    // Decided when the posted call runs, so a knob changed after the request counts. A permission
    // already held answers true even with permission_grant false.
    const bool ok = has_permission(permission) || st().grant;
    // The second test keeps duplicates out of the list. Below level 23 it also means nothing is
    // stored, so raising the level from 22 to 33 afterwards leaves the permission ungranted.
    if (ok && !has_permission(permission)) st().granted.push_back(permission);
    if (cb) cb(ok);
  });
}

const std::vector<std::string>& permission_requests() { return st().permission_requests; }

const Activity& current_activity() {
  static const Activity activity;
  return activity;
}

void call_static(const std::string& class_name, const std::string& method, std::vector<std::string> args) {
  // The call is only recorded; no plugin runs.
  st().plugin_calls.push_back({class_name, method, std::move(args)});
}

const std::vector<PluginCall>& plugin_calls() { return st().plugin_calls; }

void open_url(const std::string& url) { st().urls.push_back(url); }
const std::vector<std::string>& opened_urls() { return st().urls; }

void share_text(const std::string& subject, const std::string& text) { st().shares.push_back({subject, text}); }
const std::vector<ShareRecord>& shares() { return st().shares; }

void quit_application() {
  ++st().quits;
  // The flag is set before application_quit(), so the quit hooks already see it.
  application().quit_requested = true;
  application_quit();
}

int quit_requests() { return st().quits; }

const std::string& system_language() { return application().system_language; }

}  // namespace engine::android
