// A test program that crashes at once, to show that exit_on_crash.cpp
// turns a crash into a failing exit status. It executes an illegal
// instruction: a write through a null pointer went through unharmed under
// wine in a program that another Windows program had started.

#include <cstdio>

int main() {
  __builtin_trap();
  std::puts("still running after an illegal instruction");
  return 0;
}
