#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The catalogues gettext reads the texts from (its .mo files), checked before gettext may read
// one: gettext trusts every offset and length in a catalogue and evaluates its plural formula
// as it stands, so that a damaged or hostile file could make it read outside the file, loop for
// ever or divide by zero.

// A catalogue's rule for the form of a text that says a count: the "plural=" formula of its
// header, in the C grammar gettext reads (n, whole numbers, ! * / % + - < > <= >= == != && ||
// ?: and parentheses, in unsigned long arithmetic), and how many forms it has ("nplurals=").
class TPluralRule {
 public:
  // The rule a catalogue's header gives: gettext's own, (n != 1) of two forms, where the header
  // names none. None where the formula does not parse, or is too large to be any language's.
  static std::optional<TPluralRule> FromHeader(std::string_view Header);

  // The form for a count; none where the formula divides by zero for it or gives a form the
  // catalogue does not have.
  std::optional<unsigned long> FormOf(unsigned long Count) const;

 private:
  enum TOp {
    opCount,
    opNumber,
    opNot,
    opMul,
    opDiv,
    opMod,
    opAdd,
    opSub,
    opLess,
    opGreater,
    opLessEqual,
    opGreaterEqual,
    opEqual,
    opNotEqual,
    opAnd,
    opOr,
    opChoose
  };
  struct TNode {
    TOp Op;
    unsigned long Number = 0;    // of opNumber
    int Args[3] = {-1, -1, -1};  // the nodes it works on, by index
  };
  class TParser;

  std::optional<unsigned long> Evaluate(int Node, unsigned long Count) const;

  std::vector<TNode> FNodes;  // the formula's tree, its root last
  unsigned long FForms = 2;
};

// What a catalogue's bytes are worth: the reason gettext must not read it (empty when it may),
// and the plural rule of a sound one.
struct TCatalogueCheck {
  std::string Fault;
  std::optional<TPluralRule> Plural;
};
// Checks a catalogue's header (its magic number, revision and counts), that every table, every
// string and the hash table lie within the file and that the hash table leads every search to
// an end, and its plural formula, over the counts 0 to 200 and a few far beyond.
TCatalogueCheck CheckCatalogue(std::string_view Bytes);

// Takes out of LANGUAGE every entry that holds a path separator or "..": gettext would make it
// a part of a catalogue's path, and read a catalogue from anywhere.
void IgnorePathLikeLanguages();

// The catalogues of a text domain bound to a directory that gettext may read for the languages
// the environment names now: each entry of LANGUAGE, else the locale of messages, as the locale
// aliases name it, with every variant gettext tries of it (de_DE.UTF-8, de_DE.utf8, de_DE, de
// ...). None in the C locale, none for an entry that holds a path.
class TCatalogues {
 public:
  TCatalogues() = default;
  // Checks every such catalogue that is there.
  TCatalogues(const std::string& Directory, const std::string& Domain);

  // Whether gettext may be asked for texts: a catalogue is there and none of them is refused.
  bool Readable() const { return FFound && FRefusal.empty(); }
  // The catalogue refused, and why, for the player; empty when none is.
  const std::string& Refusal() const { return FRefusal; }
  // Whether gettext may be asked for the form of a count: every catalogue's rule gives one.
  bool Counts(unsigned long Count) const;

 private:
  bool FFound = false;
  std::string FRefusal;
  std::vector<TPluralRule> FRules;
};
