#pragma once

#include <gtest/gtest.h>

#include "components/core/application.h"
#include "support/recording_backend.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"

// The main window and the three boxes, created as the program creates them, on a backend that
// records what it is asked: no display.
class TFormsTest : public ::testing::Test {
 protected:
  TRecordingBackend backend;
  TApplication app{backend};

  void SetUp() override {
    MoveCount = 0;
    app.CreateForm<TForm1>(Form1);
    app.CreateForm<TForm>(AboutBox);
    app.CreateForm<TForm>(AboutBox1);
    app.CreateForm<TForm>(AboutBox2);
  }
};
