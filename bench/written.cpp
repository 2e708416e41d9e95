// written file command [argument...]
//
// Runs the command and puts into the file the bytes that it made the system write to the disk, as
// /proc/PID/io counts them in "write_bytes": pages that it dirtied, also those that were dropped
// before they reached the disk. Ends as the command ended. A command that cannot be started or
// waited for, or a count that cannot be stored, is told on stderr and leaves no count: a figure
// that was not measured is no figure.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

int Failed(const char* what, const char* name, int error) {
  std::fprintf(stderr, "written: cannot %s %s: %s\n", what, name, std::strerror(error));
  return 127;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: written file command [argument...]\n", stderr);
    return 2;
  }
  const char* const command = argv[2];
  // The child sends the reason why it could not start down this pipe, which a successful start
  // closes without a word.
  int start[2];
  if (pipe2(start, O_CLOEXEC) != 0) return Failed("start", command, errno);
  const pid_t child = fork();
  if (child < 0) return Failed("start", command, errno);
  if (child == 0) {
    close(start[0]);
    execvp(command, argv + 2);
    const int error = errno;
    (void)!write(start[1], &error, sizeof error);
    _exit(127);
  }
  close(start[1]);
  int start_error = 0;
  ssize_t got = 0;
  do {
    got = read(start[0], &start_error, sizeof start_error);
  } while (got < 0 && errno == EINTR);
  close(start[0]);

  int status = 0;
  rusage usage{};
  pid_t waited = 0;
  do {
    waited = wait4(child, &status, 0, &usage);
  } while (waited < 0 && errno == EINTR);
  if (waited != child) return Failed("wait for", command, errno);
  if (got == sizeof start_error) return Failed("start", command, start_error);

  // The kernel counts the output blocks of a process in units of 512 bytes.
  std::ofstream count(argv[1]);
  count << usage.ru_oublock * 512 << '\n';
  count.close();
  if (!count) return Failed("write the count to", argv[1], errno);
  if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "written: %s ended by signal %d\n", command, WTERMSIG(status));
    return 128 + WTERMSIG(status);
  }
  return WEXITSTATUS(status);
}
