# How the tests are told apart, for the native build and the cross builds
# alike.
#
# A test that takes seconds by nature (a wait that must run out, a check of
# every value of a type) sits in a suite whose name ends in "SlowTest", or
# is an add_test labelled "slow"; the quick test preset leaves label "slow"
# out.

# The tests in process, by file under tests/, that need nothing of the host
# they run on: no child process, no libvterm, no POSIX call. Every build
# runs them, the cross builds on their own host under its emulator; with
# the support they link.
set(GAGWIRE_UNIT_TEST_SOURCES
  admin/check_command_test.cpp
  admin/dispatch_test.cpp
  admin/import_command_test.cpp
  admin/joke_identity_test.cpp
  admin/line_store_test.cpp
  admin/list_backup_test.cpp
  admin/list_rules_test.cpp
  admin/list_tools_test.cpp
  admin/render/ansi_art_test.cpp
  admin/render/ctrl_a_codes_test.cpp
  admin/render/pipe_codes_test.cpp
  admin/render/plain_text_test.cpp
  admin/render/web_page_test.cpp
  admin/render_command_test.cpp
  admin/run_forecast_test.cpp
  admin/same_jokes_test.cpp
  admin/source_encoding_test.cpp
  admin/source_pieces_test.cpp
  app/counter_file_test.cpp
  app/display_file_test.cpp
  app/failure_explanation_test.cpp
  app/failure_hints_test.cpp
  app/failure_sites_test.cpp
  app/format_single_test.cpp
  app/joke_selection_test.cpp
  app/option_text_test.cpp
  app/parse_number_test.cpp
  app/power_cut_test.cpp
  app/run_end_test.cpp
  app/run_faults_test.cpp
  app/run_marks_test.cpp
  app/run_sequence_test.cpp
  app/shown_name_test.cpp
  platform/file_system_contract_test.cpp
  platform/stale_handle_retry_test.cpp
  screen/cell_display_test.cpp
  screen/cp437_test.cpp
  screen/draw_box_test.cpp
  screen/run_screens_test.cpp
  screen/screen_test.cpp
  screen/stream_screen_test.cpp
  screen/vga_palette_test.cpp
  textio/byte_scanner_test.cpp
  textio/failure_report_test.cpp
  textio/hex_text_test.cpp
  textio/text_file_faults_test.cpp
  textio/text_file_test.cpp)
set(GAGWIRE_UNIT_TEST_SUPPORT_SOURCES
  support/admin_run.cpp
  support/crash_disk.cpp
  support/golden_screen.cpp
  support/import_in_pieces.cpp
  support/memory_file_system.cpp
  support/memory_run.cpp)
# The tests in process that need this machine: a terminal emulator, the
# fortune files, POSIX calls.
set(GAGWIRE_NATIVE_UNIT_TEST_SOURCES
  admin/fortune_files_test.cpp
  admin/preview_command_test.cpp
  platform/posix/errno_error_test.cpp
  platform/posix/file_system_test.cpp
  platform/posix/local_file_system_test.cpp
  screen/run_console_test.cpp
  screen/terminal_display_test.cpp)

# The tests that start the built program, all in tests/program/ (those of
# the strace kind and the crashes run on this machine's own build only).
# The cross builds compile these for this machine and point them at the
# program built for the other host.
set(GAGWIRE_PROGRAM_TEST_SOURCES
  program/admin_command_line_test.cpp
  program/admin_export_test.cpp
  program/admin_next_test.cpp
  program/run_test.cpp
  program/board_files_test.cpp
  program/failure_table_test.cpp
  program/line_limits_test.cpp
  program/several_nodes_test.cpp
  program/standard_output_test.cpp
  program/tmux_run_test.cpp)
# Those that need a POSIX host for every case: a tmux pane to read the
# terminal from.
set(GAGWIRE_POSIX_PROGRAM_TEST_SOURCES
  program/admin_preview_tmux_test.cpp)
# Those that only this machine's own build can pass: the program traced
# with strace, and killed at each of its calls, and the run marks, which are
# Linux's extended attributes.
set(GAGWIRE_NATIVE_PROGRAM_TEST_SOURCES
  program/admin_memory_test.cpp
  program/crash_test.cpp
  program/host_faults_test.cpp
  program/several_machines_test.cpp)

# Registers each case of the GoogleTest program `target` as a test of its
# own, found by running it at build time, with `properties` on each; the
# cases of suites named *SlowTest are labelled "slow" as well.
function(gagwire_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT" "PROPERTIES")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT}
    TEST_FILTER "-*SlowTest.*" PROPERTIES ${arg_PROPERTIES})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT}
    TEST_FILTER "*SlowTest.*" PROPERTIES LABELS slow ${arg_PROPERTIES})
endfunction()
