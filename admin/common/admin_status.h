#ifndef GAGWIRE_ADMIN_COMMON_ADMIN_STATUS_H_
#define GAGWIRE_ADMIN_COMMON_ADMIN_STATUS_H_

namespace gagwire::admin {

// The companion's exit status, as scripts test it.
enum AdminStatus : int {
  kAllWell = 0,
  kProblems = 1,  // it found problems, or could not do what it was asked
  kUsageError = 2,
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_COMMON_ADMIN_STATUS_H_
