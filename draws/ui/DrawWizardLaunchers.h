#pragma once
// The lottery wizards as the draw commands open them by name (platform/ui/Launchers.h); the main window
// registers them.
#include <QString>

class TDraw;
class TStage;

// The draw lottery wizard, the stage preselected (none: nothing preselected).
using TMakeDrawsLauncher = void(TStage*);
inline QString MakeDrawsLauncherName()
{
    return QStringLiteral("Make Draws");
}

// The wizard that places qualifiers and lucky losers, given the draw on screen (or none).
using TMakeDrawQualifiersLauncher = void(TDraw*);
inline QString MakeDrawQualifiersLauncherName()
{
    return QStringLiteral("Make Draw Qualifiers");
}
