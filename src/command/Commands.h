// The interpreter's own commands. The handlers of the other commands live
// in the room that holds what they touch, each group with a header of its
// own (tourney/GameCommands.h, execution/ExecutionCommands.h, ...); the
// command table in Interpreter.cpp names them all.
#pragma once

#include "base/CommandContext.h"

void CmdAlias(SCommandContext& context);
void CmdUnalias(SCommandContext& context);
void CmdAddLogFile(SCommandContext& context);
void CmdRemoveLogFile(SCommandContext& context);
void CmdSys(SCommandContext& context);
void CmdCom(SCommandContext& context);
void CmdSleep(SCommandContext& context);
void CmdQuit(SCommandContext& context);
void CmdCd(SCommandContext& context);
void CmdView(SCommandContext& context);
void CmdHelp(SCommandContext& context);
