#pragma once
// Rows of the image shared out over the worker pool. The body is passed by
// reference, so handing it to the pool allocates nothing.
#include <functional>

#include "core/worker_pool.h"

namespace zelko {

template <class Body>
void ForRows(WorkerPool& pool, int first, int last, const Body& body) {
    ParallelRange(pool, first, last, std::cref(body));
}

}  // namespace zelko
