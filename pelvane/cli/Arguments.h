// What the commands share: their exit statuses, the reading of options and operands, error
// messages, numbers, and the reading of an input file or standard input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using ArgumentList = std::vector<std::string_view>;

// Exit statuses: success; a usage error or input that cannot be read (or output that
// cannot be written).
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitUsage = 2;

// Input larger than this is refused: a sequence is 36 letters, so a bigger file is not one.
inline constexpr size_t MaxInputBytes = 16u << 20;

// Writes "pelvane: Message" and a line break to standard error.
void PrintError(std::string_view Message);

// PrintError(Message), then a hint where the command's usage is described; returns ExitUsage.
int UsageError(std::string_view Command, std::string_view Message);

// Walks a command's arguments in order. Options are "--name VALUE", "--name=VALUE" or
// "-n VALUE"; "--" makes everything after it an operand; "-" alone is an operand (standard
// input). Each call looks at the current argument and takes it only when it matches.
class ArgumentReader {
 public:
  explicit ArgumentReader(ArgumentList Arguments) : Arguments(std::move(Arguments)) {}

  bool Done() const { return Next >= Arguments.size(); }
  std::string_view Current() const { return Arguments[Next]; }
  // Takes the flag Long or Short (Short may be empty). "--flag=value" is an error.
  bool Flag(std::string_view Long, std::string_view Short = {});
  // Takes the option Long or Short with its value; a missing value is an error.
  bool Option(std::string_view Long, std::string_view Short, std::string_view& Value);
  // Takes "--", after which every argument is an operand.
  bool EndOfOptions();
  // Takes an operand: anything after "--", "-", or an argument that does not start with '-'.
  bool Operand(std::string_view& Value);

  // Set when an option was given without its value or a flag with one.
  std::string Error;

 private:
  ArgumentList Arguments;
  size_t Next = 0;
  bool OnlyOperands = false;
};

// Reads Text as a whole decimal number from Low to High into Value; false if it is not one.
bool ParseNumber(std::string_view Text, uint64_t Low, uint64_t High, uint64_t& Value);

// Reads the whole of the file Path ("-": standard input) into Text. On failure returns false
// with Error saying why in a user's words: cannot be opened or read, or larger than
// MaxInputBytes.
bool ReadInput(std::string_view Path, std::string& Text, std::string& Error);
