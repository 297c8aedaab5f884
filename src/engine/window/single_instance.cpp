// The single-instance test: an exclusive lock on a file named after the window class name.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/system/system.h"
#include "engine/window/window.h"

namespace {

char className[256] = "__vandu_default_wclass_";
int lockFile = -1;  // held open (and locked) until the process ends

}  // namespace

const char *KWindow::getClassName() { return className; }

bool KWindow::isAlreadyRunning(const char *name, const char *lockFolder) {
  snprintf(className, sizeof className, "__vandu_wclass_%s__", name ? name : "");
  // A name from outside must stay one file name inside the folder.
  char fileName[256];
  snprintf(fileName, sizeof fileName, "%s", className);
  for (char *c = fileName; *c; c++) {
    if (*c == '/' || *c == '\\') *c = '_';
  }
  char path[KSystem::kPathSize * 2];
  snprintf(path, sizeof path, "%s/%s", lockFolder ? lockFolder : ".", fileName);

  if (lockFile >= 0) close(lockFile);
  lockFile = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFile < 0) {
    // Without a lock file there is no way to tell; let this instance run.
    KSystem::log("Game: cannot open the instance lock %s (%s), WARNING", path, strerror(errno));
    return false;
  }
  if (flock(lockFile, LOCK_EX | LOCK_NB) == 0) return false;
  bool held = errno == EWOULDBLOCK;
  close(lockFile);
  lockFile = -1;
  if (held) KSystem::log("Game: another instance is already running");
  return held;
}
