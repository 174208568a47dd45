/*
 * Keeps the tournament's official information records and decides which of them an event uses.
 * Init finds or adds the general, men's and women's records and stores plain pointers to them in
 * the tournament; Delete clears those pointers again. EventTournamentInformation picks among the
 * three by edition and gender. Writing the prize total or its currency refills the amounts per
 * round from a built-in table, and RoundMoney reads them back by round code. The time zone code at
 * the end copies, finds and sorts zones.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

using namespace model;

TTournamentInformation::TTournamentInformation(TModelCollectionBase* collection)
    : FEvents(std::make_unique<TEventList>())
{
    (void)collection;
}

TTournamentInformation::~TTournamentInformation() = default;

void TTournamentInformation::Save()
{
    // A record outside a tournament has no handler to call, so saving it does nothing.
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveTournamentInformation, this);
}

void TTournamentInformation::Delete()
{
    // The events let go of the record first, so none of them still points at it once it is
    // removed.
    DetachAll(*FEvents, [&](TEvent* ev) {
        ev->SetTournamentInformation(nullptr);
    });
    if (TTournament* t = GetTournament()) {
        // Called while the record is still in its collection, so the handler can read its fields.
        Fire(t->FOnDeleteTournamentInformation, this);
        // The tournament's three information references must not outlive the record.
        for (TTournamentInformation** ref : {&t->TournamentInformation, &t->MensInformation, &t->WomensInformation})
            if (*ref == this)
                *ref = nullptr;
    }
    // Must stay the last step, because the collection may free the record here and no member may
    // be used afterwards.
    if (Collection())
        Collection()->Remove(this);
}

namespace {

// The circuit a general record of this edition belongs to; empty outside the federation editions.
QString EditionCircuitName(int edition)
{
    switch (edition) {
    case 1:
    case 2:
        return QStringLiteral("QVF Talvery Tour");
    case 5:
        return QStringLiteral("Tennis Vendra Junior Tour");
    case 6:
        return QStringLiteral("Talvery Masters Tour");
    case 7:
        return QStringLiteral("QVF Wheelchair Tour");
    case 8:
        return QStringLiteral("QVF Beach Tennis Tour");
    default:
        return {};
    }
}

}  // namespace

void TTournamentInformations::Init()
{
    auto byType = [this](int type, const QString& circuit, int gender) {
        // An existing record is returned untouched; the circuit and gender are only filled in for
        // a record added here. That makes Init repeatable without overwriting loaded data.
        for (TTournamentInformation* item : *this)
            if (item->FTournamentInformationType == type)
                return item;
        TTournamentInformation* item = Add();
        item->FTournamentInformationType = type;
        item->FCircuit = circuit;
        item->FGender = gender;
        return item;
    };
    TTournamentInformation* general = byType(titGeneral, EditionCircuitName(Edition()), gdNone);
    TTournamentInformation* mens = byType(titMen, QStringLiteral("QVF Talvery Tour"), gdMen);
    TTournamentInformation* womens = byType(titWomen, QStringLiteral("QVF Talvery Tour"), gdWomen);
    if (TTournament* t = GetOwner()) {
        t->TournamentInformation = general;
        t->MensInformation = mens;
        t->WomensInformation = womens;
    }
}

TTournamentInformation* TTournamentInformations::ItemByType(int informationType) const
{
    if (informationType != 0)
        for (TTournamentInformation* item : *this)
            if (item->FTournamentInformationType == informationType)
                return item;
    return nullptr;
}

TTournamentInformation* TTournamentInformations::ItemByTournamentID(const QString& tournamentID) const
{
    if (!tournamentID.isEmpty())
        for (TTournamentInformation* item : *this)
            if (SameText(item->FTournamentID, tournamentID))
                return item;
    return nullptr;
}

TTournamentInformation* TTournamentInformations::ItemByTypeTournamentID(int informationType,
                                                                        const QString& tournamentID) const
{
    // Unlike the two lookups above, nothing is ruled out beforehand: an empty ID finds a record of
    // the type whose own ID is empty.
    for (TTournamentInformation* item : *this)
        if (item->FTournamentInformationType == informationType && SameText(item->FTournamentID, tournamentID))
            return item;
    return nullptr;
}

int TTournamentInformations::TournamentOrganization() const
{
    int organization = -1;
    // The loop runs to the end on purpose, as a later downloaded record replaces an earlier one:
    // organisations 3 and then 7 give 7.
    for (const TTournamentInformation* item : *this)
        if (item->FTournamentInformationType == titDownloaded)
            organization = item->FOrganization;
    return organization;
}

TTournamentInformation* TTournament::EventTournamentInformation(const TEvent* event) const
{
    // Only the professional circuit keeps separate men's and women's tournaments.
    if (Edition() != 1)
        return TournamentInformation;
    if (event) {
        switch (event->FGender) {
        case gdMen:
        case gdBoys:
            return MensInformation;
        case gdWomen:
        case gdGirls:
            return WomensInformation;
        default:
            return TournamentInformation;
        }
    }
    // Without an event the whole tournament decides. Events for men but none for women give the
    // men's record, the reverse gives the women's, and both or neither give the general one.
    // Events of other genders do not count.
    bool anyMen = false;
    bool anyWomen = false;
    for (const TEvent* ev : *Events) {
        anyMen = anyMen || ev->FGender == gdMen;
        anyWomen = anyWomen || ev->FGender == gdWomen;
    }
    if (anyMen && !anyWomen)
        return MensInformation;
    if (anyWomen && !anyMen)
        return WomensInformation;
    return TournamentInformation;
}

// ---- prize money breakdowns

namespace {

// One official breakdown: the amounts per round of one currency, gender and total. The variant is
// the one for a women's singles main draw of 48 (its main amounts) and for a qualifying draw of 32
// or 64 (its qualifying amounts).
struct PrizeBreakdownRow {
    TPrizeMoneyCurrency currency;
    int gender;
    int total;
    bool variant;
    std::array<double, 12> main;
    std::array<double, 3> qual;
};

// The breakdowns whose amounts the program knows. The federation's other tables (US dollars and euros
// for men 15000 and 30000, women 15000, 30000, 40000, 60000 and 100000, and the women's variants for
// 30000 and up) are missing: a record with one of those leaves its breakdown as it is.
const PrizeBreakdownRow kPrizeBreakdowns[] = {
    {pmUSD, gdMen, 15000, false, {0, 156, 258, 438, 753, 1272, 2160, 108, 192, 324, 540, 930}, {0, 0, 0}},
    {pmUSD, gdWomen, 100000, false, {0, 926, 1559, 2573, 4473, 8147, 15239, 507, 760, 1393, 2787, 5573}, {0, 316, 509}},
};

// All four keys must match. The result points into the constant table, so it stays valid and must
// not be freed.
const PrizeBreakdownRow* FindPrizeBreakdown(TPrizeMoneyCurrency currency, int gender, int total, bool variant)
{
    for (const PrizeBreakdownRow& row : kPrizeBreakdowns)
        if (row.currency == currency && row.gender == gender && row.total == total && row.variant == variant)
            return &row;
    return nullptr;
}

// Tells which totals have an official breakdown, including those without amounts in the table
// above. A true result therefore does not promise that FindPrizeBreakdown returns a row.
bool HasPrizeBreakdown(int gender, int total)
{
    if (gender == gdMen)
        return total == 15000 || total == 30000;
    if (gender == gdWomen)
        return total == 15000 || total == 30000 || total == 40000 || total == 60000 || total == 100000;
    return false;
}

}  // namespace

void TTournamentInformation::SetPrizeMoney(int value)
{
    // The field is stored before the rebuild, which reads the total, currency and gender from the
    // record itself.
    FPrizeMoney = value;
    SetPrizeMoneyTable();
}

void TTournamentInformation::SetPrizeMoneyCurrency(TPrizeMoneyCurrency value)
{
    FPrizeMoneyCurrency = value;
    SetPrizeMoneyTable();
}

void TTournamentInformation::SetPrizeMoneyTable()
{
    // Any other total keeps the amounts already in the record.
    if (!HasPrizeBreakdown(FGender, FPrizeMoney))
        return;
    bool mainVariant = false;
    bool qualVariant = false;
    const TTournament* t = GetTournament();
    // Variants are considered only for women's totals of 30000 and up, and only when the record
    // belongs to a tournament; otherwise both flags stay false.
    if (t && FGender == gdWomen && FPrizeMoney >= 30000)
        for (const TEvent* ev : *t->Events)
            if (ev->FGender == gdWomen && ev->FEventType == gtSingles) {
                // One fitting singles event is enough. The two flags are independent, so a main
                // draw of 48 with a qualifying draw of 16 asks for the variant's main amounts and
                // the ordinary qualifying amounts.
                mainVariant = mainVariant || ev->FMainDrawSize == 48;
                qualVariant = qualVariant || ev->FQualDrawSize == 32 || ev->FQualDrawSize == 64;
            }
    // Main and qualifying amounts are looked up separately, so a missing row leaves only its own
    // half unchanged. For women's 100000 in dollars with that same pair of draws, MainPrizes stays
    // as it was and QualPrizes becomes 0, 316 and 509.
    if (const PrizeBreakdownRow* row = FindPrizeBreakdown(FPrizeMoneyCurrency, FGender, FPrizeMoney, mainVariant))
        MainPrizes = row->main;
    if (const PrizeBreakdownRow* row = FindPrizeBreakdown(FPrizeMoneyCurrency, FGender, FPrizeMoney, qualVariant))
        QualPrizes = row->qual;
}

double TTournamentInformation::RoundMoney(int roundCode) const
{
    // The amounts are stored from the earliest round up to the winner, hence the falling indexes.
    // With the men's 15000 breakdown the singles winner gets slot 6, 2160, and the doubles winner
    // slot 11, 930.
    switch (roundCode) {
    case prWinner: return MainPrizes[6];
    case prFinalist: return MainPrizes[5];
    case prSemifinal: return MainPrizes[4];
    case prQuarterfinal: return MainPrizes[3];
    case prR16: return MainPrizes[2];
    case prR32: return MainPrizes[1];
    case prR48: return MainPrizes[0];
    case prDoublesWinner: return MainPrizes[11];
    case prDoublesFinalist: return MainPrizes[10];
    case prDoublesSemifinal: return MainPrizes[9];
    case prDoubles2nd: return MainPrizes[8];
    case prDoubles1st: return MainPrizes[7];
    case prQualFinal: return QualPrizes[2];
    case prQualR24_32: return QualPrizes[1];
    case prQualR48_64: return QualPrizes[0];
    default: return 0;
    }
}

QString TTournamentInformation::PrizeMoneyAsString() const
{
    QString text = QString::number(FPrizeMoney);
    if (FHospitality)
        text += QStringLiteral("+H");
    return text;
}

// ---- time zones

void TOrvaneTimeZone::Assign(const TOrvaneTimeZone& source)
{
    // The fields are copied one by one, so a field added to the class must be added here too.
    FDisplayName = source.FDisplayName;
    FBias = source.FBias;
    FDaylightName = source.FDaylightName;
    FStandardName = source.FStandardName;
    FKeyName = source.FKeyName;
}

namespace {

// The member pointer selects the name to compare, so both lookups share one loop and the same rule
// for empty names.
TOrvaneTimeZone* TimeZoneWhere(const TOrvaneTimeZones& zones, const QString& name, QString TOrvaneTimeZone::*field)
{
    if (!name.isEmpty())
        for (TOrvaneTimeZone* zone : zones)
            if (zone->*field == name)
                return zone;
    return nullptr;
}

}  // namespace

TOrvaneTimeZone* TOrvaneTimeZones::ItemByStandardName(const QString& name) const
{
    return TimeZoneWhere(*this, name, &TOrvaneTimeZone::FStandardName);
}

TOrvaneTimeZone* TOrvaneTimeZones::ItemByKeyName(const QString& name) const
{
    return TimeZoneWhere(*this, name, &TOrvaneTimeZone::FKeyName);
}

void TOrvaneTimeZones::Sort()
{
    ExchangeSort([](const TOrvaneTimeZone* a, const TOrvaneTimeZone* b) {
        // The operands are swapped to sort downwards: a bias of 300 (UTC-5) comes before -60
        // (UTC+1).
        const int order = CompareValues(b->FBias, a->FBias);
        return order != 0 ? order : AnsiCompareText(a->FDisplayName, b->FDisplayName);
    });
}
