#include "windows/spokentexts.h"

#include "components/core/translate.h"

namespace {

const char* const FilledPiles[] = {
    // TRANSLATORS: What a screen reader says of the left pile, with no colon (screen readers
    // read it out). %1$s is its blocks from the bottom up, such as "widest purple, wide blue,
    // middle-sized green on top".
    TrMark("Left pile, from the bottom, %1$s"),
    // TRANSLATORS: The same for the middle pile.
    TrMark("Middle pile, from the bottom, %1$s"),
    // TRANSLATORS: The same for the right pile.
    TrMark("Right pile, from the bottom, %1$s"),
};
const char* const EmptyPiles[] = {
    // TRANSLATORS: What a screen reader says of the left pile when no block is on it.
    TrMark("Left pile, empty"),
    TrMark("Middle pile, empty"),
    TrMark("Right pile, empty"),
};

const char* const TopOf[] = {
    // TRANSLATORS: Where a block is, as a screen reader says it: nothing is on top of it.
    TrMark("top of left pile"),
    TrMark("top of middle pile"),
    TrMark("top of right pile"),
};
const char* const Under[] = {
    // TRANSLATORS: Where a block is, as a screen reader says it: %1$s is the colour of the block
    // on top of it, from the colours marked "colour of the block on top".
    TrMark("on left pile under %1$s"),
    TrMark("on middle pile under %1$s"),
    TrMark("on right pile under %1$s"),
};
// A sentence names a pile in a form of its own for each part the pile plays in it, as a
// language may need another case or article for each.
enum TPileRole { prSource, prTarget, prEmpty, prUnderTop };
const char* ThePile(TPileRole Role, int Pile) {
  const char* const piles[][3] = {
      // TRANSLATORS: A pile named in the sentences a screen reader speaks during play: the pile a
      // block is picked up from, in "You pick up %1$s from %2$s." (%2$s).
      {TrC("pile a block is taken from", "the left pile"),
       TrC("pile a block is taken from", "the middle pile"),
       TrC("pile a block is taken from", "the right pile")},
      // TRANSLATORS: The pile a block goes onto, in "Moved %1$s onto %2$s. ..." and "You put %1$s
      // back on %2$s." (%2$s).
      {TrC("pile a block goes onto", "the left pile"),
       TrC("pile a block goes onto", "the middle pile"),
       TrC("pile a block goes onto", "the right pile")},
      // TRANSLATORS: The pile that is empty, in "Nothing to pick up, %1$s is empty." (%1$s).
      {TrC("pile that is empty", "the left pile"), TrC("pile that is empty", "the middle pile"),
       TrC("pile that is empty", "the right pile")},
      // TRANSLATORS: The pile the block on top of which refuses the block held, in "... is wider
      // than %2$s on top of %3$s." (%3$s).
      {TrC("pile under the block on top", "the left pile"),
       TrC("pile under the block on top", "the middle pile"),
       TrC("pile under the block on top", "the right pile")},
  };
  return piles[Role][Pile];
}

}  // namespace

std::string BoardName() {
  // TRANSLATORS: What a screen reader calls the main window's area that holds the three piles.
  return Tr("Board");
}

std::string PileName(int Pile, const std::vector<const TBlockWords*>& Blocks,
                     const TBlockWords* Held) {
  std::string name;
  if (Blocks.empty()) {
    name = Tr(EmptyPiles[Pile]);
  } else {
    std::string blocks;
    for (const TBlockWords* block : Blocks) {
      // TRANSLATORS: What comes between two blocks of a list of blocks ("widest purple, wide
      // blue").
      if (!blocks.empty()) blocks += TrC("between blocks of a list", ", ");
      blocks += Tr(block->Listed);
    }
    // TRANSLATORS: The last of the list of a pile's blocks, the one on top, as a screen reader
    // says it: %1$s is that list ("widest purple, wide blue").
    name = Format(Tr(FilledPiles[Pile]), {Format(Tr("%1$s on top"), {blocks})});
  }
  if (!Held) return name;
  // TRANSLATORS: What a screen reader says of a pile while the player holds a block: %1$s is
  // the pile ("Right pile, empty"), %2$s the block held ("the red block").
  return Format(Tr("%1$s. You hold %2$s."), {name, Tr(Held->InSentence)});
}

std::string PickedUpText(const TBlockWords& Block, int Pile) {
  // TRANSLATORS: A screen reader says this when the player picks up a block with the keys:
  // %1$s is the block ("the red block"), %2$s its pile ("the left pile").
  return Format(Tr("You pick up %1$s from %2$s."), {Tr(Block.InSentence), ThePile(prSource, Pile)});
}

std::string NothingToPickUpText(int Pile) {
  // TRANSLATORS: A screen reader says this when the player tries to pick up a block from an
  // empty pile: %1$s is the pile ("the middle pile").
  return Format(Tr("Nothing to pick up, %1$s is empty."), {ThePile(prEmpty, Pile)});
}

std::string MovedText(const TBlockWords& Block, int Pile, int Moves) {
  // TRANSLATORS: A screen reader says this after each move, made with the mouse or the keys:
  // %1$s is the block ("the red block"), %2$s the pile it now lies on ("the right pile"), %3$d
  // the number of moves made so far.
  return Format(TrN("Moved %1$s onto %2$s. %3$d move made.",
                    "Moved %1$s onto %2$s. %3$d moves made.", static_cast<unsigned long>(Moves)),
                {Tr(Block.InSentence), ThePile(prTarget, Pile), Moves});
}

std::string RefusedText(const TBlockWords& Block, const TBlockWords& Top, int Pile) {
  // TRANSLATORS: A screen reader says this when the block held may not go onto a pile: %1$s is
  // the block held ("the yellow block"), %2$s the block on top of that pile ("the red block"),
  // %3$s the pile ("the right pile").
  return Format(Tr("Refused, %1$s is wider than %2$s on top of %3$s. You still hold %1$s."),
                {Tr(Block.InSentence), Tr(Top.InSentence), ThePile(prUnderTop, Pile)});
}

std::string PutBackText(const TBlockWords& Block, int Pile) {
  // TRANSLATORS: A screen reader says this when the player puts the block held back: %1$s is
  // the block ("the red block"), %2$s its pile ("the left pile").
  return Format(Tr("You put %1$s back on %2$s."), {Tr(Block.InSentence), ThePile(prTarget, Pile)});
}

std::string NewGameText(const std::string& Pile) {
  // TRANSLATORS: A screen reader says this when a new game begins: %1$s is what it says of the
  // pile the keys act on ("Left pile, from the bottom, ...").
  return Format(Tr("New game. %1$s"), {Pile});
}

std::string BoardDescription() {
  // TRANSLATORS: What a screen reader says of the board when the player first comes to it: how
  // to play by keys. Keep the key names as a screen reader says them; no colons, which it
  // reads out.
  return Tr(
      "Play with the keys. Left and Right choose a pile. Space or Enter picks up the top block "
      "of the chosen pile, or puts the block you hold onto it. 1, 2 and 3 choose the left, "
      "middle or right pile and do the same at once. Escape puts the block back. A block may go "
      "only onto an empty base or a wider block. Control N starts a new game, Control R shows "
      "the rules.");
}

std::string BlockName(const TBlockWords& Block, int Pile, const TBlockWords* Above,
                      TBlockState State) {
  const std::string name = Tr(Block.Name);
  const std::string place =
      !Above ? std::string(Tr(TopOf[Pile])) : Format(Tr(Under[Pile]), {Tr(Above->Above)});
  switch (State) {
    case bsPickedUp:
      // TRANSLATORS: The block the player holds, as a screen reader says it: %1$s is its name
      // ("Red block, narrowest"), %2$s where it is ("top of left pile").
      return Format(Tr("%1$s, %2$s, picked up"), {name, place});
    case bsMovable:
      // TRANSLATORS: A block on top of its pile, as a screen reader says it: %1$s is its name
      // ("Red block, narrowest"), %2$s where it is ("top of left pile").
      return Format(Tr("%1$s, %2$s, can be picked up"), {name, place});
    case bsStill:
      break;
  }
  // TRANSLATORS: A block under another, as a screen reader says it: %1$s is its name ("Red
  // block, narrowest"), %2$s where it is ("on left pile under red").
  return Format(Tr("%1$s, %2$s"), {name, place});
}
