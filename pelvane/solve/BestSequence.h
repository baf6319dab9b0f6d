// The proven best sequence: the highest score that any sequence can reach on the empty board,
// for any letters, an exact letter budget, or a beginning that is fixed, found by an exhaustive
// search over the drop engine's own moves and proven by it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct SolveQuestion {
  // The beginning of every sequence, read as the engine reads a sequence: trimmed, upper-cased,
  // every character without a colour a position that plays nothing. Only its first 36
  // positions play, as with any sequence; a prefix that long leaves nothing to choose.
  std::string Prefix;
  // When HasBudget is set, every sequence holds exactly Letters[0] R, Letters[1] Y,
  // Letters[2] G and Letters[3] B among its 36 positions (the prefix's included).
  bool HasBudget = false;
  std::array<int32_t, 4> Letters{};
  // Count every optimal sequence and every optimal final board; with ListAll also list them.
  bool All = false;
  bool ListAll = false;
  // Worker threads for the search (1: the calling thread alone).
  int32_t Jobs = 1;
  // When given, setting it from any thread ends the search soon; the answer is then Cancelled.
  const std::atomic<bool>* Cancel = nullptr;
};

enum class SolveOutcome {
  ProvenOptimal,  // BestScore is the maximum, and Sequence reaches it
  NoSequence,     // the budget cannot be met with the prefix (or does not sum to 36)
  Unproven,       // a premise of the proof failed on a move of the engine; nothing is claimed
  Cancelled,      // the question's Cancel was set before the search ended; nothing is claimed
};

struct SolveAnswer {
  SolveOutcome Outcome = SolveOutcome::Unproven;
  int32_t BestScore = 0;
  // The prefix as given followed by the completion's letters: PlaySequence of this text into
  // the empty board gives BestScore, which has been checked before it is returned.
  std::string Sequence;
  // The colours of Sequence's final board, row by row from the apex, '/' between rows.
  std::string Board;
  // With All: the number of completions (every one of them letters only) and of distinct final
  // boards that reach BestScore; with ListAll their texts, each replayed before it is listed.
  // Counts too large for 64 bits stay at the largest value. Boards are counted (BoardsCounted)
  // only when there are at most two million optimal sequences.
  uint64_t OptimalSequences = 0;
  uint64_t OptimalBoards = 0;
  bool BoardsCounted = false;
  std::vector<std::string> Sequences;
  std::vector<std::string> Boards;
  // Engine states after a rest that the search examined: a measure of its work.
  uint64_t StatesExamined = 0;
};

// Answers Question. Plays on engine states of its own (one per worker), so it may run on any
// thread while the window or another solver plays on theirs.
SolveAnswer SolveBest(const SolveQuestion& Question);

// The number of positions of Text that the engine plays, read as SolveQuestion::Prefix is:
// at most 36.
int32_t SequencePositions(const std::string& Text);
