#ifndef GAGWIRE_ADMIN_IMPORT_ORDERED_WORK_H_
#define GAGWIRE_ADMIN_IMPORT_ORDERED_WORK_H_

#include <cstddef>
#include <functional>

namespace gagwire::admin {

// Worker threads an import starts at most: the machine may have other
// work, and beyond this the thread that takes the items bounds it.
inline constexpr unsigned kMostImportWorkers = 8;

// Runs `work` on each of the items 0 to count - 1 on up to `most_workers`
// worker threads, and `take` on each worked item in their order on the
// calling thread: what `take` keeps and tells stays in order and with one
// thread, while the items after it are worked on. No more than `ahead`
// items are worked beyond the one taken, so what the items hold stays
// within bounds. With one item, a host that gives no threads or has one
// processor, or `most_workers` 0, both are done on the calling thread,
// item after item. Either way the items before a failure are taken and
// none after it: the exception that `work` throws for an item is thrown
// when that item is due to be taken, and one that `take` throws at once,
// after the workers have stopped.
void work_in_order(std::size_t count, std::size_t ahead,
                   const std::function<void(std::size_t)>& work,
                   const std::function<void(std::size_t)>& take,
                   unsigned most_workers = kMostImportWorkers);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_ORDERED_WORK_H_
