// Options, errors, numbers and input files for the commands.
#include "pelvane/cli/Arguments.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>

void PrintError(std::string_view Message) {
  std::cerr << "pelvane: " << Message << '\n';
}

int UsageError(std::string_view Command, std::string_view Message) {
  PrintError(Message);
  std::cerr << "Try 'pelvane " << Command << (Command.empty() ? "" : " ") << "--help'.\n";
  return ExitUsage;
}

bool ArgumentReader::Flag(std::string_view Long, std::string_view Short) {
  if (Done() || OnlyOperands) return false;
  const std::string_view A = Current();
  if (A == Long || (!Short.empty() && A == Short)) {
    ++Next;
    return true;
  }
  if (A.starts_with(Long) && A.size() > Long.size() && A[Long.size()] == '=') {
    Error = "option '" + std::string(Long) + "' takes no value";
    ++Next;
    return true;
  }
  return false;
}

bool ArgumentReader::Option(std::string_view Long, std::string_view Short,
                            std::string_view& Value) {
  if (Done() || OnlyOperands) return false;
  const std::string_view A = Current();
  if (A.starts_with(Long) && A.size() > Long.size() && A[Long.size()] == '=') {
    Value = A.substr(Long.size() + 1);
    ++Next;
    return true;
  }
  if (A != Long && (Short.empty() || A != Short)) return false;
  ++Next;
  if (Done()) {
    Error = "option '" + std::string(A) + "' needs a value";
    return true;
  }
  Value = Arguments[Next++];
  return true;
}

bool ArgumentReader::EndOfOptions() {
  if (Done() || OnlyOperands || Current() != "--") return false;
  OnlyOperands = true;
  ++Next;
  return true;
}

bool ArgumentReader::Operand(std::string_view& Value) {
  if (Done()) return false;
  const std::string_view A = Current();
  if (!OnlyOperands && A.size() > 1 && A[0] == '-') return false;
  Value = A;
  ++Next;
  return true;
}

bool ParseNumber(std::string_view Text, uint64_t Low, uint64_t High, uint64_t& Value) {
  uint64_t Parsed = 0;
  const char* End = Text.data() + Text.size();
  const auto [Stop, Fault] = std::from_chars(Text.data(), End, Parsed);
  if (Text.empty() || Fault != std::errc() || Stop != End) return false;
  if (Parsed < Low || Parsed > High) return false;
  Value = Parsed;
  return true;
}

bool ReadInput(std::string_view Path, std::string& Text, std::string& Error) {
  const bool Standard = Path == "-";
  const std::string Name = Standard ? "standard input" : std::string(Path);
  std::FILE* File = Standard ? stdin : std::fopen(Name.c_str(), "rb");
  if (File == nullptr) {
    Error = "cannot open " + Name + ": " + std::strerror(errno);
    return false;
  }
  Text.clear();
  char Buffer[65536];
  bool TooLarge = false;
  size_t Got = 0;
  while ((Got = std::fread(Buffer, 1, sizeof Buffer, File)) > 0) {
    if (Text.size() + Got > MaxInputBytes) {
      TooLarge = true;
      break;
    }
    Text.append(Buffer, Got);
  }
  const bool Failed = std::ferror(File) != 0;
  const int ReadError = errno;
  if (!Standard) std::fclose(File);
  if (TooLarge) {
    Error = Name + " is larger than 16 MB: too large to be a sequence";
    return false;
  }
  if (Failed) {
    Error = "cannot read " + Name + ": " + std::strerror(ReadError);
    return false;
  }
  return true;
}
