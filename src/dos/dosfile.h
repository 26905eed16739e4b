// Text files the way DOS and the Pascal run-time saw them.
//
// Every operation tests its own outcome: a failure ends the program at once with the fatal error
// report (RunError) and its number (RunErrorNumber in system.h: the DOS error number of a failed
// host call, or the Pascal run-time's for a file read too far, used in the wrong state, or holding
// no whole number). So callers never check results: a failed operation does not return to them.
//
// Names are DOS paths relative to the current directory: "\" separates folders, names are cut to
// 79 characters, and where the exact name does not exist a name differing only in letter case is
// used.
//
// Only plain files are read: a pipe, a device, a socket or a folder where a file should be ends
// the program with error 5 at once, as it could hang a read or never end. Reading a file past
// 1 MiB ends it with error 100 (a read error): no file of the game is that long.
//
// Reading rules: a line ends at CR (13); an LF right after it belongs to the line end, a lone LF
// is an ordinary character; character 26 or the physical end ends the file. Lines read into a
// string keep at most 255 characters, the rest of the line is skipped.
//
// A file can also be assigned to a string in memory instead of a name on disk; it then follows
// the same rules. The hiscore table is worked on that way so that it is never plain on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dosname.h"

// Character 26, Ctrl-Z: where it stands, a text file's contents end.
constexpr std::uint8_t kEndOfText = 26;
// The longest string: a line read keeps this many characters, and a line written is cut to it
// where the program makes one longer.
constexpr std::size_t kMaxStringLength = 255;

class TextFile {
 public:
  TextFile();
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  struct State;  // the open file, defined by the platform
  std::unique_ptr<State> state;
};

// Names the file on disk (Assign) or a string in memory that Rewrite empties and writes into and
// Reset reads from (AssignMemory). The string must outlive the file's use.
void Assign(TextFile& f, const std::string& name);
// `name` is the file the string stands for (its bytes unscrambled, say), named in a run-time
// error's line on standard error.
void AssignMemory(TextFile& f, std::string& buffer, const std::string& name = {});

void Reset(TextFile& f);    // open for reading from the start (closes first if open)
void Rewrite(TextFile& f);  // create or empty, open for writing (closes first if open)
// Writes out the buffer and closes. A file written on disk is flushed to the disk itself, so
// that a replacement made after the close survives a crash.
void Close(TextFile& f);

std::string ReadLn(TextFile& f);  // the line (at most 255 characters), then past its end
void SkipLn(TextFile& f);         // ReadLn without a string: past the end of this line
std::uint8_t ReadChar(TextFile& f);  // the next byte; 26 at the end of the file, and it stays there
// Skips characters of code 32 and below, then reads an optional sign and decimal digits (or "$"
// and hexadecimal digits) that fit a signed 32-bit number, else error 106. Reaching 26 or the end
// before any such character gives 0. The rest of the line stays unread.
std::int32_t ReadInt(TextFile& f);
bool Eof(TextFile& f);  // at the physical end, or the next character is 26

void Write(TextFile& f, std::string_view text);
void Write(TextFile& f, char c);  // the character itself, not its code
void Write(TextFile& f, std::int32_t number);  // decimal, "-" when negative
void WriteLn(TextFile& f, std::string_view text = {});  // then CR LF

// Replacing a file: the new content goes to a temporary file opened by RewriteReplacement, and
// ReplaceFile then renames it over the old file in one step, so that a crash leaves either the
// old file or the new one. Both run under the FolderLock of the file.
//
// RewriteReplacement opens f for writing to the temporary file, kTemporaryFile, in the folder of
// the file that `target` stands for: when target is a link, beside the file it points to, so that
// the replacement keeps the link. The link is resolved here, once, and the replacement then works
// in the folder it found; a link whose owner is neither the player nor the superuser is not
// followed, and ends the program with error 5. Nothing found at the temporary name is trusted: a
// leftover file, a link, a pipe or an empty folder there is removed, and the file is made anew,
// exclusively and never through a link, with the mode and the group of the file it replaces, so
// that no write reaches another file. What cannot be removed (a folder that holds files) ends the
// program with error 5. A replacement that ends without ReplaceFile removes the temporary file.
inline constexpr const char* kTemporaryFile = "zelvara.tmp";
void RewriteReplacement(TextFile& f, const std::string& target);
// Closes f, when still open, and renames the file written over the file that its target stands
// for, once that temporary file is on the disk and still the one written; the folder is synced,
// so that the rename itself is on the disk when this returns, and the host has stored the file
// (the page keeps it in the browser).
void ReplaceFile(TextFile& f);
// The whole replacement of `target` by the bytes, under its FolderLock.
void ReplaceWholeFile(const std::string& target, std::string_view bytes);
// The same for a file named by its host path, used as it is (for the tools, whose files are named
// as the shell names them).
void ReplaceHostFile(const std::string& path, std::string_view bytes);
// Ends the program with error 5 when `name` is a read-only file, which Rewrite and ReplaceFile
// refuse: a caller can refuse before it asks the player for what it would write.
void RefuseReadOnly(const std::string& name);
// Whether `target` can be replaced, tested before the player is asked for what would go into it:
// ends the program as the replacement itself would (the read-only file, another's link, a folder
// the player may not write, a lock file that cannot be opened, a temporary name that cannot be
// cleared, the lock held past its bound), so that nothing is typed in vain. Takes the folder lock
// for the moment it makes and removes the temporary file.
void CheckReplaceable(const std::string& target);

// The advisory lock of the folder of a file: of the game folder, on the file "zelvara.lck" there
// (made when missing), and, when the file is a link to a file elsewhere, of that file's folder
// too, where its replacement happens; held while the object lives. Every read-modify-replace of a
// file holds it from its read to its replacement, so that two games take turns, also two game
// folders whose files link to one shared file: the second waits for the first and then reads
// what the first wrote; the temporary file they share is never used by both at once. It is never
// held while the player is asked for anything, so that the other game never freezes. The host
// releases it with the process, so a game that crashed blocks no one. Taken again while held, it
// holds on until the outer one ends.
//
// The lock file is opened without following a link and must be a plain file (else error 5).
// While another program holds the lock the game waits, the window is kept drawn, and Ctrl+Break,
// an interrupt, a termination signal or the window closed end it at once with 255; a lock still
// held after kFolderLockWaitSeconds, far longer than any replacement takes, ends it with
// kLockViolation (33) and the files as they were.
inline constexpr const char* kFolderLockFile = "zelvara.lck";
inline constexpr int kFolderLockWaitSeconds = 10;
// How the wait for the folder lock pauses between its tries: `pause` waits about `milliseconds`
// and says false when the program must end instead (the keys have ended). Without one, as in a
// tool or before the screen opens, the wait just sleeps; the console hands it the display's pause
// while a screen is open, so that the window stays drawn meanwhile.
using LockWaitPause = bool (*)(int milliseconds);
void SetLockWaitPause(LockWaitPause pause);
class FolderLock {
 public:
  // `file` is the host path of the file, which a bare name of the game folder is too.
  explicit FolderLock(const std::string& file);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  // The folders this lock holds, let go when it ends, or when taking the next one fails.
  struct Holds {
    Holds() = default;
    ~Holds();
    Holds(const Holds&) = delete;
    Holds& operator=(const Holds&) = delete;
    void Hold(const std::string& folder);
    std::vector<std::string> folders;
  };
  Holds holds_;
};

// Whole files as bytes, with the same error reporting: for transforms that give no byte a
// special meaning (the hiscore scrambling).
std::string ReadAllBytes(const std::string& name);
