// Fuzz entries for the opening suites: PGN files of opening lines, EPD
// files and FEN files.
#include <algorithm>
#include <cstdlib>

#include "FuzzEntries.h"
#include "FuzzSupport.h"
#include "openings/OpeningCheck.h"
#include "openings/OpeningSuite.h"

namespace {

// Reads text as a suite of format and checks what any reading promises:
// either openings with rising indices from 1 and no error, or none and a
// reason. A text without carriage returns reads alike with CR LF line ends.
int FuzzSuite(const uint8_t* data, size_t size, EOpeningFormat format) {
    const std::string text = FuzzText(data, size);
    COpeningSuite suite;
    const bool ok = suite.Read(text, format);
    if (ok != (suite.Count() > 0) || ok != suite.Error().empty()) std::abort();
    for (size_t k = 0; k < suite.Count(); ++k) {
        if (suite.FileIndex(k) < 1 || (k > 0 && suite.FileIndex(k) <= suite.FileIndex(k - 1)))
            std::abort();
    }
    // The GUI's copy of a PGN suite cut to some plies holds as many games,
    // and cut again it stays as it is.
    if (ok && format == EOpeningFormat::kPgn) {
        const uint32_t plies = 1 + static_cast<uint32_t>(size % 7);
        std::string cut;
        std::string again;
        std::string why;
        COpeningSuite copy;
        if (!COpeningSuite::CutLines(text, plies, cut, why) ||
            !copy.Read(cut, EOpeningFormat::kPgn) || copy.Count() != suite.Count() ||
            !COpeningSuite::CutLines(cut, plies, again, why) || again != cut) {
            std::abort();
        }
    }
    if (text.find('\r') != std::string::npos) return 0;
    std::string crLf;
    for (char c : text) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    COpeningSuite again;
    if (again.Read(crLf, format) != ok || again.Count() != suite.Count() ||
        again.Error() != suite.Error()) {
        std::abort();
    }
    return 0;
}

}  // namespace

// Input: a PGN file of opening lines.
int FuzzOpeningPgn(const uint8_t* data, size_t size) {
    return FuzzSuite(data, size, EOpeningFormat::kPgn);
}

// Input: an EPD file.
int FuzzOpeningEpd(const uint8_t* data, size_t size) {
    return FuzzSuite(data, size, EOpeningFormat::kEpd);
}

// Input: a file of FEN lines.
int FuzzOpeningFen(const uint8_t* data, size_t size) {
    return FuzzSuite(data, size, EOpeningFormat::kFen);
}

// Input: the PGN file of a played game, compared with an opening of two
// moves. Whatever the text, the comparison gives an answer, a reason with
// every "no", and a game read from its text that replays from its start.
int FuzzOpeningCheck(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    SOpeningLine opening;
    std::string why;
    if (!COpeningSuite().Read("1. e4 e5 *\n", EOpeningFormat::kPgn)) std::abort();
    CChessPosition position;
    for (const char* san : {"e4", "e5"}) {
        SChessMove move;
        if (!position.FindSanMove(san, move, why)) std::abort();
        opening.moves.push_back(move);
        position.Play(move);
    }
    why.clear();
    if (!GameBeganWithOpening(text, opening, why) && why.empty()) std::abort();
    SOpeningLine game;
    COpeningSuite::ReadFirstGame(text, game);
    CChessPosition replay = game.start;
    for (const SChessMove& move : game.moves) {
        const std::vector<SChessMove> legal = replay.LegalMoves();
        if (std::find(legal.begin(), legal.end(), move) == legal.end()) std::abort();
        replay.Play(move);
    }
    MovesText(game.start, game.moves, game.moves.size());
    return 0;
}
