#pragma once
// The mat schedule frame's maker, registered under JudoPlanningFrameName() before the main window builds its
// views, so that the judo views place the frame on the page "tabJudoPlanning".
#include <QString>

void RegisterJudoPlanningFrame();

class TDrawList;

// The judo pool form's report of the pool sheets of the draws, previewed or printed; registered by the main
// window, so that "Round Robin Form" and the mat schedule print it (and tests can stand in for it).
using TJudoRoundRobinFormLauncher = bool(const TDrawList*, bool preview);
inline QString JudoRoundRobinFormLauncherName()
{
    return QStringLiteral("Judo Round Robin Form");
}
