/*
 * Works out how a game ended from its PGN text. ReadGameEnd has TerminationText cut the closing
 * comment out of the move text, and ClassifyGameEnd looks that comment up in a table whose first
 * fitting row gives the kind and says whom to charge. CountPlies walks the same move text for the
 * half moves. The result code comes from the caller; the result written in the move text serves
 * only to find the comment. The functions share no changing state, so they can be called in any
 * order.
 */
#include "gamefiles/GameEnd.h"

#include <cctype>

#include "base/GameCodes.h"
#include "base/TextUtil.h"

namespace {

// Fits compares in lower case. ClassifyGameEnd has collapsed the blanks before, so a kExact text
// that was wrapped over two lines still matches.
enum class EMatch { kExact, kPrefix, kContains };

// Who a row charges: the loser of a decided game (both for 0-0), one side
// or both, the engine the text names ("first" is White's, "second"
// Black's: the batch file gives White's engine as the first), or nobody.
enum class ECharge { kLoser, kWhite, kBlack, kBoth, kNamedEngine, kNobody };

// A row's place in the table is part of its meaning. "White wins on time but bare king" must come
// before the looser "on time" row, which would charge the loser of what is a draw, and so nobody.
// Likewise "Xboard adjudication: Checkmate" must come before the prefix "Xboard adjudication", or
// a mate would count as an adjudication. Put a new narrow text above any wider one that also fits
// it.
struct SEndText {
    const char* text;
    EMatch match;
    EGameEnd kind;
    ECharge charge;
};

// The one table of termination texts, tried in order, letter case ignored.
// First XBoard's own texts (XBoard 4.9.1; WinBoard shares them): those
// marked "seen" were written by XBoard in games played here, the others are
// the texts its program holds. Then the engines' claims, which the GUI
// writes as the engine sent them ("White mates", "Draw by repetition").
// The README's table lists the same rows.
const SEndText kGameEndTexts[] = {
    {"White wins on time", EMatch::kExact, EGameEnd::kTime, ECharge::kLoser},  // seen
    {"Black wins on time", EMatch::kExact, EGameEnd::kTime, ECharge::kLoser},  // seen
    {"Both players ran out of time", EMatch::kExact, EGameEnd::kTime, ECharge::kBoth},
    // The flag fell, but the winner had a bare king: a draw (seen).
    {"White wins on time but bare king", EMatch::kExact, EGameEnd::kTime, ECharge::kBlack},
    {"Black wins on time but bare king", EMatch::kExact, EGameEnd::kTime, ECharge::kWhite},
    {"Xboard: Forfeit due to invalid move:", EMatch::kPrefix, EGameEnd::kIllegalMove,
     ECharge::kLoser},  // seen
    {"Xboard: Forfeit due to illegal move:", EMatch::kPrefix, EGameEnd::kIllegalMove,
     ECharge::kLoser},
    {"False illegal-move claim", EMatch::kPrefix, EGameEnd::kIllegalMove, ECharge::kLoser},
    {"False draw claim", EMatch::kPrefix, EGameEnd::kIllegalMove, ECharge::kLoser},
    {"False win claim", EMatch::kPrefix, EGameEnd::kIllegalMove, ECharge::kLoser},    // seen
    {"Error writing to ", EMatch::kPrefix, EGameEnd::kCrash, ECharge::kNamedEngine},  // seen
    {"Error reading from ", EMatch::kPrefix, EGameEnd::kCrash, ECharge::kNamedEngine},
    {"exited unexpectedly", EMatch::kContains, EGameEnd::kCrash, ECharge::kNamedEngine},
    {"program exits in draw position", EMatch::kContains, EGameEnd::kCrash, ECharge::kNamedEngine},
    {"Engine aborts game", EMatch::kExact, EGameEnd::kCrash, ECharge::kLoser},
    {"Xboard adjudication: Checkmate", EMatch::kExact, EGameEnd::kMate, ECharge::kNobody},
    {"Xboard adjudication: Stalemate", EMatch::kExact, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"Xboard adjudication: repetition draw", EMatch::kExact, EGameEnd::kDrawByRule,
     ECharge::kNobody},
    {"Xboard adjudication: 50-move rule", EMatch::kExact, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"Xboard adjudication: Insufficient mating material", EMatch::kExact, EGameEnd::kDrawByRule,
     ECharge::kNobody},
    {"Draw claim: 3-fold repetition", EMatch::kExact, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"Draw claim: 50-move rule", EMatch::kExact, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"Draw claim: insufficient mating material", EMatch::kExact, EGameEnd::kDrawByRule,
     ECharge::kNobody},
    // Every other adjudication of XBoard's: by score, a long game, a
    // trivial draw, perpetual checks, a bare king, ...
    {"Xboard adjudication", EMatch::kPrefix, EGameEnd::kAdjudication, ECharge::kNobody},
    {"User adjudication", EMatch::kExact, EGameEnd::kAdjudication, ECharge::kNobody},
    {"Draw agreed", EMatch::kExact, EGameEnd::kDrawAgreed, ECharge::kNobody},
    {"White resigns", EMatch::kExact, EGameEnd::kResignation, ECharge::kNobody},  // seen
    {"Black resigns", EMatch::kExact, EGameEnd::kResignation, ECharge::kNobody},  // seen
    {"Game aborted", EMatch::kExact, EGameEnd::kGuiFailure, ECharge::kNobody},
    {"xboard exit", EMatch::kExact, EGameEnd::kGuiFailure, ECharge::kNobody},
    // The engines' claims. Phalanx claims a draw by repetition, the 50-move
    // rule or material as "Drawn game" (seen).
    {"Drawn game", EMatch::kExact, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"mates", EMatch::kContains, EGameEnd::kMate, ECharge::kNobody},  // seen: "White mates"
    {"checkmate", EMatch::kContains, EGameEnd::kMate, ECharge::kNobody},
    {"resign", EMatch::kContains, EGameEnd::kResignation, ECharge::kNobody},
    {"stalemate", EMatch::kContains, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"repetition", EMatch::kContains, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"50 move", EMatch::kContains, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"50-move", EMatch::kContains, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"fifty", EMatch::kContains, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"insufficient", EMatch::kContains, EGameEnd::kDrawByRule, ECharge::kNobody},
    {"agree", EMatch::kContains, EGameEnd::kDrawAgreed, ECharge::kNobody},
    {"on time", EMatch::kContains, EGameEnd::kTime, ECharge::kLoser},
    {"illegal", EMatch::kContains, EGameEnd::kIllegalMove, ECharge::kLoser},
    {"adjudicat", EMatch::kContains, EGameEnd::kAdjudication, ECharge::kNobody},
};

bool Fits(const std::string& lowerText, const SEndText& row) {
    const std::string pattern = LowerAscii(row.text);
    switch (row.match) {
        case EMatch::kExact:
            return lowerText == pattern;
        case EMatch::kPrefix:
            // A text shorter than the pattern compares as unequal, so no length test is needed
            // first.
            return lowerText.compare(0, pattern.size(), pattern) == 0;
        case EMatch::kContains:
            return lowerText.find(pattern) != std::string::npos;
    }
    return false;
}

// Draws, open results and unknown codes give kNone. A forfeit text beside a result that names no
// loser therefore charges nobody.
EGameSide LoserOf(int32_t result) {
    switch (result) {
        case kResultWhiteWins:
            return EGameSide::kBlack;
        case kResultBlackWins:
            return EGameSide::kWhite;
        case kResultBothLose:
            return EGameSide::kBoth;
        default:
            return EGameSide::kNone;
    }
}

EGameSide Charged(ECharge charge, const std::string& lowerText, int32_t result) {
    switch (charge) {
        case ECharge::kLoser:
            return LoserOf(result);
        case ECharge::kWhite:
            return EGameSide::kWhite;
        case ECharge::kBlack:
            return EGameSide::kBlack;
        case ECharge::kBoth:
            return EGameSide::kBoth;
        // The text is already in lower case. "first" is looked for before "second", and a text
        // with neither word falls back on the loser by result.
        case ECharge::kNamedEngine:
            if (lowerText.find("first") != std::string::npos) return EGameSide::kWhite;
            if (lowerText.find("second") != std::string::npos) return EGameSide::kBlack;
            return LoserOf(result);
        case ECharge::kNobody:
            break;
    }
    return EGameSide::kNone;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The move text of the game whose Result tag ReadPgnResult reads: from the
// line after that tag to the next tag line after the moves, or the end.
std::string MoveText(const std::string& text) {
    // The first Result tag decides, so of a text with several games only the first one that has
    // such a tag is read.
    size_t line = 0;
    size_t tag = std::string::npos;
    while (line < text.size()) {
        // Six characters after the line's first are compared, which skips the bracket of [Result
        // "1-0"]. The size test comes first because substr throws when its start lies past the end
        // of the text.
        if (text.size() - line >= 7 && EqualsNoCase(text.substr(line + 1, 6), "result")) {
            tag = line;
            break;
        }
        const size_t end = text.find('\n', line);
        if (end == std::string::npos) break;
        line = end + 1;
    }
    // Without a Result tag there is no move text: TerminationText then gives an empty string and
    // CountPlies 0.
    if (tag == std::string::npos) return std::string();
    size_t start = text.find('\n', tag);
    if (start == std::string::npos) return std::string();
    // The rest of the tag section, then the moves up to the next game's tags.
    bool inMoves = false;
    // Stays at the end of the text when no further tag line follows, as for the last game of a
    // file.
    size_t end = text.size();
    for (size_t at = start + 1; at < text.size();) {
        size_t next = text.find('\n', at);
        // The start of the following line, or the text's size on the last one. It lies past at in
        // both cases, so the loop moves on.
        next = next == std::string::npos ? text.size() : next + 1;
        const bool tagLine = text[at] == '[';
        // The first line that is no tag and holds something other than blanks begins the moves.
        // Blank lines before it are passed over, and so are tags that follow the Result tag. When
        // only blanks are left, the search gives npos, which is not below next.
        if (!tagLine && !inMoves && text.find_first_not_of(" \t\r\n", at) < next) {
            inMoves = true;
            start = at;
        } else if (tagLine && inMoves) {
            end = at;
            break;
        }
        at = next;
    }
    // A game with tags and no moves gives an empty string, not the rest of its tag section.
    return inMoves ? text.substr(start, end - start) : std::string();
}

bool IsResultToken(const std::string& token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// "+0.25/12 1.3", "-1.02/9", "0.00/1": what XBoard writes after a move.
bool IsMoveComment(const std::string& text) {
    // In "+0.25/12 1.3" the sign moves k to 1, the score runs up to the slash at 5, and the digit
    // at 6 begins the depth, so it is a move comment. "White mates" stops at its first letter with
    // k equal to digits and is kept as a termination text.
    size_t k = 0;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    const size_t digits = k;
    // The cast matters: isdigit is undefined for negative values, which bytes above 127 have where
    // char is signed.
    while (k < text.size() && (std::isdigit(static_cast<unsigned char>(text[k])) || text[k] == '.'))
        ++k;
    return k > digits && k < text.size() && text[k] == '/' && k + 1 < text.size() &&
           std::isdigit(static_cast<unsigned char>(text[k + 1]));
}

// A blank is written only after a character that is not one, so leading blanks vanish, runs become
// one, and at most one is left to drop at the end: " White\n resigns " becomes "White resigns".
std::string Collapsed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (IsBlank(c)) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

const char* GameEndName(EGameEnd kind) {
    switch (kind) {
        case EGameEnd::kNone:
            return "not known";
        case EGameEnd::kMate:
            return "mate";
        case EGameEnd::kResignation:
            return "resignation";
        case EGameEnd::kDrawByRule:
            return "draw by rule";
        case EGameEnd::kDrawAgreed:
            return "draw by agreement";
        case EGameEnd::kAdjudication:
            return "adjudication";
        case EGameEnd::kTime:
            return "loss on time";
        case EGameEnd::kIllegalMove:
            return "illegal move or forfeit";
        case EGameEnd::kCrash:
            return "engine crash or exit";
        case EGameEnd::kGuiFailure:
            return "GUI failure (UNKNOWN)";
        case EGameEnd::kCluster:
            return "refused or ended by the cluster";
        case EGameEnd::kNotPlayed:
            return "not played (result given)";
        case EGameEnd::kOther:
            return "other";
    }
    // Reached only by a value without an enumerator, which a cast from a stored number can give.
    return "other";
}

// Reads the move text backwards: trailing blanks, the result, blanks again, then the comment's
// closing brace. Each step that finds something else gives an empty string, so a comment earlier
// in the game is not taken for the termination.
std::string TerminationText(const std::string& pgnText) {
    const std::string moves = MoveText(pgnText);
    size_t end = moves.size();
    while (end > 0 && IsBlank(moves[end - 1])) --end;
    // The walk back stops at a blank or at a closing brace, so a result written right against its
    // comment, as in "}1-0", is still cut out whole.
    size_t start = end;
    while (start > 0 && !IsBlank(moves[start - 1]) && moves[start - 1] != '}') --start;
    if (!IsResultToken(moves.substr(start, end - start))) return std::string();
    while (start > 0 && IsBlank(moves[start - 1])) --start;
    if (start == 0 || moves[start - 1] != '}') return std::string();
    // The nearest opening brace before the closing one is the right one, since PGN's brace
    // comments do not nest.
    const size_t open = moves.rfind('{', start - 1);
    if (open == std::string::npos) return std::string();
    // start - 1 is the closing brace. In "e4 {White mates} 1-0" open is 3 and start is 16, so 11
    // characters are taken from 4 on: "White mates".
    const std::string text = Collapsed(moves.substr(open + 1, start - 1 - open - 1));
    return IsMoveComment(text) ? std::string() : text;
}

uint32_t CountPlies(const std::string& pgnText) {
    const std::string moves = MoveText(pgnText);
    uint32_t plies = 0;
    int depth = 0;  // of variations
    size_t k = 0;
    while (k < moves.size()) {
        const char c = moves[k];
        // Comments are skipped before parentheses and words are looked at, so neither a bracket
        // nor a move inside one changes the count. A comment that is not closed takes the rest of
        // the text with it.
        if (c == '{') {
            const size_t close = moves.find('}', k);
            k = close == std::string::npos ? moves.size() : close + 1;
        } else if (c == ';') {
            const size_t line = moves.find('\n', k);
            k = line == std::string::npos ? moves.size() : line + 1;
        } else if (c == '(' || c == ')') {
            // Depth does not go below 0, so a stray closing parenthesis cannot make a later
            // variation look like the main line.
            depth += c == '(' ? 1 : (depth > 0 ? -1 : 0);
            ++k;
        } else if (IsBlank(c)) {
            ++k;
        } else {
            size_t end = k;
            while (end < moves.size() && !IsBlank(moves[end]) &&
                   std::string("{}();").find(moves[end]) == std::string::npos) {
                ++end;
            }
            std::string token = moves.substr(k, end - k);
            k = end;
            // "12." and "12..." number moves; "12.e4" is a number and a move.
            const size_t move = token.find_first_not_of("0123456789.");
            // A token made of digits and points alone gives npos and is only a number. For "12.e4"
            // move is 3 and the letter there counts as one ply.
            if (depth > 0 || move == std::string::npos || IsResultToken(token)) continue;
            // A move begins with a letter, as e4, Nf3 or O-O do, or is the null move "--".
            // Annotations such as "$1" or "!" begin otherwise and are not counted.
            if (std::isalpha(static_cast<unsigned char>(token[move])) || token.substr(move) == "--")
                ++plies;
        }
    }
    return plies;
}

SGameEnd ClassifyGameEnd(const std::string& text, int32_t result) {
    SGameEnd end;
    // The text is kept in its own letter case for display; the lower-case copy serves only the
    // matching.
    end.text = Collapsed(text);
    const std::string lower = LowerAscii(end.text);
    if (lower.empty()) {
        end.kind = IsOpenResult(result) ? EGameEnd::kGuiFailure : EGameEnd::kOther;
        return end;
    }
    // The kind depends on the text alone. The result matters only to rows that charge the loser,
    // or a named engine when the text names none.
    for (const SEndText& row : kGameEndTexts) {
        if (!Fits(lower, row)) continue;
        end.kind = row.kind;
        end.charged = Charged(row.charge, lower, result);
        return end;
    }
    // An unknown text charges nobody, whatever the result, and stays readable in end.text.
    end.kind = EGameEnd::kOther;
    return end;
}

SGameEnd ReadGameEnd(const std::string& pgnText, int32_t result) {
    SGameEnd end = ClassifyGameEnd(TerminationText(pgnText), result);
    // Set after the classification, which returns a fresh SGameEnd. The seconds and the order keep
    // their "not known" values, as nothing here reads them from the PGN text.
    end.plies = CountPlies(pgnText);
    return end;
}
