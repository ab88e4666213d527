#include "components/core/translate.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <system_error>

#include "components/core/catalogue.h"

namespace {

// Whether the player's language has a catalogue, known once the language is chosen: without one
// every text is its English self, and a move need not ask gettext for each of its words.
bool CatalogueLoaded = false;
// Those catalogues, checked before gettext reads them, and their rules for counts.
TCatalogues Catalogues;

}  // namespace

std::string StartTranslations(const std::string& Domain, const std::string& Directory) {
  std::setlocale(LC_ALL, "");
  IgnorePathLikeLanguages();
  bindtextdomain(Domain.c_str(), Directory.c_str());
  bind_textdomain_codeset(Domain.c_str(), "UTF-8");
  textdomain(Domain.c_str());
  Catalogues = TCatalogues(Directory, Domain);
  // The header is what every catalogue holds and what gettext gives for the empty text.
  CatalogueLoaded = Catalogues.Readable() && *gettext("");
  return Catalogues.Refusal();
}

std::string OwnCatalogueDirectory(const std::string& Installed) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return CatalogueDirectory(error ? "" : program.parent_path().string(), Installed);
}

std::string CatalogueDirectory(const std::string& ProgramDirectory, const std::string& Installed) {
  if (!ProgramDirectory.empty()) {
    const std::filesystem::path above = std::filesystem::path(ProgramDirectory).parent_path();
    for (const std::filesystem::path& dir : {above / "share" / "locale", above / "locale"}) {
      std::error_code error;
      if (std::filesystem::is_directory(dir, error)) return dir.string();
    }
  }
  return Installed;
}

// The empty text is the key of a catalogue's header, which is no text of the program's.
const char* Tr(const char* Text) { return CatalogueLoaded && *Text ? gettext(Text) : Text; }

// gettext keeps a text with a context under the context, a byte 4 and the text.
const char* TrC(const char* Context, const char* Text) {
  if (!CatalogueLoaded) return Text;
  const std::string key = std::string(Context) + '\4' + Text;
  const char* found = gettext(key.c_str());
  return found == key.c_str() ? Text : found;
}

const char* Tr(const TContextText& Text) { return TrC(Text.Context, Text.Text); }

const char* TrN(const char* Singular, const char* Plural, unsigned long Count) {
  if (!CatalogueLoaded || !Catalogues.Counts(Count)) return Count == 1 ? Singular : Plural;
  return ngettext(Singular, Plural, Count);
}

bool Translating() { return CatalogueLoaded; }

std::string CatalogueLanguage() {
  if (!CatalogueLoaded) return {};
  constexpr std::string_view Field = "\nLanguage: ";
  const std::string_view header = gettext("");
  const std::size_t start = header.find(Field);
  if (start == std::string_view::npos) return {};
  const std::string_view rest = header.substr(start + Field.size());
  return std::string(rest.substr(0, rest.find('\n')));
}

bool WrittenRightToLeft(std::string_view Language) {
  // A modifier names the script: "@latin" is written from the left whatever the language.
  if (Language.find('@') != std::string_view::npos) return false;
  static constexpr std::string_view RightToLeft[] = {"ar", "ckb", "dv", "fa", "he", "ks",
                                                     "ps", "sd",  "ug", "ur", "yi"};
  const std::string_view code = Language.substr(0, Language.find_first_of("_."));
  return std::ranges::find(RightToLeft, code) != std::end(RightToLeft);
}

std::string Format(std::string_view Pattern, std::initializer_list<TFormatArg> Arguments) {
  std::string text;
  text.reserve(Pattern.size());
  // The text between percent signs goes over whole.
  for (std::size_t percent; (percent = Pattern.find('%')) != std::string_view::npos;) {
    text += Pattern.substr(0, percent);
    Pattern.remove_prefix(percent);
    if (Pattern.starts_with("%%")) {
      text += '%';
      Pattern.remove_prefix(2);
      continue;
    }
    if (Pattern.size() >= 4 && Pattern[1] >= '1' && Pattern[1] <= '9' && Pattern[2] == '$' &&
        (Pattern[3] == 's' || Pattern[3] == 'd')) {
      const std::size_t n = static_cast<std::size_t>(Pattern[1] - '1');
      if (n < Arguments.size()) {
        text += Arguments.begin()[n].Text();
        Pattern.remove_prefix(4);
        continue;
      }
    }
    text += '%';
    Pattern.remove_prefix(1);
  }
  text += Pattern;
  return text;
}
