#include "components/core/catalogue.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Whatever a catalogue says, its rule is parsed and evaluated within these bounds: the formulas
// of real languages have a few dozen parts, nested a few deep.
namespace {

constexpr std::size_t MostNodes = 256;
constexpr int DeepestNesting = 32;

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

}  // namespace

// A formula read as gettext's own parser reads it: it ends at a semicolon, a line's end or the
// end of the text, and whatever else it holds must be part of it.
class TPluralRule::TParser {
 public:
  TParser(std::string_view Text, std::vector<TNode>& Nodes)
      : FText(Text.substr(0, Text.find_first_of(std::string_view(";\n\0", 3)))), FNodes(Nodes) {}

  bool Parse() { return Choose(0) >= 0 && AtEnd(); }

 private:
  // The formula's text left after the blanks.
  std::string_view Rest() {
    while (!FText.empty() && IsBlank(FText.front())) FText.remove_prefix(1);
    return FText;
  }
  bool AtEnd() { return Rest().empty(); }
  bool Take(std::string_view Token) {
    if (!Rest().starts_with(Token)) return false;
    FText.remove_prefix(Token.size());
    return true;
  }
  int Add(TNode Node) {
    if (FNodes.size() >= MostNodes) return -1;
    FNodes.push_back(Node);
    return int(FNodes.size()) - 1;
  }
  int Join(TOp Op, int Left, int Right) {
    return Left < 0 || Right < 0 ? -1 : Add({Op, 0, {Left, Right, -1}});
  }

  // The binary operators, from the loosest binding to the tightest; within a level, a token
  // before any that begins it.
  struct TOperator {
    std::string_view Token;
    TOp Op;
  };
  static constexpr std::array<std::array<TOperator, 4>, 6> Levels = {{
      {{{"||", opOr}}},
      {{{"&&", opAnd}}},
      {{{"==", opEqual}, {"!=", opNotEqual}}},
      {{{"<=", opLessEqual}, {">=", opGreaterEqual}, {"<", opLess}, {">", opGreater}}},
      {{{"+", opAdd}, {"-", opSub}}},
      {{{"*", opMul}, {"/", opDiv}, {"%", opMod}}},
  }};

  // The loosest: a choice between two parts, by a condition.
  int Choose(int Depth) {
    if (Depth > DeepestNesting) return -1;
    const int condition = Binary(0, Depth);
    if (condition < 0 || !Take("?")) return condition;
    const int then = Choose(Depth + 1);
    if (then < 0 || !Take(":")) return -1;
    const int otherwise = Choose(Depth + 1);
    return otherwise < 0 ? -1 : Add({opChoose, 0, {condition, then, otherwise}});
  }
  // Parts joined by the operators of a level, from the left.
  int Binary(std::size_t Level, int Depth) {
    if (Level == Levels.size()) return Unary(Depth);
    int left = Binary(Level + 1, Depth);
    while (left >= 0) {
      const auto& operators = Levels[Level];
      const auto taken = std::ranges::find_if(
          operators, [this](const TOperator& o) { return !o.Token.empty() && Take(o.Token); });
      if (taken == operators.end()) break;
      left = Join(taken->Op, left, Binary(Level + 1, Depth));
    }
    return left;
  }
  int Unary(int Depth) {
    if (Depth > DeepestNesting) return -1;
    // "!=" is an operator between two parts, never a negation.
    if (!Rest().starts_with("!=") && Take("!")) {
      const int operand = Unary(Depth + 1);
      return operand < 0 ? -1 : Add({opNot, 0, {operand, -1, -1}});
    }
    if (Take("n")) return Add({opCount});
    if (Take("(")) {
      const int inner = Choose(Depth + 1);
      return inner >= 0 && Take(")") ? inner : -1;
    }
    const std::string_view rest = Rest();
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') return -1;
    // Wrapping round past the largest number, as gettext's reading of it does.
    unsigned long number = 0;
    std::size_t digits = 0;
    for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits)
      number = number * 10 + static_cast<unsigned long>(rest[digits] - '0');
    FText.remove_prefix(digits);
    return Add({opNumber, number});
  }

  std::string_view FText;
  std::vector<TNode>& FNodes;
};

std::optional<TPluralRule> TPluralRule::FromHeader(std::string_view Header) {
  Header = Header.substr(0, Header.find('\0'));
  TPluralRule rule;
  const std::size_t plural = Header.find("plural=");
  std::size_t forms = Header.find("nplurals=");
  std::string_view formula = "n != 1";
  if (plural != std::string_view::npos && forms != std::string_view::npos) {
    forms += 9;
    while (forms < Header.size() && std::isspace(static_cast<unsigned char>(Header[forms])))
      ++forms;
    if (forms < Header.size() && Header[forms] >= '0' && Header[forms] <= '9') {
      // As strtoul reads it: the largest number where it is larger.
      unsigned long count = 0;
      for (; forms < Header.size() && Header[forms] >= '0' && Header[forms] <= '9'; ++forms) {
        const unsigned long digit = static_cast<unsigned long>(Header[forms] - '0');
        count = count > (ULONG_MAX - digit) / 10 ? ULONG_MAX : count * 10 + digit;
      }
      rule.FForms = count;
      formula = Header.substr(plural + 7);
    }
  }
  if (!TParser(formula, rule.FNodes).Parse()) return std::nullopt;
  return rule;
}

std::optional<unsigned long> TPluralRule::Evaluate(int Node, unsigned long Count) const {
  const TNode& node = FNodes[std::size_t(Node)];
  if (node.Op == opCount) return Count;
  if (node.Op == opNumber) return node.Number;
  const std::optional<unsigned long> first = Evaluate(node.Args[0], Count);
  if (!first) return std::nullopt;
  switch (node.Op) {
    case opNot:
      return *first == 0;
    case opChoose:
      return Evaluate(node.Args[*first ? 1 : 2], Count);
    case opAnd:
    case opOr: {
      if ((*first != 0) == (node.Op == opOr)) return node.Op == opOr;
      const std::optional<unsigned long> second = Evaluate(node.Args[1], Count);
      if (!second) return std::nullopt;
      return *second != 0;
    }
    default:
      break;
  }
  const std::optional<unsigned long> second = Evaluate(node.Args[1], Count);
  if (!second) return std::nullopt;
  const unsigned long a = *first, b = *second;
  switch (node.Op) {
    case opMul:
      return a * b;
    case opDiv:
      return b == 0 ? std::nullopt : std::optional(a / b);
    case opMod:
      return b == 0 ? std::nullopt : std::optional(a % b);
    case opAdd:
      return a + b;
    case opSub:
      return a - b;
    case opLess:
      return a < b;
    case opGreater:
      return a > b;
    case opLessEqual:
      return a <= b;
    case opGreaterEqual:
      return a >= b;
    case opEqual:
      return a == b;
    default:
      return a != b;
  }
}

std::optional<unsigned long> TPluralRule::FormOf(unsigned long Count) const {
  const std::optional<unsigned long> form = Evaluate(int(FNodes.size()) - 1, Count);
  if (!form || *form >= FForms) return std::nullopt;
  return form;
}

namespace {

// A catalogue's numbers, in the byte order its magic number shows.
class TCatalogueBytes {
 public:
  explicit TCatalogueBytes(std::string_view Bytes) : FBytes(Bytes) {}

  static constexpr std::uint32_t Magic = 0x950412de;

  bool IsCatalogue() {
    if (FBytes.size() < 28) return false;
    if (Raw(0) == Magic) return true;
    FSwapped = true;
    return Raw(0) == __builtin_bswap32(Magic);
  }
  // The number at an offset the caller knows to be within the file.
  std::uint32_t At(std::uint64_t Offset) const {
    const std::uint32_t raw = Raw(Offset);
    return FSwapped ? __builtin_bswap32(raw) : raw;
  }
  // Whether a table of Count entries of Width bytes from Offset lies within the file.
  bool Holds(std::uint64_t Offset, std::uint64_t Count, std::uint64_t Width) const {
    return Offset <= FBytes.size() && Count <= (FBytes.size() - Offset) / Width;
  }
  // Whether the string a table's entry describes (its length, then its offset) lies within the
  // file, its closing zero byte too; and whether it is the empty text, as gettext compares it.
  bool HoldsString(std::uint64_t Entry) const {
    const std::uint64_t length = At(Entry), offset = At(Entry + 4);
    return offset < FBytes.size() && length < FBytes.size() - offset &&
           FBytes[offset + length] == '\0';
  }
  bool EmptyString(std::uint64_t Entry) const { return FBytes[At(Entry + 4)] == '\0'; }
  std::string_view String(std::uint64_t Entry) const {
    return FBytes.substr(At(Entry + 4), At(Entry));
  }

 private:
  std::uint32_t Raw(std::uint64_t Offset) const {
    std::uint32_t raw;
    std::memcpy(&raw, FBytes.data() + Offset, sizeof raw);
    return raw;
  }

  std::string_view FBytes;
  bool FSwapped = false;
};

bool IsPrime(std::uint64_t Number) {
  if (Number < 2) return false;
  for (std::uint64_t d = 2; d * d <= Number; ++d)
    if (Number % d == 0) return false;
  return true;
}

// gettext searches its hash table from a text's own slot in steps of a size the text gives,
// until it meets the text or an empty slot. With a prime number of slots every step visits all
// of them, so that a search ends wherever one slot is empty.
std::string HashTableFault(const TCatalogueBytes& Bytes, std::uint32_t Strings) {
  const std::uint32_t size = Bytes.At(20), offset = Bytes.At(24);
  // A table of two slots or fewer is not searched: gettext looks the texts up in order.
  if (size <= 2) return {};
  if (!Bytes.Holds(offset, size, 4)) return "its hash table lies outside the file";
  if (!IsPrime(size)) return "its hash table does not end every search";
  bool empty = false;
  for (std::uint64_t slot = 0; slot < size; ++slot) {
    const std::uint32_t entry = Bytes.At(offset + 4 * slot);
    if (entry > Strings) return "its hash table names a text it does not hold";
    empty |= entry == 0;
  }
  return empty ? "" : "its hash table does not end every search";
}

// The counts a plural rule is tried on before it is trusted: every remainder of ten and a
// hundred, and numbers far beyond those a game reaches. Later counts are tried as they come.
constexpr std::array<unsigned long, 5> FarCounts = {1000, 1000000, 0x7fffffffUL, 0xffffffffUL,
                                                    ULONG_MAX};
constexpr unsigned long NearCounts = 200;

bool RuleHolds(const TPluralRule& Rule) {
  for (unsigned long n = 0; n <= NearCounts; ++n)
    if (!Rule.FormOf(n)) return false;
  return std::ranges::all_of(FarCounts,
                             [&](unsigned long n) { return Rule.FormOf(n).has_value(); });
}

}  // namespace

TCatalogueCheck CheckCatalogue(std::string_view Bytes) {
  TCatalogueBytes file(Bytes);
  if (!file.IsCatalogue()) return {"it is no catalogue", std::nullopt};
  if (file.At(4) != 0) return {"its revision is not one read here", std::nullopt};
  const std::uint32_t strings = file.At(8), originals = file.At(12), translations = file.At(16);
  if (!file.Holds(originals, strings, 8) || !file.Holds(translations, strings, 8))
    return {"its tables lie outside the file", std::nullopt};
  std::optional<std::uint64_t> header;
  for (std::uint64_t i = 0; i < strings; ++i) {
    const std::uint64_t original = originals + 8 * i, translation = translations + 8 * i;
    if (!file.HoldsString(original) || !file.HoldsString(translation))
      return {"a text lies outside the file", std::nullopt};
    if (!file.EmptyString(original)) continue;
    if (header) return {"it has two headers", std::nullopt};
    header = translation;
  }
  if (std::string fault = HashTableFault(file, strings); !fault.empty())
    return {fault, std::nullopt};
  std::optional<TPluralRule> rule = TPluralRule::FromHeader(header ? file.String(*header) : "");
  if (!rule) return {"its plural formula does not parse", std::nullopt};
  if (!RuleHolds(*rule))
    return {"its plural formula divides by zero or gives a form it lacks", std::nullopt};
  return {{}, std::move(rule)};
}

namespace {

bool IsPathLike(std::string_view Entry) {
  return Entry.find('/') != std::string_view::npos || Entry.find("..") != std::string_view::npos;
}

// The entries of a list of languages, as gettext splits it.
std::vector<std::string> Entries(std::string_view List) {
  std::vector<std::string> entries;
  while (!List.empty()) {
    const std::size_t colon = std::min(List.find(':'), List.size());
    if (colon > 0) entries.emplace_back(List.substr(0, colon));
    List.remove_prefix(std::min(colon + 1, List.size()));
  }
  return entries;
}

bool IsCLocale(std::string_view Name) { return Name == "C" || Name == "POSIX"; }

// Many times the largest a program's texts make, and small enough to read whole.
constexpr off_t LargestCatalogue = 64 << 20;

// A file's bytes, or none where it is not there. A file that is not a plain file, which a reader
// might wait on for ever, is refused, and so is one larger than any catalogue.
std::optional<std::string> ReadPlainFile(const std::string& Path, std::string& Fault) {
  const int fd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status;
  std::optional<std::string> bytes;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    Fault = "it is not a file";
  } else if (status.st_size > LargestCatalogue) {
    Fault = "it is larger than any catalogue";
  } else {
    bytes.emplace(std::size_t(status.st_size), '\0');
    std::size_t done = 0;
    for (ssize_t got;
         done < bytes->size() && (got = read(fd, bytes->data() + done, bytes->size() - done)) > 0;)
      done += std::size_t(got);
    bytes->resize(done);
  }
  close(fd);
  return bytes;
}

// The locale aliases gettext reads ("german de_DE.ISO-8859-1"): the name an entry stands for.
std::string Unaliased(const std::string& Entry) {
  std::string fault;
  const std::string aliases = ReadPlainFile("/usr/share/locale/locale.alias", fault).value_or("");
  constexpr std::string_view Blanks = " \t";
  for (std::string_view rest = aliases; !rest.empty();) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::size_t alias = line.find_first_not_of(Blanks);
    if (alias == std::string_view::npos || line[alias] == '#') continue;
    const std::size_t aliasEnd = std::min(line.find_first_of(Blanks, alias), line.size());
    const std::size_t value = line.find_first_not_of(Blanks, aliasEnd);
    if (value == std::string_view::npos) continue;
    const std::string name(line.substr(alias, aliasEnd - alias));
    if (strcasecmp(name.c_str(), Entry.c_str()) == 0)
      return std::string(line.substr(value, line.find_first_of(Blanks, value) - value));
  }
  return Entry;
}

// A codeset as gettext writes it into a catalogue's path: its letters in lower case and its
// digits, "iso" before one of digits alone.
std::string Normalised(std::string_view Codeset) {
  std::string normal;
  bool letters = false;
  for (const char c : Codeset) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      normal += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      letters = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      normal += c;
    }
  }
  return letters ? normal : "iso" + normal;
}

// Every name gettext tries for a locale, language[_territory][.codeset][@modifier], with and
// without each of its parts but the language.
std::vector<std::string> Variants(const std::string& Name) {
  const std::size_t language = Name.find_first_of("_.@");
  if (language == 0 || language == std::string::npos) return {Name};
  const std::size_t modifierAt = Name.find('@', language);
  const std::string modifier = modifierAt == std::string::npos ? "" : Name.substr(modifierAt);
  const std::string_view head = std::string_view(Name).substr(0, modifierAt);
  const std::size_t codesetAt = head.find('.', language);
  // The codeset with its full stop before it, as written and as gettext normalises it.
  const std::string_view codeset = codesetAt == std::string::npos ? "" : head.substr(codesetAt);
  std::string normal;
  if (codeset.size() > 1) normal.append(".").append(Normalised(codeset.substr(1)));
  const std::string_view territory = head.substr(language, codesetAt - language);
  const std::string_view parts[4] = {territory.size() > 1 ? territory : "",
                                     codeset.size() > 1 ? codeset : "",
                                     normal == codeset ? "" : std::string_view(normal),
                                     modifier.size() > 1 ? std::string_view(modifier) : ""};
  std::vector<std::string> variants;
  for (int mask = 15; mask >= 0; --mask) {
    std::string variant = Name.substr(0, language);
    bool whole = true;
    for (int part = 0; part < 4; ++part) {
      if (!(mask & (1 << part))) continue;
      whole &= !parts[part].empty();
      variant += parts[part];
    }
    if (whole && std::ranges::find(variants, variant) == variants.end())
      variants.push_back(variant);
  }
  return variants;
}

}  // namespace

void IgnorePathLikeLanguages() {
  const char* language = std::getenv("LANGUAGE");
  if (!language) return;
  std::string kept;
  for (const std::string& entry : Entries(language)) {
    if (IsPathLike(entry)) continue;
    if (!kept.empty()) kept += ':';
    kept += entry;
  }
  if (kept == language) return;
  if (kept.empty())
    unsetenv("LANGUAGE");
  else
    setenv("LANGUAGE", kept.c_str(), 1);
}

TCatalogues::TCatalogues(const std::string& Directory, const std::string& Domain) {
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (!messages || IsCLocale(messages)) return;
  const char* language = std::getenv("LANGUAGE");
  std::vector<std::string> entries = Entries(language ? language : "");
  if (entries.empty()) entries = {messages};
  std::vector<std::string> checked;
  for (const std::string& entry : entries) {
    // gettext goes no further than the C locale: its texts are the English ones.
    if (IsCLocale(entry)) break;
    if (IsPathLike(entry)) {
      FRefusal = "the language \"" + entry + "\" names a path; the texts are shown in English";
      return;
    }
    for (const std::string& variant : Variants(Unaliased(entry))) {
      const std::string path = Directory + "/" + variant + "/LC_MESSAGES/" + Domain + ".mo";
      if (std::ranges::find(checked, path) != checked.end()) continue;
      checked.push_back(path);
      std::string fault;
      const std::optional<std::string> bytes = ReadPlainFile(path, fault);
      TCatalogueCheck check = bytes ? CheckCatalogue(*bytes) : TCatalogueCheck{fault, {}};
      if (check.Fault.empty() && !bytes) continue;
      if (!check.Fault.empty()) {
        FRefusal = "the catalogue " + path + " is refused (" + check.Fault +
                   "); the texts are shown in English";
        return;
      }
      FFound = true;
      FRules.push_back(std::move(*check.Plural));
    }
  }
}

bool TCatalogues::Counts(unsigned long Count) const {
  return std::ranges::all_of(FRules,
                             [Count](const TPluralRule& r) { return r.FormOf(Count).has_value(); });
}
