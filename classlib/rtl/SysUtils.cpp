// Run-time string routines and the replaceable pseudo-random generator.
#include "SysUtils.h"

#include <cassert>
#include <chrono>
#include <random>
#include <utility>

std::string UpperCase(std::string_view S) {
  std::string Result(S);
  for (char& Ch : Result) Ch = UpCase(Ch);
  return Result;
}

std::string Trim(std::string_view S) {
  auto IsSpaceOrControl = [](char Ch) { return static_cast<unsigned char>(Ch) <= 32; };
  size_t First = 0;
  size_t Last = S.size();
  while (First < Last && IsSpaceOrControl(S[First])) ++First;
  while (Last > First && IsSpaceOrControl(S[Last - 1])) --Last;
  return std::string(S.substr(First, Last - First));
}

std::string IntToStr(int32_t Value) {
  return std::to_string(Value);
}

namespace {

std::mt19937& Engine() {
  static std::mt19937 Generator(5489u);
  return Generator;
}

TRandomSource& Source() {
  static TRandomSource Current;
  return Current;
}

}  // namespace

int32_t Random(int32_t Range) {
  assert(Range >= 1);
  if (Source()) return Source()(Range);
  std::uniform_int_distribution<int32_t> Distribution(0, Range - 1);
  return Distribution(Engine());
}

void Randomize() {
  auto Ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Engine().seed(static_cast<std::mt19937::result_type>(Ticks));
}

TRandomSource SetRandomSource(TRandomSource NewSource) {
  return std::exchange(Source(), std::move(NewSource));
}
