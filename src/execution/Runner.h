// The runner: plays the spooled games one after another on its own thread.
#pragma once

class CTourney;

class CRunner {
public:
    explicit CRunner(CTourney& tourney) : m_tourney(tourney) {}
    virtual ~CRunner() = default;

private:
    CTourney& m_tourney;
};
