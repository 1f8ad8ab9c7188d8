// What a command handler receives from the interpreter. It sits here, at
// the bottom, so that each room can define the handlers of its own
// commands; the tourney and the player list are only named, and a handler
// lives in the lowest room that holds everything it touches.
#pragma once

#include <mutex>
#include <string>

class CArgList;
class CPlayerList;
class CTourney;

struct SCommandContext {
    // The split line (quotes stripped); argument 0 is the command word.
    const CArgList& args;
    // The line from its first non-blank character.
    const std::string& line;
    CTourney* tourney;
    CPlayerList* players;
    // Held while the handler runs. A handler that waits (sleep, a shell
    // command, WinBoard) unlocks it for the wait and locks it again.
    std::unique_lock<std::mutex>& stateLock;
    // Cleared by Quit to end the command loop.
    bool& running;
};

using CommandHandler = void (*)(SCommandContext& context);
