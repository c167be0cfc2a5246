// The keyword file's names taken off the delivering thread: the bytes a
// run delivers for the keyword file go, in order, to a thread of their own,
// which looks each name up and writes it (UniqueKeywords), while the
// delivering thread goes on to the next item. At most a few pieces wait
// between the two; past that the delivering thread waits.
#ifndef RUKC_APP_UNIQUE_KEYWORDS_THREAD_H_
#define RUKC_APP_UNIQUE_KEYWORDS_THREAD_H_

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class UniqueKeywordsThread {
 public:
  // Hands the bytes to `write` in the order Write took them, cut anywhere;
  // on a thread of its own with `own_thread` (when one can be started),
  // else at once, inside Write.
  UniqueKeywordsThread(std::function<void(std::string_view)> write, bool own_thread);
  // Stops the thread without writing what still waits (a run that failed).
  ~UniqueKeywordsThread();
  UniqueKeywordsThread(const UniqueKeywordsThread&) = delete;
  UniqueKeywordsThread& operator=(const UniqueKeywordsThread&) = delete;

  // Copies `bytes` for the thread. Throws what `write` threw on the thread,
  // once it has; nothing more is written then.
  void Write(std::string_view bytes);
  // Returns once everything taken is written, and throws what `write`
  // threw. Nothing may be written after it.
  void Finish();

 private:
  void Loop();
  void Stop(bool write_the_rest);

  std::function<void(std::string_view)> write_;
  std::mutex mutex_;
  std::condition_variable wake_;   // for the thread: bytes came, or the end
  std::condition_variable taken_;  // for the writer: the thread took the bytes, or failed
  std::string waiting_;            // taken by Write, not yet by the thread
  std::string working_;            // the thread's, while it writes them
  bool idle_ = false;              // the thread waits for bytes
  bool ending_ = false;            // no more bytes come
  bool dropping_ = false;          // what waits is not written
  std::exception_ptr failure_;
  std::thread thread_;
};

#endif  // RUKC_APP_UNIQUE_KEYWORDS_THREAD_H_
