// The domino window as the program opens it, shown on the offscreen platform for each test
// and released after it.
#pragma once

#include <gtest/gtest.h>

#include "Unit1.h"

class OpenWindow : public testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(Form1);
    Form1->Show();
    Application->ProcessMessages();
  }
  void TearDown() override { Application->ReleaseForms(); }
};
