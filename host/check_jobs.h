// Many checks at once: the runs of a list of submissions are spread over a number of worker
// threads, all driving the one loaded plug-in, and their results are handed back on the
// calling thread in the order of the list, each as soon as it and all before it are done.
#pragma once

#include <cstddef>
#include <functional>

#include "host/check_run.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

// The number of worker threads used when none is asked for: the processor's cores (at
// least 1).
IVRA_EXPORT unsigned standardJobs();

// Runs run(i) for every i below count on min(jobs, count) threads (at least one) and calls
// deliver(i, result) on the calling thread for i = 0, 1, ... in order. An exception that
// leaves run(i) becomes the tool failure of result i; one that leaves deliver ends the
// batch (the workers finish the run they are in and stop) and is passed on.
IVRA_EXPORT void runInOrder(std::size_t count, unsigned jobs,
                            const std::function<CheckErgebnis(std::size_t)>& run,
                            const std::function<void(std::size_t, CheckErgebnis&)>& deliver);

}  // namespace ivra::plugin2::host
