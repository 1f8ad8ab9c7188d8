// How ratings, Elo differences, errors and shares are printed: whole Elo
// points in lists and tables, tenths in head-to-head figures. A value
// that rounds to zero prints as 0, never as -0.
#pragma once

#include <string>

// "+38", "-12", "0".
std::string FormatSignedElo(double elo);
// "54", "2750".
std::string FormatElo(double elo);
// "+38.8", "-0.4", "0.0".
std::string FormatSignedEloTenths(double elo);
// "54.0".
std::string FormatEloTenths(double elo);
// A share from 0 to 1 as a percentage with one decimal: "55.6%".
std::string FormatPercent(double share);
