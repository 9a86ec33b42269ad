#ifndef GAGWIRE_PLATFORM_WINDOWS_WIN32_H_
#define GAGWIRE_PLATFORM_WINDOWS_WIN32_H_

// <windows.h> as every file of the Windows host takes it: the wide-character
// calls only, without the rarely used parts or the min and max macros.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#endif  // GAGWIRE_PLATFORM_WINDOWS_WIN32_H_
