#pragma once
// How a subsystem's screens reach the main window's command map without depending on
// the main window: the window hands each subsystem a setter, and the subsystem gives
// the commands it owns their screens ("aMonthData" -> open the monthly screen).
#include <QString>

#include <functional>

class Tdm;
class TDMR;
class SharedDataSets;

using CommandSetter = std::function<void(const QString& name, std::function<void()> run)>;

struct CommandContext {
    Tdm& dm;
    SharedDataSets& data;
    CommandSetter set;
    // The one payroll calculation module of the run (none in window tests that need none).
    TDMR* dmr = nullptr;
};
