#include "app/terminal.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>

namespace {

// The C locale's set: its texts are the game's English, and anything else passes as bytes.
bool ConvertsNothing(std::string_view Charset) {
  return Charset == "UTF-8" || Charset == "ANSI_X3.4-1968";
}

// Text from one set into another; bytes that are not of the first go out as they are.
std::string Convert(std::string_view Text, const std::string& To, const char* From) {
  const iconv_t convert = iconv_open(To.c_str(), From);
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::string(Text);
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(Text.data());
  std::size_t inLeft = Text.size();
  while (inLeft > 0) {
    char* into = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(convert, &in, &inLeft, &into, &room);
    out.append(buffer, into);
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out.push_back(*in++);
      --inLeft;
    }
  }
  char* into = buffer;
  std::size_t room = sizeof buffer;
  iconv(convert, nullptr, nullptr, &into, &room);
  out.append(buffer, into);
  iconv_close(convert);
  return out;
}

}  // namespace

std::string InLocaleCharset(std::string_view Utf8) {
  const char* charset = nl_langinfo(CODESET);
  if (ConvertsNothing(charset)) return std::string(Utf8);
  return Convert(Utf8, std::string(charset) + "//TRANSLIT", "UTF-8");
}

std::string FromLocaleCharset(std::string_view Text) {
  const char* charset = nl_langinfo(CODESET);
  if (ConvertsNothing(charset)) return std::string(Text);
  return Convert(Text, "UTF-8", charset);
}

bool Print(std::FILE* Stream, std::string_view Utf8) {
  const std::string text = InLocaleCharset(Utf8);
  return std::fwrite(text.data(), 1, text.size(), Stream) == text.size() &&
         std::fflush(Stream) == 0;
}
