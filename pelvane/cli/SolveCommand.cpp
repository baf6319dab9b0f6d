// Reading the solver's options and printing its proven answer.
#include "pelvane/cli/SolveCommand.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/solve/BestSequence.h"

// Reads the options into a SolveQuestion, lets SolveBest answer it, and prints the SolveAnswer as
// text or JSON. Options are handled as they are met, but rules that join two of them wait until
// all are read, so their order does not matter. The answer's Outcome then decides the rest:
// without a fitting sequence no answer is printed, and with a failed proof the answer is printed
// marked as not proven and the status is still 1.
const std::string_view SolveUsage = R"(Usage: pelvane solve [OPTION]...
Find the best score that any sequence can reach from the empty board, prove it by an
exhaustive search over the drop engine's own moves and count, and print it with a sequence
that reaches it. Every sequence printed has been played and counted as ">>" does.

      --free            any 36 letters (the default)
      --letters R,Y,G,B exactly R reds, Y yellows, G greens and B blues, 36 in all (9,9,9,9
                        is the window's search's own)
      --prefix TEXT     the sequence begins with TEXT, read as ">>" reads a sequence: either
                        case, blanks at its start ignored, any other character than R, Y, G
                        and B a position that plays nothing, no position after the 36th played
  -a, --all             also count every optimal sequence and every optimal final board;
                        with --json, list them
  -j, --jobs J          search on J threads (default 1)
      --json            print the result as one JSON object
  -h, --help            show this help and exit

Exit status: 0 when the best score is proven; 1 when no sequence holds the letters with the
prefix, or when a proof failed (then nothing is claimed); 2 for a usage error.
)";

namespace {

// No sequence holds the letters with the prefix, or a proof failed.
constexpr int ExitNotFound = 1;
// Small enough for the cast to the 32-bit Jobs field.
constexpr uint64_t MaxJobs = 1024;

// Reads "R,Y,G,B": four whole numbers from 0 to 36 that sum to 36.
bool ParseLetters(std::string_view Text, std::array<int32_t, 4>& Letters) {
  int32_t Sum = 0;
  for (size_t I = 0; I < Letters.size(); ++I) {
    // The first three counts each need a comma after them; the fourth takes all the text that is
    // left. "9,9,18" fails on the third pass, where no comma remains, and in "9,9,9,9,0" the
    // fourth piece is "9,0", handed whole to ParseNumber.
    const size_t Comma = I + 1 < Letters.size() ? Text.find(',') : Text.size();
    if (Comma == std::string_view::npos) return false;
    uint64_t Count = 0;
    if (!ParseNumber(Text.substr(0, Comma), 0, CellCount, Count)) return false;
    // Letters may be partly overwritten when a later count fails, so the caller must not use it
    // after false.
    Letters[I] = static_cast<int32_t>(Count);
    Sum += Letters[I];
    // After the fourth count Comma equals the text's size, and removing one character more than
    // the view holds would be undefined; the minimum prevents that.
    Text.remove_prefix(std::min(Comma + 1, Text.size()));
  }
  return Sum == CellCount;
}

// Text as a JSON string: quotes and backslashes escaped, control characters as \u00XX; other
// bytes (UTF-8 included) as they are.
std::string JsonString(std::string_view Text) {
  std::string Out = "\"";
  for (const char Ch : Text) {
    if (Ch == '"' || Ch == '\\') {
      Out += '\\';
      // The unsigned cast keeps UTF-8 bytes out of this branch where char is signed, since they
      // would be negative and so below 0x20. The escape takes six characters and a terminator,
      // within the eight of the buffer.
      Out += Ch;
    } else if (static_cast<unsigned char>(Ch) < 0x20) {
      char Escape[8];
      std::snprintf(Escape, sizeof Escape, "\\u%04x", static_cast<unsigned>(Ch));
      Out += Escape;
    } else {
      Out += Ch;
    }
  }
  return Out + "\"";
}

// An empty list gives "[]"; the comma goes before every text but the first.
std::string JsonList(const std::vector<std::string>& Texts) {
  std::string Out = "[";
  for (size_t I = 0; I < Texts.size(); ++I) Out += (I ? "," : "") + JsonString(Texts[I]);
  return Out + "]";
}

// The set of keys depends on the question and the answer. "letters" is always there, null without
// a budget, while the optimal_ keys appear just with --all.
void PrintJson(const SolveQuestion& Question, const SolveAnswer& Answer) {
  std::cout << "{\"best\":" << Answer.BestScore
            << ",\"proven\":" << (Answer.Outcome == SolveOutcome::ProvenOptimal ? "true" : "false")
            << ",\"sequence\":" << JsonString(Answer.Sequence)
            << ",\"board\":" << JsonString(Answer.Board) << ",\"letters\":";
  if (Question.HasBudget) {
    std::cout << '[' << Question.Letters[0] << ',' << Question.Letters[1] << ','
              << Question.Letters[2] << ',' << Question.Letters[3] << ']';
  } else {
    std::cout << "null";
  }
  std::cout << ",\"prefix\":" << JsonString(Question.Prefix);
  if (Question.All) {
    std::cout << ",\"optimal_sequences\":" << Answer.OptimalSequences << ",\"optimal_boards\":";
    // When the boards were not counted, optimal_boards is null and the keys "sequences" and
    // "boards" are left out, so a reader of the output must not expect them.
    if (Answer.BoardsCounted) {
      std::cout << Answer.OptimalBoards << ",\"sequences\":" << JsonList(Answer.Sequences)
                << ",\"boards\":" << JsonList(Answer.Boards);
    } else {
      std::cout << "null";
    }
  }
  std::cout << ",\"states\":" << Answer.StatesExamined << "}\n";
}

void PrintText(const SolveQuestion& Question, const SolveAnswer& Answer) {
  const bool Proven = Answer.Outcome == SolveOutcome::ProvenOptimal;
  std::cout << "best " << Answer.BestScore << (Proven ? " (proven optimal)" : " (not proven)")
            << '\n'
            << "sequence " << Answer.Sequence << '\n'
            << "board    " << Answer.Board << '\n';
  if (Question.All) {
    std::cout << "optimal sequences " << Answer.OptimalSequences << '\n' << "optimal boards    ";
    if (Answer.BoardsCounted) {
      std::cout << Answer.OptimalBoards << '\n';
    } else {
      std::cout << "not counted (too many sequences to play one by one)\n";
    }
  }
}

}  // namespace

int SolveCommand(const ArgumentList& Arguments) {
  ArgumentReader Reader(Arguments);
  SolveQuestion Question;
  bool Json = false;
  bool Free = false;
  while (!Reader.Done()) {
    std::string_view Value;
    uint64_t Number = 0;
    // Captures Value by reference, so it reports what Option stores there later in the same pass.
    // It prints the error and gives the exit status to return.
    const auto Invalid = [&](std::string_view Option) {
      return UsageError("solve",
                        "invalid value '" + std::string(Value) + "' for " + std::string(Option));
    };
    if (Reader.Flag("--help", "-h")) {
      std::cout << SolveUsage;
      return ExitSuccess;
    }
    if (Reader.Flag("--json")) {
      Json = true;
    } else if (Reader.Flag("--all", "-a")) {
      Question.All = true;
    } else if (Reader.Flag("--free")) {
      Free = true;
    } else if (Reader.Option("--letters", "", Value)) {
      // Option can match and still leave an error in the reader. Parsing is skipped then, so that
      // the reader's message, returned at the end of the pass, is the one shown.
      if (Reader.Error.empty() && !ParseLetters(Value, Question.Letters)) {
        return UsageError("solve", "--letters needs four counts R,Y,G,B that sum to 36, not '" +
                                       std::string(Value) + "'");
      }
      Question.HasBudget = true;
    } else if (Reader.Option("--prefix", "", Value)) {
      Question.Prefix = std::string(Value);
    } else if (Reader.Option("--jobs", "-j", Value)) {
      if (Reader.Error.empty() && !ParseNumber(Value, 1, MaxJobs, Number)) {
        return Invalid("--jobs");
      }
      Question.Jobs = static_cast<int32_t>(Number);
    } else if (Reader.EndOfOptions()) {
      continue;
    } else {
      // Reached by unknown options and stray operands alike.
      return UsageError("solve", "unexpected argument '" + std::string(Reader.Current()) + "'");
    }
    if (!Reader.Error.empty()) return UsageError("solve", Reader.Error);
  }
  // --free changes nothing else: a question without a budget is already free.
  if (Free && Question.HasBudget)
    return UsageError("solve", "--free and --letters exclude each other");
  // The lists are requested just for JSON, because PrintText shows counts alone.
  Question.ListAll = Question.All && Json;

  const SolveAnswer Answer = SolveBest(Question);
  // Tested before any printing, so standard output stays empty in this case.
  if (Answer.Outcome == SolveOutcome::NoSequence) {
    PrintError("no sequence holds those letters" +
               std::string(Question.Prefix.empty() ? "" : " with that prefix"));
    return ExitNotFound;
  }
  if (Json) {
    PrintJson(Question, Answer);
  } else {
    PrintText(Question, Answer);
  }
  // The answer has already been printed with its "not proven" mark; the message and status 1 let a
  // script notice without parsing it.
  if (Answer.Outcome != SolveOutcome::ProvenOptimal) {
    PrintError("a premise of the proof failed on a move of the engine; the score is not proven");
    return ExitNotFound;
  }
  return ExitSuccess;
}
