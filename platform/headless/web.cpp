// Headless web: no network by default, scripted answers per URL, timeouts counted in frames.
#include "platform/web.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/platform_settings.h"

namespace engine {
namespace {

// Answers web requests from a table of scripted replies instead of a real transfer. send() records
// the request, picks its answer at once and posts either that answer or a timeout some frames
// later; finish() then marks the operation done and stores the result. One shared state holds the
// network flag, the scripts and the request log, and an engine reset puts it back to its defaults,
// with the network down.
struct State {
  bool network = false;
  std::map<std::string, WebAnswer> answers;
  std::vector<WebRequestRecord> requests;
};

State& st() {
  static State s;
  return s;
}

const PlatformSettingRegistration knobs{{
    {"network", "the network is reachable (true) or down (false)",
     [](const FieldValue& v, std::string& err) {
       bool b = false;
       if (!detail::FieldTraits<bool>::assign(b, v)) return err = "expected true or false", false;
       st().network = b;
       return true;
     },
     [] { return std::string(st().network ? "true" : "false"); }},
}};

const bool reset_hook = [] {
  on_engine_reset([] { st() = State{}; });
  return true;
}();

bool has_web_scheme(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

WebAnswer answer_for(const std::string& url) {
  WebAnswer a;
  // The network is checked first, so a scripted answer has no effect while it is down. With it up,
  // a URL without a script gets a default WebAnswer.
  if (!st().network) {
    a.kind = WebAnswer::Kind::ConnectionError;
    a.error = "Cannot connect to destination host";
  } else if (!has_web_scheme(url)) {
    a.kind = WebAnswer::Kind::ProtocolError;
    a.error = "Unsupported protocol";
  } else if (auto it = st().answers.find(url); it != st().answers.end()) {
    a = it->second;
    if (a.error.empty() && a.kind == WebAnswer::Kind::ConnectionError) a.error = "Cannot connect to destination host";
    if (a.error.empty() && a.kind == WebAnswer::Kind::ProtocolError) a.error = "Malformed response";
  }
  // At least one frame passes, so the caller holds the operation before it can complete.
  if (a.delay_frames < 1) a.delay_frames = 1;
  return a;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::head(std::string url) {
  return std::make_shared<WebRequest>(WebMethod::Head, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
  return std::make_shared<WebRequest>(WebMethod::Get, std::move(url));
}

std::shared_ptr<AsyncOperation> WebRequest::send() {
  // A request is sent once; sending again returns the same operation and adds no record.
  if (operation_) return operation_;
  operation_ = std::make_shared<AsyncOperation>();
  st().requests.push_back({method_, url_, timeout_, frame_count()});
  const WebAnswer a = answer_for(url_);

  // The request keeps itself alive until it answers, as a transfer in flight would.
  auto self = shared_from_this();
  auto answer = [self, a] {
    switch (a.kind) {
      case WebAnswer::Kind::Response: self->finish(WebResult::Success, a.code, a.body, {}); break;
      case WebAnswer::Kind::ConnectionError: self->finish(WebResult::ConnectionError, 0, {}, a.error); break;
      case WebAnswer::Kind::ProtocolError: self->finish(WebResult::ProtocolError, 0, {}, a.error); break;
      case WebAnswer::Kind::Never: break;
    }
  };
  int timeout_frames = 0;
  // Rounds up to whole frames, and at least one. The small subtraction keeps a quotient such as
  // 3.0000001 at 3 frames instead of 4.
  if (timeout_ > 0) timeout_frames = std::max(1, static_cast<int>(std::ceil(timeout_ / frame_interval() - 1e-6)));
  // An answer due on the timeout's own frame wins: with a timeout of 5 frames, a delay of 5
  // answers and 6 times out. Never without a timeout posts nothing, so the operation stays open.
  const bool times_out = timeout_frames > 0 && (a.kind == WebAnswer::Kind::Never || a.delay_frames > timeout_frames);
  if (times_out)
    post([self] { self->finish(WebResult::ConnectionError, 0, {}, "Request timeout"); }, timeout_frames);
  else if (a.kind != WebAnswer::Kind::Never)
    post(answer, a.delay_frames);
  return operation_;
}

void WebRequest::finish(WebResult result, long code, std::string body, std::string error) {
  if (!operation_ || operation_->done) return;
  operation_->done = true;
  operation_->progress = 1;
  // A disposed request still completes its operation, so code waiting on it can go on, but its
  // result fields stay as they were.
  if (disposed_) return;
  result_ = result;
  code_ = code;
  body_ = method_ == WebMethod::Head ? std::string() : std::move(body);
  error_ = std::move(error);
}

void WebRequest::dispose() {
  disposed_ = true;
  body_.clear();
}

void script_web_answer(const std::string& url, WebAnswer answer) { st().answers[url] = std::move(answer); }
void clear_web_answers() { st().answers.clear(); }

bool network_reachable() { return st().network; }
void set_network_reachable(bool up) { st().network = up; }

// This is the live log: a later send() may move its records, so don't keep pointers to them.
const std::vector<WebRequestRecord>& web_requests() { return st().requests; }

}  // namespace engine
