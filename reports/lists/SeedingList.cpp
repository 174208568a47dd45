/*
 * Prints a master and detail report: the stages are the records, and their seeded entries are the
 * rows of a sub-detail band. The constructor collects the stages from the global tournament and
 * sorts them, so a stage added afterwards does not appear. FillRecord loads a stage's seeded
 * entries and sets the row height, after which the sub-detail band pulls the rows one by one
 * through FillEntry. KeepStageTogether uses that same entry list and height to decide on a page
 * break, so the stage must be loaded before its heading prints.
 */
#include "reports/lists/SeedingList.h"

#include "model/OrvaneTournament.h"
#include "reports/framework/OrvaneQRTools.h"

namespace {

// The stage name gets the first 24 of the group band and the column headings start at 26. With the
// 18 for the headings and 4 spare, the band is 46 high.
constexpr int HeadingLine = 24;
constexpr int ColumnLine = 18;

} // namespace

TqrSeedingList::TqrSeedingList()
    : TListReportBase(QStringLiteral("Seeding List"), QPageLayout::Portrait), FStages(std::make_unique<TStageList>()),
      FStageEntries(std::make_unique<TStageEntryList>())
{
    // The column headings sit in the group band and repeat with each stage, so the report's own
    // heading band is switched off.
    ColumnHeaderBand1->Enabled = false;
    // Each stage's heading with its column headings under it.
    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = LayoutTenths(HeadingLine + ColumnLine + 4) / 10;
    GroupHeaderBand1->Frame.DrawTop = true;
    GroupHeaderBand1->OnGroupKey = [this] { return GROUPSEEDINGLIST(); };
    GroupHeaderBand1->BeforePrint = [this](TQRBand*, bool&) { KeepStageTogether(); };
    lblStage = AddCell(GroupHeaderBand1, QStringLiteral("lblStage"), 0, 680, {}, false, true, 2);
    lblStage->Font.setPointSize(12);
    lblStage->Height = LayoutTenths(22);
    for (TQRCustomLabel* heading :
         {AddCell(GroupHeaderBand1, QStringLiteral("lblSeedHeading"), 0, 40, QStringLiteral("Seed"), true, true, HeadingLine + 2),
          AddCell(GroupHeaderBand1, QStringLiteral("lblNameHeading"), 48, 128, QStringLiteral("Name"), false, true, HeadingLine + 2),
          AddCell(GroupHeaderBand1, QStringLiteral("lblCountryHeading"), 180, 36, QStringLiteral("Cntry"), false, true, HeadingLine + 2),
          AddCell(GroupHeaderBand1, QStringLiteral("lblClubHeading"), 220, 460, QStringLiteral("Club"), false, true, HeadingLine + 2)})
        (void)heading;
    // The master record only carries the stage; its band takes no room.
    DetailBand1->Height = 0;
    GroupHeaderBand1->Frame.DrawBottom = true;

    SubDetail1 = AddBand(rbSubDetail);
    SubDetail1->Name = QStringLiteral("SubDetail1");
    SubDetail1->Height = LayoutTenths(16) / 10;
    // Hands out one row per call and ends the stage by returning false. With three seeded entries
    // it answers true three times and then false. FillRecord sets FSubIndex back to 0 for the next
    // stage.
    SubDetail1->OnNeedData = [this](bool& moreData) {
        moreData = FSubIndex < FStageEntries->Count();
        if (moreData)
            FillEntry(FSubIndex++);
    };
    lblSeed = AddCell(SubDetail1, QStringLiteral("lblSeed"), 0, 40, {}, true);
    lblName1 = AddCell(SubDetail1, QStringLiteral("lblName1"), 48, 128);
    lblCountry1 = AddCell(SubDetail1, QStringLiteral("lblCountry1"), 180, 36);
    lblClub1 = AddCell(SubDetail1, QStringLiteral("lblClub1"), 220, 460);
    lblName2 = AddCell(SubDetail1, QStringLiteral("lblName2"), 48, 128, {}, false, false, 16);
    lblCountry2 = AddCell(SubDetail1, QStringLiteral("lblCountry2"), 180, 36, {}, false, false, 16);
    lblClub2 = AddCell(SubDetail1, QStringLiteral("lblClub2"), 220, 460, {}, false, false, 16);

    // Notes the page only when a band really came out. The heading and the rows share this
    // handler, so KeepStageTogether can tell whether the current page already holds part of the
    // list.
    const auto printed = [this](TQRBand*, bool wasPrinted) {
        if (wasPrinted)
            FPrintedOnPage = QRPrinter().PageNumber();
    };
    GroupHeaderBand1->AfterPrint = printed;
    SubDetail1->AfterPrint = printed;
    // The footer line belongs on paper, not in the exported data.
    PageFooterBand1->BeforePrint = [this](TQRBand*, bool& printBand) { printBand = !QRPrinter().ExportFilter(); };

    if (const TTournament* t = ::Tournament) {
        for (int i = 0; i < t->Stages->Count(); ++i)
            FStages->Add(t->Stages->GetItem(i));
        FStages->Sort();
    }
}

// Defined here because the header only forward-declares the two list types, and unique_ptr needs
// the complete types to delete them.
TqrSeedingList::~TqrSeedingList() = default;

int TqrSeedingList::RecordCount() const
{
    return FStages->Count();
}

void TqrSeedingList::FillRecord(int index)
{
    const TStage* stage = FStages->Get(index);
    // The index makes the key unique per record: a stage with id 7 at index 2 gives "7#2". Two
    // records can't merge into one group even if their ids were equal.
    FGroupKey = QString::number(stage->FID) + QLatin1Char('#') + QString::number(index);
    lblStage->Caption = (stage->FEvent ? stage->FEvent->FullName() : QString()) + QStringLiteral(" - ") + stage->FName;
    FDoubles = stage->FEvent && stage->FEvent->IsDoubles();
    FStageEntries->Clear();
    for (int i = 0; i < stage->FStageEntryList->Count(); ++i) {
        TStageEntry* se = stage->FStageEntryList->GetStageEntry(i);
        // Only entries with a first seed number above 0 are listed. A stage without any keeps its
        // record but has no rows.
        if (se->FSeed1 > 0)
            FStageEntries->Add(se);
    }
    FStageEntries->SortSeedRanking();
    FSubIndex = 0;
    // A doubles row has two lines, the partner's starting at 16, so it is twice as high as a
    // singles row.
    SubDetail1->Height = PixelsToMM(ScaleToScreenDpi(FDoubles ? 32 : 16));
}

void TqrSeedingList::FillEntry(int index)
{
    const TStageEntry* se = FStageEntries->GetStageEntry(index);
    const TEntry* entry = se->FEntry;
    const TPlayer* p1 = entry ? entry->FPlayer1 : nullptr;
    const TPlayer* p2 = FDoubles && entry ? entry->FPlayer2 : nullptr;
    lblSeed->Caption = se->Seed();
    lblName1->Caption = p1 ? p1->FormatName() : QString();
    lblCountry1->Caption = p1 && p1->FCountry ? p1->FCountry->FCode : QString();
    lblClub1->Caption = p1 && p1->FClub ? p1->FClub->FName : QString();
    lblName2->Caption = p2 ? p2->FormatName() : QString();
    const TCountry* c1 = p1 ? p1->FCountry : nullptr;
    const TClub* k1 = p1 ? p1->FClub : nullptr;
    // The partner's country and club print only when they differ from the first player's. They are
    // compared as objects, not by their text.
    lblCountry2->Caption = p2 && p2->FCountry && p2->FCountry != c1 ? p2->FCountry->FCode : QStringLiteral(" ");
    lblClub2->Caption = p2 && p2->FClub && p2->FClub != k1 ? p2->FClub->FName : QStringLiteral(" ");
    // In singles the partner is null, which left single spaces in two of these cells; they are
    // emptied completely.
    if (!FDoubles)
        lblName2->Caption = lblCountry2->Caption = lblClub2->Caption = QString();
}

// Moves a stage to a new page if its heading and rows don't fit. A heading of 12 and 20 rows of 4
// need 92, so with 80 left the stage moves on. An exact fit also counts as too little room.
void TqrSeedingList::KeepStageTogether()
{
    const double needed = GroupHeaderBand1->Height + FStageEntries->Count() * SubDetail1->Height;
    // A stage that starts a page stays there even when it is longer than the page: moving it on would only
    // leave an empty page behind.
    const bool atTop = FPrintedOnPage != QRPrinter().PageNumber();
    if (needed >= SpaceLeft() && !atTop)
        NewPage();
}
