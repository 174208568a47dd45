/*
 * Divides the entries of a rating event into sections by average rating, and splits the event into
 * one sub-event per section or merges them again. LoadEntries sorts the entries and fills FLines,
 * and the commands address entries by their index in it, counting on ascending ratings.
 * AutoSections does the grouping that Auto, StartGroup and RemoveGroup build on, differing only in
 * the line where they start. Split and ResetSplit match sub-events to sections by position and do
 * their moves inside one transaction. Commands that change something finish with LoadEntries,
 * which makes earlier line indexes stale.
 */
#include "setup/rating/RatingSections.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "draws/SplitEvent.h"
#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// Sub-gradings of the federation's rating events.
constexpr int KRatingSubGradings[] = {105, 605, 1101};

// Ratings carry four decimals; a rating exactly on a bound plus the spread still belongs to the section
// even when the sum picks up a rounding error.
constexpr double KRatingTolerance = 1e-9;

bool Knltb()
{
    return ::Tournament && ::Tournament->FOrganization == KOrganizationKNLTB;
}

// Split and reset are written whole or, when an error stops them halfway, not at all: the transaction
// rolls back and the file is read again, so that the file and the model agree on every entry.
template <class Body> void InEventTransaction(Body body)
{
    // Without a GUI application there is no cursor to set, so the same code can run without a
    // window.
    const bool busy = QGuiApplication::instance() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TTransactionGuard transaction(::Tournament);
        body();
        if (::Tournament)
            transaction->EntryListType = eltEvent;
        transaction.Commit();
    } catch (...) {
        // The override cursor is stacked by Qt, so each exit must take it off exactly once.
        // Rethrowing also keeps the caller from going on to its status update and reload.
        if (busy)
            QGuiApplication::restoreOverrideCursor();
        throw;
    }
    if (busy)
        QGuiApplication::restoreOverrideCursor();
}

// Takes the entry out of its old stages and puts it in the main draw of the new event. The loop
// runs backward and compares the index with the count again, so it holds even if one Delete
// shortens the list by more than one.
void MoveToEvent(TEntry* entry, TEvent* event)
{
    entry->SetEvent(event);
    entry->Save();
    for (int i = entry->FStageEntries->Count() - 1; i >= 0; --i)
        if (i < entry->FStageEntries->Count())
            entry->FStageEntries->GetStageEntry(i)->Delete();
    entry->SetToStageType(stMainDraw);
}

// Hides doubles entries that still lack a partner and entries whose first stage is exclusive. An
// entry without stage entries is shown.
bool Shown(const TEntry* entry)
{
    if (entry->FEvent && entry->FEvent->IsDoubles() && (!entry->FPlayer1 || !entry->FPlayer2))
        return false;
    const TStageEntry* first = entry->FStageEntries->Count() > 0 ? entry->FStageEntries->GetStageEntry(0) : nullptr;
    return !(first && first->FStage && first->FStage->IsExclusive());
}

} // namespace

// Collects the parents of sub-events as well as events with a listed sub-grading. Several
// sub-events can share one parent and a parent can qualify by itself, so add drops duplicates
// along with null parents.
std::vector<TEvent*> RatingEvents()
{
    std::vector<TEvent*> events;
    if (!::Tournament)
        return events;
    TEventList list;
    const auto add = [&](TEvent* event) {
        if (event && list.IndexOf(event) < 0)
            list.Add(event);
    };
    for (TEvent* event : *::Tournament->Events) {
        add(event->FParentEvent);
        if (std::find(std::begin(KRatingSubGradings), std::end(KRatingSubGradings), event->FSubGrading) !=
            std::end(KRatingSubGradings))
            add(event);
    }
    list.SortDisplayOrder();
    for (TEvent* event : list)
        events.push_back(event);
    return events;
}

// The order is that of the tournament's event list, and it matters: Split and ResetSplit use the
// position as the section number.
std::vector<TEvent*> RatingSubEvents(const TEvent* event)
{
    std::vector<TEvent*> subs;
    if (event && ::Tournament)
        for (TEvent* other : *::Tournament->Events)
            if (other->FParentEvent == event)
                subs.push_back(other);
    return subs;
}

// Having sub-events is not enough; at least one of them must hold an entry. Empty sub-events that
// remain after a reset thus leave the event open for sectioning.
bool IsRatingSplit(const TEvent* event)
{
    for (const TEvent* sub : RatingSubEvents(event))
        if (sub->FEntries->Count() > 0)
            return true;
    return false;
}

void TRatingSectioning::SetEvent(TEvent* event)
{
    FEvent = event;
    LoadEntries();
}

// For a split event FLines stays empty, so commands that check a line index against it find
// nothing to work on.
void TRatingSectioning::LoadEntries()
{
    FLines.clear();
    if (!FEvent)
        return;
    FEvent->FEntries->SortAvgRating();
    if (IsSplit())
        return;
    for (TEntry* entry : *FEvent->FEntries)
        if (Shown(entry))
            FLines.push_back(entry);
    for (TEntry* entry : FLines)
        if (entry->FRatingSection)
            entry->FRatingSection->Recalculate();
}

// The letter follows from the section's present place in the event's list, so it can change when
// another section is added, deleted or sorted. A section that is not in the list gives an empty
// text.
QString TRatingSectioning::Letter(const TRatingSection* section) const
{
    const int index = FEvent ? FEvent->FRatingSections->IndexOf(const_cast<TRatingSection*>(section)) : -1;
    return index < 0 ? QString() : SectionLetter(index);
}

// Reads the bounds without a null check; Heading deals with the null section before calling this.
QString TRatingSectioning::SectionName(const TRatingSection* section) const
{
    return Letter(section) + QStringLiteral(" (") + RatingToText(section->FRating1) + QStringLiteral(" - ") +
           RatingToText(section->FRating2) + QLatin1Char(')');
}

QString TRatingSectioning::Heading(const TRatingSection* section) const
{
    if (!section)
        return QStringLiteral("NIET INGEDEELD");
    return SectionName(section) + QString::asprintf(" (%d inschrijvingen)", section->Entries->Count());
}

void TRatingSectioning::DeleteAllSections()
{
    if (!FEvent)
        return;
    // Goes backward so that removals do not shift the indexes still to be visited.
    for (int i = FEvent->FRatingSections->Count() - 1; i >= 0; --i)
        FEvent->FRatingSections->GetRatingSection(i)->Delete();
}

// Returns 0 when no shown line belongs to the section, which makes RemoveGroup regroup from the
// top.
int TRatingSectioning::FirstLineOf(const TRatingSection* section) const
{
    for (int i = 0; i < int(FLines.size()); ++i)
        if (FLines[i]->FRatingSection == section)
            return i;
    return 0;
}

// Regroups from fromLine on and leaves the assignments of earlier lines alone. With a top-shift of
// 1.5 and ratings 3.0, 4.4, 4.6, 5.6 and 5.7, the first section reaches 4.5 and takes 3.0 and 4.4,
// the second starts at 4.6 and takes 5.6, and 5.7 opens a third.
void TRatingSectioning::AutoSections(int fromLine)
{
    if (!FEvent || !::Tournament)
        return;
    fromLine = std::max(fromLine, 0);
    for (int i = fromLine; i < int(FLines.size()); ++i)
        FLines[i]->SetRatingSection(nullptr);
    // Sections that lost their last entry above must go before grouping starts, or they would
    // count as existing sections when the spread is chosen.
    for (int i = FEvent->FRatingSections->Count() - 1; i >= 0; --i)
        if (FEvent->FRatingSections->GetRatingSection(i)->Entries->IsEmpty())
            FEvent->FRatingSections->GetRatingSection(i)->Delete();

    // Starting from null makes the line at fromLine open a new section even if its rating would
    // fit the one before it.
    TRatingSection* current = nullptr;
    double spread = 1;
    for (int i = fromLine; i < int(FLines.size()); ++i) {
        TEntry* entry = FLines[i];
        const double rating = entry->AvgRating();
        // The limit is measured from the section's lowest rating, not from the previous entry, so
        // a chain of small steps cannot stretch a section.
        if (current && rating > current->FRating1 + spread + KRatingTolerance)
            current = nullptr;
        if (current) {
            current->SetRating2(rating);
            entry->SetRatingSection(current);
        } else {
            current = ::Tournament->RatingSections->Add();
            current->SetEvent(FEvent);
            current->SetRating1(rating);
            current->SetRating2(rating);
            entry->SetRatingSection(current);
            spread = 1;
            // The count is taken after the new section got its event, so 1 means there is no other
            // section and the top-shift applies; later ones get a spread of 1.
            if (FEvent->FRatingSections->Count() == 1)
                spread = FTopShift;
            // Comes last and so overrides the top-shift: a section starting at 8.2 then takes
            // ratings up to 13.2.
            if (FDownShift && current->FRating1 >= 8)
                spread = 5;
        }
        current->Save();
    }

    // This check covers all sections of the event, including those before fromLine. A small
    // section the user confirmed in AddSection is therefore dropped by a later regrouping.
    for (int i = FEvent->FRatingSections->Count() - 1; i >= 0; --i)
        if (FEvent->FRatingSections->GetRatingSection(i)->Entries->Count() < FMinEntries)
            FEvent->FRatingSections->GetRatingSection(i)->Delete();
    LoadEntries();
}

void TRatingSectioning::Auto()
{
    DeleteAllSections();
    AutoSections(0);
}

void TRatingSectioning::ClearSections()
{
    DeleteAllSections();
    LoadEntries();
}

bool TRatingSectioning::AddSection(std::vector<int> lines)
{
    if (!FEvent || !::Tournament)
        return false;
    // Sorted, unique and within range, the indexes {4, 2, 2, -1} become {2, 4}. The first and last
    // then give the lowest and highest rating.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](int l) { return l < 0 || l >= int(FLines.size()); }),
                lines.end());
    if (lines.empty()) {
        ShowError(QStringLiteral("U heeft geen inschrijvingen geselecteerd."));
        return false;
    }
    if (int(lines.size()) < FMinEntries &&
        MessageDlg(QString::asprintf("U heeft minder dan %d inschrijvingen geselecteerd.\r\n", FMinEntries) +
                       QStringLiteral("Weet u zeker dat u door wilt gaan?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    for (int l : lines)
        if (FLines[l]->FRatingSection) {
            ShowError(QStringLiteral("1 of meer inschrijvingen zitten al in een sectie."));
            return false;
        }
    const double low = FLines[lines.front()]->AvgRating();
    const double high = FLines[lines.back()]->AvgRating();
    // The limit here is 1, whatever the top-shift: 4.0 to 5.0 passes without a question, 4.0 to
    // 5.0001 asks for confirmation.
    if (high - low > 1 + KRatingTolerance &&
        MessageDlg(QStringLiteral("Het ratingverschil tussen de eerste en de laatste speler mag niet meer dan 1 "
                                  "zijn (%1).\r\nWilt u toch doorgaan?")
                       .arg(RatingToText(high - low)),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    TRatingSection* section = ::Tournament->RatingSections->Add();
    section->SetEvent(FEvent);
    section->SetRating1(low);
    section->SetRating2(high);
    section->Save();
    for (int l : lines) {
        TEntry* entry = FLines[l];
        entry->SetRatingSection(section);
        entry->Save();
        entry->SetToStageType(stMainDraw);
    }
    // A section added by hand may lie below existing ones, and the letters follow the list order.
    FEvent->FRatingSections->Sort();
    LoadEntries();
    return true;
}

bool TRatingSectioning::DeleteSection(int line)
{
    if (!FEvent)
        return false;
    if (line < 0 || line >= int(FLines.size())) {
        ShowError(QStringLiteral("U heeft geen inschrijving geselecteerd."));
        return false;
    }
    // The section is looked up by the line's rating, not by the entry's own section pointer, so a
    // line without a section can still lead to one.
    TRatingSection* section = FEvent->FRatingSections->FindSection(FLines[line]->AvgRating());
    if (!section)
        return false;
    if (MessageDlg(QStringLiteral("Weet u zeker dat u sectie %1 wilt verwijderen?").arg(SectionName(section)),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // Copied first, because clearing an entry's section can change the list being walked.
    std::vector<TEntry*> members;
    for (TEntry* entry : *section->Entries)
        members.push_back(entry);
    for (TEntry* entry : members) {
        entry->SetRatingSection(nullptr);
        entry->Save();
    }
    section->Delete();
    LoadEntries();
    return true;
}

// The chosen line becomes the first of a new section, and the lines after it are regrouped from
// there.
void TRatingSectioning::StartGroup(int line)
{
    if (line >= 0 && line < int(FLines.size()))
        AutoSections(line);
}

void TRatingSectioning::RemoveGroup(int line)
{
    if (!FEvent || line < 0 || line >= int(FLines.size()))
        return;
    TRatingSection* section = FLines[line]->FRatingSection;
    if (!section)
        return;
    const int first = FirstLineOf(section);
    if (first != line) {
        AutoSections(first);
        return;
    }
    const int index = FEvent->FRatingSections->IndexOf(section);
    if (index <= 0)
        AutoSections(0);
    else
        AutoSections(FirstLineOf(FEvent->FRatingSections->GetRatingSection(index - 1)));
}

bool TRatingSectioning::Split()
{
    if (!FEvent || !::Tournament || IsSplit())
        return false;
    const int count = FEvent->FRatingSections->Count();
    if (MessageDlg(QStringLiteral("Weet u zeker dat u het onderdeel %1 wilt opsplitsen in %2 secties?")
                       .arg(FEvent->FName)
                       .arg(count),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // The body works on its own copy of the lines, so it keeps a fixed list while entries move to
    // other events.
    TEvent* event = FEvent;
    const std::vector<TEntry*> lines = FLines;
    InEventTransaction([&] {
        const std::vector<TEvent*> subs = RatingSubEvents(event);
        for (int i = 0; i < count; ++i) {
            TRatingSection* section = event->FRatingSections->GetRatingSection(i);
            std::vector<TEntry*> members;
            // Membership is decided by rating through FindSection, not by the section stored in
            // the entry.
            for (TEntry* entry : lines)
                if (event->FRatingSections->FindSection(entry->AvgRating()) == section)
                    members.push_back(entry);
            const QString name = event->FName + QLatin1Char(' ') + SectionName(section);
            TEvent* target = nullptr;
            // Existing sub-events are reused first, section i taking sub-event i. With three
            // sections and two sub-events, the third is created for a KNLTB tournament; elsewhere
            // it is skipped and its entries stay in the parent event.
            if (i < int(subs.size())) {
                target = subs[i];
                // A section without members leaves the name of its sub-event as it was.
                if (!members.empty() && target->FName != name) {
                    target->FName = name;
                    target->Save();
                }
            } else if (Knltb()) {
                target = ::Tournament->Events->Add();
                target->FName = name;
                target->FGender = event->FGender;
                target->FEventType = event->FEventType;
                target->FMaxLevel = event->FMaxLevel;
                target->FMinLevel = event->FMinLevel;
                target->FMinAge = event->FMinAge;
                target->FMaxAge = event->FMaxAge;
                target->SetSeparateSeeding(event->FSeparateSeeding);
                target->FFee = event->FFee;
                target->SetParentEvent(event);
                target->FAllowOnlineEntry = false;
                target->Save();
                // The stages are checked before entries move in, since MoveToEvent places each one
                // in the main draw.
                target->CheckStages();
            } else {
                continue;
            }
            // An entry that already has matches stays in the parent event.
            for (TEntry* entry : members)
                if (entry->FMatches->Count() == 0)
                    MoveToEvent(entry, target);
        }
    });
    // Reached only after the commit, as an error leaves InEventTransaction by exception.
    event->UpdateStatus();
    ::Tournament->Events->Sort(false);
    LoadEntries();
    return true;
}

bool TRatingSectioning::ResetSplit()
{
    if (!FEvent || !::Tournament || !IsSplit())
        return false;
    const std::vector<TEvent*> subs = RatingSubEvents(FEvent);
    // One draw in a sub-event refuses the whole reset, before the question is asked and before an
    // entry is moved.
    for (const TEvent* sub : subs)
        if (sub->FDraws->Count() > 0) {
            ShowError(QStringLiteral("Een of meer onderdelen hebben al een schema.\r\n\r\n"
                                     "Verwijder eerst de schema's van deze onderdelen voordat u de onderdelen weer "
                                     "gaat samenvoegen."));
            return false;
        }
    if (MessageDlg(QStringLiteral("Weet u zeker dat u de splitsing van dit onderdeel ongedaan wilt maken?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    TEvent* event = FEvent;
    InEventTransaction([&] {
        for (int i = 0; i < int(subs.size()); ++i) {
            TEvent* sub = subs[i];
            // Moving an entry changes its event, so the sub-event's list is copied before the
            // moves.
            std::vector<TEntry*> entries;
            for (TEntry* entry : *sub->FEntries)
                entries.push_back(entry);
            for (TEntry* entry : entries)
                MoveToEvent(entry, event);
            // The name goes back to event name and letter, without the rating range that Split
            // added, because the sections may differ next time.
            const QString name = event->FName + QLatin1Char(' ') + SectionLetter(i);
            if (sub->FName != name) {
                sub->FName = name;
                sub->Save();
            }
        }
        // Runs after all entries have moved back, so the emptied sub-events can be deleted; for
        // other organizations they remain and Split can reuse them.
        if (Knltb())
            for (int i = int(subs.size()) - 1; i >= 0; --i)
                if (subs[i]->FDraws->Count() == 0 && subs[i]->FEntries->Count() == 0)
                    subs[i]->Delete();
    });
    event->UpdateStatus();
    LoadEntries();
    return true;
}

int ReadMinEntries()
{
    // Without an open file there is no setting to read; the default stands.
    if (!DM)
        return 3;
    return ReadSettingInteger(QStringLiteral("MinEntriesPerSection"), 3);
}
