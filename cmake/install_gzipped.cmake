# Debian ships manual pages and changelogs gzipped with no name or time
# stamp in the header (so two builds give the same bytes), and man(1) reads
# them as they are. Without gzip they go in plain, which man reads just as
# well.
find_program(GAGWIRE_GZIP gzip)

# Installs `source` into `destination` as `name`, gzipped where gzip is at
# hand.
function(gagwire_install_gzipped source destination name)
  if(GAGWIRE_GZIP)
    set(compressed ${PROJECT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
      COMMAND ${GAGWIRE_GZIP} -9nc ${source} > ${compressed}
      DEPENDS ${source}
      COMMENT "Compressing ${name}"
      VERBATIM)
    add_custom_target(gagwire_gzip_${name} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
  else()
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
  endif()
endfunction()
