#include "resources/mainicon.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "components/core/xpm.h"
#include "resources/mainicon.xpm"
#include "resources/mainicon128.xpm"
#include "resources/mainicon16.xpm"
#include "resources/mainicon48.xpm"
#include "resources/mainicon64.xpm"

namespace {

// The pixels of a picture, read as the program is built: every window is given the icon as it
// is first shown, and reading the pictures then was most of what the program's own code did
// before its main window was painted.
template <const char* const* Xpm>
consteval auto BuiltPixels() {
  constexpr std::optional<TPlainXpmHeader> header = PlainXpmHeader(Xpm);
  static_assert(header, "the icon's pictures are plain XPMs");
  std::array<std::uint32_t, std::size_t(header->Width) * std::size_t(header->Height)> pixels{};
  if (!ReadPlainXpm(Xpm, *header, pixels.data(), std::size_t(header->Width)))
    throw "a row of the icon is short or names no colour";
  return pixels;
}

template <const char* const* Xpm>
constexpr auto Pixels = BuiltPixels<Xpm>();

template <const char* const* Xpm>
constexpr TPicture Built{Xpm, Pixels<Xpm>.data()};

}  // namespace

const TIcon MAINICON{Built<mainicon16_xpm>, Built<mainicon_xpm>, Built<mainicon48_xpm>,
                     Built<mainicon64_xpm>, Built<mainicon128_xpm>};
