/*
 * Composes the whole batch file in the constructor; afterwards the object only hands out its two
 * strings. The helpers append to m_commandLine through Add, in the order in which the options are
 * to stand, and each leaves a blank at its end so that the next piece can follow directly. m_text
 * starts with the round comment and receives the finished command line last.
 */
#include "tourney/GameBatchFile.h"

#include "base/TextUtil.h"
#include "openings/OpeningSuite.h"
#include "tourney/Tourney.h"

namespace {

bool HasBlank(const std::string& text) { return text.find(' ') != std::string::npos; }

}  // namespace

CGameBatchFile::CGameBatchFile(const CTourney& tourney, const CGame& game,
                               const std::string& pgnName, const std::string& winboardPath,
                               const std::string& debugFile) {
    // Sub-round 1 is left out of the comment: round 3 gives "Round 3" for sub-rounds 0 and 1, and
    // "Round 3-2" for sub-round 2.
    if (game.SubRound > 1) {
        m_text = FormatText("@rem Round %u-%u\n", game.Round, game.SubRound);
    } else {
        m_text = FormatText("@rem Round %u\n", game.Round);
    }
    Add(HasBlank(winboardPath) ? "\"" + winboardPath + "\" " : winboardPath + " ");
    Add(tourney.Ponder ? " /ponder " : " /xponder ");
    AddTimeControl(tourney, pgnName);
    AddOpening(game);
    Add("/clock /thinking /xlegal ");
    if (!tourney.WhiteOptions.empty()) Add(tourney.WhiteOptions + " ");
    if (!tourney.BlackOptions.empty()) Add(tourney.BlackOptions + " ");
    AddProgram(tourney, game.White, true);
    AddProgram(tourney, game.Black, false);
    Add(debugFile.empty() ? std::string(" /debug /xexit /xpopup /autoflag ")
                          : " /debug /debugFile=" + debugFile + " /xexit /xpopup /autoflag ");
    // This copies the command line, so anything added after this point would be missing from
    // Text().
    m_text += "@if NOT EXIST " + pgnName + " " + m_commandLine;
}

void CGameBatchFile::AddTimeControl(const CTourney& tourney, const std::string& pgnName) {
    // Time is split as seconds into minutes and a rest: 300 gives "/tc 5", 90 gives "/tc 1:30",
    // and 65 gives "/tc 1:05" thanks to the two-digit format. No blank follows the minutes,
    // because the seconds may have to join them; the blank before "/inc" ends the value.
    Add(FormatText("/cp /mg 1 /sgf=%s /tc %u", pgnName.c_str(), tourney.Time / 60));
    if (tourney.Time % 60 != 0) Add(FormatText(":%02u", tourney.Time % 60));
    // WinBoard's "/inc -1" means no increment: moves per session instead.
    Add(tourney.Mps != 0 ? std::string(" /inc -1 ") : FormatText(" /inc %u ", tourney.Inc));
    // Written in both cases: Mps 40 gives "/inc -1 /mps 40", while Mps 0 with Inc 2 gives "/inc 2
    // /mps 0".
    Add(FormatText("/mps %u ", tourney.Mps));
}

void CGameBatchFile::AddOpening(const CGame& game) {
    if (game.OpeningIndex == 0) return;
    const bool positions =
        COpeningSuite::IsPositionFormat(COpeningSuite::FormatOfFile(game.OpeningFile));
    const std::string file =
        HasBlank(game.OpeningFile) ? "\"" + game.OpeningFile + "\"" : game.OpeningFile;
    // The index is the game's own: each game is a match of one game, so
    // the GUI's counting indices (-1, -2) would always give the first.
    Add(FormatText(positions ? "/lpf=%s /lpi=%u " : "/lgf=%s /lgi=%u ", file.c_str(),
                   game.OpeningIndex));
}

void CGameBatchFile::AddProgram(const CTourney& tourney, uint32_t playerNumber, bool white) {
    // An empty player that outlives the call, so that the reference below is valid and the code
    // after it needs no null test.
    static const CPlayer kNobody;
    const CPlayer* found = tourney.FindPlayer(playerNumber);
    const CPlayer& player = found != nullptr ? *found : kNobody;
    if (!player.Dir.empty()) {
        const std::string dir = HasBlank(player.Dir) ? "\"" + player.Dir + "\"" : player.Dir;
        Add((white ? "/fd=" : "/sd=") + dir + " ");
    }
    Add(white ? "/fcp=" : "/scp=");
    // The engine with its arguments is one WinBoard option value, in single
    // quotes exactly when there are arguments.
    if (!player.InitString.empty()) Add("'");
    // The double quotes for a blank in the path stand inside the single quotes: my engine.exe with
    // the argument -x becomes /fcp='"my engine.exe" -x', and without arguments /fcp="my
    // engine.exe".
    Add(HasBlank(player.ProgramExe) ? "\"" + player.ProgramExe + "\"" : player.ProgramExe);
    if (!player.InitString.empty()) Add(" " + player.InitString + "'");
    Add(" ");
    const std::string& options = white ? player.WhiteOptions : player.BlackOptions;
    if (!options.empty()) Add(options + " ");
}
