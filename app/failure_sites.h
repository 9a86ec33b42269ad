#ifndef GAGWIRE_APP_FAILURE_SITES_H_
#define GAGWIRE_APP_FAILURE_SITES_H_

#include <span>

#include "textio/run_error.h"

namespace gagwire {

// Every site that a run's failure report can name, of both modules: the
// run's own steps (app/run_sites.h), the run screens' (run_screen_sites.h)
// and the box routine's (draw_box_sites.h), so that one walk sees them all.
std::span<const Site> every_failure_site();

}  // namespace gagwire

#endif  // GAGWIRE_APP_FAILURE_SITES_H_
