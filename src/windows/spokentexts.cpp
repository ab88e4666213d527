#include "windows/spokentexts.h"

#include <cstddef>

#include "components/core/translate.h"

namespace {

const char* const EmptyPiles[] = {
    // TRANSLATORS: What a screen reader says of the left pile when no block is on it.
    TrMark("Left pile, empty"),
    TrMark("Middle pile, empty"),
    TrMark("Right pile, empty"),
};
// A pile by the colour of its top block and its count of blocks, in the form the count needs.
const char* PileWithTop(int Pile, unsigned long Blocks) {
  switch (Pile) {
    case 0:
      // TRANSLATORS: What a screen reader says of the left pile as the player comes to it,
      // short, what matters first: %1$s is the colour of the block on top (from the colours
      // marked "colour of a block in a short sentence"), %2$d the number of blocks on the pile.
      // No colon.
      return TrN("Left pile, %1$s on top, %2$d block", "Left pile, %1$s on top, %2$d blocks",
                 Blocks);
    case 1:
      // TRANSLATORS: The same for the middle pile.
      return TrN("Middle pile, %1$s on top, %2$d block", "Middle pile, %1$s on top, %2$d blocks",
                 Blocks);
    default:
      // TRANSLATORS: The same for the right pile.
      return TrN("Right pile, %1$s on top, %2$d block", "Right pile, %1$s on top, %2$d blocks",
                 Blocks);
  }
}
const char* const PilesFromTheTop[] = {
    // TRANSLATORS: The left pile in what a screen reader says of the whole board when the player
    // asks for it (the B key): %1$s is its blocks from the top down, as colours ("red, yellow,
    // green"). No colon.
    TrMark("Left pile, from the top, %1$s"),
    // TRANSLATORS: The same for the middle pile.
    TrMark("Middle pile, from the top, %1$s"),
    // TRANSLATORS: The same for the right pile.
    TrMark("Right pile, from the top, %1$s"),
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
enum TPileRole { prSource, prTarget, prEmpty };
const char* ThePile(TPileRole Role, int Pile) {
  const char* const piles[][3] = {
      // TRANSLATORS: A pile named in the sentences a screen reader speaks during play: the pile a
      // block is picked up from, in "Picked up %1$s from %2$s." (%2$s).
      {TrC("pile a block is taken from", "the left pile"),
       TrC("pile a block is taken from", "the middle pile"),
       TrC("pile a block is taken from", "the right pile")},
      // TRANSLATORS: The pile a block goes onto or stays on, in "Move %1$d, %2$s onto %3$s."
      // (%3$s),
      // "Put %1$s back on %2$s." and "Refused, %1$s stays on %2$s ..." (%2$s).
      {TrC("pile a block goes onto", "the left pile"),
       TrC("pile a block goes onto", "the middle pile"),
       TrC("pile a block goes onto", "the right pile")},
      // TRANSLATORS: The pile that is empty, in "Nothing to pick up, %1$s is empty." (%1$s).
      {TrC("pile that is empty", "the left pile"), TrC("pile that is empty", "the middle pile"),
       TrC("pile that is empty", "the right pile")},
  };
  return piles[Role][Pile];
}

}  // namespace

std::string BoardName() {
  // TRANSLATORS: What a screen reader calls the main window's area that holds the three piles.
  return Tr("Board");
}

namespace {

// A list of blocks, each by the words Of gives it.
template <class TWords>
std::string ListOf(const std::vector<const TBlockWords*>& Blocks, TWords Of) {
  std::string list;
  for (const TBlockWords* block : Blocks) {
    // TRANSLATORS: What comes between two blocks of a list of blocks ("widest purple, wide
    // blue").
    if (!list.empty()) list += TrC("between blocks of a list", ", ");
    list += Tr(Of(*block));
  }
  return list;
}

std::string WithHeld(const std::string& Text, const TBlockWords* Held) {
  if (!Held) return Text;
  // TRANSLATORS: What a screen reader says of a pile, or of the board, while the player holds a
  // block: %1$s is the pile ("Right pile, empty"), %2$s the block held ("the red block").
  return Format(Tr("%1$s. You hold %2$s."), {Text, Tr(Held->InSentence)});
}

}  // namespace

std::string PileName(int Pile, const std::vector<const TBlockWords*>& Blocks,
                     const TBlockWords* Held) {
  if (Blocks.empty()) return WithHeld(Tr(EmptyPiles[Pile]), Held);
  const auto count = static_cast<unsigned long>(Blocks.size());
  return WithHeld(
      Format(PileWithTop(Pile, count), {Tr(Blocks.back()->Colour), static_cast<int>(count)}), Held);
}

std::string PileDescription(const std::vector<const TBlockWords*>& Blocks) {
  if (Blocks.empty()) return {};
  const std::string blocks = ListOf(Blocks, [](const TBlockWords& b) { return b.Listed; });
  // TRANSLATORS: What a screen reader says of a pile after its name, for a player who listens
  // on, with no colon (screen readers read it out): %1$s is its blocks from the bottom up, such
  // as "widest purple, wide blue, middle-sized green on top".
  return Format(Tr("From the bottom, %1$s"),
                // TRANSLATORS: The last of the list of a pile's blocks, the one on top, as a
                // screen reader says it: %1$s is that list ("widest purple, wide blue").
                {Format(Tr("%1$s on top"), {blocks})});
}

std::string PickedUpText(const TBlockWords& Block, int Pile) {
  // TRANSLATORS: A screen reader says this when the player picks up a block with the keys: %1$s
  // is its colour ("red", from the colours marked "colour of a block in a short sentence"), %2$s
  // its pile ("the left pile"). Short, and what happened first: the player may go on before it
  // is over.
  return Format(Tr("Picked up %1$s from %2$s."), {Tr(Block.Colour), ThePile(prSource, Pile)});
}

std::string NothingToPickUpText(int Pile) {
  // TRANSLATORS: A screen reader says this when the player tries to pick up a block from an
  // empty pile: %1$s is the pile ("the middle pile").
  return Format(Tr("Nothing to pick up, %1$s is empty."), {ThePile(prEmpty, Pile)});
}

std::string MovedText(const TBlockWords& Block, int Pile, int Moves, bool Fewest) {
  if (Fewest)
    // TRANSLATORS: A screen reader says this after the move that completes the puzzle in the
    // fewest moves there can be: %1$d is the number of moves, %2$s the colour of the block
    // moved ("red"), %3$s the pile it now lies on ("the right pile"). No colon.
    return Format(Tr("Move %1$d, %2$s onto %3$s, the fewest possible."),
                  {Moves, Tr(Block.Colour), ThePile(prTarget, Pile)});
  // TRANSLATORS: A screen reader says this after each move, made with the mouse or the keys:
  // %1$d is the number of the move (the count of moves made so far), %2$s the colour of the
  // block moved ("red"), %3$s the pile it now lies on ("the right pile"). Short, the count and
  // the colour first: the player may go on before it is over. No colon.
  return Format(Tr("Move %1$d, %2$s onto %3$s."),
                {Moves, Tr(Block.Colour), ThePile(prTarget, Pile)});
}

std::string RefusedText(const TBlockWords& Block, const TBlockWords& Top) {
  // TRANSLATORS: A screen reader says this when the block held may not go onto the pile chosen
  // with the keys, and the player still holds it: %1$s is the colour of the block held
  // ("yellow"), %2$s the colour of the block on top of that pile ("red"). No colon.
  return Format(Tr("Refused, %1$s is wider than %2$s."), {Tr(Block.Colour), Tr(Top.Colour)});
}

std::string StaysText(const TBlockWords& Block, int Pile, const TBlockWords* Top) {
  if (!Top)
    // TRANSLATORS: A screen reader says this when a block dragged with the mouse is released
    // over a piece that does not take it: %1$s is the block's colour ("yellow"), %2$s the pile
    // it stays on ("the left pile").
    return Format(Tr("Refused, %1$s stays on %2$s."), {Tr(Block.Colour), ThePile(prTarget, Pile)});
  // TRANSLATORS: The same, when the block is wider than the one on top of the pile it was
  // released over: %3$s is the colour of that block on top ("red").
  return Format(Tr("Refused, %1$s stays on %2$s, wider than %3$s."),
                {Tr(Block.Colour), ThePile(prTarget, Pile), Tr(Top->Colour)});
}

std::string PutBackText(const TBlockWords& Block, int Pile) {
  // TRANSLATORS: A screen reader says this when the block held is put back, by the player or as
  // a box or the menu opens: %1$s is its colour ("red"), %2$s its pile ("the left pile").
  return Format(Tr("Put %1$s back on %2$s."), {Tr(Block.Colour), ThePile(prTarget, Pile)});
}

std::string NewGameText(const TBlockWords* PutBack) {
  if (!PutBack)
    // TRANSLATORS: A screen reader says this when a new game begins.
    return Tr("New game, all blocks on the left pile.");
  // TRANSLATORS: A screen reader says this when a new game begins while the player held a
  // block: %1$s is the colour of that block ("red"), put back with the others.
  return Format(Tr("New game, %1$s put back, all blocks on the left pile."), {Tr(PutBack->Colour)});
}

std::string WrappedText(const std::string& Pile) {
  // TRANSLATORS: A screen reader says this when Left or Right goes round from one end of the
  // board to the other: %1$s is what it says of the pile come to ("Left pile, empty").
  return Format(Tr("Round to the other end. %1$s"), {Pile});
}

std::string BoardDescription() {
  return Tr(
      // TRANSLATORS: What a screen reader says of the board when the player first comes to it,
      // and again on the H key: how to play by keys. Keep the key names as a screen reader says
      // them; no colons, which it reads out.
      "Play with the keys. Left and Right choose a pile. Space or Enter picks up the top block "
      "of the chosen pile, or puts the block you hold onto it. 1, 2 and 3 choose the left, "
      "middle or right pile and do the same at once. Escape puts the block back. A block may go "
      "only onto an empty base or a wider block. B says the board, M the count of moves, H this "
      "help again. F10 opens the menu, Control N starts a new game, Control R shows the rules.");
}

std::string BoardText(const std::vector<std::vector<const TBlockWords*>>& Piles,
                      const TBlockWords* Held) {
  std::string board;
  for (std::size_t pile = 0; pile < Piles.size(); ++pile) {
    // TRANSLATORS: What comes between two piles in what a screen reader says of the whole board
    // ("Left pile, from the top, red. Middle pile, empty").
    if (!board.empty()) board += TrC("between piles of the board", ". ");
    std::vector<const TBlockWords*> fromTheTop(Piles[pile].rbegin(), Piles[pile].rend());
    board += fromTheTop.empty()
                 ? std::string(Tr(EmptyPiles[pile]))
                 : Format(Tr(PilesFromTheTop[pile]),
                          {ListOf(fromTheTop, [](const TBlockWords& b) { return b.Colour; })});
  }
  // TRANSLATORS: The end of what a screen reader says of the whole board: %1$s is the board.
  return Held ? WithHeld(board, Held) : Format(TrC("end of the board", "%1$s."), {board});
}

std::string MovesText(int Moves) {
  // TRANSLATORS: A screen reader says this when the player asks for the count (the M key):
  // %1$d is the number of moves made so far.
  return Format(TrN("%1$d move made.", "%1$d moves made.", static_cast<unsigned long>(Moves)),
                {Moves});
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
