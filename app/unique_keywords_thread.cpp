#include "app/unique_keywords_thread.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// The thread is woken once this much waits: a wake-up for every item's few
// names would cost more than their lookups.
constexpr std::size_t kWakeAt = 64 * 1024;
// The writer waits while this much waits for the thread; the bytes of one
// call are taken in pieces of at most this size. Both the bytes waiting and
// those the thread works on are held at once, so this is memory twice over;
// a quarter of a megabyte keeps the thread as busy as a whole one did.
constexpr std::size_t kMostWaiting = 256 * 1024;

}  // namespace

UniqueKeywordsThread::UniqueKeywordsThread(std::function<void(std::string_view)> write,
                                           bool own_thread)
    : write_(std::move(write)) {
  if (!own_thread) return;
  try {
    thread_ = std::thread([this] { Loop(); });
  } catch (const std::system_error&) {
    // No thread: the bytes are written inside Write.
  }
}

UniqueKeywordsThread::~UniqueKeywordsThread() { Stop(false); }

void UniqueKeywordsThread::Write(std::string_view bytes) {
  if (!thread_.joinable()) return write_(bytes);
  while (!bytes.empty()) {
    std::unique_lock<std::mutex> lock(mutex_);
    taken_.wait(lock, [this] { return failure_ || waiting_.size() < kMostWaiting; });
    if (failure_) std::rethrow_exception(failure_);
    std::size_t piece = std::min(bytes.size(), kMostWaiting - waiting_.size());
    waiting_.append(bytes.data(), piece);
    bytes.remove_prefix(piece);
    if (idle_ && waiting_.size() >= kWakeAt) wake_.notify_one();
  }
}

void UniqueKeywordsThread::Finish() {
  Stop(true);
  if (failure_) std::rethrow_exception(failure_);
}

void UniqueKeywordsThread::Stop(bool write_the_rest) {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
    dropping_ = !write_the_rest;
    wake_.notify_one();
  }
  thread_.join();
}

void UniqueKeywordsThread::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    idle_ = true;
    wake_.wait(lock, [this] { return ending_ || waiting_.size() >= kWakeAt; });
    idle_ = false;
    if (dropping_ || (ending_ && waiting_.empty())) return;
    working_.swap(waiting_);
    taken_.notify_one();
    lock.unlock();
    try {
      write_(working_);
    } catch (...) {
      lock.lock();
      failure_ = std::current_exception();
      taken_.notify_one();
      return;
    }
    working_.clear();
    lock.lock();
  }
}
