/*
 * Cuts an event into child events and joins them again, working on the open tournament.
 * SetSectionCount fixes how many sections there are, MakeSplitPreview assigns the ordered entries
 * to them without changing anything, and SplitEvent carries out that preview. UnsplitEvent goes
 * the other way, finding the children by their parent event. Both changes run inside one
 * transaction and put moved entries into the main draw stage.
 */
#include "draws/SplitEvent.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

namespace {

// The entry list type is set after the body and before the commit, so it belongs to the same
// transaction as the changes.
template <class Body> void InEventTransaction(Body body)
{
    TTransactionGuard transaction(::Tournament);
    body();
    if (::Tournament)
        transaction->EntryListType = eltEvent;
    transaction.Commit();
}

// The entry leaves every stage and joins its event's main draw stage.
void IntoMainStage(TEntry* entry)
{
    // Runs backwards because deleting shortens the list, and tests the count again in case one
    // deletion removes more than one item.
    for (int i = entry->FStageEntries->Count() - 1; i >= 0; --i)
        if (i < entry->FStageEntries->Count())
            entry->FStageEntries->GetStageEntry(i)->Delete();
    entry->AddToStageType(stMainDraw);
}

// Returns a list of its own, so a caller can delete the events while walking through it.
std::vector<TEvent*> SectionEvents(const TEvent* event)
{
    std::vector<TEvent*> sections;
    if (::Tournament)
        for (TEvent* other : *::Tournament->Events)
            if (other->FParentEvent == event)
                sections.push_back(other);
    return sections;
}

} // namespace

// Gives letters for 0 to 25 only, 25 being Z.
QString SectionLetter(int index)
{
    return QString(QChar(u'A' + index));
}

// Removing from the end keeps the first sections and their sizes. Both loops end only because
// Delete and SetEvent change the event's own section list.
void SetSectionCount(TEvent* event, int n, int splitType)
{
    if (!event || !::Tournament)
        return;
    while (event->FRatingSections->Count() > n)
        event->FRatingSections->GetRatingSection(event->FRatingSections->Count() - 1)->Delete();
    while (event->FRatingSections->Count() < n) {
        TRatingSection* section = ::Tournament->RatingSections->Add();
        section->SetEvent(event);
        section->SetRating1(splitType == stpRanking ? 0 : 16);
        section->Save();
    }
}

TSplitPreview MakeSplitPreview(const TEvent* event, int splitType)
{
    TSplitPreview preview;
    if (!event)
        return preview;
    TEntryList sorted;
    // A copy is sorted, so the event's own entry order stays as it was.
    for (TEntry* entry : *event->FEntries)
        sorted.Add(entry);
    switch (splitType) {
    case stpRating:
        sorted.SortRatingRanking();
        break;
    case stpRanking:
        sorted.SortRanking();
        break;
    case stpQVR:
        sorted.SortQVR();
        break;
    // The number-of-entries and points types both land here and share the points order.
    default:
        sorted.SortPoints();
        break;
    }
    // Neither a section nor the reserve (-1), so the first row never looks like a continuation.
    int last = -2;
    int number = 0;
    for (int p = 0; p < sorted.Count(); ++p) {
        TEntry* entry = sorted.GetEntry(p);
        const bool complete = !event->IsDoubles() || entry->FPlayer2;
        const TStageEntry* first = entry->FStageEntries->Count() > 0 ? entry->FStageEntries->GetStageEntry(0) : nullptr;
        const bool aside = first && first->FStage && first->FStage->IsExclusive();
        if (!complete || aside)
            continue;
        int section = -1;
        double total = 0;
        for (int s = 0; s < event->FRatingSections->Count(); ++s) {
            // Sizes add up to upper bounds: with 16 and 8, positions 0 to 15 fall in section 0, 16
            // to 23 in section 1, and 24 onwards in the reserve. A section of size 0 gets nobody.
            total += event->FRatingSections->GetRatingSection(s)->FRating1;
            if (total > p) {
                section = s;
                break;
            }
        }
        // Numbering restarts at 1 for each new section but runs on into the reserve: after a last
        // section of two, the first reserve entry is number 3.
        if (section >= 0 && section != last)
            number = 1;
        else
            ++number;
        last = section;
        preview.Rows.push_back({entry, section, number});
        if (section >= 0)
            ++preview.Used;
        else
            ++preview.EntriesLeft;
    }
    return preview;
}

// Rows are matched to sections by index, so the preview must have been made with the event's
// present sections.
bool SplitEvent(TEvent* event, const TSplitPreview& preview)
{
    if (!event || !::Tournament)
        return false;
    const QString question =
        preview.EntriesLeft > 0
            ? QStringLiteral("You have %1 entries left unassigned.\r\nAre you sure you want to split this event?")
                  .arg(preview.EntriesLeft)
            : QStringLiteral("Are you sure you want to split this event?");
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    if (!SectionEvents(event).empty()) {
        ShowError(QStringLiteral("This event has been split already."));
        return false;
    }
    InEventTransaction([&] {
        for (int s = 0; s < event->FRatingSections->Count(); ++s) {
            TEvent* section = ::Tournament->Events->Add();
            section->FName = event->FName + QLatin1Char(' ') + SectionLetter(s);
            section->FGender = event->FGender;
            section->FEventType = event->FEventType;
            section->FMinLevel = event->FMinLevel;
            section->FMaxLevel = event->FMaxLevel;
            section->FMinAge = event->FMinAge;
            section->FMaxAge = event->FMaxAge;
            section->SetSeparateSeeding(event->FSeparateSeeding);
            section->FFee = event->FFee;
            section->FGrading = event->FGrading;
            section->FSubGrading = event->FSubGrading;
            section->FSubGrading2 = event->FSubGrading2;
            section->SetParentEvent(event);
            section->FAllowOnlineEntry = false;
            section->Save();
            section->CheckStages();
            for (const TSplitRow& row : preview.Rows) {
                // Entries that already have matches stay in the parent event, and so do reserve
                // rows, whose -1 equals no section index.
                if (row.Section != s || row.Entry->FMatches->Count() > 0)
                    continue;
                // The event has to change first, since IntoMainStage adds the entry to the main
                // draw stage of its event.
                row.Entry->SetEvent(section);
                row.Entry->Save();
                IntoMainStage(row.Entry);
            }
        }
    });
    return true;
}

bool UnsplitEvent(TEvent* event)
{
    if (!event || !::Tournament)
        return false;
    const std::vector<TEvent*> sections = SectionEvents(event);
    // All sections are tested before anything is asked or changed, so a refusal leaves the split
    // whole.
    for (const TEvent* section : sections)
        if (section->FDraws->Count() > 0) {
            ShowError(QStringLiteral("One or more events have draws already.\r\rPlease remove the draws in those "
                                     "events before unsplitting this event."));
            return false;
        }
    if (MessageDlg(QStringLiteral("Are you sure you want to merge the events back together?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    InEventTransaction([&] {
        for (TEvent* section : sections) {
            // The entries are copied first because moving or deleting them changes the section's
            // list during the loop.
            std::vector<TEntry*> entries;
            for (TEntry* entry : *section->FEntries)
                entries.push_back(entry);
            for (TEntry* entry : entries) {
                // If either player already has an entry in the parent event, the section's entry
                // is deleted instead of moved, which avoids entering that player twice.
                const bool entered = (entry->FPlayer1 && entry->FPlayer1->FEntries->FindEvent(event)) ||
                                     (entry->FPlayer2 && entry->FPlayer2->FEntries->FindEvent(event));
                if (entered) {
                    entry->Delete();
                    continue;
                }
                entry->SetEvent(event);
                entry->Save();
                IntoMainStage(entry);
            }
            section->Delete();
        }
    });
    return true;
}
