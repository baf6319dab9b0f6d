// pelvane's messages, in the kit's form.
#include "pelvane/cli/Arguments.h"

#include <iostream>

#include "classlib/cli/OptionReader.h"

// Puts the program's name on each message, directly here and through the class library's
// three-argument UsageError below.
void PrintError(std::string_view Message) {
  std::cerr << ProgramName << ": " << Message << '\n';
}

int UsageError(std::string_view Command, std::string_view Message) {
  return UsageError(ProgramName, Command, Message);
}
