# Run by cpack: sets CPACK_DEBIAN_PACKAGE_DEPENDS from the libraries that
# the GAGWIRE_PROGRAMS load and the newest C library symbol version they
# use. Every library they load must come from libc6; anything else stops
# the package rather than leave out a dependency.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(newest 0)
foreach(program IN LISTS GAGWIRE_PROGRAMS)
  execute_process(COMMAND ${GAGWIRE_READELF} -d ${program}
    OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${GAGWIRE_READELF} cannot read ${program}")
  endif()
  string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
  foreach(entry IN LISTS needed)
    string(REGEX REPLACE "Shared library: \\[(.+)\\]" "\\1" library "${entry}")
    if(NOT library MATCHES "^(libc|libm|ld-linux-[a-z0-9_-]+)\\.so\\.[0-9]+$")
      message(FATAL_ERROR "${program} loads ${library}, which libc6 does not provide")
    endif()
  endforeach()

  execute_process(COMMAND ${GAGWIRE_OBJDUMP} -T ${program}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${GAGWIRE_OBJDUMP} cannot read ${program}")
  endif()
  string(REGEX MATCHALL "GLIBC_[0-9]+(\\.[0-9]+)*" versions "${symbols}")
  foreach(version IN LISTS versions)
    string(REPLACE "GLIBC_" "" version ${version})
    if(version VERSION_GREATER newest)
      set(newest ${version})
    endif()
  endforeach()
endforeach()
if(newest VERSION_EQUAL 0)
  message(FATAL_ERROR "${GAGWIRE_PROGRAMS} use no versioned C library symbol")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${newest})")
