#pragma once

// A programming fault is a call that the program's own code should never make. Nothing is
// thrown for one: an exception would unwind through the window system's event handlers, which
// cannot take one. Where going on after a fault would corrupt the game's state (the pieces'
// links, the piles), the check stays on in the shipped build too: ALWAYS_ASSERT says what failed
// and where, on one line on standard error, and ends the process at once. Everywhere else a
// plain assert, checked in the builds made for testing.
#define ALWAYS_ASSERT(Condition) \
  ((Condition) ? static_cast<void>(0) : FaultFound(#Condition, __FILE__, __LINE__))

// Tells of the fault and ends the process.
[[noreturn]] void FaultFound(const char* Condition, const char* File, int Line);
