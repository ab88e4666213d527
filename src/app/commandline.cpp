/*
 * Turns the argument vector into a finished answer, both texts and the exit status, and prints
 * nothing itself.
 */
#include "app/commandline.h"

#include <string_view>

#include "windows/texts.h"

std::string ProgramName(int Argc, const char* const* Argv) {
  if (Argc < 1 || !Argv[0] || !*Argv[0]) return "quindle";
  const std::string_view path = Argv[0];
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
  return std::string(path.substr(path.find_last_of('/') + 1));
}

TCommandLine AnswerCommandLine(int Argc, const char* const* Argv) {
  if (Argc < 2) return {};
  const std::string_view option = Argv[1];
  if (option == "--help" || option == "-h") return {false, UsageText() + '\n', {}, 0};
  if (option == "--version" || option == "-v")
    return {false, "quindle " QUINDLE_VERSION "\n", {}, 0};
  const std::string unknown = UnknownOptionText(ProgramName(Argc, Argv), std::string(option));
  return {false, {}, unknown + '\n' + HelpHintText() + '\n', 2};
}
