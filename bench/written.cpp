// written file command [argument...]
//
// Runs the command and puts into the file the bytes that it made the system write to the disk, as
// /proc/PID/io counts them in "write_bytes": pages that it dirtied, also those that were dropped
// before they reached the disk. Ends as the command ended.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: written file command [argument...]\n", stderr);
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 2;
  // The kernel counts the output blocks of a process in units of 512 bytes.
  std::ofstream(argv[1]) << usage.ru_oublock * 512 << '\n';
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
