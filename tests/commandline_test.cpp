// The program's command line: what it prints for each argument and the status it ends with,
// before anything of the game starts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/commandline.h"

namespace {

// What the program says on standard error when started by Program with the unknown Option.
std::string Unknown(const std::string& Program, const std::string& Option) {
  return Program + ": unknown option '" + Option +
         "'\nTry 'quindle --help' for more information.\n";
}

TEST(CommandLine, TheFirstArgumentAsksForTheUsageTheVersionOrIsUnknown) {
  const std::string usage = UsageText() + '\n';
  const struct {
    std::initializer_list<const char*> argv;
    bool play;
    std::string out, err;
    int status;
  } cases[] = {
      {{"quindle"}, true, "", "", 0},
      {{}, true, "", "", 0},
      {{"/usr/games/quindle", "--help"}, false, usage, "", 0},
      {{"quindle", "-h", "--bad"}, false, usage, "", 0},
      {{"quindle", "--version"}, false, "quindle 1.0\n", "", 0},
      {{"quindle", "-v", "--help"}, false, "quindle 1.0\n", "", 0},
      {{"quindle", "--frobnicate"}, false, "", Unknown("quindle", "--frobnicate"), 2},
      {{"/usr/games/quindle", "--bad", "--help"}, false, "", Unknown("quindle", "--bad"), 2},
      {{"./quindle.bin", "-hv"}, false, "", Unknown("quindle.bin", "-hv"), 2},
      {{"quindle", "--help=all"}, false, "", Unknown("quindle", "--help=all"), 2},
      {{"quindle", "help"}, false, "", Unknown("quindle", "help"), 2},
      {{"quindle", ""}, false, "", Unknown("quindle", ""), 2},
      {{"", "-platform", "xcb"}, false, "", Unknown("quindle", "-platform"), 2},
  };
  for (const auto& c : cases) {
    const std::vector<const char*> argv(c.argv);
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "no argument");
    const TCommandLine line = AnswerCommandLine(int(argv.size()), argv.data());
    EXPECT_EQ(line.Play, c.play);
    EXPECT_EQ(line.Out, c.out);
    EXPECT_EQ(line.Err, c.err);
    EXPECT_EQ(line.Status, c.status);
  }
}

}  // namespace
