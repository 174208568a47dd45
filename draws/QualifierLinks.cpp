/*
 * Hands out a draw's placeholder links by name, reusing those it has before making more.
 */
#include "draws/QualifierLinks.h"

#include "model/OrvaneTournament.h"

void TakeQualifierLuckyLoserLinks(TDraw* draw, int wanted, TLinkList& into)
{
    if (!draw || wanted <= 0)
        return;
    const QString name = QLatin1String(QualifierLuckyLoserLinkName);
    int taken = 0;
    for (TLink* link : *draw->FLinks)
        if (taken < wanted && link->FName == name) {
            into.Add(link);
            ++taken;
        }
    TTournament* tournament = ::Tournament;
    // With 4 wanted and 1 found, three are made; without an open tournament only the found one is
    // handed out.
    while (taken < wanted && tournament) {
        TLink* link = tournament->Links->Add();
        link->SetSourceDraw(draw);
        link->FSourceRanking = 0;
        link->FName = name;
        link->Save();
        into.Add(link);
        ++taken;
    }
}
