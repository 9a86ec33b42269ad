# Install rules and the Debian package; on Windows, the zip.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_windows.cmake)
  return()
endif()

include(GNUInstallDirs)

install(TARGETS gagwire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian ships manual pages gzipped with no name or time stamp in the
# header (so two builds of one page give the same bytes), and man(1) reads
# them as they are. Without gzip the page goes in plain, which man reads
# just as well.
set(GAGWIRE_MAN_PAGE ${PROJECT_SOURCE_DIR}/doc/gagwire.1)
find_program(GAGWIRE_GZIP gzip)
if(GAGWIRE_GZIP)
  set(GAGWIRE_MAN_GZ ${PROJECT_BINARY_DIR}/gagwire.1.gz)
  add_custom_command(OUTPUT ${GAGWIRE_MAN_GZ}
    COMMAND ${GAGWIRE_GZIP} -9nc ${GAGWIRE_MAN_PAGE} > ${GAGWIRE_MAN_GZ}
    DEPENDS ${GAGWIRE_MAN_PAGE}
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(gagwire_man ALL DEPENDS ${GAGWIRE_MAN_GZ})
  install(FILES ${GAGWIRE_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${GAGWIRE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME gagwire)
set(CPACK_PACKAGE_VENDOR "GagWire Co")
set(CPACK_PACKAGE_CONTACT "GagWire Co <sysop@gagwire.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "joke of the day for a bulletin board")
set(CPACK_PACKAGE_DESCRIPTION "\
GagWire takes the next joke from a plain-text joke list on each run, shows it
on an 80x25 text screen in framed, coloured boxes and writes the board's
display file GAGWIRE.PCB with @X colour codes and code-page-437 frames.
Run it once a day from cron or from the board's event.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME gagwire)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The package's Depends line comes from the libraries the binary links,
# as Debian's own packages get it; without dpkg-shlibdeps it stays empty.
if(CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
else()
  find_program(GAGWIRE_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(GAGWIRE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
endif()

include(CPack)
