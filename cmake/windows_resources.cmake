# The Windows resources of a program: its version, from the project's, as
# Explorer's Details show it, and its manifest (cmake/windows/), which tells
# Windows the versions it was made for (7, 8, 8.1, 10 and 11), that it takes
# paths past 260 characters, that its code page for byte text is UTF-8, the
# text the companion writes to a file or a pipe, and that it needs no rights
# of an administrator. windres compiles them into an object that is linked
# into the program.
#
#   gagwire_windows_resources(TARGET DESCRIPTION)
function(gagwire_windows_resources target description)
  set(GAGWIRE_RESOURCE_NAME ${target})
  set(GAGWIRE_RESOURCE_DESCRIPTION ${description})
  set(GAGWIRE_RESOURCE_VERSION ${PROJECT_VERSION}.0)
  set(resources ${PROJECT_BINARY_DIR}/windows-resources)
  set(GAGWIRE_RESOURCE_MANIFEST ${resources}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest ${GAGWIRE_RESOURCE_MANIFEST}
                 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${resources}/${target}.rc @ONLY)
  set(object ${resources}/${target}.res.o)
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${resources}/${target}.rc -o ${object}
    DEPENDS ${resources}/${target}.rc ${GAGWIRE_RESOURCE_MANIFEST}
    VERBATIM)
  # A target of its own, so that a program defined in another directory
  # finds the rule for the object.
  add_custom_target(${target}_resources DEPENDS ${object})
  add_dependencies(${target} ${target}_resources)
  set_source_files_properties(${object} TARGET_DIRECTORY ${target}
                              PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  target_sources(${target} PRIVATE ${object})
endfunction()
