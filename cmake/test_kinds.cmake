# How the tests are told apart, for the native build and the cross builds
# alike.
#
# A test that takes seconds by nature (a wait that must run out, a check of
# every value of a type) sits in a suite whose name ends in "SlowTest", or
# is an add_test labelled "slow"; the quick test preset leaves label "slow"
# out.

# The tests that start the built program, by file under tests/. The cross
# builds compile them for this machine and point them at the program built
# for the other host.
set(GAGWIRE_PROGRAM_TEST_SOURCES
  admin/command_line_test.cpp
  admin/export_command_test.cpp
  admin/next_e2e_test.cpp
  app/run_e2e_test.cpp
  faults/board_files_test.cpp
  faults/failure_table_test.cpp
  faults/line_limits_test.cpp
  faults/several_nodes_test.cpp
  faults/standard_output_test.cpp
  screen/tmux_run_test.cpp)
# Those that need a POSIX host for every case: a tmux pane to read the
# terminal from.
set(GAGWIRE_POSIX_PROGRAM_TEST_SOURCES
  admin/preview_tmux_test.cpp)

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
