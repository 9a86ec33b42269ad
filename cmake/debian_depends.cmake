# Run by cpack: sets CPACK_DEBIAN_PACKAGE_DEPENDS from the libraries that
# GAGWIRE_PROGRAM loads and the newest C library symbol version it uses.
# Every library it loads must come from libc6; anything else stops the
# package rather than leave out a dependency.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

execute_process(COMMAND ${GAGWIRE_READELF} -d ${GAGWIRE_PROGRAM}
  OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${GAGWIRE_READELF} cannot read ${GAGWIRE_PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE "Shared library: \\[(.+)\\]" "\\1" library "${entry}")
  if(NOT library MATCHES "^(libc|libm|ld-linux-[a-z0-9_-]+)\\.so\\.[0-9]+$")
    message(FATAL_ERROR "${GAGWIRE_PROGRAM} loads ${library}, which libc6 does not provide")
  endif()
endforeach()

execute_process(COMMAND ${GAGWIRE_OBJDUMP} -T ${GAGWIRE_PROGRAM}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${GAGWIRE_OBJDUMP} cannot read ${GAGWIRE_PROGRAM}")
endif()
string(REGEX MATCHALL "GLIBC_[0-9]+(\\.[0-9]+)*" versions "${symbols}")
set(newest 0)
foreach(version IN LISTS versions)
  string(REPLACE "GLIBC_" "" version ${version})
  if(version VERSION_GREATER newest)
    set(newest ${version})
  endif()
endforeach()
if(newest VERSION_EQUAL 0)
  message(FATAL_ERROR "${GAGWIRE_PROGRAM} uses no versioned C library symbol")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${newest})")
