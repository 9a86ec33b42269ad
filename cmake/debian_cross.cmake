# The Debian package of a build for another Linux architecture. dpkg tells
# the package's architecture and dpkg-shlibdeps its Depends line only for
# this machine's own, so both are given here: the architecture from the
# target processor, and Depends from the programs themselves when cpack
# runs, as the C library versions their symbols need (the C++ runtime is
# linked in).
set(GAGWIRE_DEBIAN_ARCHITECTURES aarch64=arm64)
foreach(pair IN LISTS GAGWIRE_DEBIAN_ARCHITECTURES)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 processor)
  if(processor STREQUAL CMAKE_SYSTEM_PROCESSOR)
    list(GET pair 1 CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  endif()
endforeach()
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  message(FATAL_ERROR "No Debian architecture known for ${CMAKE_SYSTEM_PROCESSOR}")
endif()

set(GAGWIRE_DEBIAN_DEPENDS_SCRIPT ${PROJECT_BINARY_DIR}/debian_depends.cmake)
file(GENERATE OUTPUT ${GAGWIRE_DEBIAN_DEPENDS_SCRIPT} CONTENT "\
set(GAGWIRE_PROGRAMS \"$<TARGET_FILE:gagwire>;$<TARGET_FILE:gagwire-admin>\")
set(GAGWIRE_READELF \"${CMAKE_READELF}\")
set(GAGWIRE_OBJDUMP \"${CMAKE_OBJDUMP}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/debian_depends.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${GAGWIRE_DEBIAN_DEPENDS_SCRIPT})
