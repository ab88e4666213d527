// The game's texts: in the C locale exactly the game's English, and in each shipped language
// from the catalogues of the build tree, with the counts in the language's forms and menus
// whose access letters tell their items apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "app/commandline.h"
#include "components/core/application.h"
#include "components/core/translate.h"
#include "support/locales.h"
#include "support/play.h"
#include "support/recording_backend.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"
#include "windows/forms.h"
#include "windows/spokentexts.h"

namespace {

using Texts = LocaleTest;

// The game's windows as the program makes them, their texts in the language the translations
// were last started in.
struct TWindows {
  // Declared before app, which is built from a reference to it: members are made in this order and
  // destroyed in the reverse, so the backend outlives the application.
  TRecordingBackend backend;
  TApplication app{backend};
  // Takes nothing and returns nothing to keep: the tests reach the windows through the globals
  // Form1, AboutBox and the like, and only after this has run.
  TWindows() { CreateForms(); }
};

// The words a screen reader says a block by, from the block's design.
const TBlockWords& Words(char Letter) { return DesignNamed(Letter).Words; }

// Piles are given by number, 0 left, 1 middle and 2 right, and a pile's blocks from the bottom up:
// {E, D, C} on pile 0 must be read as "green on top", green being C.
TEST_F(Texts, TheCLocaleSaysTheGamesEnglish) {
  // The built catalogues are handed over here too, so the English below comes from the choice of
  // locale and not from a want of translations.
  Under({{"LC_ALL", "C"}}, QUINDLE_BUILD_LOCALEDIR);
  const TWindows windows;
  // Each text made, beside the English it must be.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {Form1->NewGame1->Caption, "&New Game"},
      {AboutBox2->Caption(), "About"},
      {dynamic_cast<TAboutBox1&>(*AboutBox1).Label4->Caption(),
       "Sounds simple you think, well try it !  The minimum number of moves is 31."},
      {MovesCaption(3), "Quindle - Moves : 3"},
      {CompletionSentence(31), "You have completed the Quindle puzzle in 31 moves."},
      {BoardName(), "Board"},
      {PileName(0, {&Words('E'), &Words('D'), &Words('C')}, nullptr),
       "Left pile, green on top, 3 blocks"},
      {PileName(2, {&Words('A')}, nullptr), "Right pile, red on top, 1 block"},
      {PileName(1, {}, &Words('A')), "Middle pile, empty. You hold the red block."},
      {PileDescription({&Words('E'), &Words('D'), &Words('C')}),
       "From the bottom, widest purple, wide blue, middle-sized green on top"},
      {PickedUpText(Words('B'), 0), "Picked up yellow from the left pile."},
      {NothingToPickUpText(1), "Nothing to pick up, the middle pile is empty."},
      {MovedText(Words('A'), 2, 1, false), "Move 1, red onto the right pile."},
      {MovedText(Words('A'), 2, 31, true),
       "Move 31, red onto the right pile, the fewest possible."},
      {RefusedText(Words('B'), Words('A')), "Refused, yellow is wider than red."},
      {StaysText(Words('B'), 0, &Words('A')),
       "Refused, yellow stays on the left pile, wider than red."},
      {StaysText(Words('B'), 0, nullptr), "Refused, yellow stays on the left pile."},
      {PutBackText(Words('A'), 0), "Put red back on the left pile."},
      {NewGameText(nullptr), "New game, all blocks on the left pile."},
      {NewGameText(&Words('A')), "New game, red put back, all blocks on the left pile."},
      {WrappedText("Left pile, empty"), "Round to the other end. Left pile, empty"},
      {BoardText({{&Words('E'), &Words('B')}, {}, {&Words('A')}}, nullptr),
       "Left pile, from the top, yellow, purple. Middle pile, empty. Right pile, from the top, "
       "red."},
      {BoardText({{}, {}, {&Words('A')}}, &Words('A')),
       "Left pile, empty. Middle pile, empty. Right pile, from the top, red. You hold the red "
       "block."},
      {MovesText(0), "0 moves made."},
      {MovesText(1), "1 move made."},
      {BlockName(Words('A'), 0, nullptr, bsMovable),
       "Red block, narrowest, top of left pile, can be picked up"},
      {BlockName(Words('B'), 2, nullptr, bsPickedUp),
       "Yellow block, narrow, top of right pile, picked up"},
      {BlockName(Words('D'), 1, &Words('A'), bsStill),
       "Blue block, wide, on middle pile under red"},
      {UnknownOptionText("quindle", "--bad"), "quindle: unknown option '--bad'"},
  };
  // EXPECT rather than ASSERT, so one wrong text does not hide the ones after it.
  for (const auto& [text, english] : texts) EXPECT_EQ(text, english);
  EXPECT_FALSE(Translating());
}

// Russian picks the noun by the count's last digits: 31 and 101 take one form, 33 another, 35 a
// third, and 111 goes with 35 although it ends in 1. The Polish sentence has the same noun at all
// four counts.
TEST_F(Texts, CountsInEachLanguagesForms) {
  const struct {
    const char* Locale;
    int Moves;
    const char* Sentence;
  } cases[] = {
      {"ru_RU.UTF-8", 31, "Вы решили головоломку Quindle за 31\u00A0ход."},
      {"ru_RU.UTF-8", 33, "Вы решили головоломку Quindle за 33\u00A0хода."},
      {"ru_RU.UTF-8", 35, "Вы решили головоломку Quindle за 35\u00A0ходов."},
      {"ru_RU.UTF-8", 101, "Вы решили головоломку Quindle за 101\u00A0ход."},
      {"ru_RU.UTF-8", 111, "Вы решили головоломку Quindle за 111\u00A0ходов."},
      {"pl_PL.UTF-8", 31, "Łamigłówka Quindle ukończona w\u00A031\u00A0ruchach."},
      {"pl_PL.UTF-8", 33, "Łamigłówka Quindle ukończona w\u00A033\u00A0ruchach."},
      {"pl_PL.UTF-8", 101, "Łamigłówka Quindle ukończona w\u00A0101\u00A0ruchach."},
      {"pl_PL.UTF-8", 112, "Łamigłówka Quindle ukończona w\u00A0112\u00A0ruchach."},
      {"de_DE.UTF-8", 31, "Sie haben das Knobelspiel Quindle in 31\u00A0Zügen gelöst."},
  };
  for (const auto& c : cases) {
    // No windows are needed in this test: the sentence is put together when it is asked for, in
    // the language started just before.
    Under({{"LANG", c.Locale}}, QUINDLE_BUILD_LOCALEDIR);
    EXPECT_EQ(CompletionSentence(c.Moves), c.Sentence);
    // Tells a missing catalogue from a wrong plural form when the sentence above differs.
    EXPECT_TRUE(Translating());
  }
  // The loop ends on German, so Russian has to be started again.
  Under({{"LANG", "ru_RU.UTF-8"}}, QUINDLE_BUILD_LOCALEDIR);
  EXPECT_EQ(MovesCaption(7), "Quindle — ходы: 7");
  // The block's own colour and the colour of the block on top stand in different grammatical
  // cases, so the two need separate translations.
  EXPECT_EQ(BlockName(Words('C'), 0, &Words('B'), bsStill),
            "Зелёный блок, средний, на левой стопке под жёлтым");
}

// The letter after the ampersand, as the wide character it is, in lower case.
wchar_t AccessLetter(const std::string& Caption) {
  const std::size_t at = Caption.find('&');
  // 0 stands for no access letter, also when the ampersand is the last character and nothing
  // follows it.
  if (at == std::string::npos || at + 1 >= Caption.size()) return 0;
  std::mbstate_t state{};
  wchar_t letter = 0;
  // Reads a whole character in the locale's character set. In UTF-8 the Ф of "&Файл" is two bytes,
  // and comparing first bytes alone would make different Cyrillic letters look the same.
  std::mbrtowc(&letter, Caption.c_str() + at + 1, Caption.size() - at - 1, &state);
  // Lower case, so that "N" in one caption and "n" in another count as the same letter.
  return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(letter)));
}

TEST_F(Texts, EveryMenuTellsItsItemsApartByTheirAccessLetters) {
  // Each inner list is checked by itself: NewGame1 and Exit1 must differ, but File1 and NewGame1
  // may share a letter. The separators N1 and N2 stay out, since their caption "-" has no access
  // letter.
  const std::vector<std::vector<const char*>> menus = {
      {"File1", "Help1"}, {"NewGame1", "Exit1"}, {"Rules1", "About1"}};
  for (const char* language : QUINDLE_LANGUAGES) {
    // LANG names a real locale because gettext ignores LANGUAGE in the C locale; LANGUAGE then
    // picks the catalogue, so one locale serves every language.
    Under({{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", language}}, QUINDLE_BUILD_LOCALEDIR);
    // Without a catalogue the captions would be English, and the checks below could pass in the
    // language's name.
    ASSERT_TRUE(Translating()) << language << " has no catalogue";
    // Made anew in each round, after the language is started, because the captions are in the
    // language of that moment.
    const TWindows windows;
    for (const auto& menu : menus) {
      std::vector<wchar_t> letters;
      for (const char* item : menu) {
        // The cast is to a reference, so a component of another type throws instead of giving a
        // null pointer.
        const auto& caption = dynamic_cast<TMenuItem&>(*Form1->FindComponent(item)).Caption;
        const wchar_t letter = AccessLetter(caption);
        EXPECT_NE(letter, 0) << language << ": " << item << " has no access letter";
        // Counted before the letter is added, or each item would find itself.
        EXPECT_EQ(std::count(letters.begin(), letters.end(), letter), 0)
            << language << ": " << item << " shares its access letter";
        letters.push_back(letter);
      }
    }
  }
}

// The design's texts that are the same in every language: the menus' separator lines and the
// game's name.
TEST_F(Texts, SomeDesignTextsAreTheSameInEveryLanguage) {
  for (const char* language : QUINDLE_LANGUAGES) {
    Under({{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", language}}, QUINDLE_BUILD_LOCALEDIR);
    const TWindows windows;
    EXPECT_EQ(Form1->N1->Caption, "-") << language;
    EXPECT_EQ(Form1->N2->Caption, "-") << language;
    // The cast reaches the label, which belongs to the box's own class.
    EXPECT_EQ(dynamic_cast<TAboutBox&>(*AboutBox).ProductName->Caption(), "Quindle") << language;
  }
}

}  // namespace
