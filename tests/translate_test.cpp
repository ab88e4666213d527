// The translation module: the language gettext chooses from the environment, texts with a
// context and with a count, the placeholders, and where the program finds its catalogues.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "components/core/translate.h"
#include "support/locales.h"

namespace {

using Translate = LocaleTest;

TEST_F(Translate, TheLanguageIsChosenAsGettextChoosesIt) {
  struct Case {
    std::map<std::string, std::string> Environment;
    const char* File;
    // The language the texts are in, as the catalogue names it: what Qt's own texts follow.
    const char* Language;
  };
  const Case cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, "&Datei", "de"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "&Файл", "ru"},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, "&Datei", "de"},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ru:de"}}, "&Файл", "ru"},
      // A language without a catalogue gives way to the next one the player named, and the
      // last resort is English.
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "nl:de"}}, "&Datei", "de"},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "nl"}}, "&File", ""},
      // In the C locale gettext ignores LANGUAGE; a locale not generated is the C locale.
      {{{"LC_ALL", "C"}, {"LANGUAGE", "ru"}}, "&File", ""},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "ru"}}, "&File", ""},
      {{}, "&File", ""},
  };
  for (const Case& c : cases) {
    Under(c.Environment, QUINDLE_TEST_LOCALEDIR);
    std::string environment;
    for (const auto& [name, value] : c.Environment) environment += name + "=" + value + " ";
    EXPECT_STREQ(Tr("&File"), c.File) << environment;
    EXPECT_EQ(CatalogueLanguage(), c.Language) << environment;
  }
}

TEST_F(Translate, EnglishIsTheTextItselfWhereNoCatalogueHasIt) {
  const char* const text = "&Help";
  for (const char* catalogues : {QUINDLE_TEST_LOCALEDIR, "/nonexistent"}) {
    Under({{"LANG", "ru_RU.UTF-8"}}, catalogues);
    EXPECT_EQ(Tr(text), text);
    EXPECT_STREQ(TrC("colour of the block on top", "blue"), "blue");
    EXPECT_STREQ(TrN("%1$d block", "%1$d blocks", 1), "%1$d block");
    EXPECT_STREQ(TrN("%1$d block", "%1$d blocks", 31), "%1$d blocks");
  }
  // The empty text is no key of the catalogue's header.
  EXPECT_STREQ(Tr(""), "");
}

TEST_F(Translate, ContextsAndCountsInTheLanguagesForms) {
  Under({{"LANG", "ru_RU.UTF-8"}}, QUINDLE_TEST_LOCALEDIR);
  EXPECT_STREQ(TrC("colour of the block on top", "red"), "красным");
  EXPECT_STREQ(Tr("red"), "красный");
  EXPECT_TRUE(Translating());
  const std::map<unsigned long, const char*> forms = {
      {1, "%1$d ход"},   {2, "%1$d хода"},    {5, "%1$d ходов"},   {11, "%1$d ходов"},
      {21, "%1$d ход"},  {31, "%1$d ход"},    {33, "%1$d хода"},   {35, "%1$d ходов"},
      {101, "%1$d ход"}, {111, "%1$d ходов"}, {112, "%1$d ходов"}, {122, "%1$d хода"}};
  for (const auto& [count, form] : forms)
    EXPECT_STREQ(TrN("%1$d move", "%1$d moves", count), form) << count;
}

TEST(WrittenRightToLeft, ByTheLanguagesCodeBeforeItsCountry) {
  for (const char* language : {"he", "ar", "ar_EG", "fa_IR.UTF-8", "ur", "yi"})
    EXPECT_TRUE(WrittenRightToLeft(language)) << language;
  for (const char* language : {"", "de", "en_GB", "hu", "arn", "heb", "ug@latin", "ja"})
    EXPECT_FALSE(WrittenRightToLeft(language)) << language;
}

TEST(Format, FillsNumberedPlaceholdersInAnyOrder) {
  const struct {
    const char* Pattern;
    const char* Text;
  } cases[] = {
      {"%1$s - Moves : %2$d", "Quindle - Moves : 31"},
      {"%2$d : %1$s", "31 : Quindle"},
      {"%1$s, %1$s", "Quindle, Quindle"},
      {"100%% %1$s", "100% Quindle"},
      {"no placeholder", "no placeholder"},
      // What is not a placeholder of the arguments given stays as written.
      {"%3$s %1$x %d %s %", "%3$s %1$x %d %s %"},
      {"%1$", "%1$"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.Pattern, {"Quindle", 31}), c.Text) << c.Pattern;
}

TEST(CatalogueDirectory, BesideTheProgramInstalledOrBuilt) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("quindle-catalogues-" + std::to_string(getpid()));
  for (const char* dir : {"usr/games", "usr/share/locale", "build/src", "build/locale", "bare/bin"})
    std::filesystem::create_directories(root / dir);
  const std::string installed = "/usr/local/share/locale";
  EXPECT_EQ(CatalogueDirectory((root / "usr/games").string(), installed),
            (root / "usr/share/locale").string());
  EXPECT_EQ(CatalogueDirectory((root / "build/src").string(), installed),
            (root / "build/locale").string());
  // Elsewhere, and where the program cannot tell its own place, the installed game's.
  EXPECT_EQ(CatalogueDirectory("", installed), installed);
  EXPECT_EQ(CatalogueDirectory((root / "bare/bin").string(), installed), installed);
  std::filesystem::remove_all(root);
}

}  // namespace
