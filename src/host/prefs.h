#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "host/log.h"

namespace host {

// The preferences store: a small key-value file that survives a crash at any instant.
//
// Values live in memory; Set* is visible to the next Get* at once and reaches the disk at the next
// Flush(), which the engine calls at the end of every frame. A flush replaces <folder>/prefs.dat
// atomically (temporary file in the same folder, fsync, rename, fsync of the folder), so the disk
// always holds either the previous or the new complete file.
//
// File format (version 1), every line ending in '\n', entries sorted by key (byte order):
//   TIDEWELL-PREFS 1
//   i <key length> <key bytes> <decimal int>
//   s <key length> <key bytes> <value length> <value bytes>
//   end <entry count> <crc32 of every byte before "end", 8 lowercase hex digits>
// Lengths are decimal byte counts, so keys and values may hold any bytes. The parser is strict and
// nothing may follow the trailer, so a truncated or damaged file never passes as a valid one.
//
// A file that cannot be read or parsed is logged once, moved aside to prefs.dat.broken-<n> (an unused
// n) and the store starts empty. A failed write is logged once per failure streak; the values stay in
// memory, the store stays dirty and the next Flush() tries again. No member throws.
//
// One process at a time: the store holds an advisory lock (flock) on its folder while it lives, and
// each process writes a temporary file of its own name. A store that finds the lock taken shows what
// was on disk when it opened and never writes, moves or removes anything there, so two copies of the
// game cannot undo each other's saves or rename each other's half-written files into place.
class Prefs {
 public:
  // Loads <folder>/prefs.dat if present (creates the folder on the first write or Claim(), not here).
  Prefs(Log& log, std::filesystem::path folder);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Creates the folder and takes its lock now rather than at the first write, so a program learns at
  // once whether another one is using it. False when another process holds it.
  bool Claim();
  // Another process holds the folder: nothing this store holds will be saved.
  bool InUseElsewhere() const { return lockedOut_; }
  // Why the last flush failed; empty while the disk holds what the store holds.
  const std::string& SaveProblem() const { return problem_; }

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;

  // Called with the key of every Set*, after the value is in, whether or not it changed: the order in
  // which a flow writes its keys is part of its behaviour, and this is how a test or a tool sees it.
  std::function<void(const std::string& key)> onWrite;

  // Writes the file if anything changed since the last successful write. Returns true when the disk
  // now holds the current values.
  bool Flush();
  bool Dirty() const { return dirty_; }
  const std::filesystem::path& File() const { return file_; }
  const std::filesystem::path& Folder() const { return folder_; }
  // This process's temporary file, written and renamed over File() on each flush.
  const std::filesystem::path& TempFile() const { return temp_; }

  // The command-line value if non-empty, else $TIDEWELL_DATA_DIR if set and non-empty, else
  // $XDG_DATA_HOME/tidewell, else $HOME/.local/share/tidewell, else ./tidewell-data.
  static std::filesystem::path ResolveFolder(const std::string& commandLineValue);

  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value>;
  // The file format both ways, for the fuzzers and tools: ParseBytes gives why the bytes are not a whole
  // store file, or an empty string with `out` filled; SerializeBytes gives the bytes a flush writes.
  static std::string ParseBytes(std::string_view bytes, Values& out);
  static std::string SerializeBytes(const Values& values);

 private:
  void Load();
  // A file that cannot be loaded: moved aside, unless another process holds the folder.
  void Unreadable(const std::string& reason);
  void KeepAside(const std::string& reason);
  // False when another process holds the lock; true when it is ours or cannot be taken at all (no
  // folder yet, or one that cannot be opened: the write itself will then tell).
  bool TakeLock();
  // Temporary files of earlier processes, left by a crash; only the lock's holder may remove them.
  void RemoveStaleTemporaries();
  // Returns an empty string on success, else a description of the failed step.
  std::string WriteFile(const std::string& bytes);

  Log& log_;
  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::filesystem::path temp_;
  Values values_;
  bool dirty_ = false;
  bool failing_ = false;  // the last flush failed and its error line has been logged
  std::string problem_;
  int lockFd_ = -1;
  bool lockedOut_ = false;
};

}  // namespace host
