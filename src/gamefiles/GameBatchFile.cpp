#include "gamefiles/GameBatchFile.h"

#include "base/TextUtil.h"

namespace {

bool HasBlank(const std::string& text) { return text.find(' ') != std::string::npos; }

}  // namespace

CGameBatchFile::CGameBatchFile(const SGameBatchSpec& spec) {
    if (spec.subRound > 1) {
        m_text = FormatText("@rem Round %u-%u\n", spec.round, spec.subRound);
    } else {
        m_text = FormatText("@rem Round %u\n", spec.round);
    }
    const std::string& winboard = spec.winboardPath;
    Add(HasBlank(winboard) ? "\"" + winboard + "\" " : winboard + " ");
    Add(spec.ponder ? " /ponder " : " /xponder ");
    AddTimeControl(spec);
    AddOpening(spec);
    Add("/clock /thinking /xlegal ");
    if (!spec.whiteOptions.empty()) Add(spec.whiteOptions + " ");
    if (!spec.blackOptions.empty()) Add(spec.blackOptions + " ");
    AddProgram(spec.white, true);
    AddProgram(spec.black, false);
    Add(spec.debugFile.empty() ? std::string(" /debug /xexit /xpopup /autoflag ")
                               : std::string(" /debug ") + kDebugFileOption + spec.debugFile +
                                     " /xexit /xpopup /autoflag ");
    m_text += "@if NOT EXIST " + spec.pgnName + " " + m_commandLine;
}

bool CGameBatchFile::RunFits(const SGameBatchSpec& spec) {
    return spec.games <= 1 || spec.openingIndex == 0 || spec.runOpenings == ERunOpenings::kSame ||
           spec.openingIndex == 1;
}

void CGameBatchFile::AddTimeControl(const SGameBatchSpec& spec) {
    const uint32_t games = spec.games > 1 ? spec.games : 1;
    Add(FormatText("/cp /mg %u ", games));
    if (games > 1) Add(FormatText("/matchPause %u ", kRunMatchPause));
    Add(FormatText("/sgf=%s /tc %u", spec.pgnName.c_str(), spec.time / 60));
    if (spec.time % 60 != 0) Add(FormatText(":%02u", spec.time % 60));
    // WinBoard's "/inc -1" means no increment: moves per session instead.
    Add(spec.mps != 0 ? std::string(" /inc -1 ") : FormatText(" /inc %u ", spec.inc));
    Add(FormatText("/mps %u ", spec.mps));
}

void CGameBatchFile::AddOpening(const SGameBatchSpec& spec) {
    if (spec.openingIndex == 0) return;
    const std::string file =
        HasBlank(spec.openingFile) ? "\"" + spec.openingFile + "\"" : spec.openingFile;
    // The index is the game's own, or the run's, whose games all start from
    // it: a fixed index serves every game of the GUI's match. Only a run
    // that steps through the file counts (-2: the next opening every second
    // game, -1 every game, from the file's first).
    std::string index = FormatText("%u", spec.openingIndex);
    if (spec.games > 1 && spec.runOpenings == ERunOpenings::kEachPair) index = "-2";
    if (spec.games > 1 && spec.runOpenings == ERunOpenings::kEachGame) index = "-1";
    Add(FormatText(spec.openingIsPosition ? "/lpf=%s /lpi=%s " : "/lgf=%s /lgi=%s ", file.c_str(),
                   index.c_str()));
}

void CGameBatchFile::AddProgram(const SBatchEngine& engine, bool white) {
    if (!engine.dir.empty()) {
        const std::string dir = HasBlank(engine.dir) ? "\"" + engine.dir + "\"" : engine.dir;
        Add((white ? "/fd=" : "/sd=") + dir + " ");
    }
    Add(white ? "/fcp=" : "/scp=");
    // The engine with its arguments is one WinBoard option value, in single
    // quotes exactly when there are arguments.
    if (!engine.initString.empty()) Add("'");
    Add(HasBlank(engine.programExe) ? "\"" + engine.programExe + "\"" : engine.programExe);
    if (!engine.initString.empty()) Add(" " + engine.initString + "'");
    Add(" ");
    if (!engine.options.empty()) Add(engine.options + " ");
}
