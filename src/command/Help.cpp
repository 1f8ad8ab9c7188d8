#include "command/Help.h"

#include "app/Output.h"

void ShowHelp(const std::string& /*line*/) {
    g_pOutput->Print(
        "Available help topics:\n\n"
        "AddAllPlayers     AddPlayer      AddGroup          RemovePlayer\n"
        "CreatePlayer      DeletePlayer   Available         Forfeit\n"
        "GetAllResults     HouseKeep      Load              Save\n"
        "ShowPlayer        Spool          ReadPlayers       Replay\n"
        "Reset             RemoveGame     WritePlayers      ShowGames\n"
        "Run               Stop           Get               Set\n"
        "Table             TextTable      View              CreateRRGames\n"
        "CreateGGames      Quit           Help              CreateBrackets\n"
        "Pair              ShowBrackets   Unspool           ReSpool\n"
        "Game              Player         AddLogFile        RemoveLogFile\n"
        "Alias             Unalias\n");
}
