#pragma once

#include <string>

#include "components/core/control.h"

// What a control hears of a drag, in a word: E, L or M as the pointer enters it, leaves it or
// moves over it, then the pixel of the control it is at: "E2,6".
inline std::string Heard(TDragState State, int X, int Y) {
  std::string event(1, "ELM"[State]);
  event += std::to_string(X);
  event += ',';
  event += std::to_string(Y);
  return event;
}
