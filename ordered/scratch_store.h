// The held store of a run on disk: output that waits for its turn, past its
// share of the run's memory, goes to a scratch file.
#ifndef RUKC_ORDERED_SCRATCH_STORE_H_
#define RUKC_ORDERED_SCRATCH_STORE_H_

#include <functional>
#include <memory>
#include <string>

#include "ordered/held_store.h"
#include "platform/file_system.h"

// The line that says held bytes were lost, from the system's reason: put
// on the errors stream of the item they were of.
using LossLine = std::function<std::string(const std::string& reason)>;

// A store in a scratch space of `files` in `folder`, or in the system's
// temporary folder when it is empty. Null when none can be made there: the
// run then holds its output in memory, and past the limit its items wait.
std::unique_ptr<HeldStore> MakeScratchStore(platform::FileSystem& files, const std::string& folder,
                                            LossLine say_loss);

#endif  // RUKC_ORDERED_SCRATCH_STORE_H_
