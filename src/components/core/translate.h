#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Texts in the player's language, through gettext and the catalogues of the program's text
// domain. The language is the one gettext chooses from LANGUAGE, LC_ALL, LC_MESSAGES and LANG;
// in the C locale, or where no catalogue of the language is installed, every text is its
// English original, byte for byte.
//
// Texts are marked where they are written, and the catalogues' template is drawn from those
// marks (the build's update-po target):
//   Tr("&File")                          a text
//   TrC("list of blocks", "red")         a text told apart from the same English in another
//                                        place by a context, for languages that say it two ways
//   TrN("%1$d move.", "%1$d moves.", n)  a text that says a count, in the language's form for it
//   TrMark("&File")                      marks a text in a table, translated later by Tr()
//   TrCMark("list of blocks", "red")     the same for a text with a context
// A comment starting "TRANSLATORS:" on the lines right before the one a marked text begins on is
// handed to the translators: before a text that begins a line of its own, inside the call.

// Sets the program's locale from the environment and binds the text domain to the catalogues
// in Directory. The program's entry calls it once, before any text is looked up. A catalogue
// that could not be read safely is refused, and the texts are then in English: the reason,
// for a line to the player, or empty where none was refused.
std::string StartTranslations(const std::string& Domain, const std::string& Directory);

// Where a program in ProgramDirectory finds its catalogues: share/locale beside the directory
// it is installed in (bin/ or games/ under a prefix), locale/ of the build directory when it
// runs from a build tree, else Installed, the directory it was configured to be installed with.
std::string CatalogueDirectory(const std::string& ProgramDirectory, const std::string& Installed);
// The same for the running program itself.
std::string OwnCatalogueDirectory(const std::string& Installed);

const char* Tr(const char* Text);
const char* TrC(const char* Context, const char* Text);
const char* TrN(const char* Singular, const char* Plural, unsigned long Count);
constexpr const char* TrMark(const char* Text) { return Text; }
struct TContextText {
  const char* Context;
  const char* Text;
};
constexpr TContextText TrCMark(const char* Context, const char* Text) { return {Context, Text}; }
const char* Tr(const TContextText& Text);

// Whether the texts come from a catalogue of the player's language rather than in English.
bool Translating();
// The language of that catalogue as its header names it ("de", "pt_BR"), for the texts of the
// libraries the program shows to be in the same one; empty when the texts are in English.
std::string CatalogueLanguage();
// Whether a language named by its code ("he", "ar_EG") is written from right to left; with a
// modifier that names another script ("ug@latin") it is not.
bool WrittenRightToLeft(std::string_view Language);

// Pattern with its placeholders filled in: "%1$s" and "%1$d" stand for the first argument,
// "%2$s" and "%2$d" for the second and so on up to the ninth, in any order and as often as a
// language needs; "%%" is a percent sign. The placeholders are printf's, so that msgfmt checks
// a translation keeps them; anything else after a percent sign is kept as it is, so that no
// catalogue can make the program read an argument it was not given.
class TFormatArg {
 public:
  TFormatArg(std::string_view Text) : FText(Text) {}
  TFormatArg(const char* Text) : FText(Text) {}
  TFormatArg(const std::string& Text) : FText(Text) {}
  TFormatArg(int Number) : FText(std::to_string(Number)) {}

  const std::string& Text() const { return FText; }

 private:
  std::string FText;
};
std::string Format(std::string_view Pattern, std::initializer_list<TFormatArg> Arguments);
