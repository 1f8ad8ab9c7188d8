// The pictures of the report page, each one inline SVG element that needs
// nothing outside the page: the progress bar, the ratings with their 95%
// intervals, and the SPRT's LLR after every game between its bounds. Every
// name is escaped (HtmlText.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A rated player as the ratings chart draws him: his rating with the 95%
// error on either side.
struct SRatingBar {
    std::string name;
    double elo = 0;
    double error = 0;
};

// A bar of all games: ready, playing and to play, each in its colour.
std::string ProgressBarSvg(size_t ready, size_t playing, size_t total);

// One row per player in the order given: his name, his interval drawn as
// a bar and his rating as a dot, on one Elo axis with a line at 0.
std::string RatingBarsSvg(const std::vector<SRatingBar>& bars);

// The LLR after each game counted (x: games, y: LLR), with the two bounds
// as dashed lines. A long run is drawn with the lowest and the highest
// value of each column of the picture, so that no turn of the line is
// lost.
std::string LlrChartSvg(const std::vector<double>& llr, double lower, double upper);
