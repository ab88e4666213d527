#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The program's texts are UTF-8; a terminal shows text in its locale's character set (that of
// LC_CTYPE, once the locale is set): what the program prints is turned into it.

// Utf8 in the locale's character set. A character the set lacks comes as the nearest it has or
// as "?"; bytes that are not UTF-8 (a program's name, say) stay as they are. In the C locale
// nothing changes.
std::string InLocaleCharset(std::string_view Utf8);

// Text in the locale's character set (a message of the C library) in UTF-8, to go into the
// program's texts.
std::string FromLocaleCharset(std::string_view Text);

// Writes Utf8 to Stream in the locale's character set and flushes it: false where the stream
// could not take it.
bool Print(std::FILE* Stream, std::string_view Utf8);
