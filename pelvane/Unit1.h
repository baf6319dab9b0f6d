// The window of the triangle drop puzzle: the sequence box, the step, play-all and clear
// commands, the score box and the board picture; and the search for high-scoring sequences
// that the window class carries but no control invokes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "classlib/controls/Forms.h"
#include "classlib/controls/WorkerRun.h"
#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/picture/BoardPainting.h"
#include "pelvane/solve/BestSequence.h"

class TForm1 : public TForm {
 public:
  TForm1();

  TImage* Image1;
  TEdit* Edit1;
  TButton* Button2;
  TEdit* Edit2;
  TButton* Button1;
  TButton* Button3;

  // The one engine state the window shows, and the painter that shows it on Image1's
  // picture. Everything else that plays (the solver, the commands, tests) works on a copy of
  // its own.
  EngineState Engine;
  BoardPainter Painter;

  // The sequence the search improves, nine of each letter; and the best count of its run.
  std::string SearchSeq;
  int32_t BestScore = 0;

  // Where the search meets the rest of the window, replaceable so that tests can count the
  // calls or replay a run: handling pending messages, playing a candidate into the window's
  // board and painting it, counting the board with its dots, and drawing r with
  // 0 <= r < Range from the window's generator.
  std::function<void()> SearchProcessMessages = [] { Application->ProcessMessages(); };
  std::function<void(std::string_view Candidate)> SearchPlay = [this](std::string_view Candidate) {
    PlayAndPaint(Candidate);
  };
  std::function<int32_t()> SearchCount = [this] { return CountAndMark().Score; };
  std::function<int32_t(int32_t Range)> Random = [this](int32_t Range) {
    return Generator.Random(Range);
  };

  // The window's side of the rules: paints every cell of Engine's board in cell order, as
  // the play-all leaves it to be shown.
  void PaintBoard();
  // Plays Text into Engine with the play-all and paints the whole board.
  void PlayAndPaint(std::string_view Text);
  // Counts Engine's board and draws the dot of each counted cell in cell order; returns the
  // count (the score and the counted cells).
  BoardCount CountAndMark();

  // Seeds the generator, sets the engine and search state, builds and paints the empty
  // board and sets the start sequence (whose setting resets the board once).
  void FormCreate(TObject* Sender);
  // ">>": plays the whole sequence into the board as it stands and shows the score.
  void Button1Click(TObject* Sender);
  // ">": one move of the sequence, painted; shows the score once the sequence is played.
  void Button2Click(TObject* Sender);
  // "Clear": empties the board, as a change of the sequence does.
  void Button3Click(TObject* Sender);
  // Any change of the sequence text empties the board.
  void Edit1Change(TObject* Sender);
  // Image1 is about to paint: the drawing held back so far is carried out on its picture.
  void Image1Paint(TObject* Sender);
  // The sequence search: 100 passes over every exchange of two letters of SearchSeq.
  void Button4Click(TObject* Sender);
  // Rearranges the 36 letters of Text into a random order, drawing one letter at a time with
  // Random.
  void ShuffleSequence(std::string& Text);
  // The sequence box's menu: "Best sequence" puts a proven best sequence into the box, "Best
  // completion" completes the text typed so far to the best score it can still reach. Each
  // solves on a worker thread while the window goes on painting; choosing the same entry
  // again, Escape or a change of the text cancels it.
  void BestSequenceClick(TObject* Sender);
  void BestCompletionClick(TObject* Sender);

  // What the menu's entries ask, on the worker thread: the solver, replaceable so that tests
  // can hold a run as long as they need.
  std::function<SolveAnswer(const SolveQuestion&)> Solver = SolveBest;
  // Whether a solve of the menu is running.
  bool Solving() const { return SolveRun.Running(); }

 private:
  // Empties the board, the picture and the score box and puts the engine back to the
  // first letter.
  void ResetBoard();
  // Writes the score into the score box and repaints it at once.
  void ShowScore(int32_t Score);
  // Starts solving for the best sequence that begins with Prefix, or cancels the run that
  // Entry (the menu entry chosen) started. The answer goes into the sequence box if it is
  // proven and the box still holds the text it was asked for.
  void ShowBestSequence(const std::string& Entry, const std::string& Prefix);

  // The platform's generator behind Random, seeded from the clock when the window is created.
  TRandomGenerator Generator;
  TWorkerRun SolveRun;
  std::string SolvingEntry;  // the menu entry of the run in SolveRun
};

extern TForm1* Form1;
