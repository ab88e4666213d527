#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Modifier keys held with a key press or a mouse event. ssKeypad marks a key pressed on the
// numeric keypad, ssRepeat a press the keyboard repeats while the key is held down.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssMeta = 8;
constexpr TShiftState ssKeypad = 16;
constexpr TShiftState ssRepeat = 32;

// A key by its virtual-key code; capital letters and digits are their ASCII codes. Zero is no
// key: a handler sets a key to zero to use it up.
using TKey = std::uint16_t;
constexpr TKey vkReturn = 13;
constexpr TKey vkEscape = 27;
constexpr TKey vkSpace = 32;
constexpr TKey vkLeft = 37;
constexpr TKey vkRight = 39;
constexpr TKey vkF1 = 112;
constexpr TKey vkF10 = 121;

// A key press as the platform reports it: the key by what the keyboard's layout types (zero for
// one the core has no name for), the character typed (a letter in upper case; zero for none),
// the key of a US keyboard at the same place, whatever the layout (a letter or a digit of the
// digit row; zero for any other place), and the modifiers held.
struct TKeyPress {
  TKey Key = 0;
  char32_t Char = 0;
  TKey Place = 0;
  TShiftState Shift = 0;
};

// What a key press means to a form: the key and the modifiers that shortcuts and key handlers
// are matched against. Mostly the key as typed. Where the layout types no digit on a key of
// the digit row (AZERTY types & é " there), the key is the digit of its place; where it types
// a digit only with Shift, the digit is meant without it. Where it types a letter of another
// script than Latin (Cyrillic, Greek, Hebrew ...), the key is the Latin letter of its place, so
// that Ctrl+N is at N on every keyboard; a layout of Latin letters keeps its own, wherever they
// are.
struct TKeyMeaning {
  TKey Key = 0;
  TShiftState Shift = 0;
};
TKeyMeaning MeaningOf(const TKeyPress& Press);

// A caption marks its access letter, the key that chooses it with Alt, with an ampersand before
// it, and writes an ampersand itself as two. The caption as it reads, without the mark.
std::string WithoutAccessMark(std::string_view Caption);
