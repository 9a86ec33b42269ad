# How the tests are told apart, for the native build and the cross builds
# alike.
#
# A test that takes seconds by nature (a wait that must run out, a check of
# every value of a type) sits in a suite whose name ends in "SlowTest", or
# is an add_test labelled "slow"; the quick test preset leaves label "slow"
# out.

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
