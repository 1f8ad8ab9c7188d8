#include "command/Interpreter.h"

#include "base/ArgList.h"
#include "base/MatchCommand.h"
#include "base/StateLock.h"
#include "command/Commands.h"
#include "command/GetSetCommands.h"
#include "execution/ExecutionCommands.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "swiss/SwissCommands.h"
#include "tables/TableCommands.h"
#include "tourney/GameCommands.h"
#include "tourney/GameRunCommands.h"
#include "tourney/PlayerCommands.h"
#include "tourney/TourneyCommands.h"

namespace {

// One row of the command table. A row matches when the command word agrees
// with `word` over wordCount characters, or (when lineWord is set) the line
// agrees with lineWord over lineCount characters.
struct SCommandRow {
    const char* word;
    int wordCount;
    const char* lineWord;
    int lineCount;
    CommandHandler handler;
};

// Tried from top to bottom; the order matters because words match by
// prefix: "add" comes after "addl", "adda" and "addg", and "h" after "hou".
const SCommandRow kCommandTable[] = {
    {"view", 4, nullptr, 0, CmdView},
    {"reset", 5, nullptr, 0, CmdReset},
    {"alias", 5, nullptr, 0, CmdAlias},
    {"unalias", 7, nullptr, 0, CmdUnalias},
    {"addl", 4, nullptr, 0, CmdAddLogFile},
    {"sys", 3, nullptr, 0, CmdSys},
    {"reml", 4, "removel", 7, CmdRemoveLogFile},
    {"createg", 7, nullptr, 0, CmdCreateGauntletGames},
    {"com", 3, nullptr, 0, CmdCom},
    {"sleep", 5, nullptr, 0, CmdSleep},
    {"simulatespooledgames", 20, nullptr, 0, CmdSimulateSpooledGames},
    {"pair", 4, nullptr, 0, CmdPair},
    {"createb", 7, nullptr, 0, CmdCreateBrackets},
    {"showb", 5, nullptr, 0, CmdShowBrackets},
    {"unspool", 7, nullptr, 0, CmdUnSpool},
    {"run", 3, nullptr, 0, CmdRun},
    {"prog", 4, nullptr, 0, CmdProgress},
    {"stop", 4, nullptr, 0, CmdStop},
    {"gam", 3, nullptr, 0, CmdGame},
    {"pla", 3, nullptr, 0, CmdPlayer},
    {"load", 4, nullptr, 0, CmdLoad},
    {"save", 4, nullptr, 0, CmdSave},
    {"read", 4, nullptr, 0, CmdReadPlayers},
    {"wri", 3, nullptr, 0, CmdWritePlayers},
    {"avai", 4, nullptr, 0, CmdAvailable},
    {"adda", 4, nullptr, 0, CmdAddAllPlayers},
    {"addg", 4, nullptr, 0, CmdAddGroup},
    {"hou", 3, nullptr, 0, CmdHousekeep},
    {"replay", 6, nullptr, 0, CmdReplay},
    {"delp", 4, "deletep", 7, CmdDeletePlayer},
    {"add", 3, nullptr, 0, CmdAddPlayer},
    {"remp", 4, "removep", 7, CmdRemovePlayer},
    {"forf", 4, nullptr, 0, CmdForfeitPlayer},
    {"remg", 4, "removeg", 7, CmdRemoveGame},
    {"resp", 4, nullptr, 0, CmdReSpool},
    {"showp", 5, nullptr, 0, CmdShowPlayers},
    {"geta", 4, nullptr, 0, CmdGetAllResults},
    {"showg", 5, nullptr, 0, CmdShowGames},
    {"spo", 3, nullptr, 0, CmdSpool},
    {"set", 3, nullptr, 0, CmdSet},
    {"get", 3, nullptr, 0, CmdGet},
    {"tab", 3, nullptr, 0, CmdTable},
    {"tex", 3, nullptr, 0, CmdTextTable},
    {"rat", 3, nullptr, 0, CmdRatings},
    {"sprt", 4, nullptr, 0, CmdSprt},
    {"stats", 5, nullptr, 0, CmdStats},
    // The whole word: "expr" and "expand" stay shell commands.
    {"export", 6, nullptr, 0, CmdExport},
    {"h", 1, nullptr, 0, CmdHelp},
    {"createrr", 8, nullptr, 0, CmdCreateRRGames},
    {"q", 1, nullptr, 0, CmdQuit},
    {nullptr, 0, "cd ", 3, CmdCd},
};

const SCommandRow* FindCommand(const std::string& word, const std::string& line) {
    for (const SCommandRow& row : kCommandTable) {
        if (row.word != nullptr && MatchCommand(word, row.word, row.wordCount)) return &row;
        if (row.lineWord != nullptr && MatchCommand(line, row.lineWord, row.lineCount)) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

CInterpreter::CInterpreter(bool startConsoleReader)
    : m_input(std::make_unique<CInputWait>(startConsoleReader)) {}

CInterpreter::~CInterpreter() = default;

void CInterpreter::CommandLoop(const SCommandTargets& targets, const std::string& initialLine) {
    std::unique_lock<std::mutex> stateLock(StateMutex());
    if (!initialLine.empty()) m_input->Push(initialLine);
    stateLock.unlock();
    // The reader starts only now, so that the initial line runs before any
    // typed line, however fast the operator (or a pipe) types.
    m_input->StartConsoleReader();
    std::string line;
    for (;;) {
        // The line is taken and run under one hold of the state lock (see
        // GetLine).
        if (!m_input->GetLine(line, stateLock)) {
            // Asked to end by a signal: leave along the Quit path.
            const std::string quitLine = "quit";
            CArgList args(quitLine, true);
            bool running = true;
            SCommandContext context{args, quitLine, targets, stateLock, running};
            CmdQuit(context);
            return;
        }
        const bool running = line.empty() || RunLine(line, targets, stateLock);
        m_input->LineDone();
        g_pSettings->SaveIfChanged();
        stateLock.unlock();
        if (!running) return;
    }
}

bool CInterpreter::RunLine(const std::string& rawLine, const SCommandTargets& targets,
                           std::unique_lock<std::mutex>& stateLock) {
    g_pOutput->LogOnly(rawLine);
    if (g_pSettings->EchoCommands) g_pOutput->Printf("%s\n", rawLine.c_str());
    size_t start = rawLine.find_first_not_of(" \t");
    if (start == std::string::npos) return true;
    const std::string line = rawLine.substr(start);
    CArgList args(line, true);
    bool running = true;
    SCommandContext context{args, line, targets, stateLock, running};
    if (const SCommandRow* row = FindCommand(args.Arg(0), line)) {
        row->handler(context);
        return running;
    }
    // An unknown word is a shell command; whatever the shell says is the
    // only reaction.
    stateLock.unlock();
    platform::RunShell(line);
    stateLock.lock();
    return true;
}

void CInterpreter::QueueHook(const SHook& hook) {
    // The values are set at once, as the operator may look at them before
    // the line runs, and again whenever a line of the hook is prepared:
    // another game may end before this hook's line is taken.
    for (const SVariable& variable : hook.variables)
        g_pSettings->AddAlias(variable.name, variable.value);
    m_input->Push(hook.name, hook.variables, hook.done);
    CInputWait::SignalInputWait();
}
