# The Windows package: a zip holding gagwire.exe and gagwire-admin.exe,
# the README and the manuals as text with CR LF line ends, and the sample
# list, with no folder around them, so that unpacking it into the folder
# the README names puts the programs right there. Only what is installed as the component "zip" goes into it:
# the install rules for a Unix tree (bin/, share/man/) stay out.
set(GAGWIRE_WINDOWS_TEXT ${PROJECT_BINARY_DIR}/windows-text)
set(GAGWIRE_WINDOWS_DOCS ${GAGWIRE_WINDOWS_TEXT}/README.txt)
# The README of the zip is its own, written for a Windows sysop; README.md
# is the source tree's. It names a folder beyond ASCII, so it carries the
# UTF-8 mark as the manuals do.
add_custom_command(OUTPUT ${GAGWIRE_WINDOWS_TEXT}/README.txt
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/doc/windows/README.txt
          -DOUTPUT=${GAGWIRE_WINDOWS_TEXT}/README.txt -DBOM=ON
          -P ${CMAKE_CURRENT_LIST_DIR}/crlf_text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/windows/README.txt ${CMAKE_CURRENT_LIST_DIR}/crlf_text.cmake
  VERBATIM)

# Each manual page set as plain text in its Windows form (the register
# windows) by the man macros as doc/windows/text.tmac has them: one page
# without header or footer, no word broken across lines, plain hyphens.
# UTF-8 with a byte order mark, so that every character stays and Notepad
# knows them, and no overstriking for bold or underline and no colour
# sequences, which Notepad would show as stray characters.
find_program(GAGWIRE_GROFF groff)
foreach(page gagwire gagwire-admin)
  if(NOT GAGWIRE_GROFF)
    message(WARNING "groff not found: the Windows package goes without the manual of ${page}")
    continue()
  endif()
  set(text ${GAGWIRE_WINDOWS_TEXT}/${page}-manual.txt)
  add_custom_command(OUTPUT ${text}
    COMMAND ${GAGWIRE_GROFF} -Tutf8 -rwindows=1 -rcR=1 -rHY=0 -P-cbou
            ${PROJECT_SOURCE_DIR}/doc/windows/text.tmac ${PROJECT_SOURCE_DIR}/doc/${page}.1
            > ${GAGWIRE_WINDOWS_TEXT}/${page}-manual.lf
    COMMAND ${CMAKE_COMMAND} -DINPUT=${GAGWIRE_WINDOWS_TEXT}/${page}-manual.lf -DOUTPUT=${text}
            -DBOM=ON -DTRIM=ON -P ${CMAKE_CURRENT_LIST_DIR}/crlf_text.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/${page}.1 ${PROJECT_SOURCE_DIR}/doc/windows/text.tmac
            ${CMAKE_CURRENT_LIST_DIR}/crlf_text.cmake
    COMMENT "Setting the manual of ${page} as text"
    VERBATIM)
  list(APPEND GAGWIRE_WINDOWS_DOCS ${text})
endforeach()
add_custom_target(gagwire_windows_docs ALL DEPENDS ${GAGWIRE_WINDOWS_DOCS})

install(TARGETS gagwire gagwire-admin RUNTIME DESTINATION . COMPONENT zip)
install(FILES ${GAGWIRE_WINDOWS_DOCS} DESTINATION . COMPONENT zip)
# The sample list already has the CR LF line ends the program reads.
install(FILES ${PROJECT_SOURCE_DIR}/examples/GAGWIRE.DAT ${PROJECT_SOURCE_DIR}/examples/GAGWIRE.CNT
  DESTINATION examples COMPONENT zip)

set(CPACK_PACKAGE_NAME gagwire)
set(CPACK_PACKAGE_VENDOR "GagWire Co")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "joke of the day for a bulletin board")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME gagwire-${PROJECT_VERSION}-windows-x64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL zip)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
