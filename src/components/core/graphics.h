#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A colour is 0x00BBGGRR for a plain RGB colour. With the top bit set it names one of the
// desktop's own colours instead, which the backend looks up in the platform's palette.
using TColor = std::uint32_t;

constexpr TColor MakeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColor{r} | TColor{g} << 8 | TColor{b} << 16;
}
constexpr std::uint8_t RedOf(TColor c) { return c & 0xFF; }
constexpr std::uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t BlueOf(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor clBlack = MakeColor(0, 0, 0);
constexpr TColor clWhite = MakeColor(255, 255, 255);
constexpr TColor clRed = MakeColor(255, 0, 0);
constexpr TColor clYellow = MakeColor(255, 255, 0);
constexpr TColor clGreen = MakeColor(0, 128, 0);
constexpr TColor clBlue = MakeColor(0, 0, 255);
constexpr TColor clPurple = MakeColor(128, 0, 128);
constexpr TColor clGray = MakeColor(128, 128, 128);

constexpr TColor SystemColorFlag = 0x80000000;
constexpr TColor clWindowText = SystemColorFlag | 8;
constexpr TColor clHighlight = SystemColorFlag | 13;
constexpr TColor clBtnFace = SystemColorFlag | 15;
constexpr TColor clBtnShadow = SystemColorFlag | 16;
constexpr TColor clBtnHighlight = SystemColorFlag | 20;
constexpr bool IsSystemColor(TColor c) { return (c & SystemColorFlag) != 0; }

// Right and Bottom are one past the last pixel, so Right - Left is the width.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool operator==(const TRect&) const = default;
};

constexpr TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

struct TSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const TSize&) const = default;
};

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

// How far a window's frame reaches beyond its client area on each side.
struct TMargins {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TMargins&) const = default;
};

// A screen as windows are placed on it, in its own pixels: its whole area, the part of it that
// no panel of the desktop takes, and how many of its pixels make a pixel of a form's design.
struct TScreenArea {
  TRect Bounds;
  TRect WorkArea;
  double Scale = 1;
};

// Height below zero is the height of the characters in pixels, leading excluded.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clWindowText;
};

// The way a text reads: from the left, or from the right as Hebrew and Arabic do.
enum TBiDiMode { bdLeftToRight, bdRightToLeft };

struct TBrush {
  TColor Color = clWhite;
};

// Every outline is one pixel wide.
struct TPen {
  TColor Color = clBlack;
};

// A picture given as XPM text, the form in which the program carries its artwork.
struct TPicture {
  const char* const* Xpm = nullptr;
  // Its pixels row by row as 0xAARRGGBB, where they were read from the XPM as the program was
  // built (components/core/xpm.h); none where they are read as it runs.
  const std::uint32_t* Pixels = nullptr;
};

// An icon: the same design drawn at several sizes, one picture each, for the desktop to show
// the one that suits where it shows it.
using TIcon = std::vector<TPicture>;

// The pointer shapes of the whole application.
enum TCursor { crDefault = 0, crDrag = -12, crNoDrop = -13 };
