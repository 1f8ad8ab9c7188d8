// End-to-end: the Help command at the prompt of the real binary.
#include <gtest/gtest.h>

#include "ZorvSession.h"

namespace {

// Drives one session of the program as text: it reads up to the first prompt, sends help commands
// and compares the full replies, echoed command line included. The topic columns are padded with
// blanks, so a topic added to the index or renamed means changing the expected text here too.
TEST(HelpTranscriptTest, HelpAlonePrintsTheIndexAndAWordItsTopic) {
    CZorvSession session;
    session.Start();
    session.ReadUntilPrompt();
    EXPECT_EQ(session.Command("help"),
              "help\n"
              "Available help topics:\n\n"
              "AddAllPlayers     AddPlayer      AddGroup          RemovePlayer\n"
              "CreatePlayer      DeletePlayer   Available         Forfeit\n"
              "GetAllResults     HouseKeep      Load              Save\n"
              "ShowPlayer        Spool          ReadPlayers       Replay\n"
              "Reset             RemoveGame     WritePlayers      ShowGames\n"
              "Run               Stop           Progress          Get\n"
              "Set               Table          TextTable         View\n"
              "CreateRRGames     CreateGGames   Quit              Help\n"
              "CreateBrackets    Pair           ShowBrackets      Unspool\n"
              "ReSpool           Game           Player            AddLogFile\n"
              "RemoveLogFile     Alias          Unalias           Sleep\n"
              "Ratings           Sprt           Elo               Openings\n"
              "Slots             Launcher       Stats             Report\n"
              "Export            GamesPerRun\n");
    // The short form h and the lower-case reset still reach the topic, whose heading keeps its own
    // spelling.
    EXPECT_EQ(session.Command("h reset"),
              "h reset\n"
              "Reset\n"
              "-----\n"
              "Clears the whole tourney, and sets the variable-values to defaults.\n");
    // Quit goes out through Send, and the value expected from Wait afterwards is 1, not 0.
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
}

}  // namespace
