// fork and exec with three pipes, read and written together so that no pipe fills up.
#include "tests/pelvane/cli/ProgramRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Starts a program in a child process whose standard streams are pipes, feeds it Input while
// collecting both of its outputs, and waits for it once both outputs have closed. RunPelvane and
// RunShell differ only in the program and arguments they pass in.
ProgramRun RunProgram(const char* Program, const std::vector<std::string>& Arguments,
                      const std::string& Input) {
  int In[2], Out[2], Err[2];
  ProgramRun Run;
  // When a pipe cannot be made, the result keeps its default status of -1 and empty outputs.
  if (pipe(In) != 0 || pipe(Out) != 0 || pipe(Err) != 0) return Run;
  const pid_t Child = fork();
  if (Child == 0) {
    dup2(In[0], STDIN_FILENO);
    dup2(Out[1], STDOUT_FILENO);
    dup2(Err[1], STDERR_FILENO);
    // The duplicates stay open. A copy of In[1] left in the child would keep its standard input
    // from ever reaching its end.
    for (int Fd : {In[0], In[1], Out[0], Out[1], Err[0], Err[1]}) close(Fd);
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(Name);
    setenv("P", PELVANE_PROGRAM, 1);
    // A test runner may ignore SIGPIPE; the program is to meet a closed pipe as a shell's
    // commands do.
    signal(SIGPIPE, SIG_DFL);
    std::vector<char*> Argv{const_cast<char*>(Program)};
    for (const std::string& A : Arguments) Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    execv(Program, Argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process, and 127 is the shell's status for a command not found.
    _exit(127);
  }
  // The parent gives up the child's ends; while it held a write end of Out or Err, reading that
  // pipe would never report the end.
  close(In[0]);
  close(Out[1]);
  close(Err[1]);
  signal(SIGPIPE, SIG_IGN);  // a program that stops reading early must not end the test
  size_t Written = 0;
  int InFd = In[1];
  if (Input.empty()) {
    close(InFd);
    InFd = -1;
  }
  bool OutOpen = true, ErrOpen = true;
  while (OutOpen || ErrOpen) {
    pollfd Fds[3] = {{Out[0], POLLIN, 0}, {Err[0], POLLIN, 0}, {InFd, POLLOUT, 0}};
    poll(Fds, InFd >= 0 ? 3 : 2, -1);
    char Buffer[65536];
    const auto Drain = [&](pollfd& Fd, bool& Open, std::string& Into) {
      // A pipe that was closed with nothing left in it may report only POLLHUP, and the read that
      // follows then returns 0 and marks it as finished.
      if (!Open || !(Fd.revents & (POLLIN | POLLHUP | POLLERR))) return;
      const ssize_t Got = read(Fd.fd, Buffer, sizeof Buffer);
      if (Got <= 0) {
        Open = false;
      } else {
        Into.append(Buffer, static_cast<size_t>(Got));
      }
    };
    Drain(Fds[0], OutOpen, Run.Out);
    Drain(Fds[1], ErrOpen, Run.Err);
    if (InFd >= 0 && (Fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      // A write may take only part of the input, so Written remembers where the next one starts.
      const ssize_t Put = write(InFd, Input.data() + Written, Input.size() - Written);
      if (Put > 0) Written += static_cast<size_t>(Put);
      if (Put <= 0 || Written == Input.size()) {
        close(InFd);
        InFd = -1;
      }
    }
  }
  // Still open if the program closed both outputs before taking all of its input.
  if (InFd >= 0) close(InFd);
  close(Out[0]);
  close(Err[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  // A program ended by a signal has no exit status and gives -1.
  Run.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return Run;
}

}  // namespace

ProgramRun RunPelvane(const std::vector<std::string>& Arguments, const std::string& Input) {
  return RunProgram(PELVANE_PROGRAM, Arguments, Input);
}

ProgramRun RunShell(const std::string& Script) {
  return RunProgram("/bin/sh", {"-c", Script}, "");
}
