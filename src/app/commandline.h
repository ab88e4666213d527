#pragma once

#include <string>

// The program's command line, answered before anything else starts, with a display or without
// one. Only the first argument is read: --help or -h asks for the usage, --version or -v for
// the version, both answered on standard output with status 0; any other argument is an
// unknown option, told on standard error with a hint to --help, status 2. Without an argument
// the game is played.
struct TCommandLine {
  bool Play = true;
  // What the program prints and the status it ends with when it does not play.
  std::string Out;
  std::string Err;
  int Status = 0;
};
TCommandLine AnswerCommandLine(int Argc, const char* const* Argv);

// The program's file as the command line names it, or the game's own name when it names none.
// It is read here alone: the name the program's messages begin with and its title on the
// desktop are made from it (components/core/application.h).
std::string ExeName(int Argc, const char* const* Argv);

// What the command line is answered with, in the player's language, each without its last
// newline. Program is the name the program was started by.
std::string UsageText();
std::string UnknownOptionText(const std::string& Program, const std::string& Option);
std::string HelpHintText();
