#include "gamefiles/RunPgn.h"

#include "base/TextUtil.h"

namespace {

// A Round tag's value as a place in the run; 0 when it is none.
uint32_t PlaceOf(const std::string& value) {
    if (value.empty() || value.size() > 9) return 0;
    for (char c : value) {
        if (c < '0' || c > '9') return 0;
    }
    return static_cast<uint32_t>(std::stoul(value));
}

bool IsTagLine(const std::string& line) { return !line.empty() && line[0] == '['; }

// The value of a tag line "[Name "value"]" when it is the tag name.
bool TagValue(const std::string& line, const char* name, std::string& value) {
    const std::string head = std::string("[") + name + " \"";
    if (line.compare(0, head.size(), head) != 0) return false;
    const size_t close = line.find('"', head.size());
    if (close == std::string::npos) return false;
    value = line.substr(head.size(), close - head.size());
    return true;
}

// Whether the last line of move text ends in a result token.
bool EndsInResult(const std::string& lastMoves) {
    std::string ending = TrimEnd(lastMoves);
    ending = ending.substr(ending.find_last_of(" }") + 1);
    return ending == "1-0" || ending == "0-1" || ending == "1/2-1/2" || ending == "*";
}

}  // namespace

std::vector<SRunPgnGame> SplitRunPgn(const std::string& text) {
    std::vector<SRunPgnGame> games;
    SRunPgnGame game;
    std::string lastMoves;
    bool inMoves = false;
    bool any = false;
    const auto endGame = [&] {
        game.complete = inMoves && EndsInResult(lastMoves);
        games.push_back(std::move(game));
        game = SRunPgnGame();
        lastMoves.clear();
        inMoves = false;
        any = false;
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        const std::string whole = line;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        start = end;
        if (IsTagLine(line)) {
            // A tag after move text begins the next game.
            if (inMoves) endGame();
            std::string value;
            if (TagValue(line, "Round", value)) {
                game.place = PlaceOf(value);
            } else if (TagValue(line, "White", value)) {
                game.white = value;
            } else if (TagValue(line, "Black", value)) {
                game.black = value;
            }
            any = true;
        } else if (!TrimEnd(line).empty()) {
            inMoves = true;
            lastMoves = line;
            any = true;
        }
        // Blank lines between games belong to the game before.
        if (any || !game.text.empty()) game.text += whole;
    }
    if (any) endGame();
    return games;
}
