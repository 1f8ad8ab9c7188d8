// The state lock and the lock order of the program.
//
// The state lock guards everything the command loop shares with the other
// threads: the tourney with its players and games, the player list, the
// settings and the alias list. The command loop holds it from taking a
// line off the queue until the line's command has run, and releases it
// whenever it waits: for input at the prompt, in "sleep", and for a shell
// command or WinBoard. The console reader holds it
// to queue a line (queuing prepares the line, which reads aliases, settings
// and tourney variables); the runner holds it while it looks at or changes
// the tourney, never while it sleeps or waits for a game.
//
// Lock order, outermost first; a thread holding one lock may take only
// locks further down the list:
//   1. the state lock (StateMutex)
//   2. the input lock (CInputWait: the pending-line queue and current line)
//   3. the schedule's Busy lock (its start and stop times)
//   4. the output lock (COutput), innermost: nothing is locked under it
// Leaves, which may be taken under any of these but under which nothing is
// taken: the runner's and the schedule's wake locks (held only to pause
// and to be woken), a named event's own lock, and the Slurm queue's lock
// (CSlurmQueue: its jobs' states; never held while a Slurm program runs).
// Named events (CNamedEvent) are set after the lock that guarded the change
// they announce has been released. A hook handed to the hook sink is queued
// under the state lock, and the queue takes the input lock: 1 before 2. A
// hook's completion is told with the state lock held and the input lock
// released, so that it may queue lines of its own.
#pragma once

#include <mutex>

std::mutex& StateMutex();
