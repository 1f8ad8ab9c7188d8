// Where a game's files live: the batch file, the game's PGN file, WinBoard's
// debug file and its kept copies.
//
// The tourney's FilesPath is a prefix of the game file names. WinBoard is
// started in the files directory while the program keeps its own current
// directory, so both must name the same files: a relative FilesPath is made
// absolute when the names are formed.
#pragma once

#include <cstdint>
#include <string>

// The prefix of game file names: empty (the current directory) and absolute
// prefixes as they are; a relative one made absolute, keeping a trailing
// separator.
std::string GameFilePrefix(const std::string& filesPath);
// GameFilePrefix + "g" + number + extension (for example ".BAT").
std::string GameFileName(const std::string& filesPath, uint32_t number, const char* extension);
// The absolute files directory: FilesPath when it names a directory, the
// current directory otherwise. No separator at its end.
std::string FilesDirectory(const std::string& filesPath);
// WinBoard's debug file in the files directory, and the kept copy of one
// game's debug output beside it.
std::string DebugFilePath(const std::string& filesDirectory);
std::string DebugCopyPath(const std::string& filesDirectory, uint32_t number);
// The debug file a game's WinBoard writes when games are played at once:
// "g" + number + ".debug", in the files directory. It is the kept copy's
// name, so that the output of such a game is kept where it was written.
std::string OwnDebugFileName(uint32_t number);
// The option of the game batch file that names the game's own debug file.
constexpr const char* kDebugFileOption = "/debugFile=";
