// One way to read a command's options, the same in every command of both programs: long
// options as "--name VALUE" or "--name=VALUE", short ones as "-n VALUE" or "-nVALUE", "--"
// ending the options, "-" an operand (standard input), and operands anywhere between options.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class OptionValue {
  None,      // a flag: "--json"; "--json=x" is an error
  Required,  // "--jobs 4" or "--jobs=4"; a missing value is an error
  Optional,  // only "--color" or "--color=always": the value is never the next argument
};

struct OptionSpec {
  std::string_view Long;  // the name without its dashes: "time-limit"
  char Short = 0;         // 'j' for "-j", or 0
  OptionValue Value = OptionValue::None;
};

// An option as read: its spec's long name, and the value given with it, if any.
struct OptionFound {
  std::string_view Name;
  std::string_view Value;
  bool HasValue = false;
};

// Reads Arguments in order against Specs. Each call of Next gives the next option; operands
// are collected on the way, in order, into Operands. Next returns false at the end, or with
// Error set ("unknown option '--frob'", "option '--file' needs a value", "option '--json'
// takes no value"), names quoted as PrintableText shows them.
class OptionReader {
 public:
  OptionReader(std::vector<std::string_view> Arguments, std::vector<OptionSpec> Specs)
      : Arguments(std::move(Arguments)), Specs(std::move(Specs)) {}

  bool Next(OptionFound& Found);

  std::vector<std::string_view> Operands;
  std::string Error;

 private:
  const OptionSpec* FindLong(std::string_view Name) const;
  const OptionSpec* FindShort(char Letter) const;

  std::vector<std::string_view> Arguments;
  std::vector<OptionSpec> Specs;
  size_t Next_ = 0;
  bool OnlyOperands = false;
};

// Text quoted for a message: 'text', with control characters and invalid bytes as U+FFFD.
std::string QuotedText(std::string_view Text);

// Reads Text as a whole decimal number from Low to High into Value; false if it is not one.
bool ParseWholeNumber(std::string_view Text, uint64_t Low, uint64_t High, uint64_t& Value);

// The largest time limit taken as a time: longer is no limit at all, and the clocks never
// meet a number this large.
inline constexpr double LongestTimeLimit = 1e9;

// Reads Text as seconds: a decimal number above 0 ("2.5", "1e3"), or "inf", "infinity" or any
// number above LongestTimeLimit for no limit, which gives LongestTimeLimit. Returns false for
// anything else (0, negative, "nan", "5s", an empty text).
bool ParseSeconds(std::string_view Text, double& Seconds);

// Reads Text as an amount of memory: a whole number with a unit K, M, G or T (powers of 1024,
// "512M", "4G"), or bytes without one, from Low to High; false otherwise.
bool ParseBytes(std::string_view Text, uint64_t Low, uint64_t High, uint64_t& Bytes);

// "Program: Command: Message" on standard error, then "Try 'Program Command --help' for more
// information."; returns ExitUsage. Command may be empty.
int UsageError(std::string_view Program, std::string_view Command, std::string_view Message);
