// Batch files of commands: text files of command lines run by typing
// their name.
#pragma once

#include <string>
#include <vector>

// Looks for the batch file that word names: word with the Extension
// setting, then word itself, in the current directory, in BatchDir, in
// filesPath (the tourney's FilesPath; empty: not looked in) and in the
// program directory. True with the path of the first candidate that is a
// file and no program: folders and programs are passed over.
// REQUIRES: the state lock is held (it reads the settings).
bool FindBatchFile(const std::string& word, const std::string& filesPath, std::string& path);

// Reads up to maxLines lines of the batch file. False when it cannot be
// read as a batch file: a directory, a program, or an unreadable file.
bool ReadBatchFile(const std::string& path, int maxLines, std::vector<std::string>& lines);
