// Names of draws and of the draw of a row as lists show them, and the properties requests of the
// participants a row shows.
#include "model/OrvaneTournament.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

using namespace model;

QString TDraw::DrawName() const
{
    if (!FEvent)
        return QString();
    // The federations always name the event, plainly.
    if (IsFederationEdition(Edition()))
        return FEvent->FName + QStringLiteral(" - ") + FName;
    const QString full = FEvent->FullName();
    if (FEvent->FDraws->Count() < 2)
        return full;
    if (SameText(full, FName))
        return FName;
    return full + QStringLiteral(" - ") + FName;
}

QString TMatch::DrawName() const
{
    if (!FDraw)
        return QString();
    QString name = FDraw->DrawName();
    const int edition = Edition();
    if (IsFederationEdition(edition)) {
        if (IsConsolation())
            name += QStringLiteral("Consolation");
        if (edition != 1) {
            const int at = name.indexOf(QStringLiteral("Main Draw"));
            if (at >= 0) {
                name.remove(at, 9);
                // When the draw's name was "Main Draw" the separator before it is left over.
                if (name.endsWith(QStringLiteral(" - ")))
                    name.chop(3);
            }
        }
    }
    return name;
}

void TEntry::Properties()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnEntryProperties, this);
}

void TStageEntry::Properties()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnStageEntryProperties, this);
}

TStageEntry* TMatch::DrawStageEntry() const
{
    if (!FEntry || !FDraw)
        return nullptr;
    for (TStageEntry* se : *FEntry->FStageEntries)
        if (se->FStage == FDraw->FStage)
            return se;
    return nullptr;
}

void TMatch::EntryProperties()
{
    if (FEntry)
        FEntry->Properties();
    if (FDraw)
        FDraw->Invalidate();
}

void TMatch::StageEntryProperties()
{
    if (TStageEntry* se = DrawStageEntry())
        se->Properties();
    if (FDraw)
        FDraw->Invalidate();
}
