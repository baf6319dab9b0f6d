// Standard output that is never lost in silence: the streams are made safe to write to at the
// start of a command, and at its end every byte written is known to have arrived, or the user
// is told why not.
#pragma once

#include <string_view>

#include "classlib/cli/ExitStatus.h"

// Makes sure descriptors 0, 1 and 2 are open before anything else opens a file, so that a file
// the command opens later can never take the place of a closed standard stream. A closed one
// is opened on /dev/null for the direction it is not used in, so that reading standard input
// or writing standard output then fails with "Bad file descriptor" instead of succeeding.
void ProtectStandardStreams();

// Ends a command that would exit with Status: flushes std::cout and standard output, closes
// standard output, and checks that every write since the start reached it (the stream's error
// state is sticky, so a write that failed in the middle is found here too). Returns Status when
// all arrived. Otherwise writes "Program: write error: REASON" to standard error and returns
// FailedStatus; a closed pipe (EPIPE) returns ExitBrokenPipe with no message, as a reader such
// as head expects.
int FinishOutput(std::string_view Program, int Status, int FailedStatus);
