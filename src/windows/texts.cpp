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

std::string NoDisplayText(const std::string& Program, const std::string& Tried) {
  // TRANSLATORS: A command-line message after the program's name and a colon, when no window
  // can be shown; %1$s is what was tried, such as X11 ":0", then Wayland "wayland-0".
  return Program + ": " + Format(Tr("cannot open display: tried %1$s"), {Tried});
}
