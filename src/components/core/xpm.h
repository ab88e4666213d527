#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The program's pictures are XPMs of a plain kind: one or two characters a pixel, at most 256
// colours, each given under the key c as #RRGGBB or None. They are read here without a library:
// as the program runs, or as it is built for the pictures it is built with. Each pixel comes out
// as 0xAARRGGBB, opaque or wholly transparent (0), and so the same premultiplied or not. An XPM
// of any other kind is not read here, and is left to a library's reader.

struct TPlainXpmHeader {
  int Width = 0, Height = 0, Colours = 0, Chars = 0;
};

namespace xpm_detail {

// What the colour table holds for a key that names no colour: a colour no pixel can have.
inline constexpr std::uint32_t Undefined = 1;

// The index in the colour table of the Chars characters that name a colour.
constexpr std::size_t KeyAt(const char* P, int Chars) {
  const std::size_t first = static_cast<unsigned char>(P[0]);
  return Chars == 2 ? first << 8 | static_cast<unsigned char>(P[1]) : first;
}

constexpr void SkipBlanks(std::string_view& S) {
  while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
}

// A number above zero of at most six digits, as the header gives sizes and counts.
constexpr bool ReadCount(std::string_view& S, int& Value) {
  SkipBlanks(S);
  Value = 0;
  int digits = 0;
  for (; !S.empty() && S.front() >= '0' && S.front() <= '9' && digits < 7; ++digits) {
    Value = Value * 10 + (S.front() - '0');
    S.remove_prefix(1);
  }
  return digits > 0 && digits < 7 && Value > 0;
}

constexpr int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The colour a line of the colour table gives, if it gives one of the plain kind.
constexpr std::optional<std::uint32_t> ColourOf(std::string_view Rest) {
  SkipBlanks(Rest);
  if (!Rest.starts_with('c')) return std::nullopt;
  Rest.remove_prefix(1);
  SkipBlanks(Rest);
  if (Rest == "None") return 0;
  if (Rest.size() != 7 || Rest[0] != '#') return std::nullopt;
  std::uint32_t value = 0xFF;
  for (const char c : Rest.substr(1)) {
    const int digit = HexValue(c);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

template <int Chars>
constexpr bool ReadRows(const char* const* Rows, const TPlainXpmHeader& Header,
                        const std::uint32_t* Colours, std::uint32_t* Out, std::size_t Stride) {
  const auto width = static_cast<std::size_t>(Header.Width);
  for (int y = 0; y < Header.Height; ++y, Out += Stride) {
    const char* row = Rows[y];
    if (std::string_view(row).size() < width * Chars) return false;
    for (std::size_t x = 0; x < width; ++x, row += Chars) {
      const std::uint32_t colour = Colours[KeyAt(row, Chars)];
      if (colour == Undefined) return false;
      Out[x] = colour;
    }
  }
  return true;
}

}  // namespace xpm_detail

// The header of a plain XPM: none for an XPM of another kind.
constexpr std::optional<TPlainXpmHeader> PlainXpmHeader(const char* const* Xpm) {
  std::string_view line = Xpm[0];
  TPlainXpmHeader header;
  for (int* value : {&header.Width, &header.Height, &header.Colours, &header.Chars})
    if (!xpm_detail::ReadCount(line, *value)) return std::nullopt;
  if (header.Colours > 256 || header.Chars > 2) return std::nullopt;
  return header;
}

// The pixels of an XPM whose header is plain (PlainXpmHeader), row by row into Out, each row
// Stride pixels after the one above. False where the rest is not plain: a colour not of the
// plain kind, a row that is short or a pixel that names no colour.
constexpr bool ReadPlainXpm(const char* const* Xpm, const TPlainXpmHeader& Header,
                            std::uint32_t* Out, std::size_t Stride) {
  const int chars = Header.Chars;
  std::vector<std::uint32_t> colours(std::size_t(1) << (8 * chars), xpm_detail::Undefined);
  for (int c = 0; c < Header.Colours; ++c) {
    const std::string_view line = Xpm[1 + c];
    if (line.size() < static_cast<std::size_t>(chars)) return false;
    const std::optional<std::uint32_t> colour = xpm_detail::ColourOf(line.substr(chars));
    if (!colour) return false;
    colours[xpm_detail::KeyAt(line.data(), chars)] = *colour;
  }
  const char* const* rows = Xpm + 1 + Header.Colours;
  return chars == 1 ? xpm_detail::ReadRows<1>(rows, Header, colours.data(), Out, Stride)
                    : xpm_detail::ReadRows<2>(rows, Header, colours.data(), Out, Stride);
}
