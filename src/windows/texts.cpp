#include "windows/texts.h"

#include <string_view>

#include "components/core/translate.h"

namespace {

struct TDesignText {
  std::string_view Form;
  std::string_view Component;
  const char* Text;
};

// Room is given in pixels of the 8-point face at 96 pixels per inch; a label wraps its text onto
// lines of 13 pixels and cuts off what goes past its rectangle.
const TDesignText DesignTexts[] = {
    // TRANSLATORS: The main window's menu bar, the first menu. "&" marks the access letter
    // (Alt and the letter open the menu): it must differ from the one of "&Help".
    {"Form1", "File1", TrMark("&File")},
    // TRANSLATORS: The File menu's first item, shown with "Ctrl+N" beside it. Its access letter
    // must differ from the one of "&Exit".
    {"Form1", "NewGame1", TrMark("&New Game")},
    // TRANSLATORS: The File menu's last item: ends the game at once. Shown with "Ctrl+X" beside
    // it; its access letter must differ from the one of "&New Game".
    {"Form1", "Exit1", TrMark("&Exit")},
    // TRANSLATORS: The main window's menu bar, the second menu. Its access letter must differ
    // from the one of "&File".
    {"Form1", "Help1", TrMark("&Help")},
    // TRANSLATORS: The Help menu's first item: shows the rules of the game. Shown with "Ctrl+R"
    // beside it; its access letter must differ from the one of "&About".
    {"Form1", "Rules1", TrMark("&Rules")},
    // TRANSLATORS: The Help menu's last item: shows the box about the game. Shown with "Ctrl+A"
    // beside it; its access letter must differ from the one of "&Rules".
    {"Form1", "About1", TrMark("&About")},

    // TRANSLATORS: The title of each of the game's three boxes: about the game, its rules and
    // the one that congratulates the player. The narrowest box is 202 pixels wide.
    {"AboutBox", "AboutBox", TrMark("About")},
    // TRANSLATORS: The About box, beside the game's picture: a label 53 pixels wide, one line.
    {"AboutBox", "Version", TrMark("Version 1.0")},
    // TRANSLATORS: The About box: the maker's notice, a label 151 pixels wide, one line.
    // "Quindle" is the game's name: keep it as it is.
    {"AboutBox", "Copyright", TrMark("\u00A9 2026 The Quindle authors")},
    // TRANSLATORS: The About box: a remark to the player, a label 169 pixels wide, one line.
    {"AboutBox", "Comments", TrMark("Plan ahead, one block at a time.")},
    // TRANSLATORS: The OK button that closes each box: 75 pixels wide.
    {"AboutBox", "OKButton", TrMark("OK")},

    {"AboutBox1", "AboutBox1", TrMark("About")},
    // TRANSLATORS: The rules box's title: the game's name and a by-line, a label 160 pixels
    // wide, one line. "Quindle" is the game's name: keep it as it is.
    {"AboutBox1", "Label1", TrMark("Quindle - by the Quindle authors")},
    // TRANSLATORS: The rules box: the heading above the rules, a label 42 pixels wide, one line.
    {"AboutBox1", "Label2", TrMark("RULES :")},
    // TRANSLATORS: The rules box: the first paragraph of the rules, a label 241 pixels wide that
    // holds five lines.
    {
        "AboutBox1",
        "Label3",
        TrMark(
            "The aim of the game is to move the 5 coloured blocks from the Left pile to a new pile "
            "on the Right. However, you can only move one block at a time and you must not place "
            "a larger block upon a smaller block."),
    },
    // TRANSLATORS: The rules box: the second paragraph, a label 241 pixels wide that holds three
    // lines. The English has two spaces after a full stop.
    {
        "AboutBox1",
        "Label5",
        TrMark(
            "Move a block by clicking and dragging it.  Drop a block by releasing the mouse button "
            "over the lower block."),
    },
    // TRANSLATORS: The rules box: the last paragraph, a label 241 pixels wide that holds two
    // lines. The English has two spaces after a full stop.
    {"AboutBox1", "Label4",
     TrMark("Sounds simple you think, well try it !  The minimum number of moves is 31.")},
    {"AboutBox1", "OKButton", TrMark("OK")},

    {"AboutBox2", "AboutBox2", TrMark("About")},
    // TRANSLATORS: The box shown when the puzzle is solved: its heading, a label 70 pixels wide,
    // one line.
    {"AboutBox2", "ProductName", TrMark("WELL DONE !")},
    {"AboutBox2", "OKButton", TrMark("OK")},
};

const char* Sentence(int Moves) {
  // TRANSLATORS: The box shown when the puzzle is solved, under "WELL DONE !": two lines of a
  // label 209 pixels wide. %1$d is the number of moves, 31 at the least. "Quindle" is the
  // game's name: keep it as it is.
  return TrN("You have completed the Quindle puzzle in %1$d move.",
             "You have completed the Quindle puzzle in %1$d moves.",
             static_cast<unsigned long>(Moves));
}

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

const char* DesignText(std::string_view Form, std::string_view Component) {
  for (const TDesignText& t : DesignTexts)
    if (t.Form == Form && t.Component == Component) return Tr(t.Text);
  return nullptr;
}

std::string MovesCaption(int Moves) {
  // TRANSLATORS: The main window's title after a move; %1$d is the number of moves made.
  // "Quindle" is the game's name: keep it as it is.
  return Format(Tr("Quindle - Moves : %1$d"), {Moves});
}

std::string CompletionSentence(int Moves) { return Format(Sentence(Moves), {Moves}); }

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

std::string UsageText() {
  // TRANSLATORS: What "quindle --help" prints, in a terminal of 80 columns: keep each line
  // shorter than that, and the command and the options as they are. Name the keys as the
  // desktop names them in the language (such as "Strg" for Ctrl in German).
  return Tr(
      "Usage: quindle [OPTION]\n"
      "A puzzle of five coloured blocks: move the pile from the left base to the right\n"
      "one, one block at a time, never putting a block on a narrower one.\n"
      "\n"
      "Keys:\n"
      "  Ctrl+N           start a new game\n"
      "  Ctrl+X, Ctrl+Q   end the game\n"
      "  Ctrl+R, F1       show the rules\n"
      "  Ctrl+A           show what this game is\n"
      "  Left, Right      choose a pile\n"
      "  Space, Enter     pick up or put down a block on the chosen pile\n"
      "  1, 2, 3          choose the left, middle or right pile and do as Space does\n"
      "  Esc              put the block back\n"
      "\n"
      "Options:\n"
      "  -h, --help       show this help and end\n"
      "  -v, --version    show the version and end");
}

std::string UnknownOptionText(const std::string& Program, const std::string& Option) {
  // TRANSLATORS: A command-line message after the program's name and a colon; %1$s is the
  // option as the player typed it.
  return Program + ": " + Format(Tr("unknown option '%1$s'"), {Option});
}

std::string HelpHintText() {
  // TRANSLATORS: A command-line message after an unknown option. Keep "quindle --help" as it
  // is: it is the command to type.
  return Tr("Try 'quindle --help' for more information.");
}
