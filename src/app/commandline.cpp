#include "app/commandline.h"

#include <string_view>

#include "components/core/application.h"
#include "components/core/translate.h"

std::string ExeName(int Argc, const char* const* Argv) {
  return Argc < 1 || !Argv[0] || !*Argv[0] ? "quindle" : Argv[0];
}

std::string UsageText() {
  return Tr(
      // TRANSLATORS: What "quindle --help" prints, in a terminal of 80 columns: keep each line
      // shorter than that, and the command and the options as they are. Name the keys as the
      // desktop names them in the language (such as "Strg" for Ctrl in German).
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
      "  B, M, H          hear the board, the count of moves, the keys again\n"
      "  F10              open the menu\n"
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

TCommandLine AnswerCommandLine(int Argc, const char* const* Argv) {
  if (Argc < 2) return {};
  const std::string_view option = Argv[1];
  if (option == "--help" || option == "-h") return {false, UsageText() + '\n', {}, 0};
  if (option == "--version" || option == "-v")
    return {false, "quindle " QUINDLE_VERSION "\n", {}, 0};
  const std::string unknown =
      UnknownOptionText(ProgramName(ExeName(Argc, Argv)), std::string(option));
  return {false, {}, unknown + '\n' + HelpHintText() + '\n', 2};
}
