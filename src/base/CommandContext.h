// What a command handler receives from the interpreter.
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
