// The phone's system side: build information, runtime permissions, plug-in calls, links, sharing, quitting.
//
// Headless: the knobs "api_level" (default 33), "permission_grant" (whether
// the player grants a request, default true) and "system_language" set the
// device; everything the game asks of the system is recorded for tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::android {

inline constexpr const char* build_version_class = "android.os.Build$VERSION";
inline constexpr const char* permission_read_external_storage = "android.permission.READ_EXTERNAL_STORAGE";
inline constexpr const char* permission_read_media_audio = "android.permission.READ_MEDIA_AUDIO";

int api_level();
// A static int field of a system class; ("android.os.Build$VERSION",
// "SDK_INT") is the API level. Unknown fields give nullopt.
std::optional<int> get_static_int(const std::string& class_name, const std::string& field_name);

// Below API level 23 permissions come with the install.
bool has_permission(const std::string& permission);
// The player's answer comes on a later frame; a granted permission stays.
void request_permission(const std::string& permission, std::function<void(bool granted)> callback);
const std::vector<std::string>& permission_requests();

// The activity the game runs in, as plug-in calls receive it.
struct Activity {
  std::string name = "GameActivity";
};
const Activity& current_activity();

// A static call into one of the game's plug-ins ("openCameraGallery").
struct PluginCall {
  std::string class_name;
  std::string method;
  std::vector<std::string> args;
};
void call_static(const std::string& class_name, const std::string& method, std::vector<std::string> args);
const std::vector<PluginCall>& plugin_calls();

// A link in the browser or store application.
void open_url(const std::string& url);
const std::vector<std::string>& opened_urls();

struct ShareRecord {
  std::string subject;
  std::string text;
};
void share_text(const std::string& subject, const std::string& text);
const std::vector<ShareRecord>& shares();

// A normal quit (engine::application_quit: the stores save what they hold)
// and application().quit_requested; the frame loop goes on headless.
void quit_application();
int quit_requests();

// The device's language as the engine names it ("Russian", "English"...).
const std::string& system_language();

}  // namespace engine::android
