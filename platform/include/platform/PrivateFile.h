#pragma once
#include <string>

// Files only this process can read: created 0600 and closed on exec, without
// a name, so that they go with the last descriptor even when the program is
// killed. Each call returns a descriptor, or -1 with errno set.

// The folder at path, made 0700 if missing. Refused when it is a link or
// another user's, so that no one else chooses where the files go.
int OpenOwnFolder(const std::string &path);

// The program's own folder for files it may lose, $XDG_CACHE_HOME/morvik
// (~/.cache/morvik without it), opened as OpenOwnFolder does.
int OpenOwnCacheFolder();

// A file in the folder that never has a name (O_TMPFILE) or, where the file
// system has no such files, has one only until it is removed a moment later.
int CreatePrivateFile(int folder);

// The named way: creates name afresh, never through a link found there, and
// removes it at once.
int CreateRemovedFile(int folder, const std::string &name);
