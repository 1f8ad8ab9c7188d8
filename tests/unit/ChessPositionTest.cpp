// The move generator of the opening suites: perft counts of the standard
// test positions (the same positions are checked against an independent
// engine in ChessPerftCrossCheckTest), positions that cannot arise, and
// moves in SAN read and written.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "ChessTestPositions.h"
#include "openings/ChessPosition.h"

namespace {

std::vector<std::string> Fields(const std::string& fen) {
    std::istringstream words(fen);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    return fields;
}

CChessPosition Position(const std::string& fen) {
    CChessPosition position;
    std::string why;
    EXPECT_TRUE(position.SetFields(Fields(fen), why)) << fen << ": " << why;
    return position;
}

TEST(ChessPositionTest, PerftCountsOfTheStandardPositions) {
    for (const SPerftPosition& test : PerftPositions()) {
        const CChessPosition position = Position(test.fen);
        for (size_t depth = 1; depth <= test.counts.size(); ++depth) {
            EXPECT_EQ(position.Perft(static_cast<int>(depth)), test.counts[depth - 1])
                << test.name << " depth " << depth;
        }
    }
}

TEST(ChessPositionTest, PositionsThatCannotAriseAreRefused) {
    const struct {
        const char* fen;
        const char* why;
    } cases[] = {
        {"4k3/8/8/8/8/8/4Q3/4K3 w - - 0 1", "the side not to move is in check"},
        {"4k3/8/8/8/8/8/8/4K2P w - -", "a pawn stands on h1, on the first or the last rank"},
        {"P3k3/8/8/8/8/8/8/4K3 b - -", "a pawn stands on a8, on the first or the last rank"},
        {"4k3/8/8/8/8/8/8/4KK2 w - -", "the position needs one king of each colour"},
        {"4k3/8/8/8/8/8/8/8 w - -", "the position needs one king of each colour"},
        {"4k3/8/8/8/8/8/PPPPPPPP/QQ2K3 w - -",
         "white has more pieces than pawns and promotions can give"},
        {"4k3/8/8/8/8/8/8/4K3 w K -",
         "castling right 'K' needs the white king on e1 and a rook on h1"},
        {"r3k3/8/8/8/8/8/8/4K3 w k -",
         "castling right 'k' needs the black king on e8 and a rook on h8"},
        {"4k3/8/8/8/8/8/8/1R2K3 w B -",
         "castling right 'B' names a rook that is not on the a or h file (Chess960 is not "
         "played)"},
        {"4k3/8/8/8/8/8/8/4K3 w KK -", "castling rights 'KK' not understood"},
        {"4k3/8/8/8/4P3/8/8/4K3 w - e3",
         "en passant square 'e3' does not follow a pawn's double step"},
        {"4k3/8/8/8/8/4P3/8/4K3 b - e3",
         "en passant square 'e3' does not follow a pawn's double step"},
        {"4k3/8/8/8/8/8/8/4K3 x - -", "side to move 'x' is neither w nor b"},
        {"4k3/8/8/8/8/8/8/4K3 w - e4", "en passant square 'e4' not understood"},
        // Checks no move can give: three checkers, two rooks on lines of
        // their own, two knights, and a double check before the double step
        // that the en passant square names.
        {"4k3/8/3N4/1B6/8/8/8/K3R3 b - -",
         "the side to move is in check from more than two pieces"},
        {"R3k3/8/8/8/8/8/8/K3R3 b - -",
         "the side to move is in a double check that no move can give"},
        {"4k3/8/3N1N2/8/8/8/8/K7 b - -",
         "the side to move is in a double check that no move can give"},
        {"4k3/8/8/3pP3/7b/8/8/r3K3 w - d6",
         "the side to move is in a double check that no move can give"},
    };
    for (const auto& c : cases) {
        CChessPosition position;
        std::string why;
        EXPECT_FALSE(position.SetFields(Fields(c.fen), why)) << c.fen;
        EXPECT_EQ(why, c.why) << c.fen;
        EXPECT_EQ(position.Fields(), CChessPosition().Fields()) << "unchanged after " << c.fen;
    }
    // Rooks' files stand for KQkq where they are the usual ones.
    EXPECT_EQ(Position("r3k2r/8/8/8/8/8/8/R3K2R w HAha -").Fields(),
              "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
    EXPECT_EQ(Position("4k3/8/8/8/4P3/8/8/4K3 b - e3").Fields(), "4k3/8/8/8/4P3/8/8/4K3 b - e3");
}

std::vector<std::string> Split(const std::string& fields) { return Fields(fields); }

// Whatever a legal move leads to can arise: every position reached from the
// standard test positions in two plies, along random games, and by the
// moves that give the rarest checks (a double check by promotion, by
// discovery, en passant) is accepted as it is written.
TEST(ChessPositionTest, EveryPositionAMoveLeadsToIsAccepted) {
    size_t checked = 0;
    size_t inCheck = 0;
    auto expectAccepted = [&](const CChessPosition& position, const std::string& how) {
        CChessPosition read;
        std::string why;
        ++checked;
        inCheck += position.InCheck();
        EXPECT_TRUE(read.SetFields(Split(position.Fields()), why))
            << position.Fields() << " (" << how << "): " << why;
    };
    std::vector<std::string> starts;
    for (const SPerftPosition& test : PerftPositions()) starts.push_back(test.fen);
    // Before exd8=R (two rooks), Nf6 (knight and rook), exd6 en passant
    // (pawn and rook), O-O-O (rook) and b8=N (knight and rook).
    for (const char* fen : {"3nk3/4P3/8/8/8/8/8/K3R3 w - -", "4k3/8/8/8/4N3/8/8/K3R3 w - -",
                            "8/4k3/8/3pP3/8/8/8/K3R3 w - d6", "3k4/8/8/8/8/8/8/R3K3 w Q -",
                            "8/RP1k4/8/8/8/8/8/K7 w - -"}) {
        starts.push_back(fen);
    }
    for (const std::string& fen : starts) {
        const CChessPosition start = Position(fen);
        for (const SChessMove& first : start.LegalMoves()) {
            CChessPosition one = start;
            one.Play(first);
            expectAccepted(one, fen);
            for (const SChessMove& second : one.LegalMoves()) {
                CChessPosition two = one;
                two.Play(second);
                expectAccepted(two, fen);
            }
        }
    }
    std::mt19937 random(12345);
    for (int game = 0; game < 300; ++game) {
        CChessPosition position;
        for (int ply = 0; ply < 300; ++ply) {
            const std::vector<SChessMove> moves = position.LegalMoves();
            if (moves.empty()) break;
            position.Play(moves[random() % moves.size()]);
            expectAccepted(position, "game " + std::to_string(game));
        }
    }
    // The walk met checks of every kind, not only quiet positions.
    EXPECT_GT(inCheck, 1000u) << checked;
}

TEST(ChessPositionTest, SanMovesAreFoundOnlyWhenLegalAndUnambiguous) {
    const CChessPosition start;
    SChessMove move;
    std::string why;
    EXPECT_TRUE(start.FindSanMove("e4", move, why));
    EXPECT_EQ(move, (SChessMove{12, 28, 0}));
    EXPECT_FALSE(start.FindSanMove("e5", move, why));
    EXPECT_EQ(why, "'e5' is not a legal move here");
    EXPECT_FALSE(start.FindSanMove("Ke2", move, why));
    // Two knights reach d2 after 1. d4 d5 2. Nf3 Nf6: "Nd2" is ambiguous.
    CChessPosition knights =
        Position("rnbqkb1r/ppp1pppp/5n2/3p4/3P4/5N2/PPP1PPPP/RNBQKB1R w KQkq -");
    EXPECT_FALSE(knights.FindSanMove("Nd2", move, why));
    EXPECT_EQ(why, "'Nd2' is ambiguous here");
    EXPECT_TRUE(knights.FindSanMove("Nbd2", move, why)) << why;
    EXPECT_EQ(knights.San(move), "Nbd2");
    EXPECT_TRUE(knights.FindSanMove("Nfxd2", move, why)) << "a superfluous x is forgiven";
    EXPECT_EQ(knights.San(move), "Nfd2");

    // Castling, en passant, promotion and mate, read and written back.
    CChessPosition position = Position("r3k2r/1P6/8/3pP3/8/8/8/R3K2R w KQkq d6");
    for (const char* san : {"O-O-O", "0-0", "exd6", "bxa8=Q+", "b8=N"}) {
        EXPECT_TRUE(position.FindSanMove(san, move, why)) << san << ": " << why;
    }
    EXPECT_TRUE(position.FindSanMove("exd6", move, why));
    EXPECT_EQ(position.San(move), "exd6");
    EXPECT_FALSE(position.FindSanMove("b8", move, why)) << "a promotion names its piece";
    CChessPosition mate = Position("7k/8/6K1/8/8/8/8/R7 w - -");
    EXPECT_TRUE(mate.FindSanMove("Ra8", move, why));
    EXPECT_EQ(mate.San(move), "Ra8#");
    // After castling the king may no longer castle.
    EXPECT_TRUE(position.FindSanMove("O-O", move, why));
    position.Play(move);
    EXPECT_EQ(position.Fields(), "r3k2r/1P6/8/3pP3/8/8/8/R4RK1 b kq -");
}

}  // namespace
