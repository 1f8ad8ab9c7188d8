/*
 * Holds the texts that Help prints, as one constant table that HelpTopics hands out to the lookups
 * in Help.cpp. The order of the entries is part of the behaviour: when no name or abbreviation
 * equals the word, FindHelpTopic takes the first entry that fits, so "sp" gives Spool and not
 * Sprt, which stands further down. Some full names are cut short on purpose of matching: "RemoveP"
 * fits RemovePlayer, and "CreateG" fits both CreateGGames and CreateGauntletGames, because only
 * the shorter length is compared. PrintHelpTopic adds no line end after a text, so each text must
 * bring its own.
 */
#include "command/HelpTopics.h"

namespace {

// clang-format off
const SHelpTopic kTopics[] = {
    {"adda", 4, "AddAllPlayers", "AddAllPlayers (adda) [-rank]",
     "Adds every player of the player list to the tourney, in list order.\n"
     "Players already in the tourney are reported and skipped.\n"
     "With -rank the players are added by rating, strongest first.\n"},

    {"addp", 4, "AddPlayer", "AddPlayer (addp) <player>",
     "Adds one player of the player list to the tourney. <player> is the\n"
     "player's number in the list or his name; the beginning of the name is\n"
     "enough, and it may hold blanks (or stand in double quotes), but case\n"
     "matters.\n"
     "Example: addp Marlow\n"},

    {"remp", 4, "RemoveP", "RemovePlayer (remp) <player>",
     "Removes a player from the tourney, together with all his games.\n"
     "<player> is his number in the tourney or his whole name (case matters;\n"
     "in double quotes when it holds blanks).\n"
     "The players after him are renumbered. Saves the tourney first when\n"
     "AutoSave is on.\n"},

    {"avai", 4, "Available", "Available (avai) [<player>]",
     "Lists the players of the player list whose name begins with <player>\n"
     "(case does not matter); without <player>, all of them.\n"
     "avai -g <group> lists the players whose Group is exactly <group>.\n"},

    {"createp", 7, "CreatePlayer", "CreatePlayer (createp)",
     "There is no CreatePlayer command; typed at the prompt it goes to the\n"
     "command processor. To create players, write a player file and read it\n"
     "with ReadPlayers. Its first line is PLAYER_FILE; then comes one block\n"
     "per player, each label at the start of a line of its own and its value\n"
     "on the next line (an empty line for no value). This file creates the\n"
     "player Marlow:\n"
     "\n"
     "PLAYER_FILE\n"
     "PLAYER\n"
     "Name:\n"
     "Marlow\n"
     "Dir:\n"
     "c:\\engines\\marlow\n"
     "InitString:\n"
     "xboard\n"
     "WhiteOptions:\n"
     "\n"
     "BlackOptions:\n"
     "\n"
     "ProgramExe:\n"
     "marlow.exe\n"
     "Group:\n"
     "strong\n"
     "END_PLAYER\n"
     "\n"
     "A block without a ProgramExe value creates nothing. WritePlayers writes\n"
     "the player list in this form.\n"},

    {"delp", 4, "DeleteP", "DeletePlayer (delp) <player>",
     "Deletes a player from the player list, by number or by name (the\n"
     "beginning is enough; case matters; in double quotes when it holds\n"
     "blanks). The list is renumbered.\n"
     "Players already in the tourney are not affected.\n"},

    {"forf", 4, "ForfeitPlayer", "ForfeitPlayer (forf) <player>",
     "Every game of <player> that is not READY yet is scored as a win for his\n"
     "opponent and set READY. <player> is a number or the beginning of a name\n"
     "(case does not matter; in double quotes when it holds blanks).\n"},

    {"game", 4, "Game", "Game <number> [<command> <param>]",
     "Shows the data of game <number>, or changes it:\n"
     "  res <result>  sets the result and makes the game READY; <result> is\n"
     "                1-0 (or w), 0-1 (or b), 1/2-1/2 (or d), un (unknown)\n"
     "  sta <status>  sets the status: 0 NOTHING DONE, 1 SPOOLED (spools the\n"
     "                game again), 2 READY (the result becomes unknown)\n"
     "Both delete the game's files. After a status change set the result too.\n"
     "Neither is taken while the game is being played.\n"
     "The data include the game's opening (Opening: game 3 of '<file>' of a\n"
     "PGN suite, line 3 of a file of positions) and, when the game played did\n"
     "not begin with it, a line that says so (see Set openings).\n"
     "Example: game 12 res 1/2-1/2\n"},

    {"geta", 4, "GetAllResults", "GetAllResults (geta)",
     "Looks for the PGN file of every spooled game and takes the result of\n"
     "each game that has been played.\n"},

    {"load", 4, "Load", "Load [<file_path>]",
     "Loads a tourney written by Save, replacing the current one. Without\n"
     "<file_path> the file last loaded or saved is used, at first tourney.ini\n"
     "in the tourney's FilesPath (the current directory when it is empty);\n"
     "a relative <file_path> is taken from the current directory.\n"
     "Run and Stop times saved with the tourney are kept while they lie\n"
     "ahead. One that has passed is dropped, except a start time while the\n"
     "stop time still lies ahead: then the runner starts. Each time kept or\n"
     "dropped is announced.\n"
     "The games keep their openings and the SPRT its state. An opening that\n"
     "its suite no longer holds (the file shrank) is wrapped around the suite\n"
     "and announced. A file that is refused is named with the line where the\n"
     "reading stopped and why.\n"},

    {"remg", 4, "RemoveG", "RemoveGame (remg) [-all] [options]",
     "Removes games and their files: with -all every game, with a game number\n"
     "that game, otherwise every game that meets all the options given (the\n"
     "options of ShowGames). Nothing is removed without any argument, nor\n"
     "when the first word is neither a game number nor an option, a word\n"
     "beginning with - is no option, an option's value is not understood or\n"
     "a player named is not in the tourney; a message says why.\n"
     "Nothing is removed while a game it would remove is being played.\n"
     "Saves the tourney first when AutoSave is on.\n"
     "Example: remg -pla Marlow -sta spo   removes Marlow's spooled games\n"},

    {"resp", 4, "ReSpool", "ReSpool (resp)",
     "Takes the results of games that have been played, then spools every\n"
     "game that is still SPOOLED once more (new batch files), in the order of\n"
     "the game list.\n"},

    {"showp", 5, "ShowPlayers", "ShowPlayers (showp) [<number> / <name>]",
     "Without argument shows the data of all players of the tourney. With a\n"
     "number shows that player; with a name, every player whose name begins\n"
     "with it (case does not matter; in double quotes when it holds blanks).\n"},

    {"spool", 5, "Spool", "Spool (spo) [<item> [<number>]]",
     "Spools games: writes their batch files, so that the runner plays them.\n"
     "  spo                  the next game (lowest round first)\n"
     "  spo <number>         game <number>\n"
     "  spo -n               the next game\n"
     "  spo -g <number>      game <number>\n"
     "  spo -r [<round>]     all games of round <round> that are not READY;\n"
     "                       without <round> the next round not yet spooled\n"
     "  spo -p <player>      all games of a player not yet spooled\n"
     "  spo -a               all remaining games\n"
     "The options may be written out (-next, -game, -round, -player, -all).\n"
     "READY games are never spooled. Nothing is spooled while the Winboard\n"
     "path is wrong.\n"},

    {"read", 4, "ReadPlayers", "ReadPlayers (readp) <player-file_path>",
     "Reads players into the player list, from a player file (its first line\n"
     "is PLAYER_FILE; help createp shows one) or from the engine lists of a\n"
     "winboard.ini; a file that is neither is refused. Without a file the\n"
     "winboard.ini beside the Winboard program is read. A player whose name\n"
     "is in the list already is not added twice: options the file gives him\n"
     "are added to his own.\n"},

    {"replay", 6, "Replay", "Replay",
     "Every READY game whose result is UNKNOWN or UNFINISHED is set back and\n"
     "spooled again, so that the runner plays it once more, from the opening\n"
     "it had. Once the SPRT has decided, the runner plays none of them.\n"},

    {"reset", 5, "Reset", "Reset",
     "Clears the whole tourney, and sets the variable-values to defaults.\n"},

    {"save", 4, "Save", "Save [<file_path>]",
     "Saves the tourney with its players, games and Run and Stop times, the\n"
     "games' openings with the opening suite, its order and seed, and the\n"
     "SPRT with its decision.\n"
     "Without <file_path> the file last loaded or saved is used, at first\n"
     "tourney.ini in the tourney's FilesPath (the current directory when it\n"
     "is empty); a relative <file_path> is taken from the current directory.\n"
     "Whether the runner is on is not kept (see Load for the times).\n"},

    {"writ", 4, "WritePlayers", "WritePlayers (wri) <player-file_path>",
     "Writes the player list to a player file, overwriting the file.\n"
     "Never give it winboard.ini: that file is refused.\n"},

    {"showg", 5, "ShowGames", "ShowGames (showg) [-all][options] ",
     "Lists the games of the tourney: without arguments or with -all every\n"
     "game, otherwise the games that meet all the options given:\n"
     "  <number>          the game of that number\n"
     "  -pla <player>     <player> plays white or black\n"
     "  -whi <player>     <player> plays white\n"
     "  -bla <player>     <player> plays black\n"
     "  -ro <round>       round <round>\n"
     "  -sub <subround>   subround <subround>\n"
     "  -sta <status>     not(hing done), spo(oled) or rea(dy)\n"
     "  -res <result>     1-0 (w), 1/2 (d), 0-1 (bl), un(known), both (both\n"
     "                    lost, 0-0; a result beginning with 0 is 0-1)\n"
     "<player> is a number or the beginning of a name (case does not matter;\n"
     "in double quotes when it holds blanks).\n"
     "A game with an opening ends its line in opening <n> (its place in the\n"
     "suite), followed by (not played) when the game did not begin with it.\n"
     "Example: showg -pla Marlow -sta rea\n"},

    {"run", 3, "Run", "Run [[<start_date>] <start_time>]",
     "Switches the runner on: it plays the spooled games one after another,\n"
     "or as many at once as the setting Slots says (Progress shows them).\n"
     "With a time (hh[:mm[:ss]]) the runner starts today at that time, with a\n"
     "date (dd.mm.yyyy) and a time at that moment; a time that has passed\n"
     "starts it at once. Run c clears the start time.\n"
     "When the last game of the tourney is READY, the runner runs the alias\n"
     "TourneyEnd if one is defined (for example TextTable\\nquit).\n"
     "The start time is saved with the tourney (see Load).\n"
     "Once the SPRT has decided (see Sprt), no game starts: set sprt off, or\n"
     "new values, lets the games go on.\n"
     "Example: run 24.12.2002 22:30\n"},

    {"stop", 4, "Stop", "Stop [[<stop_date>] <stop_time>]",
     "Switches the runner off, now or at the time given as for Run. No new\n"
     "game starts; the games being played finish and are harvested.\n"
     "Stop c clears the stop time. The stop time is saved with the tourney.\n"
     "Example: stop 7:00\n"},

    {"prog", 4, "Progress", "Progress (prog)",
     "Shows what the runner plays now: each slot with its game and since\n"
     "when (or since when it waits in Slurm's queue, with Launcher slurm),\n"
     "how many games are READY of all games, and an estimate of the\n"
     "time left from the games played since the program started.\n"
     "With Set Slots <n> (1 to 64; to 1024 with Launcher slurm) the runner\n"
     "plays up to n games at once; each game's WinBoard then writes its own\n"
     "debug file g<N>.debug.\n"
     "Set progress on prints after each result box one line of the same\n"
     "figures: 12 of 120 games ready, 3 playing, about 1:05 left.\n"},

    {"get", 3, "Get", "Get <variable>",
     "Shows one set of variables:\n"
     "  all       everything (won't fit in one screen)\n"
     "  general   general settings\n"
     "  tourney   variables of the tourney\n"
     "  res/tab   options of the result table\n"
     "  dt        defaults of new tourneys\n"
     "  dr        defaults of result tables\n"
     "Without a set, these sets are listed.\n"},

    {"set", 3, "Set", "Set <variable> <value>",
     "Sets a general setting, a variable of the tourney or an option of the\n"
     "result table; Get shows their names. A tourney variable takes one word\n"
     "only, so quote a value with blanks.\n"
     "A value the variable cannot hold is refused with a message, and the\n"
     "old value stays: Rounds and SubRounds (and their defaults) go from 0 to\n"
     "100000, Time, Inc and Mps are never negative, Type is s, r or g.\n"
     "A number is a whole number and nothing else (2x is refused). A switch\n"
     "(AutoSave, AutoRun, Report, Progress, Ponder, a table option...) takes\n"
     "on or off, true or false, yes or no, 1 or 0, in any case; any other\n"
     "word is refused, naming the switch.\n"
     "FilesPath names the folder of the tourney's files (end it in a slash);\n"
     "a folder that does not exist is made. The games' own files live in a\n"
     "folder of the tourney's in it, games-<identity>. While games are being\n"
     "played, FilesPath, PgnFile, Type, Rounds and SubRounds stay as they are.\n"
     "GamesPerRun (1 to 100000) is how many games of one pairing one run of\n"
     "WinBoard plays: see GamesPerRun.\n"
     "Slots (1 to 64) is how many games the runner plays at once; more than\n"
     "the machine's hardware threads is taken with a warning. With Launcher\n"
     "slurm Slots goes to 1024: those games play on the cluster's nodes and\n"
     "cost this machine almost nothing, where each local game runs a GUI and\n"
     "two engines here.\n"
     "Launcher local (the default) plays games on this machine; Launcher\n"
     "slurm plays each as a job of a Slurm cluster, submitted with sbatch and\n"
     "SlurmOptions, words split as a shell would (for example\n"
     "set SlurmOptions -p chess --cpus-per-task=2).\n"
     "Openings <file> gives each pairing created from then on an opening of a\n"
     "suite, a .pgn file of opening lines or a .epd or .fen file of positions;\n"
     "the games of a pairing share it with colours reversed (Openings none:\n"
     "no suite). OpeningOrder s takes the openings in turn, r in a random\n"
     "order from OpeningSeed, which the tourney keeps.\n"
     "OpeningPlies and OpeningStart: see Openings.\n"
     "set sprt <elo0> <elo1> [<alpha> <beta>], or set sprt off: see Sprt.\n"
     "Report on writes the page report.htm after every game, reloading\n"
     "itself every ReportRefresh seconds (1 to 86400, at first 30) while the\n"
     "tourney runs: see Report. Progress on prints a progress line after\n"
     "each result box (see Progress).\n"
     "Example: set name \"Marlow gauntlet\"\n"},

    {"tab", 3, "Table", "Table [-[x]<option>] ... [<html-file>]",
     "Writes the result table as HTML, to <html-file> or to table.htm in the\n"
     "tourney's files directory. -<option> switches an option on, -x<option>\n"
     "off; the first option in this list that fits a shortened word is taken.\n"
     "  sort         rows in the order of the standings\n"
     "  number       column of player numbers\n"
     "  gridp        grid shows points per opponent (five letters at least)\n"
     "  grid         grid of the single results\n"
     "  comparison   Sonneborn-Berger, in Swiss tourneys Buchholz too\n"
     "  rank         column of ranks\n"
     "  barg         bar of points made of pictures (also -b, -ba, -bar)\n"
     "  bars         bar of points made of coloured characters\n"
     "  autosort     sort when all games are READY, else not\n"
     "  games        number of games after the points\n"
     "  elo          rating and its 95% error (see Ratings); off at first\n"
     "Options stay as set for later tables and for the table after each game.\n"
     "Example: tab -xgrid -rank marlow.htm\n"
     "With autosort on, a sort given here is overruled: the table is sorted\n"
     "once every game is READY, and not before.\n"},

    {"tex", 3, "TextTable", "TextTable (tex) [-[x]<option>] ... [<txt-file>]",
     "Writes the result table as text, to <txt-file> or to the console.\n"
     "Options as for Table, except that bar draws characters (there is no\n"
     "barg).\n"},

    {"vie", 3, "View", "View",
     "Starts Winboard as a PGN viewer on the tourney's PGN file, with no\n"
     "delay between moves. ZORV waits until Winboard is closed. When Winboard\n"
     "cannot be started, View says why.\n"},

    {"createrr", 8, "CreateRRGames", "CreateRRGames (createrr)",
     "Creates all games of a round robin tourney. Add the players and set\n"
     "Type and SubRounds first; Rounds follows from the number of players.\n"
     "Existing games are removed with their files.\n"
     "With an opening suite (see Openings) each pairing gets the next opening,\n"
     "shared by its sub-rounds with the colours reversed, from the suite's\n"
     "first again. A running SPRT starts afresh.\n"},

    {"createg", 7, "CreateG", "CreateGauntletGames (createg)",
     "createg <player>: creates the games of a gauntlet tourney. <player>\n"
     "(number or name of a tourney player) plays Rounds games against every\n"
     "other player, with alternating colours. Existing games are removed\n"
     "with their files; a <player> not in the tourney changes nothing.\n"
     "With an opening suite (see Openings) each opponent's rounds 1 and 2,\n"
     "3 and 4, ... share an opening, from the suite's first again. A running\n"
     "SPRT starts afresh.\n"
     "Example: createg Marlow\n"},

    {"qui", 3, "Quit", "Quit (q)",
     "Ends ZORV. The tourney is saved first when AutoSave is on; otherwise\n"
     "changes not saved are lost. The settings and aliases are written to\n"
     "ZORV.ini. Every command word beginning with q quits, and so does\n"
     "Ctrl-C.\n"
     "At the end of its input (a pipe or a file: zorv <commands.txt, or\n"
     "Ctrl-D) ZORV runs the lines still queued, finishes the work in hand\n"
     "(games being played, AutoRun's games, a start time set with Run), then\n"
     "quits as Quit does.\n"},

    {"help", 4, "Help", "Help (h) <topic>",
     "A setting's name (help AutoSave) says what the setting means.\n"
     "Shows the help of <topic>, or the list of topics. (At the system's\n"
     "prompt, zorv --help prints how to start the program, zorv --version\n"
     "its version and build.) Topics may be shortened, as commands may:\n"
     "AddAllPlayers\tAddPlayer\tRemovePlayer\tAvailable\n"
     "CreatePlayer\tDeletePlayer\tForfeitPlayer\tGame\n"
     "GetAllResults\tLoad\t\tRemoveGame\tReSpool\n"
     "ShowPlayers\tSpool\t\tReadPlayers\tReplay\n"
     "Reset\t\tSave\t\tWritePlayers\tShowGames\n"
     "Run\t\tStop\t\tGet\t\tSet\n"
     "Table\t\tTextTable\tView\t\tCreateRRGames\n"
     "CreateGauntletGames\tRatings\tSprt\t\tProgress\n"
     "Sleep\t\tSlots\t\tOpenings\tLauncher\n"
     "Elo\t\tStats\t\tReport\t\tExport\n"
     "GamesPerRun\n"},

    {"createb", 7, "CreateBrackets", "CreateBrackets (createb) [-size <size>] [-down/-up]",
     "Divides the players of the current Swiss round into score brackets and\n"
     "shows them. The options are not read: give them to Pair instead\n"
     "(pair -size 1 -down).\n"},

    {"pair", 4, "Pair",
     "Pair [<bracket>] [<player1> <player2>] [-size <size>] [-time <seconds>]",
     "     [-down/-up]\n"
     "Pairs the current round of a Swiss tourney (even number of players):\n"
     "  pair                      widens the brackets until a pairing is found;\n"
     "                            failing that, pairs with the colour rules\n"
     "                            relaxed and names the pairs that break one\n"
     "  pair <bracket>            pairs one bracket of the last brackets\n"
     "  pair <player1> <player2>  pairs two players by hand (a number or the\n"
     "                            beginning of a name, in double quotes when\n"
     "                            it holds blanks)\n"
     "  -size <size>              brackets of <size> half points\n"
     "  -time <seconds>           time limit of each try\n"
     "  -down, -up                pairing direction; without one, both\n"
     "  -weak <n>, -strong <n>    largest brackets that keep weak and strong\n"
     "                            colour wishes (SwissMaxWeakSize and\n"
     "                            SwissMaxStrongSize)\n"
     "Two words after pair are always two players, so give an option with\n"
     "another one (pair -size 1 -down). No game of a former round may be\n"
     "unplayed or have an UNKNOWN result.\n"
     "With an opening suite (see Openings) each pairing gets the next\n"
     "opening, shared by its sub-rounds with the colours reversed.\n"},

    {"showb", 5, "ShowBrackets", "ShowBrackets (showb) [<bracket>]",
     "Shows the score brackets of the last pairing, in Swiss tourneys only.\n"
     "The bracket number is not read: all brackets are shown.\n"},

    {"unsp", 4, "UnSpool", "Unspool",
     "Takes the results of games that have been played, then deletes the\n"
     "batch files of all games that are still spooled and sets their status to\n"
     "NOTHING DONE.\n"},

    {"addg", 4, "AddGroup", "AddGroup <group>",
     "Adds to the tourney every available player whose Group holds <group>\n"
     "(case matters). Several groups may be given, separated by blanks.\n"
     "Example: addg strong\n"},

    {"hou", 3, "Housekeep", "Housekeep (hou)",
     "Does what is done after every game: halves ZORV.log when it has grown\n"
     "too large, saves the tourney when AutoSave is on, and at the end of a\n"
     "Swiss round runs RoundEnd and RoundBegin and, when AutoRun is on, pairs\n"
     "the next round.\n"},

    {"playe", 5, "Player", "Player <player> [<variable> <value>]",
     "Shows the data of a tourney player, or sets one of his variables (the\n"
     "player list is not changed):\n"
     "  dir, init, name, white, black, program (or exe), group\n"
     "The value may hold blanks; a value that is one quoted word loses its\n"
     "quotes. Without a value, name and program are refused and the others\n"
     "are cleared.\n"
     "<player> is a number or the beginning of a name (case does not matter;\n"
     "in double quotes when it holds blanks).\n"
     "Example: player \"Marlow 2\" init xboard -hash 32\n"},

    {"addl", 4, "AddLog", "AddLog <log_file>",
     "Opens <log_file> (emptied first) as one more log: everything ZORV shows\n"
     "from now on is written there too.\n"},

    {"reml", 4, "RemoveLog", "RemoveLog (reml) <log_file>",
     "Closes a log opened with AddLog; without <log_file>, the one added last,\n"
     "but never ZORV's own log ZORV.log, which only its name closes.\n"},

    {"ali", 3, "Alias", "Alias <alias_name> <alias_value>",
     "Defines an alias: wherever <alias_name> is typed, even inside a word\n"
     "(not inside quotes among other words), it is replaced by <alias_value>.\n"
     "The value may hold several commands separated by \\n. Without arguments\n"
     "all aliases are listed. To redefine an alias, type !alias, or the old\n"
     "name is replaced first. A line whose aliases expand into each other is\n"
     "not run.\n"
     "GameEnd runs after every game, RoundEnd and RoundBegin at the end and\n"
     "beginning of a Swiss round, TourneyEnd (when defined) after the last\n"
     "game: in the order of their events, each with its own values. The\n"
     "runner does not wait for them: the next games play meanwhile.\n"
     "Example: !alias GameEnd tex\n"},

    {"unali", 5, "Unalias", "Unalias <alias_name>",
     "Removes the first alias whose name begins with <alias_name>, or with\n"
     "which <alias_name> begins. unalias -all removes every alias, the four\n"
     "hooks included.\n"
     "Without arguments all aliases are listed. The command line is\n"
     "alias-expanded itself, so type:\n"
     "!unalias <alias_name>\n"},

    {"rat", 3, "Ratings", "Ratings [-anchor <player> <elo>] [<player> [<player>]]",
     "Rates the tourney's players from every READY game with a result (1-0,\n"
     "0-1, 1/2; unknown results, 0-0 and unplayed games do not count): Elo by\n"
     "maximum likelihood in the logistic model, with its 95% error, games,\n"
     "score and draws. A weak prior of virtual draws (half a game per\n"
     "player, shared among his opponents) keeps every rating finite: a\n"
     "player who won or lost every game is rated too, far ahead or behind,\n"
     "with a wide error. The players' mean is 0; -anchor fixes the rating of\n"
     "one player instead. Every player of the largest group linked by games,\n"
     "directly or through others, is rated; a player without games, or\n"
     "linked to nobody of that group, gets the reason.\n"
     "With one player: his figures against each opponent; with two: theirs\n"
     "against each other. In a gauntlet the list is followed by the gauntlet\n"
     "player's figures against each opponent. The figures: games, wins,\n"
     "draws and losses of the first, score, Elo difference with its 95%\n"
     "error, LOS (likelihood of superiority) and the share of draws.\n"
     "Example: ratings -anchor Marlow 2500\n"},

    {"sprt", 4, "Sprt", "Sprt",
     "Shows the SPRT of a match of two players (player 1 is tested) or of a\n"
     "gauntlet (the gauntlet player is tested): its parameters, the games\n"
     "counted, the log-likelihood ratio (LLR) with its bounds, the decision.\n"
     "set sprt <elo0> <elo1> [<alpha> <beta>] starts the test (alpha and beta\n"
     "0.05 when not given); set sprt off ends it. H0 says the tested player\n"
     "is elo0 Elo stronger, H1 elo1. The LLR is updated after every game;\n"
     "when it reaches a bound, H1 or H0 is accepted, no further game starts\n"
     "(games being played finish and count) and TourneyEnd runs. A match of\n"
     "an even number of SubRounds, or a gauntlet of an even number of Rounds,\n"
     "plays its games in pairs with the colours reversed: they are counted\n"
     "by pairs (pentanomial), otherwise by games (trinomial). The test and\n"
     "its decision are saved with the tourney.\n"
     "set sprt refuses values outside -1000 to 1000 Elo and a tourney that is\n"
     "no match of two players or gauntlet, saying why.\n"
     "Example: set sprt 0 5\n"},

    {"sleep", 5, "Sleep", "Sleep <milliseconds>",
     "Waits <milliseconds> (sleep 3000 waits three seconds) before the next\n"
     "command; the runner goes on meanwhile. Ctrl-C ends the wait.\n"
     "Example: sleep 60000\n"},

    {"slots", 5, "Slots", "Set Slots <n>",
     "The setting Slots (1 to 64, at first 1) is how many games the runner\n"
     "plays at once; more than the machine's hardware threads is taken with\n"
     "a warning. With more than one, each game's WinBoard writes its own\n"
     "debug file g<N>.debug. Progress shows what each slot plays.\n"
     "Example: set slots 2\n"},

    {"gpr", 3, "GamesPerRun", "Set GamesPerRun (gpr) <n>",
     "The setting GamesPerRun (1 to 100000, at first 1) is how many\n"
     "consecutive games of one pairing one run of WinBoard plays, WinBoard\n"
     "and both engines kept from one game to the next (WinBoard's match\n"
     "mode: the colours alternate, and each colour-reversed pair shares its\n"
     "opening). Each game still counts as soon as it ends. It saves starting\n"
     "and ending WinBoard and the engines for every game, which matters at\n"
     "fast time controls. Engines that keep something from one game to the\n"
     "next (their hash, what they learn) are a reason to leave it at 1. A\n"
     "Swiss round has one game per pairing: its games are one a run.\n"
     "A run takes the spooled games of its pairing in spool order while the\n"
     "colours alternate and the openings fit (one opening for all, or each\n"
     "pair the suite's next from its first); the last runs are shortened so\n"
     "that the slots end together. With the SPRT decided a run ends after\n"
     "the game it plays; a run's GUI that ends early (a crash, a kill) counts\n"
     "the games it finished, the rest are spooled again. Stop lets a run\n"
     "play all its games. A GameEnd hook may run while the next game of the\n"
     "run already plays.\n"
     "Example: set gpr 2\n"},

    {"openings", 8, "Openings", "Set openings <file> | none",
     "Gives each pairing created from then on an opening of a suite: a .pgn\n"
     "file of opening lines, or a .epd or .fen file of positions (an EPD line\n"
     "may end its position in FEN's two move counters). The file is read\n"
     "when set: every move is replayed and must be legal, every position\n"
     "must be one that can arise; a file with a line that is not is refused\n"
     "with the line named. The games of a pairing share the opening with the\n"
     "colours reversed; Openings none goes back to the initial position.\n"
     "OpeningOrder s takes the openings in turn, r in a random order from\n"
     "OpeningSeed (0 to 2147483647), which the tourney keeps. A game that did\n"
     "not begin with its opening is named in its result box, in Game <n>,\n"
     "in ShowGames, Ratings and Sprt.\n"
     "OpeningPlies <n> has the GUI play only the first n plies of each PGN\n"
     "line before the engines take over (0, at first: the whole line; the\n"
     "whole line is still checked); the GUI reads the lines so cut from a\n"
     "copy of the suite in the tourney's files directory. OpeningStart <n>\n"
     "(at first 1) gives the next pairing the n-th opening of the order, the\n"
     "pairings after it the ones that follow; a new schedule starts there\n"
     "again. Both are for games created from then on.\n"
     "Example: set openings book.pgn\n"},

    {"launcher", 8, "Launcher", "Set Launcher local | slurm",
     "Launcher local (the default) plays games on this machine; Launcher\n"
     "slurm plays each as a job of a Slurm cluster, submitted with sbatch and\n"
     "SlurmOptions, words split as a shell would (for example\n"
     "set SlurmOptions -p chess --cpus-per-task=2).\n"
     "A game whose job the cluster loses (its node fails, Slurm requeues it)\n"
     "is played again; one Slurm refuses, or that is cancelled with scancel,\n"
     "ends UNKNOWN with Slurm's words.\n"},

    {"stats", 5, "Stats", "Stats [<player>]",
     "How the READY games ended: how many by mate, resignation, draw by rule\n"
     "or agreement, adjudication, loss on time, illegal move or forfeit,\n"
     "engine crash or exit, GUI failure (no result), refused by the cluster,\n"
     "not played (a result given), or otherwise (the text is shown as the\n"
     "GUI wrote it). Then per player: games, wins, draws, losses, score, his\n"
     "losses on time, illegal moves and forfeits, crashes and exits of his\n"
     "engine, games without a result, games not started from their opening,\n"
     "and the average game in moves and seconds. A match or gauntlet that\n"
     "plays pairs of games with the colours reversed adds the pairs as the\n"
     "SPRT counts them: LL, LD, DD/WL, WD and WW.\n"
     "With <player>: his line, his games of each failure with the GUI's\n"
     "text, and his pairs.\n"
     "Example: stats Marlow\n"},

    {"report", 6, "Report", "Report | Set report on | off",
     "With Report on, the page report.htm is written into the tourney's\n"
     "FilesPath after every game, when a game starts and when the runner is\n"
     "switched on or off, beside table.htm: the tourney's state, a\n"
     "bar of the games ready, playing and to play with the time left, the\n"
     "slots' games, the ratings with their 95% intervals drawn, the SPRT's\n"
     "LLR after every game between its bounds, the figures of Stats and a\n"
     "link to table.htm. It is one file (no picture or script is fetched)\n"
     "that a browser opens from the disk or from a web server; while the\n"
     "tourney runs it reloads itself every ReportRefresh seconds (1 to\n"
     "86400, at first 30), and once the tourney has ended it stays. Beside\n"
     "it, report.json holds the figures for other programs (see Export).\n"
     "The command Report writes both at once, whether Report is on or off.\n"
     "Example: set report on\n"},

    {"elo", 3, "Elo", "Set elo on | off",
     "The Elo column of the text and HTML tables: each player's rating and\n"
     "its 95% error (see Ratings). TextTable -elo and Table -elo switch it\n"
     "on, -xelo off; the table default TableDefaultElo gives new tourneys'\n"
     "tables their first value.\n"},

    {"export", 6, "Export", "Export <file>.json | <file>.csv ...",
     "Writes the results for other programs, each file in the form its\n"
     "extension names, replacing it whole. A .json file holds the tourney\n"
     "(name, type, games played and to play, state), the standings, the\n"
     "ratings with their 95% intervals, the head-to-head figures of every\n"
     "pair that met (LOS among them), the SPRT (bounds, LLR, decision),\n"
     "each player's figures of Stats and the game pairs; its layout, with\n"
     "a version number, is in the README. A .csv file holds one row per\n"
     "game: number, round, sub-round, white, black, status, result, how it\n"
     "ended, its length in plies and moves, its seconds and its opening.\n"
     "With Report on, report.json is written beside report.htm after every\n"
     "game.\n"
     "Example: export results.json results.csv\n"},
};
// clang-format on

}  // namespace

// Returns a view of the table, not a copy. The array has static storage, so the pointers to single
// topics that FindTopicNamed and FindHelpTopic return stay valid after the span itself is gone.
// The span takes its length from the array type, so a new entry needs no count changed elsewhere;
// its place does matter, since an entry put ahead of others takes over the shortened words it
// shares with them. For example, a topic beginning with "re" placed before RemoveP would answer
// "re" in its stead.
std::span<const SHelpTopic> HelpTopics() { return kTopics; }
