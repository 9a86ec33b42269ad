# The Windows package: a zip of one folder holding gagwire.exe, the README
# and the manual as text with CR LF line ends, and the sample joke list, so
# that a sysop unpacks it and copies what the board needs.
set(GAGWIRE_WINDOWS_TEXT ${PROJECT_BINARY_DIR}/windows-text)
set(GAGWIRE_WINDOWS_DOCS ${GAGWIRE_WINDOWS_TEXT}/README.txt)
add_custom_command(OUTPUT ${GAGWIRE_WINDOWS_TEXT}/README.txt
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/README.md
          -DOUTPUT=${GAGWIRE_WINDOWS_TEXT}/README.txt -P ${CMAKE_CURRENT_LIST_DIR}/crlf_text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/crlf_text.cmake
  VERBATIM)

# The manual page set as plain text: no overstriking for bold or underline
# and no terminal colours, which Notepad would show as stray characters.
find_program(GAGWIRE_GROFF groff)
if(GAGWIRE_GROFF)
  set(GAGWIRE_MANUAL_TEXT ${GAGWIRE_WINDOWS_TEXT}/gagwire-manual.txt)
  add_custom_command(OUTPUT ${GAGWIRE_MANUAL_TEXT}
    COMMAND ${GAGWIRE_GROFF} -man -Tascii -P-cbou ${PROJECT_SOURCE_DIR}/doc/gagwire.1
            > ${GAGWIRE_WINDOWS_TEXT}/gagwire-manual.lf
    COMMAND ${CMAKE_COMMAND} -DINPUT=${GAGWIRE_WINDOWS_TEXT}/gagwire-manual.lf
            -DOUTPUT=${GAGWIRE_MANUAL_TEXT} -P ${CMAKE_CURRENT_LIST_DIR}/crlf_text.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/gagwire.1 ${CMAKE_CURRENT_LIST_DIR}/crlf_text.cmake
    COMMENT "Setting the manual as text"
    VERBATIM)
  list(APPEND GAGWIRE_WINDOWS_DOCS ${GAGWIRE_MANUAL_TEXT})
else()
  message(WARNING "groff not found: the Windows package goes without the manual")
endif()
add_custom_target(gagwire_windows_docs ALL DEPENDS ${GAGWIRE_WINDOWS_DOCS})

install(TARGETS gagwire RUNTIME DESTINATION .)
install(FILES ${GAGWIRE_WINDOWS_DOCS} DESTINATION .)
# The sample list already has the CR LF line ends the program reads.
install(FILES ${PROJECT_SOURCE_DIR}/examples/GAGWIRE.DAT ${PROJECT_SOURCE_DIR}/examples/GAGWIRE.CNT
  DESTINATION examples)

set(CPACK_PACKAGE_NAME gagwire)
set(CPACK_PACKAGE_VENDOR "GagWire Co")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "joke of the day for a bulletin board")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME gagwire-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
include(CPack)
