# Install rules and the Debian package; on Windows, the zip.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_windows.cmake)
  return()
endif()

include(GNUInstallDirs)

install(TARGETS gagwire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

gagwire_install_gzipped(${PROJECT_SOURCE_DIR}/doc/gagwire.1 ${CMAKE_INSTALL_MANDIR}/man1 gagwire.1)

# What Debian asks of every package's documentation: the licence and the
# changelog; the README, which is how a board is set up; and the sample
# list and counter to start a board from.
set(GAGWIRE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/gagwire)
install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright DESTINATION ${GAGWIRE_DOC_DIR})
gagwire_install_gzipped(${PROJECT_SOURCE_DIR}/README.md ${GAGWIRE_DOC_DIR} README.md)
gagwire_install_gzipped(${PROJECT_SOURCE_DIR}/doc/changelog ${GAGWIRE_DOC_DIR} changelog)
install(FILES ${PROJECT_SOURCE_DIR}/examples/GAGWIRE.DAT ${PROJECT_SOURCE_DIR}/examples/GAGWIRE.CNT
  DESTINATION ${GAGWIRE_DOC_DIR}/examples)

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
