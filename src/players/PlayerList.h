// The list of available engines.
#pragma once

class CPlayerList {
public:
    virtual ~CPlayerList() = default;
};
