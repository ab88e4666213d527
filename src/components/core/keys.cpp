#include "components/core/keys.h"

namespace {

bool IsDigit(TKey Key) { return Key >= '0' && Key <= '9'; }
bool IsLetter(TKey Key) { return Key >= 'A' && Key <= 'Z'; }

// A character of a script other than Latin: from Greek on, but for the Latin letters, the
// punctuation and the symbols that come after it.
bool OfAnotherScript(char32_t C) {
  if (C < 0x0370 || C > 0xFFFF) return false;
  const bool latinExtended = C >= 0x1E00 && C <= 0x1EFF;
  const bool punctuationAndSymbols = C >= 0x2000 && C <= 0x2BFF;
  const bool privateUse = C >= 0xD800 && C <= 0xF8FF;
  return !latinExtended && !punctuationAndSymbols && !privateUse;
}

}  // namespace

TKeyMeaning MeaningOf(const TKeyPress& Press) {
  TKeyMeaning meaning{Press.Key, Press.Shift};
  if (Press.Key == 0 && IsDigit(Press.Place))
    meaning.Key = Press.Place;
  else if (Press.Key == 0 && IsLetter(Press.Place) && OfAnotherScript(Press.Char))
    meaning.Key = Press.Place;
  else if (IsDigit(Press.Key) && IsDigit(Press.Place) && (Press.Shift & ssShift))
    meaning.Shift &= ~ssShift;
  return meaning;
}

std::string WithoutAccessMark(std::string_view Caption) {
  std::string text;
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&' && ++i == Caption.size()) break;
    text += Caption[i];
  }
  return text;
}
