#pragma once

// Locales made for a test in a private directory (localedef, from the system's locale sources),
// so that a test can run under a language the system has not generated, and the environment a
// test sets for gettext put back as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "components/core/translate.h"
#include "resources/program.h"
#include "support/made_locales.h"

class LocaleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(MakeLocales({"de_DE.UTF-8", "ru_RU.UTF-8", "pl_PL.UTF-8"}, Dir()));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(Dir()); }

  void SetUp() override {
    for (const char* name : Variables) {
      const char* value = std::getenv(name);
      Saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : Saved)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    StartTranslations(TextDomain, Catalogues);
  }

  // Starts translations from Directory under exactly these of gettext's variables; what they
  // refused, as they say it.
  std::string Under(const std::map<std::string, std::string>& Environment,
                    const std::string& Directory) {
    Catalogues = Directory;
    for (const char* name : Variables) unsetenv(name);
    setenv("LOCPATH", Dir().c_str(), 1);
    for (const auto& [name, value] : Environment) setenv(name.c_str(), value.c_str(), 1);
    return StartTranslations(TextDomain, Directory);
  }

 private:
  static constexpr const char* Variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG",
                                              "LOCPATH"};
  static std::string& Dir() {
    static std::string dir;
    return dir;
  }
  std::map<std::string, std::optional<std::string>> Saved;
  std::string Catalogues = ".";
};
