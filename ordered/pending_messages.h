// The scan's messages while the conditional check has not given its
// verdict: held back for one item of an ordered run, then written or
// dropped.
#ifndef RUKC_ORDERED_PENDING_MESSAGES_H_
#define RUKC_ORDERED_PENDING_MESSAGES_H_

#include <cstddef>
#include <string_view>

#include "ordered/held_output.h"
#include "ordered/run_in_order.h"
#include "text/diagnostics.h"

// What waits is counted against the run's memory; past a piece of
// kStorePiece bytes it goes to the run's held store, when there is one, so
// that a file of one long line (whose every piece the scan reports) never
// holds its size in memory. Kept, the messages go to the item's output as
// they came, and later ones straight after them.
class PendingMessages final : public PendingDiagnostics {
 public:
  explicit PendingMessages(ItemOutput* out) : out_(out) {}
  ~PendingMessages() { Drop(); }
  PendingMessages(const PendingMessages&) = delete;
  PendingMessages& operator=(const PendingMessages&) = delete;

  void Report(std::string_view message) override;
  void Keep() override;
  void Drop() override;

  // True when messages put in the store could not be read back at Keep:
  // the item's output is not whole.
  bool lost() const { return lost_; }

 private:
  void PutAway();
  void Forget();

  ItemOutput* out_;
  HeldOutput held_;
  HeldStore* store_ = nullptr;
  std::size_t in_memory_ = 0;  // bytes held in memory, counted with the run
  bool no_store_ = false;      // the store is missing or refused once
  bool kept_ = false;
  bool dropped_ = false;
  bool lost_ = false;
};

#endif  // RUKC_ORDERED_PENDING_MESSAGES_H_
