// The save writer: atomic file writes on one thread, in order, with their outcomes handed back to the frame.
#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine.h"
#include "platform/stored_settings.h"

namespace engine {
namespace {

// Enough for a few saves of both stores; a caller that queues faster than the
// disk writes waits for room instead of piling up copies.
constexpr std::size_t max_queued = 8;

struct Job {
  std::filesystem::path path;
  std::string bytes;
  std::function<std::string(std::string&)> make_bytes;  // writer thread only, once queued
  std::function<void(const std::string&)> done;
  std::string error;  // set by the writer
  bool finished = false;
  bool delivered = false;  // main thread only
};

class Writer {
 public:
  Writer() {
    pthread_atfork([] { writer().before_fork(); }, [] { writer().after_fork_in_parent(); },
                   [] { writer().after_fork_in_child(); });
  }

  // Static destruction at a normal exit: what is queued still reaches the disk.
  ~Writer() {
    if (!thread_ || owner_ != ::getpid()) return;
    {
      std::lock_guard lock(*mutex_);
      stopping_ = true;
    }
    work_->notify_all();
    thread_->join();
  }

  static Writer& writer() {
    static Writer w;
    return w;
  }

  void queue(std::filesystem::path path, std::string bytes, std::function<std::string(std::string&)> make_bytes,
             std::function<void(const std::string&)> done) {
    auto job = std::make_shared<Job>();
    job->path = std::move(path);
    job->bytes = std::move(bytes);
    job->make_bytes = std::move(make_bytes);
    job->done = std::move(done);
    {
      std::unique_lock lock(*mutex_);
      if (!thread_) {
        owner_ = ::getpid();
        thread_ = new std::thread([this] { run(); });
      }
      idle_->wait(lock, [&] { return to_write_.size() < max_queued; });
      to_write_.push_back(job);
    }
    work_->notify_one();
    in_order_.push_back(job);
    // A fixed frame, so a run gives its outcomes on the same frames every
    // time; the writer has had that long, so the frame rarely waits.
    post([this, job = std::weak_ptr<Job>(job)] {
      if (auto j = job.lock()) deliver_through(*j);
    },
         background_write_frames);
  }

  void wait() {
    std::unique_lock lock(*mutex_);
    idle_->wait(lock, [&] { return to_write_.empty() && !busy_; });
  }

  // Main thread: hands over the outcomes up to and including last, oldest
  // first, waiting for the writer where it has not got there yet.
  void deliver_through(const Job& last) {
    // An outcome's callback may deliver further ones itself; stop once last is out.
    while (!last.delivered && !in_order_.empty()) {
      std::shared_ptr<Job> job = in_order_.front();
      {
        std::unique_lock lock(*mutex_);
        idle_->wait(lock, [&] { return job->finished; });
      }
      in_order_.pop_front();
      job->delivered = true;
      if (job->done) job->done(job->error);
      if (job.get() == &last) return;
    }
  }

  void finish() {
    wait();
    while (!in_order_.empty()) deliver_through(*in_order_.back());
  }

  int pending() const { return static_cast<int>(in_order_.size()); }

  // A reset starts a new run: the old run's writes still land, but their
  // outcomes belong to objects that are gone.
  void forget_outcomes() {
    wait();
    for (auto& job : in_order_) job->delivered = true;
    in_order_.clear();
  }

 private:

  void run() {
    std::unique_lock lock(*mutex_);
    for (;;) {
      work_->wait(lock, [&] { return stopping_ || !to_write_.empty(); });
      if (to_write_.empty()) return;
      std::shared_ptr<Job> job = to_write_.front();
      to_write_.pop_front();
      busy_ = true;
      lock.unlock();
      std::string error = make_bytes(*job);
      if (error.empty()) error = write_file_atomically(job->path, job->bytes);
      job->bytes = {};
      lock.lock();
      job->error = std::move(error);
      job->finished = true;
      busy_ = false;
      idle_->notify_all();
    }
  }

  // Writer thread. What the maker owns goes with it here, before the main
  // thread hears of the outcome.
  static std::string make_bytes(Job& job) {
    if (!job.make_bytes) return {};
    std::string error;
    try {
      job.bytes = job.make_bytes(error);
    } catch (const std::exception& e) {
      error = std::string("cannot make the file's content: ") + e.what();
    }
    job.make_bytes = nullptr;
    return error;
  }

  // The lock is held across fork, so the child never inherits it half-taken.
  void before_fork() { mutex_->lock(); }
  void after_fork_in_parent() { mutex_->unlock(); }
  // The child has no writer thread: it starts with fresh locks and an empty
  // queue, and its first write starts a writer of its own. What the parent
  // queued is the parent's to write.
  void after_fork_in_child() {
    mutex_ = new std::mutex;
    work_ = new std::condition_variable;
    idle_ = new std::condition_variable;
    thread_ = nullptr;
    to_write_.clear();
    in_order_.clear();
    busy_ = false;
  }

  // Pointers, so a forked child can replace them without running the
  // destructors of objects another thread was using.
  std::mutex* mutex_ = new std::mutex;
  std::condition_variable* work_ = new std::condition_variable;
  std::condition_variable* idle_ = new std::condition_variable;
  std::thread* thread_ = nullptr;
  pid_t owner_ = 0;
  bool stopping_ = false;
  bool busy_ = false;
  std::deque<std::shared_ptr<Job>> to_write_;  // under mutex_
  std::deque<std::shared_ptr<Job>> in_order_;  // main thread only
};

const bool writer_reset = [] {
  on_engine_reset([] { Writer::writer().forget_outcomes(); });
  return true;
}();

}  // namespace

void write_file_in_background(const std::filesystem::path& path, std::string bytes,
                              std::function<void(const std::string& error)> done) {
  Writer::writer().queue(path, std::move(bytes), {}, std::move(done));
}

void write_file_in_background(const std::filesystem::path& path,
                              std::function<std::string(std::string& error)> make_bytes,
                              std::function<void(const std::string& error)> done) {
  Writer::writer().queue(path, {}, std::move(make_bytes), std::move(done));
}

void wait_for_background_writes() { Writer::writer().wait(); }

void finish_background_writes() { Writer::writer().finish(); }

int background_writes_pending() { return Writer::writer().pending(); }

}  // namespace engine
