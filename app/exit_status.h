#ifndef GAGWIRE_APP_EXIT_STATUS_H_
#define GAGWIRE_APP_EXIT_STATUS_H_

namespace gagwire {

// The process's exit status: every normal end succeeds; a failure report,
// a start-up failure included, is a failed run, so a cron job or event
// runner can tell.
enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFailure = 1,
};

}  // namespace gagwire

#endif  // GAGWIRE_APP_EXIT_STATUS_H_
