// The domino window as the program opens it, shown on the offscreen platform for each test
// and released after it, with the memo's text read and set as whole lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/Unit1.h"

class OpenWindow : public testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(Form1);
    Form1->Show();
    Application->ProcessMessages();
  }
  void TearDown() override { Application->ReleaseForms(); }

  // The memo's lines as the program reads them.
  static std::vector<std::string> MemoLines() {
    std::vector<std::string> Lines;
    for (int32_t Line = 0; Line < Form1->Memo1->Lines().Count(); ++Line) {
      Lines.push_back(Form1->Memo1->Lines().Get(Line));
    }
    return Lines;
  }

  // Replaces the memo's text by Lines, as the program sets it.
  static void SetMemoLines(const std::vector<std::string>& Lines) {
    Form1->Memo1->Clear();
    for (const std::string& Line : Lines) Form1->Memo1->Lines().Add(Line);
  }
};
