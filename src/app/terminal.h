#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The program's texts are UTF-8; a terminal shows text in its locale's character set (that of
// LC_CTYPE, once the locale is set): what the program prints is turned into it.

// Utf8 in the locale's character set. A character the set lacks comes as the nearest it has or
// as "?"; bytes that are not UTF-8 are taken to be in the locale's set already (a program's
// name, a message of the C library) and stay as they are. In the C locale nothing changes.
std::string InLocaleCharset(std::string_view Utf8);

// Writes Utf8 to Stream in the locale's character set and flushes it: false where the stream
// could not take it.
bool Print(std::FILE* Stream, std::string_view Utf8);
