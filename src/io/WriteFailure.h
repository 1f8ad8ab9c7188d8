// Why a file could not be written, as far as the file system tells: for the
// messages of commands whose save failed, which name the file and the
// reason rather than only that it failed.
#pragma once

#include <string>

// The likely reason that writing path failed, as the end of a sentence:
// "the folder 'games' does not exist", "it is a folder", ...; when the file
// system shows nothing wrong, the causes that remain (permissions, a full
// disk).
std::string WriteFailureReason(const std::string& path);
