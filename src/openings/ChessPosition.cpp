/*
 * Holds a chess position and applies the rules of the game to it: it reads and writes the first
 * four FEN fields, generates and plays moves, and translates them from and to SAN. Squares run
 * from 0 (a1) to 63 (h8), rank by rank, and m_board holds the FEN letter of each piece or 0. Legal
 * moves come in two stages: PseudoMoves follows the way the pieces move, then LeavesKingSafe plays
 * each move on a copy and looks at the king. Play checks nothing, so it must be given a move that
 * fits the position.
 */
#include "openings/ChessPosition.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Each right has its own bit, so m_castling can hold any mix: 5 means that both sides may still
// castle short.
constexpr uint8_t kWhiteShort = 1;
constexpr uint8_t kWhiteLong = 2;
constexpr uint8_t kBlackShort = 4;
constexpr uint8_t kBlackLong = 8;

struct SStep {
    int file;
    int rank;
};

constexpr SStep kKnightSteps[] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                  {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr SStep kKingSteps[] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr SStep kRookSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr SStep kBishopSteps[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

int FileOf(int square) { return square % 8; }
int RankOf(int square) { return square / 8; }
// The square step away from square, or -1 off the board.
int Shift(int square, SStep step) {
    // File and rank are tested apart because adding to the square number would wrap round the
    // edge: one file to the right of h1 (7) would be 8, which is a2.
    const int file = FileOf(square) + step.file;
    const int rank = RankOf(square) + step.rank;
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return -1;
    return rank * 8 + file;
}

// An empty square (0) gives false just as a black piece does, so code looking for black pieces
// must rule out 0 as well.
bool IsWhite(char piece) { return piece >= 'A' && piece <= 'Z'; }
char Kind(char piece) { return static_cast<char>(std::toupper(static_cast<unsigned char>(piece))); }
std::string SquareName(int square) {
    return {static_cast<char>('a' + FileOf(square)), static_cast<char>('1' + RankOf(square))};
}

// The castling right a rook on square takes away when it moves or is taken.
uint8_t RightOfRookSquare(int square) {
    // The cases are the corners a1, h1, a8 and h8.
    switch (square) {
        case 0:
            return kWhiteLong;
        case 7:
            return kWhiteShort;
        case 56:
            return kBlackLong;
        case 63:
            return kBlackShort;
        default:
            return 0;
    }
}

}  // namespace

CChessPosition::CChessPosition() {
    // Rank by rank from a1; built without reading a FEN, as every line of a
    // suite begins with one.
    static const char kInitial[] =
        "RNBQKBNRPPPPPPPP................................pppppppprnbqkbnr";
    for (int square = 0; square < 64; ++square)
        m_board[square] = kInitial[square] == '.' ? 0 : kInitial[square];
    m_castling = kWhiteShort | kWhiteLong | kBlackShort | kBlackLong;
}

bool CChessPosition::SetFields(const std::vector<std::string>& fields, std::string& why) {
    if (fields.size() < 4) {
        why = "a position needs placement, side to move, castling and en passant";
        return false;
    }
    // The steps below write straight into the members, so a failure at any of them is undone from
    // this copy and leaves the old position whole.
    const CChessPosition before = *this;
    bool ok = SetPlacement(fields[0], why);
    if (ok && fields[1] != "w" && fields[1] != "b") {
        why = "side to move '" + fields[1] + "' is neither w nor b";
        ok = false;
    }
    // The side must be set before SetEnPassant, which derives the expected rank and pawn from it,
    // and before the tests of the kings.
    m_whiteToMove = fields[1] == "w";
    ok = ok && SetCastling(fields[2], why) && SetEnPassant(fields[3], why);
    // With such a position the side to move could take the king, which the move generator does not
    // provide for.
    if (ok && IsAttacked(KingSquare(!m_whiteToMove), m_whiteToMove)) {
        why = "the side not to move is in check";
        ok = false;
    }
    ok = ok && CheckCanArise(why);
    if (!ok) *this = before;
    return ok;
}

bool CChessPosition::SetPlacement(const std::string& placement, std::string& why) {
    std::memset(m_board, 0, sizeof m_board);
    int rank = 7;
    int file = 0;
    // The added slash closes the last rank too, so that it gets the same test for eight squares as
    // the others.
    for (char c : placement + "/") {
        if (c == '/') {
            if (file != 8) {
                why = "a rank of the position does not have eight squares";
                return false;
            }
            --rank;
            file = 0;
            // Eight ranks leave rank at -1. A ninth full one brings it to -2, which the test after
            // the loop reports.
            if (rank < -1) break;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else if (std::strchr("pnbrqkPNBRQK", c) != nullptr && c != 0) {
            // The piece is stored just when it lies on the board: a ninth piece in a rank would
            // spill into another rank or past the array, and a ninth rank would give a negative
            // index. Both are reported further on.
            if (file < 8 && rank >= 0) m_board[rank * 8 + file] = c;
            ++file;
        } else {
            why = std::string("'") + c + "' is no piece";
            return false;
        }
        if (file > 8) {
            why = "a rank of the position has more than eight squares";
            return false;
        }
    }
    if (rank != -1) {
        why = "the position does not have eight ranks";
        return false;
    }
    for (bool white : {true, false}) {
        int count[128] = {};
        for (char piece : m_board) {
            if (piece != 0 && IsWhite(piece) == white) ++count[static_cast<int>(Kind(piece))];
        }
        if (count['K'] != 1) {
            why = "the position needs one king of each colour";
            return false;
        }
        // Every piece beyond the set a side begins with came from a pawn.
        const int promoted = std::max(0, count['Q'] - 1) + std::max(0, count['R'] - 2) +
                             std::max(0, count['B'] - 2) + std::max(0, count['N'] - 2);
        // Each promotion uses up a pawn: a side with three queens has promoted at least two, so it
        // can have six pawns at most.
        if (count['P'] + promoted > 8) {
            why = std::string(white ? "white" : "black") +
                  " has more pieces than pawns and promotions can give";
            return false;
        }
    }
    for (int square = 0; square < 64; ++square) {
        if (Kind(m_board[square]) == 'P' && (RankOf(square) == 0 || RankOf(square) == 7)) {
            why = "a pawn stands on " + SquareName(square) + ", on the first or the last rank";
            return false;
        }
    }
    return true;
}

bool CChessPosition::SetCastling(const std::string& castling, std::string& why) {
    m_castling = 0;
    if (castling == "-") return true;
    bool ok = !castling.empty() && castling.size() <= 4;
    for (size_t k = 0; ok && k < castling.size(); ++k) {
        const char c = castling[k];
        // find gives the first place of a letter, so a repeated one fails: in "KK" the second K is
        // at 1 but is found at 0.
        ok = std::strchr("KQkqABCDEFGHabcdefgh", c) != nullptr && castling.find(c) == k;
    }
    if (!ok) {
        why = "castling rights '" + castling + "' not understood";
        return false;
    }
    for (char c : castling) {
        const bool white = IsWhite(c);
        const int home = white ? 0 : 56;
        uint8_t right = 0;
        // A right may be named by its rook's file as well: H means the same as K and A the same as
        // Q, with small letters for black.
        if (c == 'K' || c == 'k' || c == 'H' || c == 'h') right = white ? kWhiteShort : kBlackShort;
        if (c == 'Q' || c == 'q' || c == 'A' || c == 'a') right = white ? kWhiteLong : kBlackLong;
        if (right == 0) {
            why = std::string("castling right '") + c +
                  "' names a rook that is not on the a or h file (Chess960 is not played)";
            return false;
        }
        const bool shortSide = right == kWhiteShort || right == kBlackShort;
        const int rookSquare = home + (shortSide ? 7 : 0);
        // CastlingMoves goes by the right alone and does not look for the king and the rook, so a
        // right without both at home must not get in. For "k" they have to stand on e8 (60) and h8
        // (63).
        if (m_board[home + 4] != (white ? 'K' : 'k') ||
            m_board[rookSquare] != (white ? 'R' : 'r')) {
            why = std::string("castling right '") + c + "' needs the " +
                  (white ? "white" : "black") + " king on " + SquareName(home + 4) +
                  " and a rook on " + SquareName(rookSquare);
            return false;
        }
        // Two different letters can name one right, as in "KH", which the test for repeated
        // letters lets through.
        if (m_castling & right) {
            why = "castling rights '" + castling + "' not understood";
            return false;
        }
        m_castling |= right;
    }
    return true;
}

bool CChessPosition::SetEnPassant(const std::string& square, std::string& why) {
    m_enPassant = -1;
    if (square == "-") return true;
    if (!(square.size() == 2 && square[0] >= 'a' && square[0] <= 'h' &&
          (square[1] == '3' || square[1] == '6'))) {
        why = "en passant square '" + square + "' not understood";
        return false;
    }
    const int target = (square[1] - '1') * 8 + (square[0] - 'a');
    // White to move: black has just stepped from the 7th rank to the 5th.
    const int ahead = m_whiteToMove ? 8 : -8;
    const char pawn = m_whiteToMove ? 'p' : 'P';
    // For e6 (44) with white to move, e6 and e7 (52) must be empty and a black pawn must stand on
    // e5 (36). The rank is tested first, which keeps both neighbouring squares on the board.
    if (RankOf(target) != (m_whiteToMove ? 5 : 2) || m_board[target] != 0 ||
        m_board[target + ahead] != 0 || m_board[target - ahead] != pawn) {
        why = "en passant square '" + square + "' does not follow a pawn's double step";
        return false;
    }
    m_enPassant = target;
    return true;
}

bool CChessPosition::KingSafeWith(std::initializer_list<std::pair<int, char>> changes) const {
    // Before the last move it was the mover's turn, so the king now to move could not have been in
    // check then. The copy takes that move back, and an attack on this king rules the move out.
    CChessPosition earlier = *this;
    for (const auto& [square, piece] : changes) earlier.m_board[square] = piece;
    return !earlier.IsAttacked(KingSquare(m_whiteToMove), !m_whiteToMove);
}

bool CChessPosition::CheckCanArise(std::string& why) const {
    // A single check is taken as it is: some standard test positions of
    // move generators hold one that no move can give.
    const int checkers = Attackers(KingSquare(m_whiteToMove), !m_whiteToMove, 3);
    if (checkers < 2) return true;
    if (checkers > 2) {
        why = "the side to move is in check from more than two pieces";
        return false;
    }
    bool arises = false;
    if (m_enPassant >= 0) {
        // The last move was the double step that the square lies behind.
        const int ahead = m_whiteToMove ? 8 : -8;
        // The pawn is taken back from its square to its start, for e6 from e5 to e7. The en
        // passant square tells which move was last, so no other is tried.
        arises = KingSafeWith(
            {{m_enPassant + ahead, m_whiteToMove ? 'p' : 'P'}, {m_enPassant - ahead, 0}});
    } else {
        // Without that square the last move is unknown, so each piece of the side that moved is
        // tried until one could have made it.
        for (int square = 0; square < 64 && !arises; ++square) {
            if (m_board[square] != 0 && IsWhite(m_board[square]) != m_whiteToMove)
                arises = MoveToCanGiveCheck(square);
        }
    }
    if (!arises) why = "the side to move is in a double check that no move can give";
    return arises;
}

// Goes through the ways in which the piece on to can have arrived there, takes each back with
// KingSafeWith and accepts the first that leaves the king unattacked. It thus asks whether some
// last move explains the check, not which one was played.
bool CChessPosition::MoveToCanGiveCheck(int to) const {
    const bool moverWhite = !m_whiteToMove;
    const char piece = m_board[to];
    const char pawn = moverWhite ? 'P' : 'p';
    // A piece of the side to move taken on to: it blocks the lines through
    // to as the mover does now (no piece attacks its own king).
    const char taken = m_whiteToMove ? 'N' : 'n';
    const int forward = moverWhite ? 1 : -1;
    // The mover's ranks counted from its own side, 0 to 7.
    const int rank = moverWhite ? RankOf(to) : 7 - RankOf(to);
    // Refusing negative squares here lets the results of Shift be passed in without a test for the
    // board's edge.
    auto empty = [&](int square) { return square >= 0 && m_board[square] == 0; };
    const int behind = Shift(to, {0, -forward});
    if (Kind(piece) == 'P') {
        // A pawn on its second rank has not moved.
        if (rank < 2) return false;
        if (empty(behind) && KingSafeWith({{behind, pawn}, {to, 0}})) return true;
        // A double step ends on the mover's fourth rank (3) and passes over an empty square. In
        // other cases start is -1, which empty refuses.
        const int start = rank == 3 && empty(behind) ? Shift(behind, {0, -forward}) : -1;
        if (empty(start) && KingSafeWith({{start, pawn}, {to, 0}})) return true;
        for (int side : {-1, 1}) {
            const int from = Shift(to, {side, -forward});
            if (!empty(from)) continue;
            if (KingSafeWith({{from, pawn}, {to, taken}})) return true;
            // En passant: the pawn taken stood behind to.
            if (rank == 5 && empty(behind) &&
                KingSafeWith({{from, pawn}, {to, 0}, {behind, m_whiteToMove ? 'P' : 'p'}}))
                return true;
        }
        return false;
    }
    std::vector<int> origins;
    // These pieces move the same way in both directions, so walking from to over empty squares
    // finds the squares they can have come from.
    auto steps = [&](const SStep* list, size_t count, bool slide) {
        for (size_t k = 0; k < count; ++k) {
            for (int from = Shift(to, list[k]); empty(from); from = Shift(from, list[k])) {
                origins.push_back(from);
                if (!slide) break;
            }
        }
    };
    switch (Kind(piece)) {
        case 'N':
            steps(kKnightSteps, 8, false);
            break;
        case 'K':
            steps(kKingSteps, 8, false);
            break;
        case 'B':
            steps(kBishopSteps, 4, true);
            break;
        case 'R':
            steps(kRookSteps, 4, true);
            break;
        case 'Q':
            steps(kBishopSteps, 4, true);
            steps(kRookSteps, 4, true);
            break;
    }
    for (int from : origins) {
        // A taken piece is assumed for each origin. It can block lines but not open any, so if the
        // king is attacked even with it, a move without a capture would not do either.
        if (KingSafeWith({{from, piece}, {to, taken}})) return true;
    }
    if (Kind(piece) != 'K' && rank == 7) {
        // A promotion: the pawn came from the rank before, straight or taking.
        if (empty(behind) && KingSafeWith({{behind, pawn}, {to, 0}})) return true;
        // A pawn takes sideways and not straight ahead, so a taken piece is put back on to here
        // but not in the test above.
        for (int side : {-1, 1}) {
            const int from = Shift(to, {side, -forward});
            if (empty(from) && KingSafeWith({{from, pawn}, {to, taken}})) return true;
        }
    }
    // Castling: the rook that moved stands beside the king's square.
    const int home = moverWhite ? 0 : 56;
    const char rook = moverWhite ? 'R' : 'r';
    if (Kind(piece) == 'K' && to == home + 6 && m_board[home + 5] == rook && empty(home + 4) &&
        empty(home + 7) &&
        KingSafeWith({{home + 4, piece}, {home + 7, rook}, {to, 0}, {home + 5, 0}})) {
        return true;
    }
    // Long castling: king and rook now stand on the c and d files and came from e and a. The b
    // file must be empty too, as the rook passed over it.
    return Kind(piece) == 'K' && to == home + 2 && m_board[home + 3] == rook && empty(home + 4) &&
           empty(home + 1) && empty(home) &&
           KingSafeWith({{home + 4, piece}, {home, rook}, {to, 0}, {home + 3, 0}});
}

std::string CChessPosition::Fields() const {
    std::string placement;
    for (int rank = 7; rank >= 0; --rank) {
        // Counts the empty squares not written yet; the next piece or the end of the rank turns
        // them into one digit.
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const char piece = m_board[rank * 8 + file];
            if (piece == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) placement += static_cast<char>('0' + empty);
            empty = 0;
            placement += piece;
        }
        if (empty > 0) placement += static_cast<char>('0' + empty);
        if (rank > 0) placement += '/';
    }
    std::string castling;
    // The rights go out in this fixed order whatever letters SetCastling was given: "hA" comes
    // back as "Qk".
    if (m_castling & kWhiteShort) castling += 'K';
    if (m_castling & kWhiteLong) castling += 'Q';
    if (m_castling & kBlackShort) castling += 'k';
    if (m_castling & kBlackLong) castling += 'q';
    if (castling.empty()) castling = "-";
    return placement + (m_whiteToMove ? " w " : " b ") + castling + " " +
           (m_enPassant < 0 ? std::string("-") : SquareName(m_enPassant));
}

// Callers use the result as a square without testing for -1. They rely on SetPlacement, which
// demands exactly one king of each colour.
int CChessPosition::KingSquare(bool white) const {
    const char king = white ? 'K' : 'k';
    for (int square = 0; square < 64; ++square) {
        if (m_board[square] == king) return square;
    }
    return -1;
}

// Looks outwards from square with the steps of each kind of piece: a knight that stands a knight's
// step away attacks it, and likewise for the rest. The search ends once most attackers are found,
// so the result tells no more than "at least most" when it reaches that number.
int CChessPosition::Attackers(int square, bool byWhite, int most) const {
    int count = 0;
    // Adds a find to count and tells whether the search may end. A square off the board counts as
    // no find, so Shift's -1 can be passed in.
    auto holds = [&](int at, char kind) {
        const bool found = at >= 0 && m_board[at] != 0 && IsWhite(m_board[at]) == byWhite &&
                           Kind(m_board[at]) == kind;
        count += found;
        return count >= most;
    };
    // A pawn attacks forwards: a white one from the rank below.
    const int behind = byWhite ? -1 : 1;
    if (holds(Shift(square, {-1, behind}), 'P') || holds(Shift(square, {1, behind}), 'P'))
        return count;
    for (SStep step : kKnightSteps) {
        if (holds(Shift(square, step), 'N')) return count;
    }
    for (SStep step : kKingSteps) {
        if (holds(Shift(square, step), 'K')) return count;
    }
    // The pairs hold the step arrays as pointers, which no longer know their length, hence the
    // fixed 4 in the loop below.
    for (const auto& [steps, slider] : {std::pair{kRookSteps, 'R'}, std::pair{kBishopSteps, 'B'}}) {
        for (int k = 0; k < 4; ++k) {
            int at = Shift(square, steps[k]);
            while (at >= 0 && m_board[at] == 0) at = Shift(at, steps[k]);
            // A queen attacks along both kinds of line, so it is looked for in place of the rook
            // or the bishop. The first piece met ends the line, whatever it is.
            const bool queen = at >= 0 && Kind(m_board[at]) == 'Q';
            if (holds(at, queen ? 'Q' : slider)) return count;
        }
    }
    return count;
}

bool CChessPosition::InCheck() const {
    return IsAttacked(KingSquare(m_whiteToMove), !m_whiteToMove);
}

void CChessPosition::PawnMoves(int from, std::vector<SChessMove>& moves) const {
    const int forward = m_whiteToMove ? 1 : -1;
    const int lastRank = m_whiteToMove ? 7 : 0;
    auto add = [&](int to) {
        if (RankOf(to) != lastRank) {
            moves.push_back({static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0});
            return;
        }
        // The letter is lower case for both colours; Play makes it upper case for white, and
        // FindSanMove compares with the lower case one.
        for (char piece : {'q', 'r', 'b', 'n'})
            moves.push_back({static_cast<uint8_t>(from), static_cast<uint8_t>(to), piece});
    };
    const int one = Shift(from, {0, forward});
    if (one >= 0 && m_board[one] == 0) {
        add(one);
        const int two = Shift(one, {0, forward});
        // The rank is tested before the board is read, because two is -1 for a pawn one step from
        // the last rank.
        if (RankOf(from) == (m_whiteToMove ? 1 : 6) && m_board[two] == 0) add(two);
    }
    for (int side : {-1, 1}) {
        const int to = Shift(from, {side, forward});
        if (to < 0) continue;
        const bool enemy = m_board[to] != 0 && IsWhite(m_board[to]) != m_whiteToMove;
        // Without an en passant square m_enPassant is -1, which to cannot equal after the test
        // above.
        if (enemy || to == m_enPassant) add(to);
    }
}

void CChessPosition::CastlingMoves(std::vector<SChessMove>& moves) const {
    const int home = m_whiteToMove ? 0 : 56;
    const uint8_t shortRight = m_whiteToMove ? kWhiteShort : kBlackShort;
    const uint8_t longRight = m_whiteToMove ? kWhiteLong : kBlackLong;
    // A king in check may not castle, so neither side of the board needs a look then.
    if (!(m_castling & (shortRight | longRight)) || InCheck()) return;
    const uint8_t king = static_cast<uint8_t>(home + 4);
    // The square the king passes must not be attacked; where it lands is
    // checked as for every move.
    if ((m_castling & shortRight) && m_board[home + 5] == 0 && m_board[home + 6] == 0 &&
        !IsAttacked(home + 5, !m_whiteToMove)) {
        moves.push_back({king, static_cast<uint8_t>(home + 6), 0});
    }
    // The b file square must be empty for the rook to pass, but it may be attacked, since the king
    // does not cross it.
    if ((m_castling & longRight) && m_board[home + 3] == 0 && m_board[home + 2] == 0 &&
        m_board[home + 1] == 0 && !IsAttacked(home + 3, !m_whiteToMove)) {
        moves.push_back({king, static_cast<uint8_t>(home + 2), 0});
    }
}

void CChessPosition::PseudoMoves(std::vector<SChessMove>& moves) const {
    for (int from = 0; from < 64; ++from) {
        const char piece = m_board[from];
        if (piece == 0 || IsWhite(piece) != m_whiteToMove) continue;
        // Adds the move unless an own piece stands on to, and returns true just for an empty
        // square. That result drives slide, which therefore goes on to the first piece, includes
        // it when it is an enemy, and stops there or at the edge.
        auto target = [&](int to) {
            if (to < 0) return false;
            if (m_board[to] == 0 || IsWhite(m_board[to]) != m_whiteToMove)
                moves.push_back({static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0});
            return m_board[to] == 0;
        };
        auto slide = [&](const SStep* steps) {
            for (int k = 0; k < 4; ++k) {
                for (int to = Shift(from, steps[k]); target(to); to = Shift(to, steps[k])) {
                }
            }
        };
        switch (Kind(piece)) {
            case 'P':
                PawnMoves(from, moves);
                break;
            case 'N':
                for (SStep step : kKnightSteps) target(Shift(from, step));
                break;
            case 'K':
                for (SStep step : kKingSteps) target(Shift(from, step));
                break;
            case 'B':
                slide(kBishopSteps);
                break;
            case 'R':
                slide(kRookSteps);
                break;
            case 'Q':
                slide(kBishopSteps);
                slide(kRookSteps);
                break;
        }
    }
    CastlingMoves(moves);
}

bool CChessPosition::LeavesKingSafe(const SChessMove& move) const {
    CChessPosition after = *this;
    after.Play(move);
    // Play has passed the turn on: after.m_whiteToMove is the opponent, while this object's
    // m_whiteToMove still names the side that moved.
    return !after.IsAttacked(after.KingSquare(m_whiteToMove), after.m_whiteToMove);
}

std::vector<SChessMove> CChessPosition::LegalMoves() const {
    std::vector<SChessMove> moves;
    // Room for a usual number of moves, not a limit: the vector grows when there are more.
    moves.reserve(48);
    PseudoMoves(moves);
    moves.erase(std::remove_if(moves.begin(), moves.end(),
                               [&](const SChessMove& move) { return !LeavesKingSafe(move); }),
                moves.end());
    return moves;
}

void CChessPosition::Play(const SChessMove& move) {
    const char piece = m_board[move.from];
    const bool pawn = Kind(piece) == 'P';
    // This needs the en passant square and the side from before the move, so it has to come before
    // both are changed below. White taking on e6 (44) removes the pawn on e5 (36).
    if (pawn && move.to == m_enPassant) m_board[move.to + (m_whiteToMove ? -8 : 8)] = 0;
    // An ordinary king step changes the square number by 1, 7, 8 or 9, so a difference of 2 can be
    // nothing but castling.
    if (Kind(piece) == 'K' && std::abs(move.to - move.from) == 2) {
        // The rook jumps over the king.
        const bool shortSide = move.to > move.from;
        // From e1 (4) the rook goes from 7 to 5 when castling short and from 0 to 3 when castling
        // long.
        const int rookFrom = shortSide ? move.from + 3 : move.from - 4;
        const int rookTo = shortSide ? move.from + 1 : move.from - 1;
        m_board[rookTo] = m_board[rookFrom];
        m_board[rookFrom] = 0;
    }
    m_board[move.to] = piece;
    m_board[move.from] = 0;
    if (move.promotion != 0) {
        m_board[move.to] =
            m_whiteToMove
                ? static_cast<char>(std::toupper(static_cast<unsigned char>(move.promotion)))
                : move.promotion;
    }
    if (Kind(piece) == 'K')
        m_castling &= m_whiteToMove ? ~(kWhiteShort | kWhiteLong) : ~(kBlackShort | kBlackLong);
    // Both ends of the move count: from for a rook that leaves its corner, to for one taken there.
    // A rook from h1 taking on h8 ends the short right of both sides. Once a right is gone,
    // clearing it again for another piece on the corner changes nothing.
    m_castling &=
        static_cast<uint8_t>(~(RightOfRookSquare(move.from) | RightOfRookSquare(move.to)));
    // A double step changes the square number by 16, and the middle of both squares is the one
    // passed: e2 (12) to e4 (28) gives e3 (20). After any other move the chance to take en passant
    // has gone.
    m_enPassant = pawn && std::abs(move.to - move.from) == 16 ? (move.from + move.to) / 2 : -1;
    m_whiteToMove = !m_whiteToMove;
}

// Counts the sequences of depth legal moves from here, which checks the move generator against
// known numbers: the initial position gives 20 for depth 1 and 400 for depth 2.
uint64_t CChessPosition::Perft(int depth) const {
    if (depth <= 0) return 1;
    const std::vector<SChessMove> moves = LegalMoves();
    // The last level need not be played, as its number of moves is the number of sequences.
    if (depth == 1) return moves.size();
    uint64_t count = 0;
    for (const SChessMove& move : moves) {
        CChessPosition after = *this;
        after.Play(move);
        count += after.Perft(depth - 1);
    }
    return count;
}

// Reads the text from its end: once marks and promotion are off, the last two characters are the
// target square, and what remains may name the file or rank the piece came from. The result is
// then matched with the moves of the position, and exactly one has to fit.
bool CChessPosition::FindSanMove(const std::string& san, SChessMove& move, std::string& why) const {
    // The marks are dropped without being compared with the position, so "e4#" reads like "e4".
    std::string text = san;
    while (!text.empty() && std::strchr("+#!?", text.back()) != nullptr) text.pop_back();
    // Castling is accepted with zeros as well, so "0-0" becomes "O-O".
    std::replace(text.begin(), text.end(), '0', 'O');
    char kind = 'P';
    char promotion = 0;
    int fromFile = -1;
    int fromRank = -1;
    int to = -1;
    const int home = m_whiteToMove ? 0 : 56;
    if (text == "O-O" || text == "O-O-O") {
        kind = 'K';
        fromFile = 4;
        to = home + (text == "O-O" ? 6 : 2);
    } else {
        size_t at = 0;
        // Piece letters count in upper case alone, so the b of "bxc3" stays a file.
        if (!text.empty() && std::strchr("KQRBN", text[0]) != nullptr) kind = text[at++];
        std::string rest = text.substr(at);
        // The equals sign may be left out: "e8=Q" and "e8Q" both give the promotion q.
        if (kind == 'P' && rest.size() >= 3 && std::strchr("QRBN", rest.back()) != nullptr) {
            promotion = static_cast<char>(std::tolower(static_cast<unsigned char>(rest.back())));
            rest.pop_back();
            if (!rest.empty() && rest.back() == '=') rest.pop_back();
        }
        // In "Nbxd2" the text left after the N is "bxd2": d2 becomes the target, the x is dropped,
        // and the b sets fromFile to 1.
        if (rest.size() >= 2) {
            const char file = rest[rest.size() - 2];
            const char rank = rest.back();
            if (file >= 'a' && file <= 'h' && rank >= '1' && rank <= '8')
                to = (rank - '1') * 8 + (file - 'a');
            rest.resize(rest.size() - 2);
        }
        if (!rest.empty() && rest.back() == 'x') rest.pop_back();
        for (char c : rest) {
            if (c >= 'a' && c <= 'h' && fromFile < 0) {
                fromFile = c - 'a';
            } else if (c >= '1' && c <= '8' && fromRank < 0) {
                fromRank = c - '1';
            } else {
                // A second file or rank, or any other character left over, makes the whole text no
                // move.
                to = -1;
            }
        }
    }
    if (to < 0) {
        why = "'" + san + "' is not a move";
        return false;
    }
    int found = 0;
    // The piece rules first: the king's safety is tried only for the few
    // moves that fit the text.
    std::vector<SChessMove> pseudo;
    pseudo.reserve(48);
    PseudoMoves(pseudo);
    for (const SChessMove& candidate : pseudo) {
        if (candidate.to != to || Kind(m_board[candidate.from]) != kind ||
            candidate.promotion != promotion ||
            (fromFile >= 0 && FileOf(candidate.from) != fromFile) ||
            (fromRank >= 0 && RankOf(candidate.from) != fromRank)) {
            continue;
        }
        // "O-O" is the king's two-square step; "Kg1" from e1 is not castling.
        const bool castles = kind == 'K' && std::abs(candidate.to - candidate.from) == 2;
        // A move that exposes the king is skipped here, so a pinned piece does not make the text
        // ambiguous. text has a first character, since a target was read from it.
        if (castles != (text[0] == 'O') || !LeavesKingSafe(candidate)) continue;
        // Each fitting move overwrites the one before, so the caller may use move just when the
        // result is true.
        move = candidate;
        ++found;
    }
    if (found == 1) return true;
    why = "'" + san + "' is " + (found == 0 ? "not a legal move" : "ambiguous") + " here";
    return false;
}

std::string CChessPosition::San(const SChessMove& move) const {
    const char kind = Kind(m_board[move.from]);
    std::string text;
    const std::vector<SChessMove> legal = LegalMoves();
    if (kind == 'K' && std::abs(move.to - move.from) == 2) {
        text = move.to > move.from ? "O-O" : "O-O-O";
    } else {
        // En passant is the one capture whose target square is empty.
        const bool capture = m_board[move.to] != 0 || (kind == 'P' && move.to == m_enPassant);
        if (kind == 'P') {
            if (capture) text += static_cast<char>('a' + FileOf(move.from));
        } else {
            text += kind;
            bool sameFile = false;
            bool sameRank = false;
            bool other = false;
            for (const SChessMove& rival : legal) {
                // Rivals are other pieces of the same kind with a legal move to the same square; a
                // pinned one is not in legal and calls for no distinction.
                if (rival.to != move.to || rival.from == move.from ||
                    Kind(m_board[rival.from]) != kind) {
                    continue;
                }
                other = true;
                sameFile = sameFile || FileOf(rival.from) == FileOf(move.from);
                sameRank = sameRank || RankOf(rival.from) == RankOf(move.from);
            }
            // The file is preferred, and the rank is used when a rival shares the file: knights on
            // b1 and f3 give "Nbd2", rooks on a1 and a5 give "R1a3". Both are written when rivals
            // share the file and the rank.
            if (other && (!sameFile || sameRank))
                text += static_cast<char>('a' + FileOf(move.from));
            if (other && sameFile) text += static_cast<char>('1' + RankOf(move.from));
        }
        if (capture) text += 'x';
        text += SquareName(move.to);
        if (move.promotion != 0) {
            text += '=';
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(move.promotion)));
        }
    }
    CChessPosition after = *this;
    after.Play(move);
    // The opponent has the turn in after, so both calls look at the opponent: a check without a
    // legal reply is mate.
    if (after.InCheck()) text += after.LegalMoves().empty() ? "#" : "+";
    return text;
}

int CChessPosition::UsableEnPassant() const {
    if (m_enPassant < 0) return -1;
    const char pawn = m_whiteToMove ? 'P' : 'p';
    const int behind = m_whiteToMove ? -1 : 1;
    for (int side : {-1, 1}) {
        // Looks for a pawn that could take: on e6 a white one would come from d5 or f5. Play sets
        // m_enPassant after each double step, even when no such pawn is there.
        const int from = Shift(m_enPassant, {side, behind});
        if (from >= 0 && m_board[from] == pawn) return m_enPassant;
    }
    return -1;
}

bool CChessPosition::SamePosition(const CChessPosition& other) const {
    // Comparing the usable square rather than the stored one keeps equal positions equal: after e2
    // to e4 from the initial position e3 is stored, but no black pawn can take there, so it
    // matches the same board given with "-".
    return std::memcmp(m_board, other.m_board, sizeof m_board) == 0 &&
           m_whiteToMove == other.m_whiteToMove && m_castling == other.m_castling &&
           UsableEnPassant() == other.UsableEnPassant();
}
