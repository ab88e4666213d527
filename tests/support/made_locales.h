#pragma once

// Locales made for a test in a private directory (localedef, from the system's locale sources),
// so that a test can run under a locale the system has not generated: LOCPATH names the
// directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

// Makes a new directory, Dir, holding each locale named, as "de_DE.UTF-8" names one: the
// language and country, then the character set.
inline void MakeLocales(std::initializer_list<std::string> Names, std::string& Dir) {
  char pattern[] = "/tmp/quindle-locales-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  Dir = pattern;
  for (const std::string& name : Names) {
    const std::size_t dot = name.find('.');
    const std::string command = "localedef -i " + name.substr(0, dot) + " -f " +
                                name.substr(dot + 1) + " " + Dir + "/" + name + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << " (package locales)";
  }
}
