// KSystem: process-wide services (data path, clock, log, folders, threads, dialogs).
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <string>

// A worker thread started by KSystem::startThread; filled in by it, owned by the caller.
struct KThread {
  void *handle = nullptr;  // the std::thread behind it
  void (*routine)(void *userData, int32_t argument) = nullptr;
  void *userData = nullptr;
  int32_t argument = 0;
  std::atomic<bool> finished{false};  // set by the thread when the routine returns
};

using KFolderCallback = bool (*)(const char *name, bool isFolder, void *userData);

class KSystem {
 public:
  static constexpr int kPathSize = 260;
  static constexpr int kLogMemorySize = 8192;

  // Runs once before main (a second call does nothing).
  static void init();

  static int32_t getOSIdentifier();
  static const char *getOSName();
  static const char *getUserName();

  // The game folder: where data/ and data.pak are looked for. No trailing separator.
  static const char *getDataPath();
  // Replaces the data path (command line --data, tests).
  static void setDataPath(const char *path);

  // Milliseconds since init, wrapping at 32 bits.
  static uint32_t getMilliseconds();

  // Builds the full path of a game file. The result lives in a shared static buffer
  // (also used by getDocumentsFolder and getAppDataFolder); copy it before the next call.
  static const char *makeDataPath(const char *name);
  static const char *getDocumentsFolder();
  static const char *getAppDataFolder();

  // Creates one folder; true when it was created (false when it already exists).
  static bool createFolder(const char *path);
  // True when the path names a file or a folder.
  static bool fileExists(const char *path);
  // The folder the process runs in, as an absolute path; empty when it cannot be told.
  static std::string getCurrentFolder();
  // Calls callback for every entry of the folder, "." and ".." first (both folders), until
  // it returns false.
  static void listFolder(void *userData, KFolderCallback callback, const char *folder);
  // Copies a file, replacing the destination whole or not at all.
  static bool copyFile(const char *from, const char *to);
  static bool deleteFile(const char *path);
  // Hands a document, folder or URL to the desktop's handler (xdg-open); does not wait.
  static void openDocument(const char *pathOrUrl);

  // Appends "HH:MM:SS: message" to the log (cut to 2047 characters).
  static void log(const char *format, ...) __attribute__((format(printf, 1, 2)));
  static void logv(const char *format, va_list args);
  // Mirrors every log line to standard error.
  static void setConsoleLog(bool on);
  // Writes every later log line to this file instead of memory (null closes it). False
  // when the file cannot be opened; the log then stays in memory.
  static bool setLogFile(const char *path);
  // While a sink is set, the lines the calling thread logs are appended to it (message only,
  // one a line) instead of the log; null ends the capture. Work done ahead on worker threads
  // keeps its lines this way until they can be written in the order the work was asked for.
  static void captureThreadLog(std::string *sink);
  // Writes captured lines to the log, one log line each, stamped now.
  static void replayLog(const std::string &lines);
  // The in-memory log (at most 8192 bytes), for diagnostics and tests.
  static std::string getMemoryLog();
  static void clearMemoryLog();

  static void showSoundCardError();
  // 0 for the first button or the close box, 1 for the second, -1 when no dialog could be made.
  static int32_t showMessageDialog(const char *text, const char *firstButton, const char *caption,
                                   const char *secondButton);
  // Suppresses dialogs (headless runs and tests): both dialogs log their text and answer 0.
  static void setDialogsEnabled(bool on);
  // Called with true before a dialog shows and with false after it closes, so that the
  // window can leave full-screen mode while it is up.
  static void setDialogHook(void (*hook)(bool opening));

  // Starts a thread that calls routine(userData, 0) and then sets thread->finished. False,
  // with a log line, when no thread could be started.
  static bool startThread(void (*routine)(void *userData, int32_t argument), void *userData,
                          KThread *thread);
  // Waits for a thread started by startThread and releases it.
  static void joinThread(KThread *thread);
};
