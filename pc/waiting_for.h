#pragma once
#include "pc/waiting_point.h"

// What a program waits for, told to the machine for the host. A PC had no such thing:
// it changes nothing the machine does, costs no time and gives the host no turn, so a
// program runs the same with it; the host reads it to show the controls that act now.
namespace pc {

// Declares, for as long as it lives, the point the program waits at; the point it
// replaced comes back when it ends, however the routine is left (DOS function 4Ch
// included). One is declared where a routine waits for a player, inside any other.
class WaitingFor {
public:
    explicit WaitingFor(WaitingPoint point);
    ~WaitingFor();
    WaitingFor(const WaitingFor&) = delete;
    WaitingFor& operator=(const WaitingFor&) = delete;

private:
    WaitingPoint replaced_;
};

}  // namespace pc
