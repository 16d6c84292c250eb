// Web requests: HEAD and GET with an optional timeout, answered on a later frame.
//
// Headless: the network is down unless the knob "network" is true, and every
// request then fails with a connection error. With the network up, a URL
// answers what a test scripted for it (code, body, delay, a connection or
// protocol error, or never), else 200 with an empty body. A completed
// request is a success whatever its HTTP code; only transport failures are
// errors.
//
//   auto request = engine::WebRequest::head(url);
//   request->set_timeout(5);
//   co_await engine::wait_for(request->send());
//   if (request->result() != engine::WebResult::Success) ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace engine {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError };
enum class WebMethod { Head, Get };

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static std::shared_ptr<WebRequest> head(std::string url);
  static std::shared_ptr<WebRequest> get(std::string url);

  // Whole seconds of real time; 0 waits for ever.
  void set_timeout(int seconds) { timeout_ = seconds; }
  int timeout() const { return timeout_; }
  // Sends once; a second call hands back the same operation.
  std::shared_ptr<AsyncOperation> send();

  bool done() const { return operation_ && operation_->done; }
  WebResult result() const { return result_; }
  const std::string& error() const { return error_; }
  long response_code() const { return code_; }
  const std::string& body() const { return body_; }
  const std::string& url() const { return url_; }
  WebMethod method() const { return method_; }
  // Drops the answer; a later answer is ignored.
  void dispose();
  bool disposed() const { return disposed_; }

  // Through head() or get(): an answer holds the request alive while it is in flight.
  WebRequest(WebMethod method, std::string url) : method_(method), url_(std::move(url)) {}

 private:
  void finish(WebResult result, long code, std::string body, std::string error);
  WebMethod method_;
  std::string url_;
  int timeout_ = 0;
  std::shared_ptr<AsyncOperation> operation_;
  WebResult result_ = WebResult::InProgress;
  std::string error_;
  long code_ = 0;
  std::string body_;
  bool disposed_ = false;
};

// A scripted answer for one URL.
struct WebAnswer {
  enum class Kind { Response, ConnectionError, ProtocolError, Never };
  Kind kind = Kind::Response;
  long code = 200;
  std::string body;
  std::string error;     // the error text of a failure (a default one when empty)
  int delay_frames = 1;  // 1 or more
};
void script_web_answer(const std::string& url, WebAnswer answer);
void clear_web_answers();

bool network_reachable();
void set_network_reachable(bool up);

struct WebRequestRecord {
  WebMethod method = WebMethod::Get;
  std::string url;
  int timeout = 0;
  std::int64_t frame = 0;
};
const std::vector<WebRequestRecord>& web_requests();

}  // namespace engine
