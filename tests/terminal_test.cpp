// What the program prints, in the terminal's character set: locales of other sets made for the
// test in a private directory (localedef, from the system's locale sources).
#include "app/terminal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/made_locales.h"

namespace {

class Terminal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(MakeLocales({"de_DE.ISO-8859-1", "ja_JP.EUC-JP"}, Dir()));
    setenv("LOCPATH", Dir().c_str(), 1);
  }
  static void TearDownTestSuite() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    std::filesystem::remove_all(Dir());
  }
  static std::string& Dir() {
    static std::string dir;
    return dir;
  }
};

TEST_F(Terminal, TextComesInTheLocalesCharacterSet) {
  const struct {
    const char* locale;
    std::string utf8, shown;
  } cases[] = {
      {"de_DE.ISO-8859-1", "f\u00fcnf farbigen Bl\u00f6cken",
       "f\xfcnf farbigen Bl\xf6"
       "cken"},
      // A character the set lacks: the nearest it has, or a question mark.
      {"de_DE.ISO-8859-1", "\u201cq\u201d \u65e5", "\xabq\xbb ?"},
      // Bytes that are not UTF-8 are the locale's already: a program's name, say.
      {"de_DE.ISO-8859-1", "qu\xefndle: \xe9t\xe9", "qu\xefndle: \xe9t\xe9"},
      {"de_DE.ISO-8859-1", "cut short \xc3", "cut short \xc3"},
      {"ja_JP.EUC-JP", "\u4e94\u3064", "\xb8\xde\xa4\xc4"},
      {"C", "f\u00fcnf", "f\u00fcnf"},
      {"C.UTF-8", "f\u00fcnf \u65e5", "f\u00fcnf \u65e5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + ": " + c.utf8);
    ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr);
    EXPECT_EQ(InLocaleCharset(c.utf8), c.shown);
  }
}

// The C library's messages come in the locale's set, and go into the program's texts in UTF-8.
TEST_F(Terminal, TheLocalesTextComesInUtf8) {
  const struct {
    const char* locale;
    std::string own, utf8;
  } cases[] = {
      {"de_DE.ISO-8859-1", "\xe9t\xe9", "\u00e9t\u00e9"},
      {"ja_JP.EUC-JP", "\xb8\xde\xa4\xc4", "\u4e94\u3064"},
      {"C", "\xe9t\xe9", "\xe9t\xe9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr);
    EXPECT_EQ(FromLocaleCharset(c.own), c.utf8);
  }
}

}  // namespace
