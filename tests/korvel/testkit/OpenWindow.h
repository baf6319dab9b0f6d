// The domino window as the program opens it, shown on the offscreen platform for each test
// and released after it.
#pragma once

#include <gtest/gtest.h>

#include "korvel/Unit1.h"
#include "korvel/board/BoardState.h"

class OpenWindow : public testing::Test {
 protected:
  void SetUp() override {
    // The board arrays are program-wide: each window starts from a program that has not
    // run Calc yet, whatever the tests before it did.
    ClearBoard();
    Application->CreateForm(Form1);
    Form1->Show();
    Application->ProcessMessages();
  }
  void TearDown() override { Application->ReleaseForms(); }
};
