#include "components/core/fault.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>

// The line begins with the program's name, as the C library's own assertions do.
void FaultFound(const char* Condition, const char* File, int Line) {
  std::fprintf(stderr, "%s: %s:%d: programming fault: %s is false\n", program_invocation_short_name,
               File, Line, Condition);
  std::abort();
}
