#include "app/terminal.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>

std::string InLocaleCharset(std::string_view Utf8) {
  const std::string_view charset = nl_langinfo(CODESET);
  // The C locale's set: its texts are the game's English, and anything else passes as bytes.
  if (charset == "UTF-8" || charset == "ANSI_X3.4-1968") return std::string(Utf8);
  const iconv_t convert = iconv_open((std::string(charset) + "//TRANSLIT").c_str(), "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::string(Utf8);
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(Utf8.data());
  std::size_t inLeft = Utf8.size();
  while (inLeft > 0) {
    char* into = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(convert, &in, &inLeft, &into, &room);
    out.append(buffer, into);
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // Not UTF-8 here, or cut short at the end: the byte goes out as it is.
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

bool Print(std::FILE* Stream, std::string_view Utf8) {
  const std::string text = InLocaleCharset(Utf8);
  return std::fwrite(text.data(), 1, text.size(), Stream) == text.size() &&
         std::fflush(Stream) == 0;
}
