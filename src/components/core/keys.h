#pragma once

#include <cstdint>

// Modifier keys held with a key press or a mouse event. ssKeypad marks a key pressed on the
// numeric keypad.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssMeta = 8;
constexpr TShiftState ssKeypad = 16;

// A key by its virtual-key code; capital letters and digits are their ASCII codes. Zero is no
// key: a handler sets a key to zero to use it up.
using TKey = std::uint16_t;
constexpr TKey vkReturn = 13;
constexpr TKey vkEscape = 27;
constexpr TKey vkSpace = 32;
constexpr TKey vkLeft = 37;
constexpr TKey vkRight = 39;
