// openDocument: hands a path or URL to xdg-open, started directly (no shell) and reaped.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "engine/system/system.h"

extern char **environ;

namespace {

// The child gets no input, its output goes nowhere (standard output may carry the game's
// console text), and it starts with default signal handling.
void prepareChild(posix_spawn_file_actions_t *actions, posix_spawnattr_t *attributes) {
  posix_spawn_file_actions_init(actions);
  posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_init(attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  sigaddset(&signals, SIGCHLD);
  posix_spawnattr_setsigdefault(attributes, &signals);
  posix_spawnattr_setflags(attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// Waits for the child in the background so that it never lingers as a zombie.
void reapLater(pid_t child) {
  try {
    std::thread([child] {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error &) {
    int status = 0;  // no thread to spare: wait here instead
    waitpid(child, &status, 0);
  }
}

}  // namespace

void KSystem::openDocument(const char *pathOrUrl) {
  if (!pathOrUrl || !*pathOrUrl) return;
  // A leading '-' would be read as an option; "./" keeps it a relative path.
  std::string argument = pathOrUrl[0] == '-' ? std::string("./") + pathOrUrl : pathOrUrl;
  char program[] = "xdg-open";
  char *arguments[] = {program, argument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  prepareChild(&actions, &attributes);
  pid_t child = 0;
  int error = posix_spawnp(&child, program, &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    log("System: cannot start xdg-open for %s: %s, ERROR", pathOrUrl, strerror(error));
    return;
  }
  reapLater(child);
}
