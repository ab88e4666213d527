// Catalogues that gettext must not read: damaged files, plural formulas that divide by zero or
// give forms the catalogue lacks, languages that name a path. Each is made from a sound test
// catalogue; the texts must then be the English ones, and nothing may crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "components/core/catalogue.h"
#include "components/core/translate.h"
#include "support/locales.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& Path, const std::string& Bytes) {
  fs::create_directories(Path.parent_path());
  std::ofstream(Path, std::ios::binary) << Bytes;
}

// The test's sound catalogue of Russian: contexts, and counts in three forms.
std::string Russian() {
  return ReadFile(fs::path(QUINDLE_TEST_LOCALEDIR) / "ru/LC_MESSAGES/quindle.mo");
}

// The catalogue's numbers, little-endian as msgfmt writes them on this machine.
void Put32(std::string& Bytes, std::size_t Offset, std::uint32_t Value) {
  const char bytes[4] = {char(Value), char(Value >> 8), char(Value >> 16), char(Value >> 24)};
  Bytes.replace(Offset, sizeof bytes, bytes, sizeof bytes);
}
std::uint32_t Get32(const std::string& Bytes, std::size_t Offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= std::uint32_t(static_cast<unsigned char>(Bytes[Offset + i])) << (8 * i);
  return value;
}

// The catalogue with its header's plural forms written anew in the room of the old ones.
std::string WithPluralForms(std::string Bytes, const std::string& Forms) {
  const std::size_t at = Bytes.find("nplurals=");
  const std::size_t end = Bytes.find(";\n", Bytes.find("plural=", at + 9));
  EXPECT_LE(Forms.size(), end - at) << Forms;
  Bytes.replace(at, end - at, Forms + std::string(end - at - Forms.size(), ' '));
  return Bytes;
}

class Catalogues : public LocaleTest {
 protected:
  void SetUp() override {
    LocaleTest::SetUp();
    char pattern[] = "/tmp/quindle-bad-catalogues-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    FRoot = pattern;
  }
  void TearDown() override {
    LocaleTest::TearDown();
    fs::remove_all(FRoot);
  }

  // Starts translations in Russian from a directory of its own holding Bytes as the Russian
  // catalogue (gettext keeps every catalogue it has read, by its path); what went to standard
  // error.
  std::string StartWith(const std::string& Bytes) {
    const fs::path dir = FRoot / std::to_string(FCases++);
    WriteFile(dir / "ru/LC_MESSAGES/quindle.mo", Bytes);
    return Under({{"LANG", "ru_RU.UTF-8"}}, dir.string());
  }

  // Every text of the test catalogue, and counts in each of its forms and far beyond.
  static void AskEveryText() {
    for (const char* text : {"&File", "&Help", "red", "blue", ""}) Tr(text);
    TrC("colour of the block on top", "red");
    for (unsigned long n : {0UL, 1UL, 2UL, 5UL, 11UL, 21UL, 5000UL, 7000UL, 4294967295UL})
      TrN("%1$d move", "%1$d moves", n);
  }

  static void ExpectEnglish(const std::string& Case) {
    EXPECT_STREQ(Tr("&File"), "&File") << Case;
    EXPECT_STREQ(TrC("colour of the block on top", "red"), "red") << Case;
    EXPECT_STREQ(TrN("%1$d move", "%1$d moves", 1), "%1$d move") << Case;
    EXPECT_STREQ(TrN("%1$d move", "%1$d moves", 2), "%1$d moves") << Case;
    EXPECT_FALSE(Translating()) << Case;
  }

  fs::path FRoot;
  int FCases = 0;
};

TEST_F(Catalogues, TheSoundOneIsRead) {
  EXPECT_EQ(StartWith(Russian()), "");
  EXPECT_STREQ(Tr("&File"), "&Файл");
  EXPECT_STREQ(TrN("%1$d move", "%1$d moves", 2), "%1$d хода");
}

TEST_F(Catalogues, ABadOneIsRefusedOnOneLineAndTheTextsAreEnglish) {
  const std::string good = Russian();
  const std::uint32_t strings = Get32(good, 8), originals = Get32(good, 12);
  const std::uint32_t hashSize = Get32(good, 20), hashAt = Get32(good, 24);
  ASSERT_GT(hashSize, 2u);
  struct Case {
    const char* Name;
    std::function<std::string(std::string)> Made;
  };
  const Case cases[] = {
      {"cut short within the header", [](std::string b) { return b.substr(0, 20); }},
      {"cut in half", [](std::string b) { return b.substr(0, b.size() / 2); }},
      {"no magic number", [](std::string b) { return b.replace(0, 4, "\0\0\0\0", 4); }},
      {"another revision", [](std::string b) { return Put32(b, 4, 1 << 16), b; }},
      {"more texts than the file holds", [](std::string b) { return Put32(b, 8, 0x10000000), b; }},
      {"a table beyond the file", [](std::string b) { return Put32(b, 12, 0xfffffff0), b; }},
      {"a text beyond the file",
       [=](std::string b) { return Put32(b, originals + 8 * (strings - 1) + 4, 0x7ffffff0), b; }},
      {"a text without its end", [=](std::string b) { return Put32(b, originals, 0x7ffff), b; }},
      {"the hash table four bytes on, beyond the file",
       [=](std::string b) { return Put32(b, 24, hashAt + 0x01000000), b; }},
      {"a hash slot naming a text not there",
       [=](std::string b) { return Put32(b, hashAt + 4 * (hashSize - 1), strings + 7), b; }},
      {"a hash table with no empty slot",
       [=](std::string b) {
         for (std::uint32_t slot = 0; slot < hashSize; ++slot) Put32(b, hashAt + 4 * slot, 1);
         return b;
       }},
      {"a hash table of a size that skips slots", [](std::string b) { return Put32(b, 20, 4), b; }},
      {"plural=n/0", [](std::string b) { return WithPluralForms(b, "nplurals=2; plural=n/0"); }},
      {"plural=(n==1)/(n!=1)",
       [](std::string b) { return WithPluralForms(b, "nplurals=2; plural=(n==1)/(n!=1)"); }},
      {"plural=n%(n-1)",
       [](std::string b) { return WithPluralForms(b, "nplurals=3; plural=n%(n-1)"); }},
      {"plural=n+5 of two forms",
       [](std::string b) { return WithPluralForms(b, "nplurals=2; plural=n+5"); }},
      {"no forms at all", [](std::string b) { return WithPluralForms(b, "nplurals=0; plural=0"); }},
      {"a formula that does not parse",
       [](std::string b) { return WithPluralForms(b, "nplurals=2; plural=(n != 1"); }},
      {"a formula nested past any language's",
       [](std::string b) {
         return WithPluralForms(
             b, "nplurals=2; plural=" + std::string(40, '(') + "n" + std::string(40, ')'));
       }},
  };
  for (const Case& c : cases) {
    const std::string said = StartWith(c.Made(good));
    EXPECT_EQ(said.find('\n'), std::string::npos) << c.Name << ": " << said;
    EXPECT_NE(said.find("is refused ("), std::string::npos) << c.Name << ": " << said;
    AskEveryText();
    ExpectEnglish(c.Name);
  }
}

// A formula can pass every count tried at the start and fail at a later one: that count is
// said in English, and the others as the catalogue says them.
TEST_F(Catalogues, ACountTheFormulaFailsOnIsSaidInEnglish) {
  const struct {
    const char* Forms;
    unsigned long Count;
  } cases[] = {
      {"nplurals=3; plural=n/(n-5000)", 5000},
      {"nplurals=3; plural=n==7000 ? 3 : (n%10==1 && n%100!=11 ? 0 : 2)", 7000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartWith(WithPluralForms(Russian(), c.Forms)), "") << c.Forms;
    EXPECT_STREQ(TrN("%1$d move", "%1$d moves", c.Count), "%1$d moves") << c.Forms;
    EXPECT_STREQ(TrN("%1$d move", "%1$d moves", 21), "%1$d ход") << c.Forms;
    EXPECT_STREQ(Tr("&File"), "&Файл") << c.Forms;
  }
}

// gettext makes every entry of LANGUAGE a part of a catalogue's path: one that names a path
// is passed over, and the others are used as ever.
TEST_F(Catalogues, ALanguageThatNamesAPathIsPassedOver) {
  const fs::path dir = FRoot / "catalogues";
  WriteFile(dir / "de/LC_MESSAGES/quindle.mo",
            ReadFile(fs::path(QUINDLE_TEST_LOCALEDIR) / "de/LC_MESSAGES/quindle.mo"));
  WriteFile(FRoot / "elsewhere/LC_MESSAGES/quindle.mo", Russian());
  const std::string absolute = "../../../../../../../../../../.." + (FRoot / "elsewhere").string();
  const std::string languages[] = {"../elsewhere", "../elsewhere:de", "de/../../elsewhere",
                                   absolute, "ru:" + absolute + ":de"};
  for (const std::string& language : languages) {
    Under({{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", language}}, dir.string());
    EXPECT_STREQ(Tr("&File"), "&Datei") << language;
  }
}

// Random changes of a few bytes of the sound catalogue, each read and asked for every text:
// whatever they make of it, the game goes on.
TEST_F(Catalogues, NoChangeOfAFewBytesCrashesTheGame) {
  const std::string good = Russian();
  const std::size_t tables = Get32(good, 24) + 4 * Get32(good, 20);
  std::mt19937 random(20261231);
  int refused = 0;
  for (int round = 0; round < 200; ++round) {
    std::string bytes = good;
    const int changes = 1 + int(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // Half the changes fall in the header and the tables, where a byte matters most.
      const std::size_t span = round % 2 ? tables : bytes.size();
      bytes[random() % span] = static_cast<char>(random() % 256);
    }
    const std::string said = StartWith(bytes);
    AskEveryText();
    if (!said.empty()) {
      ++refused;
      ExpectEnglish("round " + std::to_string(round));
    }
  }
  // Most changes of the tables make a catalogue gettext must not read.
  EXPECT_GT(refused, 20);
}

TEST(PluralRule, ReadsTheGrammarOfGettext) {
  const struct {
    const char* Header;
    std::vector<std::pair<unsigned long, unsigned long>> Forms;
  } rules[] = {
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}}},
      {"nplurals=1; plural=0;", {{0, 0}, {7, 0}}},
      {"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
       "(n%100<10 || n%100>=20) ? 1 : 2);\n",
       {{1, 0}, {2, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {111, 2}, {122, 1}}},
      {"nplurals=4; plural=n==1 ? 0 : n==2 ? 1 : n<=10 ? 2 : 3", {{1, 0}, {2, 1}, {3, 2}, {11, 3}}},
      {"nplurals=3; plural=!n + !!(n > 5) * 2 - 0", {{0, 1}, {3, 0}, {6, 2}}},
      {"nplurals=2; plural=n / 2 * 2 == n % 7", {{0, 1}, {3, 0}, {4, 1}}},
      {"nplurals=2; plural=10 - n - 1 == 7 || n < 1", {{0, 1}, {2, 1}, {4, 0}}},
      // Arabic's six forms and Hebrew's four, as the catalogues write them.
      {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
       "n%100>=11 ? 4 : 5;",
       {{0, 0},
        {1, 1},
        {2, 2},
        {3, 3},
        {10, 3},
        {11, 4},
        {31, 4},
        {99, 4},
        {100, 5},
        {102, 5},
        {103, 3},
        {111, 4}}},
      {"nplurals=4; plural=(n==1 ? 0 : n==2 ? 1 : n>10 && n%10==0 ? 2 : 3);",
       {{0, 3}, {1, 0}, {2, 1}, {10, 3}, {20, 2}, {31, 3}, {100, 2}}},
      // No formula: gettext's own, (n != 1).
      {"Content-Type: text/plain; charset=UTF-8\n", {{1, 0}, {3, 1}}},
  };
  for (const auto& r : rules) {
    const std::optional<TPluralRule> rule = TPluralRule::FromHeader(r.Header);
    ASSERT_TRUE(rule) << r.Header;
    for (const auto& [count, form] : r.Forms) EXPECT_EQ(rule->FormOf(count), form) << r.Header;
  }
  for (const char* header :
       {"nplurals=2; plural=", "nplurals=2; plural=n = 1", "nplurals=2; plural=n & 1",
        "nplurals=2; plural=n | 1", "nplurals=2; plural=(n", "nplurals=2; plural=n)",
        "nplurals=2; plural=n ? 1", "nplurals=2; plural=-n", "nplurals=2; plural=x",
        "nplurals=2; plural=n 1", "nplurals=2; plural=!= 1"})
    EXPECT_FALSE(TPluralRule::FromHeader(header)) << header;
}

TEST(Catalogue, EveryShippedOneIsSound) {
  for (const char* lang : QUINDLE_LANGUAGES) {
    const std::string bytes =
        ReadFile(fs::path(QUINDLE_BUILD_LOCALEDIR) / lang / "LC_MESSAGES/quindle.mo");
    ASSERT_FALSE(bytes.empty()) << lang;
    EXPECT_EQ(CheckCatalogue(bytes).Fault, "") << lang;
  }
}

}  // namespace
