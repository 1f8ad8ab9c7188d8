/*
 * Turns the counts of a run into the number of games still to start and into one progress
 * sentence.
 */
#include "base/RunProgress.h"

#include "base/Format.h"

size_t SRunProgress::ToPlay() const {
    // The counts are unsigned, so each subtraction is guarded: a result below zero would wrap to a
    // huge number instead of giving 0.
    const size_t left = total > ready ? total - ready : 0;
    return left > playing.size() ? left - playing.size() : 0;
}

std::string SRunProgress::Line() const {
    std::string line =
        std::to_string(ready) + " of " + FormatCount(total, "game", "games") + " ready";
    if (ready >= total && playing.empty()) return line + ".";
    line += ", " + std::to_string(playing.size()) + " playing, ";
    if (sprtDecided) return line + "the SPRT has decided.";
    if (leftMilliseconds < 0) return line + "time left not known yet.";
    return line + "about " + FormatDuration(leftMilliseconds) + " left.";
}
