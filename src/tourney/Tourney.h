// The one tourney the program runs at a time.
#pragma once

class CTourney {
public:
    virtual ~CTourney() = default;
};
