// The option reader, the readers of numbers, seconds and amounts, and the usage message.
#include "classlib/cli/OptionReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "classlib/cli/ExitStatus.h"
#include "classlib/rtl/SysUtils.h"
#include "classlib/rtl/Translation.h"

// Splits a command's arguments into options and operands, parses option values and prints usage
// errors. OptionReader keeps its place in Next_ between calls: Next collects operands as it passes
// them and returns at each option it finds in Specs. It returns false both at the end and on a
// fault, so a caller must look at Error after its loop. The parsers set their output only when
// they return true.
std::string QuotedText(std::string_view Text) {
  return "'" + PrintableText(Text) + "'";
}

const OptionSpec* OptionReader::FindLong(std::string_view Name) const {
  for (const OptionSpec& Spec : Specs) {
    if (Spec.Long == Name) return &Spec;
  }
  return nullptr;
}

const OptionSpec* OptionReader::FindShort(char Letter) const {
  for (const OptionSpec& Spec : Specs) {
    if (Spec.Short != 0 && Spec.Short == Letter) return &Spec;
  }
  return nullptr;
}

bool OptionReader::Next(OptionFound& Found) {
  while (Next_ < Arguments.size()) {
    const std::string_view Argument = Arguments[Next_++];
    if (OnlyOperands || Argument == "-" || !Argument.starts_with('-')) {
      Operands.push_back(Argument);
      continue;
    }
    if (Argument == "--") {
      OnlyOperands = true;
      continue;
    }
    const bool Long = Argument.starts_with("--");
    std::string_view Name;
    std::string_view Written;
    const OptionSpec* Spec = nullptr;
    // Clears the last option's value, which would otherwise look like this one's.
    Found = OptionFound{};
    if (Long) {
      // Only the first = splits: --name=a=b gives the value a=b. Without one, Equals is npos and
      // substr keeps the whole argument.
      const size_t Equals = Argument.find('=');
      Written = Argument.substr(0, Equals);
      Name = Written.substr(2);
      Spec = FindLong(Name);
      if (Equals != std::string_view::npos) {
        Found.Value = Argument.substr(Equals + 1);
        Found.HasValue = true;
      }
    } else {
      Written = Argument.substr(0, 2);
      Spec = FindShort(Argument[1]);
      // Whatever follows the letter is its value, so -j4 gives 4 and flags cannot be joined behind
      // one dash.
      if (Argument.size() > 2) {
        Found.Value = Argument.substr(2);
        Found.HasValue = true;
      }
    }
    if (Spec == nullptr) {
      Error = Translated(Say("unknown option %s", {QuotedText(Long ? Written : Argument)}));
      return false;
    }
    Found.Name = Spec->Long;
    const std::string Shown = QuotedText(Written);
    if (Spec->Value == OptionValue::None && Found.HasValue) {
      Error = Translated(Say("option %s takes no value", {Shown}));
      return false;
    }
    if (Spec->Value == OptionValue::Required && !Found.HasValue) {
      if (Next_ == Arguments.size()) {
        Error = Translated(Say("option %s needs a value", {Shown}));
        return false;
      }
      // The next argument is taken whatever it looks like, even if it starts with a dash.
      Found.Value = Arguments[Next_++];
      Found.HasValue = true;
    }
    return true;
  }
  return false;
}

bool ParseWholeNumber(std::string_view Text, uint64_t Low, uint64_t High, uint64_t& Value) {
  uint64_t Parsed = 0;
  const char* End = Text.data() + Text.size();
  const auto [Stop, Fault] = std::from_chars(Text.data(), End, Parsed);
  // from_chars stops at the first character that is not a digit, so 12x leaves Stop short of End;
  // a number beyond 64 bits sets Fault.
  if (Text.empty() || Fault != std::errc() || Stop != End) return false;
  if (Parsed < Low || Parsed > High) return false;
  Value = Parsed;
  return true;
}

bool ParseSeconds(std::string_view Text, double& Seconds) {
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string Copy(Text);
  if (Copy.empty() || Copy.front() == ' ' || Copy.front() == '+') return false;
  char* End = nullptr;
  // strtod reads "1e999" as HUGE_VAL and "inf" as infinity: both are "no limit" here.
  const double Value = std::strtod(Copy.c_str(), &End);
  if (*End != '\0' || std::isnan(Value) || !(Value > 0)) return false;
  Seconds = std::min(Value, LongestTimeLimit);
  return true;
}

bool ParseBytes(std::string_view Text, uint64_t Low, uint64_t High, uint64_t& Bytes) {
  uint64_t Scale = 1;
  if (!Text.empty()) {
    const std::string_view Units = "KMGT";
    if (const size_t Unit = Units.find(UpCase(Text.back())); Unit != std::string_view::npos) {
      // K is at index 0 and shifts by 10, M at index 1 by 20, so 512M is 512 * 1048576 bytes.
      Scale = uint64_t{1} << (10 * (Unit + 1));
      Text.remove_suffix(1);
    }
  }
  uint64_t Count = 0;
  // Bounding Count by UINT64_MAX / Scale keeps the products below from wrapping round. A unit
  // without digits fails here too, as its text is now empty.
  if (!ParseWholeNumber(Text, 0, UINT64_MAX / Scale, Count)) return false;
  if (Count * Scale < Low || Count * Scale > High) return false;
  Bytes = Count * Scale;
  return true;
}

int UsageError(std::string_view Program, std::string_view Command, std::string_view Message) {
  const std::string Space = Command.empty() ? "" : " ";
  const std::string Help = std::string(Program) + Space + std::string(Command) + " --help";
  std::cerr << Program << ": " << Command << (Command.empty() ? "" : ": ") << Message << '\n'
            << Translated(Say("Try '%s' for more information.", {Help})) << '\n';
  return ExitUsage;
}
