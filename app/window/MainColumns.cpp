// The column sets of the main window's entry, player, prize money and match lists, the location filter
// boxes, the highlight colour swatches and the window size and match column widths kept in the options.
#include "app/window/Main.h"

#include "controls/MatchHighlightColor.h"
#include "foundation/Configuration.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
// ==== Players view ====
#include "views/MainViews.h"
#include "views/players/PlayersView.h"
#include "views/prizemoney/PrizeMoneyView.h"
// ==== end Players view ====

#include <QComboBox>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>

namespace {
// Serves as width, minimum and maximum of an icon column, so that such a column cannot be resized.
constexpr int kIconColumnWidth = 20;
constexpr int kLocationPicture = 49;
// Highlights are numbered from 1 up to this value; AddHighlightImages makes one swatch for each.
constexpr int kHighlightColors = 6;
constexpr int KOrganizationEntryReplacement = 52;

// The organisations whose players carry a validation flag in the lists.
bool HasValidationIcon(int organization)
{
    // The search is linear, so the ascending order only helps the reader. InitPlayerColumns and
    // EntryColumnIDs both ask here, so a code added to the table changes the player list and the
    // entry list together.
    static const int organizations[] = {5,  14, 17, 26, 31,  34,  41,  42,  54,  60,  67, 70,
                                        72, 83, 88, 96, 102, 104, 118, 126, 127, 131, 135};
    return std::find(std::begin(organizations), std::end(organizations), organization) != std::end(organizations);
}

// Equal, non-zero limits mark the column as fixed: the Init methods for players and prize money
// test exactly this when they hand their columns to a view.
TListColumn IconColumn(int tag)
{
    return {QString(), kIconColumnWidth, tag, Qt::AlignLeft, kIconColumnWidth, kIconColumnWidth};
}

// Limits of 0 and 0 mean that the column is not fixed; the width is only its starting value.
TListColumn TextColumn(const QString& caption, int width, int tag, Qt::Alignment alignment = Qt::AlignLeft)
{
    return {caption, width, tag, alignment, 0, 0};
}

// The letters are matched in upper case only; a lower-case or unknown letter gives left alignment.
Qt::Alignment ReportColumnAlignment(char alignment)
{
    switch (alignment) {
    case 'R':
        return Qt::AlignRight;
    case 'C':
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Changes the column object in the tournament's catalogue itself, not a copy, so the new caption
// stays until it is set again. An ID the catalogue does not have is passed over, and an empty
// printCaption leaves the printed caption as it was.
void RecaptionEntryColumn(TTournament& t, int id, const QString& caption, const QString& printCaption = QString())
{
    if (TReportColumn* column = t.EntryColumns->ItemByID(id)) {
        column->FCaption = caption;
        if (!printCaption.isEmpty())
            column->FPrintCaption = printCaption;
    }
}

// The report columns of the entry lists, by ID, for the open tournament's edition, sport and organisation.
QList<int> EntryColumnIDs(TTournament& t)
{
    const int organization = t.FOrganization;
    const bool judo = t.FSport == spJudo;
    // This organisation has a fixed set of its own; UsePoints is the only option that alters it,
    // and none of the tests further down apply.
    if (organization == KOrganizationEntryReplacement) {
        QList<int> ids = {1, 2, 98, 3, 4, 7, 202, 203, 9, 83};
        if (UsePoints)
            ids << 12;
        ids << 91 << 92 << 82 << 81 << 13 << 15 << 16 << 19 << 20;
        return ids;
    }
    // The order in which IDs are appended is the order of the columns on screen, so a new column
    // has to be inserted at its place and not simply added at the end.
    QList<int> ids = {1, 2};
    if (HasValidationIcon(organization))
        ids << 57;
    ids << 98 << 3 << 4;
    if (judo)
        ids << 151 << 49;
    ids << 202 << 203;
    if (!judo)
        ids << 29;
    if (UseLevel) {
        // The catalogue outlives the file: each file sets the caption of its own organisation and sport again, so
        // that a judo file's Grade does not stay for the tennis file opened after it.
        if (organization == KOrganizationLTA)
            RecaptionEntryColumn(t, 9, QStringLiteral("Rating"), QStringLiteral("R"));
        else
            RecaptionEntryColumn(t, 9, judo ? LevelTerm : QStringLiteral("Level"), QStringLiteral("L"));
        ids << 9;
    }
    if (organization == KOrganizationLTA)
        ids << 28;
    if (UseRating)
        ids << 10;
    if (UseRanking)
        ids << 11;
    // No print caption is passed here, so only the caption on screen changes for these two
    // columns.
    if (organization == KOrganizationTennisAustralia) {
        RecaptionEntryColumn(t, 63, QStringLiteral("Pro Rk."));
        RecaptionEntryColumn(t, 62, QStringLiteral("QVF Jr Rk."));
        ids << 63 << 62;
    }
    if (UsePoints)
        ids << 12;
    if (organization == KOrganizationLTA)
        ids << 84;
    if (UseQVR)
        ids << 115;
    if (UseUTR)
        ids << 117;
    ids << 13;
    if (organization == KOrganizationLTA)
        ids << 97 << 96 << 95;
    ids << 14;
    if (ShowClubColumns)
        ids << 15;
    // Column 59 appears for this organisation even when the club columns are off; the else belongs
    // to the organisation test, so 16 and 17 need both another organisation and ShowClubColumns.
    if (organization == KOrganizationLTA)
        ids << 59;
    else if (ShowClubColumns)
        ids << 16 << 17;
    ids << 19 << 20;
    return ids;
}

// One width a line, as closing writes them; lines that are no whole number keep their column's width. A
// text whose number of lines is not the number of columns is of another set of columns: it changes nothing.
void ApplyStoredColumnWidths(TListColumns& columns, const QString& text)
{
    // The two-character break stands first in the pattern, otherwise each CR LF would count as two
    // breaks and double the number of lines.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A closing line break leaves one empty string after the split: "60\r\n80\r\n" gives "60",
    // "80" and "", and must count as two lines. An empty text ends up with no lines at all and so
    // fails the size test below.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != columns.size())
        return;
    for (int i = 0; i < columns.size(); ++i) {
        bool ok = false;
        // A stored 0 passes and is applied. Only Width is replaced; the column's minimum and
        // maximum stay as the Init method set them.
        const int width = lines[i].trimmed().toInt(&ok);
        // A list column has no negative width here; such a stored value keeps the column as it is.
        if (ok && width >= 0)
            columns[i].Width = width;
    }
}
} // namespace

// Fills the tournament's report column list and the window's list in one pass, so both hold the
// same columns in the same order. EntryColumnIDs runs once, before the first column is read, and
// so its caption changes are already in the catalogue when the captions are copied here.
void TfrmMain::InitEntryColumns()
{
    TTournament& t = *::Tournament;
    t.EntryColumnList->Clear();
    FEntryListColumns.clear();
    for (int id : EntryColumnIDs(t)) {
        TReportColumn* column = t.EntryColumns->ItemByID(id);
        // An ID without a catalogue column is left out of both lists, which keeps them in step.
        if (!column)
            continue;
        t.EntryColumnList->Add(column);
        // These four get the fixed icon width in place of the catalogue's FWidth, but unlike
        // IconColumn they keep their caption and alignment.
        if (id == 1 || id == 2 || id == 3 || id == 98)
            FEntryListColumns << TListColumn{
                column->FCaption, kIconColumnWidth, id, ReportColumnAlignment(column->FAlignment),
                kIconColumnWidth, kIconColumnWidth};
        else
            FEntryListColumns << TextColumn(column->FCaption, column->FWidth, id,
                                            ReportColumnAlignment(column->FAlignment));
    }
}

// Collects the columns in display order according to edition, organisation, sport and options,
// keeps them in FPlayerColumns and passes them on if the views exist. The tag identifies a column
// whatever its position, as the position shifts with every optional column before it.
void TfrmMain::InitPlayerColumns()
{
    const TTournament& t = *::Tournament;
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    const int organization = t.FOrganization;
    const bool lta = organization == KOrganizationLTA;
    const bool judo = t.FSport == spJudo;

    TListColumns columns;
    columns << IconColumn(101);
    if (federation || HasValidationIcon(organization))
        columns << IconColumn(103);
    if (!federation)
        columns << IconColumn(42);
    if (edition == 6 || !federation)
        columns << IconColumn(26);
    if (federation || UseCodeViolations)
        columns << IconColumn(44);
    columns << TextColumn(QStringLiteral("Name"), 132, 2);
    if (t.FUseBackNr)
        columns << TextColumn(QStringLiteral("Back nr"), 40, 45, Qt::AlignRight);
    if (!federation)
        columns << TextColumn(QStringLiteral("Phone"), 90, 62);
    // Both branches show the same caption but under different tags, 34 or 14, so code that looks
    // for this column by tag has to know both.
    if (federation)
        columns << TextColumn(MemberIDCaption, 75, 34);
    else
        columns << TextColumn(MemberIDCaption, organization == KOrganizationTennisAustralia ? 75 : 68, 14);
    if (t.FShowForeignID)
        columns << TextColumn(QStringLiteral("Foreign ID"), 120, 53);
    columns << TextColumn(QStringLiteral("Date of Birth"), 77, 12);
    if (edition == 6)
        columns << TextColumn(QStringLiteral("Age Group"), 50, 46, Qt::AlignRight);
    columns << TextColumn(QStringLiteral("Country"), 55, 102);
    columns << TextColumn(QStringLiteral("Events"), 150, 99);
    if (!federation) {
        if (lta)
            columns << TextColumn(QStringLiteral("County"), 35, 31);
        if (UseLevel) {
            // The judo width takes precedence over levelWidth for the first level column: 50 for
            // judo, otherwise 30 with the LTA and 22 elsewhere. The doubles and mixed columns use
            // levelWidth as it is, and appear only when UseLevel is on too.
            const int levelWidth = lta ? 30 : 22;
            columns << TextColumn(lta    ? QStringLiteral("RS")
                                  : judo ? LevelTerm
                                         : QStringLiteral("SL"),
                                  judo ? 50 : levelWidth, 17);
            if (t.FUseDoublesLevel)
                columns << TextColumn(lta ? QStringLiteral("RD") : QStringLiteral("DL"), levelWidth, 18);
            if (t.FUseMixedLevel)
                columns << TextColumn(QStringLiteral("ML"), levelWidth, 19);
        }
        if (organization == KOrganizationTennisAustralia)
            columns << TextColumn(QStringLiteral("State"), 50, 6);
        // The three columns are one chained statement, so the single condition covers them all.
        if (!judo)
            columns << TextColumn(QStringLiteral("Fee"), 72, 28, Qt::AlignRight)
                    << TextColumn(QStringLiteral("Due"), 72, 29, Qt::AlignRight)
                    << TextColumn(QStringLiteral("Date"), 100, 30);
        if (ShowClubColumns)
            columns << TextColumn(QStringLiteral("Club"), 110, 15);
    }
    FPlayerColumns = columns;
    // ==== Players view ====
    if (FViews) {
        // The view has its own column type with a fixed flag in place of the two limits: an icon
        // column with 20 and 20 gives true, a text column with 0 and 0 gives false.
        QList<TPlayerViewColumn> shown;
        for (const TListColumn& column : std::as_const(FPlayerColumns))
            shown << TPlayerViewColumn{column.Caption, column.Width, column.Tag, column.Alignment,
                                       column.MinWidth > 0 && column.MinWidth == column.MaxWidth};
        FViews->PlayersView().SetDeletedInternetPlayers(&DeletedInternetPlayers);
        FViews->PlayersView().SetColumns(shown);
    }
    // ==== end Players view ====
}

void TfrmMain::InitPrizeMoneyColumns()
{
    FPrizeMoneyColumns = {IconColumn(1), TextColumn(QStringLiteral("Name"), 160, 2)};
    // Tags follow the order of the captions: Singles 3, Doubles 4, Mixed 5, Total 6, Paid 7.
    // Reordering or inserting a caption therefore renumbers the columns after it.
    int tag = 3;
    for (const char* caption : {"Singles", "Doubles", "Mixed", "Total", "Paid"})
        FPrizeMoneyColumns << TextColumn(QLatin1String(caption), 60, tag++, Qt::AlignRight);
    // ==== Players view ====
    if (FViews) {
        QList<TPlayerViewColumn> shown;
        for (const TListColumn& column : std::as_const(FPrizeMoneyColumns))
            shown << TPlayerViewColumn{column.Caption, column.Width, column.Tag, column.Alignment,
                                       column.MinWidth > 0 && column.MinWidth == column.MaxWidth};
        FViews->PrizeMoneyView().SetColumns(shown);
    }
    // ==== end Players view ====
}

// Builds one common set, stores it for the scheduled and unscheduled lists, then extends it for
// the finished list. The number of columns depends on the sport: tennis has 12 and 14 for finished
// matches, badminton 13 and 16, judo 10 and 12. Stored widths are accepted only when their count
// fits.
void TfrmMain::InitMatchColumns()
{
    const int sport = ::Tournament->FSport;
    const bool judo = sport == spJudo;
    TListColumns columns = {IconColumn(101), IconColumn(102)};
    if (!judo)
        columns << IconColumn(103);
    columns << TextColumn(QStringLiteral("Time"), 130, 6) << TextColumn(QStringLiteral("Draw"), 100, 2)
            << TextColumn(QStringLiteral("Round"), 50, 9) << TextColumn(QStringLiteral("Nr"), 30, 3)
            << TextColumn(judo ? QStringLiteral("Player 1") : QStringLiteral("Team 1"), 200, 4, Qt::AlignRight)
            << TextColumn(judo ? QStringLiteral("Player 2") : QStringLiteral("Team 2"), 200, 5)
            << TextColumn(CourtTerms[0], 60, 7) << TextColumn(QStringLiteral("Location"), 100, 8);
    // Appends straight to columns through the reference, so it has to run before the set is stored
    // for the first two lists. A null second title gives a sport with one official, and tag 14 is
    // then absent.
    const auto officials = [&columns](const char* first, const char* second) {
        columns << TextColumn(QLatin1String(first), 120, 13);
        if (second)
            columns << TextColumn(QLatin1String(second), 120, 14);
    };
    switch (sport) {
    case spTennis:
    case spPadel:
        officials("Umpire", nullptr);
        break;
    case spBadminton:
        officials("Umpire", "S. Judge");
        break;
    case spSquash:
        officials("Referee", "Marker");
        break;
    case spTableTennis:
        officials("Umpire", "Assistant-Umpire");
        break;
    default:
        break;
    }
    // The set is stored at this point, so what is appended below reaches the finished list alone.
    FMatchColumns[mlScheduled] = columns;
    FMatchColumns[mlNotScheduled] = columns;
    columns << TextColumn(QStringLiteral("Score"), 100, 10) << TextColumn(QStringLiteral("Duration"), 50, 11);
    if (sport == spBadminton)
        columns << TextColumn(QStringLiteral("Shuttles"), 50, 22);
    FMatchColumns[mlFinished] = columns;
    // ==== The matches view ====
    PushMatchColumnsToView();
}

// Works on the match columns as they stand, so InitMatchColumns has to come first; running it
// again afterwards puts the default widths back.
void TfrmMain::Configure()
{
    const TConfiguration& options = Configuration();
    // A size never stored (0) would make the window vanish; it keeps the size it has.
    if (options.SetScreenSize && options.FormWidth > 0 && options.FormHeight > 0)
        resize(options.FormWidth, options.FormHeight);
    if (options.WColWidths) {
        // The pointers stand in the order of the match list indices, since one index picks both
        // the text and the column set. A list added before mlCount needs its entry here: an
        // element left out would be null and is dereferenced below.
        const QString* const stored[mlCount] = {&options.MatchColWidth1, &options.MatchColWidth2,
                                                &options.MatchColWidth3};
        for (int list = 0; list < mlCount; ++list)
            ApplyStoredColumnWidths(FMatchColumns[list], *stored[list]);
    }
}

// Records every size in the options, whether or not SetScreenSize is on; that option only decides
// if Configure applies the size later. The widget already has its new size when this event
// arrives.
void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Configuration().FormWidth = width();
    Configuration().FormHeight = height();
}

// Appends the swatches to the small image list and remembers where they begin: highlight h is at
// HighlightImageIndex + h - 1. With 30 images present before, highlight 1 is at 30 and highlight 6
// at 35. A second call would append another set and move the index to it.
void TfrmMain::AddHighlightImages()
{
    HighlightImageIndex = imlSmall.Count();
    const int size = imlSmall.Width();
    for (int highlight = 1; highlight <= kHighlightColors; ++highlight) {
        QPixmap swatch(size, size);
        // A new pixmap has undefined contents; this clears it, and the two-pixel margin around the
        // square stays transparent. At size 16 the coloured square is 12 by 12.
        swatch.fill(Qt::transparent);
        QPainter painter(&swatch);
        painter.fillRect(QRect(2, 2, size - 4, size - 4), MatchHighlightColor(highlight, false));
        // The painter has to let go of the pixmap before the pixmap is passed on, as it would
        // otherwise still be active on it during Add.
        painter.end();
        imlSmall.Add(swatch);
    }
}

void TfrmMain::BuildLocationFilterBoxes()
{
    // Rows follow the lf constants, because FillLocationFilters picks out lfCourtUsage and
    // lfMatches by the same index.
    const std::pair<TPageIndex, const char*> boxes[lfCount] = {
        {piOverview, "cbCourtUsageLocation"},
        {piMatches, "cbMatchesLocation"},
        {piOrderOfPlay, "cbOOPLocation"},
    };
    for (int i = 0; i < lfCount; ++i) {
        // The page is the parent and deletes the box; FLocationBoxes merely points to it.
        auto* box = new QComboBox(Page(boxes[i].first));
        box->setObjectName(QLatin1String(boxes[i].second));
        // Hidden until the view of its page lays it out.
        box->hide();
        FLocationBoxes[i] = box;
    }
}

// Refills every box from the tournament's locations and needs BuildLocationFilterBoxes to have
// run. The items carry bare pointers to the locations, so this has to be called again whenever
// locations are freed; CloseTournament does so after clearing the model.
void TfrmMain::FillLocationFilters()
{
    const TTournament& t = *::Tournament;
    for (int i = 0; i < lfCount; ++i) {
        QComboBox* box = FLocationBoxes[i];
        box->clear();
        // Item 0 carries no location, which is why the search below starts at item 1.
        box->addItem(QStringLiteral("All"));
        for (TLocation* location : *t.Locations) {
            QString text = location->FName;
            // Only the court usage box adds the number of courts: a location "North" with 4 courts
            // reads "North (4 " followed by the term and a bracket.
            if (i == lfCourtUsage)
                text += QStringLiteral(" (%1 %2)").arg(location->FCourts->Count()).arg(CourtTerms[3]);
            box->addItem(FAtlas.Icon(kLocationPicture), text, QVariant::fromValue(static_cast<void*>(location)));
        }
        // The matches box alone returns to the tournament's stored filter; the other two go back
        // to "All", and so does the matches box when the filter is null or its location is no
        // longer in the list.
        int selected = 0;
        if (i == lfMatches && t.FLocationFilter)
            for (int item = 1; item < box->count(); ++item)
                if (box->itemData(item).value<void*>() == t.FLocationFilter)
                    selected = item;
        box->setCurrentIndex(selected);
    }
}
