// Run-time string routines and the pseudo-random generator.
#include "classlib/rtl/SysUtils.h"

#include <cassert>
#include <chrono>

std::string UpperCase(std::string_view S) {
  std::string Result(S);
  for (char& Ch : Result) Ch = UpCase(Ch);
  return Result;
}

std::string Trim(std::string_view S) {
  // The cast matters where char is signed: a byte such as 0xC3 would be negative there, pass the
  // test and be cut off the text.
  auto IsSpaceOrControl = [](char Ch) { return static_cast<unsigned char>(Ch) <= 32; };
  size_t First = 0;
  size_t Last = S.size();
  while (First < Last && IsSpaceOrControl(S[First])) ++First;
  while (Last > First && IsSpaceOrControl(S[Last - 1])) --Last;
  return std::string(S.substr(First, Last - First));
}

size_t Utf8CharacterLength(std::string_view Text, size_t At) {
  const auto Byte = [&](size_t I) -> unsigned {
    // Past the end this gives 0, which no continuation range admits, so a character cut short by
    // the end of Text fails the checks below without a length test.
    return I < Text.size() ? static_cast<unsigned char>(Text[I]) : 0u;
  };
  const unsigned Lead = Byte(At);
  if (Lead < 0x80) return 1;
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  size_t Length = 0;
  unsigned Low = 0x80;
  unsigned High = 0xBF;
  if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3;
    if (Lead == 0xE0) Low = 0xA0;
    // ED A0 80 would encode U+D800: its second byte A0 is above 9F, so the answer is 1.
    if (Lead == 0xED) High = 0x9F;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4;
    if (Lead == 0xF0) Low = 0x90;
    if (Lead == 0xF4) High = 0x8F;
  } else {
    return 1;
  }
  if (Byte(At + 1) < Low || Byte(At + 1) > High) return 1;
  for (size_t I = 2; I < Length; ++I) {
    if (Byte(At + I) < 0x80 || Byte(At + I) > 0xBF) return 1;
  }
  return Length;
}

std::string PrintableText(std::string_view S) {
  constexpr std::string_view Replacement = "\xEF\xBF\xBD";
  std::string Result;
  // Only a first guess: each replaced byte grows to three.
  Result.reserve(S.size());
  for (size_t At = 0; At < S.size();) {
    const size_t Length = Utf8CharacterLength(S, At);
    const auto Lead = static_cast<unsigned char>(S[At]);
    const bool Control = Lead < 0x20 || Lead == 0x7F;
    // A single byte above 127 is one that starts no well-formed character.
    if ((Length == 1 && Lead >= 0x80) || Control) {
      Result += Replacement;
    } else {
      Result.append(S.substr(At, Length));
    }
    // A bad byte advances by one, so what follows is judged afresh: E2 82 41 gives two
    // replacements, then "A".
    At += Length;
  }
  return Result;
}

std::string IntToStr(int32_t Value) {
  return std::to_string(Value);
}

int32_t TRandomGenerator::Random(int32_t Range) {
  assert(Range >= 1);
  // Both bounds are inclusive: Range 6 draws 0 to 5, Range 1 only 0.
  std::uniform_int_distribution<int32_t> Distribution(0, Range - 1);
  return Distribution(Engine);
}

void TRandomGenerator::Randomize() {
  auto Ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Seeding restarts the engine, so later draws don't depend on earlier ones.
  Engine.seed(static_cast<std::mt19937::result_type>(Ticks));
}
