// The game-services wrapper: silent sign-in, the play clock and the cloud saved game's open, read and commit.
#include "core/gpgs_manager.h"

#include "platform/class_state.h"
#include "platform/log.h"

namespace kovr {

namespace gs = engine::game_services;

// The open saved game as the runner prints it; it cannot be set by hand.
std::string metadata_text() {
  const auto& m = GPGSManager::currentMetadata;
  if (!m) return "none";
  return "\"" + m->name + "\" played " + engine::detail::float_text(m->total_played_seconds, false) + " s";
}

// The currentMetadata entry can be printed or reset but not assigned: its value reader yields
// nothing and its setter returns false. Resetting it makes the next write open the saved game
// again.
const engine::ClassState gpgs_manager_state{"GPGSManager", {
    engine::field("savedGameClient", GPGSManager::savedGameClient),
    engine::StaticField{"currentMetadata", metadata_text, [] { return std::optional<engine::FieldValue>(); },
                        [](const engine::FieldValue&) { return false; },
                        [] { GPGSManager::currentMetadata.reset(); }},
    engine::field("startDateTime", GPGSManager::startDateTime),
}};

namespace {

// Both are needed: the service's own answer, and the flag that Auth raises after a successful
// sign-in.
bool signed_in() { return GPGSManager::IsAuthenticated() && GPGSManager::savedGameClient; }

}  // namespace

bool GPGSManager::IsAuthenticated() { return gs::authenticated(); }

// The play clock starts at the request, without waiting for Auth, so time spent signing in counts
// as played.
void GPGSManager::Initialize() {
  gs::set_debug_log(false);
  gs::authenticate_silently(&GPGSManager::Auth);
  startDateTime = engine::now();
}

// Any other status leaves the flag as it was; a failure does not clear it here.
void GPGSManager::Auth(int status) {
  if (status == gs::SIGN_IN_SUCCESS) savedGameClient = true;
}

void GPGSManager::OpenSaveData(const std::string& name, OpenCallback callback) {
  if (!signed_in()) {
    if (callback) callback(gs::STATUS_AUTHENTICATION_ERROR, {});
    return;
  }
  gs::open_with_automatic_conflict_resolution(name, gs::DataSource::ReadNetworkOnly,
                                              gs::ConflictStrategy::UseLongestPlaytime, std::move(callback));
}

void GPGSManager::OpenSaveData_NEW(const std::string& name, OpenCallback callback) {
  OpenSaveData(name, std::move(callback));
}

void GPGSManager::ReadSaveData(const std::string& name, ReadCallback callback) {
  if (!signed_in()) {
    if (callback) callback(gs::STATUS_AUTHENTICATION_ERROR, {});
    return;
  }
  OpenSaveData(name, [callback](int status, const gs::SavedGameMetadata& metadata) {
    if (status != gs::STATUS_SUCCESS) {
      if (callback) callback(status, {});
      return;
    }
    gs::read_binary_data(metadata, callback);
    // Keeping the opened metadata lets a later WriteSaveData commit directly, without a second
    // open.
    currentMetadata = metadata;
  });
}

bool GPGSManager::WriteSaveData(const std::vector<std::uint8_t>& bytes, WriteCallback done) {
  if (!signed_in() || bytes.empty()) return false;
  // Whole seconds since Initialize or the last commit, measured before any open, so waiting for
  // that open does not lengthen the span.
  const long long span = engine::to_seconds(engine::now()) - engine::to_seconds(startDateTime);
  if (currentMetadata) {
    Commit(bytes, span, std::move(done));
    return true;
  }
  // The open answers through a callback, so the bytes, span and done are captured by value to
  // outlive this call. A true return means only that the request went out; done brings the
  // outcome.
  OpenSaveData_NEW(kSaveName, [bytes, span, done](int status, const gs::SavedGameMetadata& metadata) {
    engine::log("Cloud data write status: " + gs::status_name(status));
    if (status != gs::STATUS_SUCCESS) {
      if (done) done(false);
      return;
    }
    currentMetadata = metadata;
    Commit(bytes, span, done);
  });
  return true;
}

// currentMetadata must be set before this is called, as it is dereferenced at once. With 3600 s
// stored and a span of 120 s, the commit carries 3720 s.
void GPGSManager::Commit(const std::vector<std::uint8_t>& bytes, long long span_seconds, WriteCallback done) {
  const double played = currentMetadata->total_played_seconds + static_cast<double>(span_seconds);
  const std::string description = "Saved game at " + engine::to_text(engine::now());
  gs::commit_update(*currentMetadata, description, played, bytes,
                    [done = std::move(done)](int status, const gs::SavedGameMetadata& metadata) {
                      if (status == gs::STATUS_SUCCESS) currentMetadata = metadata;
                      else currentMetadata.reset();
                      if (done) done(status == gs::STATUS_SUCCESS);
                    });
  // A second write before this commit answers counts on from this total, not
  // from the older one, so the cloud's played time never goes back.
  currentMetadata->total_played_seconds = played;
  // The span just committed must not be counted twice: a commit 60 s later adds 60 to 3720 and
  // sends 3780.
  startDateTime = engine::now();
}

}  // namespace kovr
