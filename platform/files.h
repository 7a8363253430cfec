// Files of the game folder. Names are relative to the current directory, use
// "\" or "/" between components and are matched without regard to case, as on
// the platform the game was made for. No name may leave the game folder.
#pragma once
#include <cstdint>

struct FileHandle;

enum FileOpenMode : int {
    FILE_OPEN_READ,           // an existing file, for reading
    FILE_OPEN_WRITE_EXISTING, // an existing file, for reading and writing, not truncated
    FILE_OPEN_TRUNCATE,       // an existing file, emptied, for writing
    FILE_OPEN_CREATE,         // created or emptied, for writing
};

enum FileSeekFrom : int { FILE_SEEK_SET, FILE_SEEK_END };

// None when the file (or, for FILE_OPEN_CREATE, its folder) does not exist.
FileHandle* FileOpen(const char* name, FileOpenMode mode);
// Bytes actually transferred.
uint32_t FileRead(FileHandle* f, void* dst, uint32_t size);
uint32_t FileWrite(FileHandle* f, const void* src, uint32_t size);
// 1 on success, 0 on failure.
int FileSeek(FileHandle* f, int64_t offset, FileSeekFrom from);
int64_t FileSize(FileHandle* f);
// Flushes what was written to the file onto the disk. 1 on success, 0 on failure.
int FileSync(FileHandle* f);
void FileClose(FileHandle* f);

// 1 when the name is an existing regular file, else 0.
int FileExists(const char* name);
// Removes a file; 1 when it was removed, 0 when there was none or it stays.
int FileRemove(const char* name);
// Puts file `from` in the place of file `to`, which must already exist: `from`
// takes `to`'s permissions and name in one step, so that `to` is at every
// moment either the old file or the new one, and the change is flushed onto
// the disk. 1 on success; 0 leaves `to` as it was.
int FileReplace(const char* from, const char* to);

// Lists the files of a game folder whose names match a pattern, as the
// platform the game was made for searches: `pattern` is a folder name and a
// last part that may hold "*" (any run of characters) and "?" (any one
// character), such as "replay\\btllog*.html"; the folder and the names are
// matched without regard to case. Only regular files are listed, in the order
// the folder keeps them.
struct FileSearch;
// None when the folder does not exist.
FileSearch* FileFindFirst(const char* pattern);
// The next matching name within the folder, or none at the end; valid until
// the next call.
const char* FileFindNext(FileSearch* search);
void FileFindClose(FileSearch* search);
