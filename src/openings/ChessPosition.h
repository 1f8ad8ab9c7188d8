// A chess position and its legal moves: enough chess to replay the lines of
// an opening suite, to tell a position that can arise in a game from one
// that cannot, and to compare a played game with the opening it was given.
//
// Squares are numbered from a1 (0) to h8 (63), rank by rank. The board is a
// plain array and the moves are generated square by square: the readers
// replay a few moves of each line, so clarity is worth more than speed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct SChessMove {
    uint8_t from = 0;
    uint8_t to = 0;
    char promotion = 0;  // 'q', 'r', 'b', 'n' or 0; castling is the king's move

    bool operator==(const SChessMove& other) const = default;
};

class CChessPosition {
public:
    // The initial position.
    CChessPosition();
    virtual ~CChessPosition() = default;

    // Takes the first four fields of a FEN or EPD (placement, side to move,
    // castling rights, en passant square). True when they are well formed
    // and the position can arise in a game: one king of each colour, no
    // pawn on the first or last rank, no more pieces than promotions can
    // give, the side not to move not in check, castling rights that the
    // kings and rooks still allow, an en passant square behind a pawn that
    // has just made its double step, and no double check that one move of
    // the other side cannot give (never three checkers, nor two knights).
    // Otherwise false, the position as it was, and why says what is wrong.
    // Castling rights may be KQkq letters or the files of the rooks (A-H,
    // a-h) when those stand on the a or h file.
    bool SetFields(const std::vector<std::string>& fields, std::string& why);
    // The four fields as FEN writes them ("-" for no castling rights).
    std::string Fields() const;

    bool WhiteToMove() const { return m_whiteToMove; }
    bool InCheck() const;
    std::vector<SChessMove> LegalMoves() const;
    // The legal move that a move in SAN names: check marks, annotations and
    // a missing or superfluous capture mark are forgiven; "0-0" reads as
    // "O-O". False when no legal move fits or several do; why then says so
    // with the move named.
    bool FindSanMove(const std::string& san, SChessMove& move, std::string& why) const;
    // The SAN of a legal move, with "+" or "#".
    std::string San(const SChessMove& move) const;
    // Plays a legal move.
    void Play(const SChessMove& move);
    // The number of move sequences of depth plies from here.
    uint64_t Perft(int depth) const;
    // The same placement, side to move and castling rights, and the same
    // en passant square where a pawn of the side to move could use it.
    bool SamePosition(const CChessPosition& other) const;

private:
    bool IsAttacked(int square, bool byWhite) const { return Attackers(square, byWhite, 1) > 0; }
    // How many pieces of one colour attack square, counted up to most.
    int Attackers(int square, bool byWhite, int most) const;
    int KingSquare(bool white) const;
    // Every move of the side to move by the piece rules, its own king's
    // safety not yet considered.
    void PseudoMoves(std::vector<SChessMove>& moves) const;
    void PawnMoves(int from, std::vector<SChessMove>& moves) const;
    void CastlingMoves(std::vector<SChessMove>& moves) const;
    bool LeavesKingSafe(const SChessMove& move) const;
    // The en passant square when a pawn of the side to move could take
    // there, else -1.
    int UsableEnPassant() const;
    bool SetPlacement(const std::string& placement, std::string& why);
    bool SetCastling(const std::string& castling, std::string& why);
    bool SetEnPassant(const std::string& square, std::string& why);
    // True unless the side to move is in check from two pieces or more and
    // no move of the other side (the double step an en passant square
    // names, when there is one) leads here from a position in which it was
    // not: a double check is the work of one move. Otherwise false, and why
    // says so.
    bool CheckCanArise(std::string& why) const;
    // Whether the king of the side to move is safe in this position changed
    // on the squares given: the position before a move of the other side.
    bool KingSafeWith(std::initializer_list<std::pair<int, char>> changes) const;
    // Whether some move of the other side that ended on to leaves the king of
    // the side to move attacked only now.
    bool MoveToCanGiveCheck(int to) const;

    char m_board[64];  // 0 empty; "PNBRQK" white, "pnbrqk" black
    bool m_whiteToMove = true;
    uint8_t m_castling = 0;  // kWhiteShort | kWhiteLong | kBlackShort | kBlackLong
    int m_enPassant = -1;    // the square behind a double step, or -1
};
