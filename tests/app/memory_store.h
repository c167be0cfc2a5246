// A held store in memory for the tests of ordered runs, which may be told
// to fail.
#ifndef RUKC_TESTS_APP_MEMORY_STORE_H_
#define RUKC_TESTS_APP_MEMORY_STORE_H_

#include <cstring>
#include <mutex>
#include <string>

#include "app/held_store.h"

// What a MemoryStore holds, kept by the test; the run owns the store.
struct StoreState {
  std::mutex mutex;
  std::string bytes;
  std::size_t got = 0;  // bytes given back
  bool fail_put = false;
  bool fail_get = false;
};

class MemoryStore final : public HeldStore {
 public:
  explicit MemoryStore(StoreState* state) : state_(state) {}
  bool Put(std::string_view bytes, std::uint64_t* where) override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->fail_put) return false;
    *where = state_->bytes.size();
    state_->bytes.append(bytes);
    return true;
  }
  bool Get(std::uint64_t where, char* out, std::size_t size, std::string* loss) override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->fail_get || where + size > state_->bytes.size()) {
      *loss = "lost\n";
      return false;
    }
    std::memcpy(out, state_->bytes.data() + where, size);
    state_->got += size;
    return true;
  }

 private:
  StoreState* state_;
};

#endif  // RUKC_TESTS_APP_MEMORY_STORE_H_
