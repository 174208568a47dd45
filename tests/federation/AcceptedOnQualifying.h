#pragma once
// An entry of a qualifying list made as the federation's data makes it, so that the entry's own rule gives it
// the acceptance method asked for: signed in, on the qualifying accept type, entered or not, and carrying
// the one ranking that decides the category.
#include "model/OrvaneTournament.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

inline void GiveAcceptMethod(TEntry* entry, const QString& method)
{
    TPlayer* p = entry->FPlayer1;
    entry->FSignedIn = 1;
    entry->FAcceptType = acQual;
    entry->FEntered = method == "A" || method == "B" || method == "C" || method == "D1" || method == "D2" ||
                      method == "E";
    if (method == "A")
        p->FAcceptProRanking = 50;
    else if (method == "B")
        p->FAcceptRanking = 50;
    else if (method == "D1")
        p->FAcceptNationalRanking = 5;
    else if (method == "F")
        p->FProRankingSi7Day = 300;
    else if (method == "G")
        p->FRankingSi7Day = 300;
    else if (method == "C" || method == "H") {
        p->FTPlayerQVR = std::make_unique<TPlayerQVR>();
        p->FTPlayerQVR->FQVRSinglesPoints = 7.5;
    } else if (method == "E") {
        if (TStageEntry* qualifying = entry->FStageEntries->FindStageType(stQualifying))
            qualifying->FStatus = escIR;
    }
    // "I1" needs a national rank and a ranking country; the caller gives both when it wants the player
    // selected, and "I2" is a player with neither.
    EXPECT_EQ(entry->AcceptMethod(stQualifying), method);
}
