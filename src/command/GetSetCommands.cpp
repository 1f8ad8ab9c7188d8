// Get and Set: listing and changing the settings, the tourney variables
// and the result table's options.
#include "command/GetSetCommands.h"

#include "base/ArgList.h"
#include "base/TextUtil.h"
#include "base/Tokenizer.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyCommands.h"

void CmdGet(SCommandContext& context) {
    const std::string topic = context.args.Arg(1);
    const CSettings& settings = *g_pSettings;
    if (StartsWithNoCase(topic, "a")) {
        settings.ShowGeneralSettings();
        g_pOutput->Print("\n");
        settings.ShowTourneyDefaults();
        g_pOutput->Print("\n");
        settings.ShowTableDefaults();
        g_pOutput->Print("\n");
        context.tourney->ShowVariables();
        g_pOutput->Print("\n");
        context.table->ShowOptions();
    } else if (StartsWithNoCase(topic, "to")) {
        context.tourney->ShowVariables();
    } else if (StartsWithNoCase(topic, "ge")) {
        settings.ShowGeneralSettings();
    } else if (StartsWithNoCase(topic, "re") || StartsWithNoCase(topic, "ta")) {
        context.table->ShowOptions();
    } else if (StartsWithNoCase(topic, "dt")) {
        settings.ShowTourneyDefaults();
    } else if (StartsWithNoCase(topic, "dr")) {
        settings.ShowTableDefaults();
    } else {
        g_pOutput->Printf("I just don't know what you mean by '%s'.\n", topic.c_str());
        g_pOutput->Print(
            "Possible choises are:\n"
            "    all       Shows all variables (won't fit in one screen)\n"
            "    general   Shows general variables\n"
            "    tourney   Shows Tourney-related variables\n"
            "    res / tab Shows Result table related variables\n"
            "    dt        Shows default settings for tourney variables\n"
            "    dr        Shows default settings for result table variables\n");
    }
}

void CmdSet(SCommandContext& context) {
    if (context.args.Count() < 2) {
        g_pOutput->Print("Too few arguments.");
        return;
    }
    if (IsSetSprt(context)) {
        SetSprt(context);
        return;
    }
    CTokenizer tokenizer;
    tokenizer.SetText(TrimStart(context.args.Rest(), " \t"));
    // The settings take the whole rest of the line as the value; the tourney
    // and the result table take one token, so values with blanks must be
    // quoted.
    const std::string name = tokenizer.Token(0, true);
    const std::string value = tokenizer.Token(1, true);
    // The first that knows the name decides; a refused value has been
    // explained by whoever refused it.
    ESetResult result = g_pSettings->ParseSetting(tokenizer);
    if (result == ESetResult::kUnknownName) result = context.tourney->SetVariable(name, value);
    if (result == ESetResult::kUnknownName) result = context.table->SetOption(name, value);
    const std::string key = context.args.Arg(1);
    if (result == ESetResult::kSet) {
        g_pOutput->Printf("Parameter %s set.\n", key.c_str());
    } else if (result == ESetResult::kUnknownName) {
        g_pOutput->Printf("I just don't know what you mean by '%s'.\n", key.c_str());
    }
}
