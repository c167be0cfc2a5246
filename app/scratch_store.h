// The held store of a run on disk: output that waits for its turn, past its
// share of the run's memory, goes to a scratch file.
#ifndef RUKC_APP_SCRATCH_STORE_H_
#define RUKC_APP_SCRATCH_STORE_H_

#include <memory>
#include <string>

#include "app/held_store.h"
#include "platform/file_system.h"

// A store in a scratch space of `files` in `folder`, or in the system's
// temporary folder when it is empty. Null when none can be made there: the
// run then holds its output in memory, and past the limit its items wait.
std::unique_ptr<HeldStore> MakeScratchStore(platform::FileSystem& files,
                                            const std::string& folder);

#endif  // RUKC_APP_SCRATCH_STORE_H_
