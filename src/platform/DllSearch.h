#pragma once
// Where the process looks for a library it loads by name (its imports'
// imports, a plug-in's helpers): only the System folder and the program's
// own folder, never the current folder or the PATH, where another user
// could have put a library of a system's name. Called first thing by both
// programs.
namespace dt {

// SetDefaultDllDirectories (Windows 7 with its update, 8 and later), bound at
// run time; where it is missing, at least the current folder is taken out of
// the search (SetDllDirectoryW(""), XP SP1 and later), and the program loads
// the system's libraries by their full path (SystemLibrary).
void RestrictDllSearch();

}  // namespace dt
