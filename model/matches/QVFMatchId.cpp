// The federation's references of a match, a team match and a rubber, and the lookup of a match or a
// rubber by the reference the federation sends back.
#include "model/OrvaneTournament.h"
#include "model/core/QVFConst.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

namespace {

// The federation's letter of an event's gender.
QString GenderLetter(int gender)
{
    // gdMixed and gdAnyGender share U; in QVFMatchID the X written for the event type still tells
    // mixed doubles apart.
    switch (gender) {
    case gdMen:
        return QStringLiteral("M");
    case gdWomen:
        return QStringLiteral("W");
    case gdMixed:
    case gdAnyGender:
        return QStringLiteral("U");
    case gdBoys:
        return QStringLiteral("B");
    case gdGirls:
        return QStringLiteral("G");
    case gdQuad:
        return QStringLiteral("Q");
    default: return QString();
    }
}

// The classification whose code a draw without one takes from its stage's type: main draw,
// qualifying, play-off.
int ClassificationOfStageType(int stageType)
{
    switch (stageType) {
    case stMainDraw:
        return 1;
    case stQualifying:
        return 2;
    case stPlayoff:
        return 4;
    default: return 0;
    }
}

// The round of an elimination draw by its level (planning div 1000).
QString RoundCode(int level)
{
    // From level 4 on the code is 2 to the power of the level: level 4 gives 16, level 7 gives
    // 128. A level outside 1 to 7 gives an empty text.
    switch (level) {
    case 1: return QStringLiteral("FR");
    case 2: return QStringLiteral("SF");
    case 3: return QStringLiteral("QF");
    case 4: return QStringLiteral("16");
    case 5: return QStringLiteral("32");
    case 6: return QStringLiteral("64");
    case 7: return QStringLiteral("128");
    default: return QString();
    }
}

// The group of a round-robin draw by its federation sub-group number.
QString SubGroupCode(int subGroup)
{
    // 5 gives A and 12 gives H; 15 gives RR1 and 18 gives RR4. Numbers outside both ranges, 13 and
    // 14 among them, give an empty text, and QVFTeamMatchID then leaves the group out, dash
    // included.
    if (subGroup >= 5 && subGroup <= 12)
        return QString(QChar(u'A' + (subGroup - 5)));
    if (subGroup >= 15 && subGroup <= 18)
        return QStringLiteral("RR%1").arg(subGroup - 14);
    return QString();
}

QString ThreeDigits(int value)
{
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

}  // namespace

// Joins the parts with dashes and ends with FCode. A men's singles elimination match with FRoundNr
// 1 and FPlanning 3002, where neither age nor edition adds a part, reads: tournament ID, S, stage
// code, 1, QF, 002, FCode. ItemByQVFREF compares the whole text, so changing a part or the order
// stops references built earlier from being found.
QString TMatch::QVFMatchID() const
{
    const TTournament* t = GetTournament();
    const TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    const int gender = event ? event->FGender : 0;
    const bool roundRobin = FDraw && FDraw->IsRoundRobin();
    // Every part is followed by "-": a part whose value is empty still keeps its place.
    QString id;
    const auto part = [&id](const QString& value) { id += value + QLatin1Char('-'); };

    const TTournamentInformation* info = t ? (gender == gdWomen ? t->WomensInformation : t->MensInformation) : nullptr;
    part(info ? info->FTournamentID : QString());
    // An age of 20 or less leaves the part out altogether, dash included, so the number of parts
    // is not fixed.
    if (event && event->FMinAge > 20)
        part(QString::number(event->FMinAge));
    const int edition = Edition();
    if (edition == 7)
        part(event && event->FGrading == 4 ? QStringLiteral("SD") : QStringLiteral("MD"));
    if (edition == 2 || edition == 6 || edition == 7 || edition == 8)
        part(GenderLetter(gender));
    const int eventType = event ? event->FEventType : 0;
    if (eventType == gtSingles)
        part(QStringLiteral("S"));
    else if (eventType == gtDoubles)
        part(gender == gdMixed ? QStringLiteral("X") : QStringLiteral("D"));
    else
        part(QString());
    QString stage = FDraw ? QVFStageCode(FDraw->FQVFClassification) : QString();
    if (stage.isEmpty())
        stage = QVFStageCode(ClassificationOfStageType(FDraw && FDraw->FStage ? FDraw->FStage->FStageType : 0));
    part(stage);
    // A round-robin draw shows round 0 and takes its match number from FMatchNr; elsewhere the
    // number is the last three digits of FPlanning.
    part(QString::number(roundRobin ? 0 : FRoundNr));
    if (FDraw && FDraw->IsElimination())
        part(RoundCode(FPlanning / 1000));
    part(ThreeDigits(roundRobin ? FMatchNr : FPlanning % 1000));
    return id + FCode;
}

// Returns an empty text when the key type, the event or its tournament information is missing, or
// when neither side is known; TSubMatch::QVFMatchID then returns an empty text too. One known side
// is enough.
QString TMatch::QVFTeamMatchID() const
{
    const TTournament* t = GetTournament();
    if (!t)
        return QString();
    int keyType = 0;
    // The loop does not stop at a hit, so with several informations of type 4 the last one sets
    // the key type.
    for (const TTournamentInformation* info : *t->TournamentInformations)
        if (info->FTournamentInformationType == 4)
            keyType = info->FQVFKeyType;
    const TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    const TEntry* entry1 = Entry1();
    const TEntry* entry2 = Entry2();
    // The event is reached through FDraw, so past this test FDraw is set too, and the code below
    // uses it unchecked.
    if (keyType == 0 || (!entry1 && !entry2) || !event || !event->FTournamentInformation)
        return QString();

    QString id = event->FTournamentInformation->FTournamentID;
    if (keyType == 8)
        return id;
    id += QLatin1Char('-');
    if (keyType == 9) {
        if (event->FMinAge > 20)
            id += QString::number(event->FMinAge) + QLatin1Char('-');
        id += GenderLetter(event->FGender) + QLatin1Char('-');
    }
    id += QVFStageCode(FDraw->FQVFClassification) + QLatin1Char('-');
    if (FDraw->IsRoundRobin()) {
        const QString group = SubGroupCode(FDraw->FQVFSubGroup);
        if (!group.isEmpty())
            id += group + QLatin1Char('-');
    }
    // The sides stay in entry order. NED against an absent side adds NED-BYE-, whereas a player
    // without a country code adds nothing.
    for (const TEntry* entry : {entry1, entry2}) {
        const TPlayer* first = entry ? entry->FPlayer1 : nullptr;
        if (!first)
            id += QStringLiteral("BYE-");
        else if (first->FCountry && !first->FCountry->FCode.isEmpty())
            id += first->FCountry->FCode + QLatin1Char('-');
    }
    return id + QStringLiteral("01");
}

QString TSubMatch::QVFMatchID() const
{
    const QString teamMatchID = FMatch ? FMatch->QVFTeamMatchID() : QString();
    if (teamMatchID.isEmpty())
        return QString();
    QString letter;
    // Tested before IsDoubles so that these two types get X whatever it returns.
    if (FMatchType == mtcMixedDoubles || FMatchType == mtcDoubles)
        letter = QStringLiteral("X");
    else if (IsDoubles())
        letter = QStringLiteral("D");
    else
        letter = QStringLiteral("S");
    return QStringLiteral("%1-%2-%3-%4").arg(teamMatchID).arg(ThreeDigits(FMatchOrder)).arg(letter, FCode);
}

namespace {

// Matches and rubbers are found alike: the first whose reference is the text, ignoring case; a blank
// text is no reference.
template <class T>
T* ItemByReference(const TModelCollection<T>& items, const QString& qvfRef)
{
    // A rubber without a team match reference has an empty QVFMatchID; without this test an empty
    // text would match it.
    if (Trim(qvfRef).isEmpty())
        return nullptr;
    for (T* item : items)
        if (SameText(item->QVFMatchID(), qvfRef))
            return item;
    return nullptr;
}

}  // namespace

TMatch* TMatches::ItemByQVFREF(const QString& qvfRef) const
{
    return ItemByReference(*this, qvfRef);
}

TSubMatch* TSubMatches::ItemByQVFREF(const QString& qvfRef) const
{
    return ItemByReference(*this, qvfRef);
}
