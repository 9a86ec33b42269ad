# The one choice of the byte scanner's vector form: by the names that
# CMAKE_SYSTEM_PROCESSOR gives a processor on the hosts we build on and for
# (Linux says x86_64 and aarch64, Windows AMD64 and ARM64, the BSDs and
# macOS amd64 and arm64). The program's build and the emulated tests' build
# for this machine both choose here.
set(GAGWIRE_X86_64_PROCESSORS x86_64 AMD64 amd64)
set(GAGWIRE_ARM64_PROCESSORS aarch64 arm64 ARM64)

# Sets `out` to the scanner source for `processor`, under the source root;
# a processor of neither family gets the plain scanner alone.
function(gagwire_byte_scanner_source processor out)
  if(processor IN_LIST GAGWIRE_X86_64_PROCESSORS)
    set(${out} textio/byte_scanner_x86.cpp PARENT_SCOPE)
  elseif(processor IN_LIST GAGWIRE_ARM64_PROCESSORS)
    set(${out} textio/byte_scanner_neon.cpp PARENT_SCOPE)
  else()
    set(${out} textio/byte_scanner_plain.cpp PARENT_SCOPE)
  endif()
endfunction()
