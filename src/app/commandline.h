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

// The name the program was started by, without its folder.
std::string ProgramName(int Argc, const char* const* Argv);
