/*
 * Compares a played game with the opening it was meant to follow, and puts both into words when
 * they differ. GameBeganWithOpening reads the game through COpeningSuite, checks the start
 * position first and then the moves both sides have, and uses MovesText to build its explanation.
 */
#include "openings/OpeningCheck.h"

#include <algorithm>

namespace {

// The plies the messages show of a game and of its opening.
constexpr size_t kPliesShown = 8;

}  // namespace

std::string MovesText(const CChessPosition& start, const std::vector<SChessMove>& moves,
                      size_t count, size_t firstNumber) {
    std::string text;
    CChessPosition position = start;
    size_t number = firstNumber;
    for (size_t k = 0; k < moves.size() && k < count; ++k) {
        if (!text.empty()) text += ' ';
        if (position.WhiteToMove()) {
            text += std::to_string(number) + ". ";
        } else if (k == 0) {
            text += std::to_string(number) + "... ";
        }
        text += position.San(moves[k]);
        // Tested before Play, so the number rises after Black's move: from a Black-to-move start
        // numbered 5 this gives "5... c5 6. d4".
        if (!position.WhiteToMove()) ++number;
        position.Play(moves[k]);
    }
    if (moves.size() > count) text += " ...";
    return text;
}

bool GameBeganWithOpening(const std::string& pgnText, const SOpeningLine& opening,
                          std::string& why) {
    SOpeningLine played;
    // When clean is false, played still holds the moves read before the fault.
    const bool clean = COpeningSuite::ReadFirstGame(pgnText, played);
    const bool anything = pgnText.find_first_not_of(" \t\r\n") != std::string::npos;
    if (!anything) return true;
    if (!played.start.SamePosition(opening.start)) {
        why = "It began from " + played.start.Fields() + ", the opening from " +
              opening.start.Fields() + ".";
        return false;
    }
    const size_t common = std::min(played.moves.size(), opening.moves.size());
    const bool same =
        std::equal(opening.moves.begin(), opening.moves.begin() + common, played.moves.begin());
    if (same && played.moves.size() >= opening.moves.size()) return true;
    // A game read only in part may go on as its opening does.
    if (same && !clean) return true;
    // One ply past the shared length keeps the first difference visible: with 12 plies played
    // against an opening of 10, common is 10 and up to 11 are shown.
    const size_t shown = std::max(kPliesShown, common + 1);
    const std::string began = MovesText(played.start, played.moves, shown);
    why = (played.moves.empty() ? std::string("It has no moves") : "It began " + began) +
          "; the opening is " + MovesText(opening.start, opening.moves, shown) + ".";
    return false;
}
