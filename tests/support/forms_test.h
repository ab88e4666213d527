#pragma once

#include <gtest/gtest.h>

#include "components/core/application.h"
#include "support/recording_backend.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"
#include "windows/forms.h"

// The main window and the three boxes, created as the program creates them, on a backend that
// records what it is asked: no display.
class TFormsTest : public ::testing::Test {
 protected:
  TRecordingBackend backend;
  TApplication app{backend};

  void SetUp() override {
    MoveCount = 0;
    CreateForms();
  }
};
