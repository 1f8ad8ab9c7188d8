// The bracket's entries, its display, the pair test, merging with the
// brackets that follow, and turning pairs into games. The search itself is
// in BracketSearch.cpp.
#include "swiss/Bracket.h"

#include "base/TextUtil.h"
#include "io/Output.h"
#include "tourney/Tourney.h"

CBracket::CBracket(CPairingSearch& search) : pSearch(&search) {}

CBracket::~CBracket() = default;

CTourney& CBracket::Tourney() const { return pSearch->Tourney(); }

bool CBracket::HaveMet(uint32_t a, uint32_t b) const { return pSearch->HaveMet(a, b); }

// ---- Entries -----------------------------------------------------------------

void CBracket::AddEntry(uint32_t player) {
    BracketEntry entry;
    entry.nPlayer = player;
    if (const CPlayer* found = Tourney().FindPlayer(player)) entry.nColour = found->ColourCode;
    Entries.push_back(entry);
    ++nPlayersToBePaired;
}

void CBracket::RemoveEntry(size_t index) {
    if (index >= Entries.size()) return;
    if (IsUnpaired(index)) --nPlayersToBePaired;
    Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(index));
}

size_t CBracket::FindUnpairable() {
    if (Entries.size() == 1) return 0;
    for (size_t a = 0; a < Entries.size(); ++a) {
        bool partnerFound = false;
        for (size_t b = 0; b < Entries.size() && !partnerFound; ++b) {
            if (CanPair(a, b)) {
                Entries[a].nPartner = -1;
                Entries[b].nPartner = -1;
                nPlayersToBePaired += 2;
                partnerFound = true;
            }
        }
        if (!partnerFound) return a;
    }
    return kNone;
}

void CBracket::ShowBracket() const {
    if (Entries.empty()) return;
    const CTourney& tourney = Tourney();
    const CPlayer* first = tourney.FindPlayer(Entries.front().nPlayer);
    const uint32_t halfPoints = first != nullptr ? first->Points / 2 : 0;
    g_pOutput->Printf("\nBracket %2u (%u.%u)\n", nNumber, halfPoints / 2, 5 * (halfPoints % 2));
    auto nameOf = [&tourney](uint32_t number) {
        const CPlayer* player = tourney.FindPlayer(number);
        return player != nullptr ? player->Name : std::string();
    };
    for (const BracketEntry& entry : Entries) {
        std::string line = FormatText("    %2u. ", entry.nPlayer);
        line += FormatText("%-15s", nameOf(entry.nPlayer).c_str());
        if (entry.nPartner > 0) {
            line += FormatText(" - %2d. ", entry.nPartner);
            line += nameOf(static_cast<uint32_t>(entry.nPartner));
        }
        if (entry.bAbsent) line += "      ABSENT";
        g_pOutput->Print(line + "\n");
    }
}

// ---- Entry states --------------------------------------------------------------

bool CBracket::IsUnpaired(size_t index) const {
    return !Entries[index].bAbsent && Entries[index].nPartner < 0;
}

size_t CBracket::NextUnpaired(size_t from) const {
    for (size_t index = from; index < Entries.size(); ++index) {
        if (IsUnpaired(index)) return index;
    }
    return kNone;
}

size_t CBracket::FindEntry(uint32_t player) const {
    for (size_t index = 0; index < Entries.size(); ++index) {
        if (Entries[index].nPlayer == player) return index;
    }
    return kNone;
}

size_t CBracket::FindPresentEntry(uint32_t player) const {
    for (size_t index = 0; index < Entries.size(); ++index) {
        if (Entries[index].nPlayer == player && !Entries[index].bAbsent) return index;
    }
    return kNone;
}

// ---- The pair test ---------------------------------------------------------------

// The low bit of a colour code is the colour the player is due (1 white).
// Players due different colours always fit; a player without preference
// fits anybody; beyond that the bracket's mode says which wishes may be
// overruled. Two absolute wishes for the same colour never meet.
bool CBracket::ColoursAllow(int32_t a, int32_t b) const {
    if (((a ^ b) & 1) != 0 || a == kColourNone || b == kColourNone) return true;
    if (nColourMode == kModeIgnoreColours) return true;
    const int32_t either = a | b;
    if ((nColourMode == kModeWeak || nColourMode == kModeStrong) && (either & 0x4) != 0)
        return true;
    return nColourMode == kModeStrong && (either & 0x8) != 0;
}

bool CBracket::CanPair(size_t a, size_t b) {
    if (a == b || Entries[a].bAbsent || Entries[b].bAbsent) return false;
    BracketEntry& first = Entries[a];
    BracketEntry& second = Entries[b];
    // Each pairing of a multi-game round plays both colours, so only the
    // earlier meeting matters then. The cheap colour test goes first.
    if (Tourney().SubRounds() <= 1 && !ColoursAllow(first.nColour, second.nColour)) return false;
    if (HaveMet(first.nPlayer, second.nPlayer)) return false;
    first.nPartner = static_cast<int32_t>(second.nPlayer);
    second.nPartner = static_cast<int32_t>(first.nPlayer);
    nPlayersToBePaired -= 2;
    return true;
}

// Undoes a pair that CanPair made with the marked entry: the marked one
// stays marked for its next candidate.
void CBracket::Unpair(size_t marked, size_t other) {
    Entries[marked].nPartner = 0;
    Entries[other].nPartner = -1;
    nPlayersToBePaired += 2;
}

void CBracket::UnpairAll() {
    for (BracketEntry& entry : Entries) {
        if (!entry.bAbsent && entry.nPartner >= 0) {
            entry.nPartner = -1;
            ++nPlayersToBePaired;
        }
    }
}

// ---- Merging -------------------------------------------------------------------

void CBracket::MergeFollowing() {
    if (pNextBracket == nullptr) return;
    pNextBracket->MergeFollowing();
    auto saved = std::make_unique<CBracket>(*pSearch);
    saved->pNextBracket = pNextBracket;
    saved->FloatersIn = FloatersIn;
    saved->Entries = Entries;
    saved->nPlayersToBePaired = nPlayersToBePaired;
    tempThisBracket = std::move(saved);
    for (const BracketEntry& entry : pNextBracket->Entries) AddEntry(entry.nPlayer);
    tempNextAddress = pNextBracket;
    pNextBracket = nullptr;
}

void CBracket::RestoreMerged() {
    if (!tempThisBracket) return;
    FloatersIn = tempThisBracket->FloatersIn;
    Entries = tempThisBracket->Entries;
    nPlayersToBePaired = tempThisBracket->nPlayersToBePaired;
    MovedOut.clear();
    tempThisBracket.reset();
    pNextBracket = tempNextAddress;
    tempNextAddress = nullptr;
    if (pNextBracket != nullptr) pNextBracket->RestoreMerged();
}

// ---- Games ---------------------------------------------------------------------

// The higher colour code is the stronger wish and decides; equal codes
// take turns through the search's alternation flag.
uint32_t CBracket::ChooseWhite(const BracketEntry& e, uint32_t partner,
                               int32_t partnerColour) const {
    if (e.nColour > partnerColour) return (e.nColour & 1) != 0 ? e.nPlayer : partner;
    if (partnerColour > e.nColour) return (partnerColour & 1) != 0 ? partner : e.nPlayer;
    return pSearch->TakeAlternation() ? e.nPlayer : partner;
}

void CBracket::CreateGames() {
    if (NextUnpaired(0) != kNone) ShowBracket();
    CTourney& tourney = Tourney();
    for (BracketEntry& entry : Entries) {
        if (entry.nPartner <= 0) continue;
        const uint32_t partner = static_cast<uint32_t>(entry.nPartner);
        const size_t partnerIndex = FindPresentEntry(partner);
        int32_t partnerColour = kColourNone;
        if (partnerIndex != kNone) {
            partnerColour = Entries[partnerIndex].nColour;
            Entries[partnerIndex].nPartner = -1;
            ++nPlayersToBePaired;
        } else if (const CPlayer* player = tourney.FindPlayer(partner)) {
            partnerColour = player->ColourCode;
        }
        entry.nPartner = -1;
        ++nPlayersToBePaired;
        const uint32_t white = ChooseWhite(entry, partner, partnerColour);
        const uint32_t black = white == partner ? entry.nPlayer : partner;
        tourney.AddPairing(white, black, tourney.Round());
    }
}
