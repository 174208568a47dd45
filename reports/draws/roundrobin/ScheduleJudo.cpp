/*
 * Prints a table of events with weigh-in, start and mats, and offers the dialog that picks the
 * schedule blocks for it. The dialog merges the blocks of all event schedules into one sorted,
 * numbered list; Print flattens the ticked ones into a local event list and hands it to the report
 * through Init. The report walks that list with FIndex: BeforePrint resets it, and each OnNeedData
 * call loads one event into the labels. The group key is taken from the same current event, so
 * events of one block have to stand together in the list.
 */
#include "reports/draws/roundrobin/ScheduleJudo.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/draws/roundrobin/qrDrawStandings.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The role under which a row keeps its block, as a void pointer that Print casts back.
constexpr int BlockRole = Qt::UserRole;

QFont JudoFont(bool bold)
{
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(bold);
    return font;
}

// Positions and sizes of labels are in tenths of the unit that bands use, which is why band
// heights below divide StandingsTenths by 10 and label values do not. The band keeps the label;
// the returned pointer is only for access and must not be deleted.
TQRCustomLabel* AddJudoLabel(TQRBand* band, const QString& name, int left, int width, const QString& caption, bool bold)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Name = name;
    label->Left = StandingsTenths(left);
    label->Top = StandingsTenths(2);
    label->Width = StandingsTenths(width);
    label->Height = StandingsTenths(16);
    label->AutoSize = false;
    label->WordWrap = false;
    label->Caption = caption;
    // The label has a font of its own, so UseFontFamily has to visit each label besides changing
    // the report's font.
    label->ParentFont = false;
    label->Font = JudoFont(bold);
    return label;
}

} // namespace

// ---- TqrScheduleJudo --------------------------------------------------------------------------------

TqrScheduleJudo::TqrScheduleJudo()
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
    Font = JudoFont(false);
    ReportTitle = ApplicationTitle();

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = QFont(QStringLiteral("Arial"), 16, QFont::Bold);
    QROrvaneHeader1->Font2 = QFont(QStringLiteral("Arial"), 12, QFont::Bold);

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = StandingsTenths(20) / 10;
    // The left and width values are repeated for the detail labels below, and both sets must
    // change together or the captions no longer stand over their columns. Weigh-In, for instance,
    // runs from 196 to 376 and Start begins at 380.
    AddJudoLabel(ColumnHeaderBand1, QStringLiteral("QRLabel1"), 0, 190, QStringLiteral("Event"), true);
    AddJudoLabel(ColumnHeaderBand1, QStringLiteral("QRLabel2"), 196, 180, QStringLiteral("Weigh-In"), true);
    AddJudoLabel(ColumnHeaderBand1, QStringLiteral("QRLabel3"), 380, 76, QStringLiteral("Start"), true);
    AddJudoLabel(ColumnHeaderBand1, QStringLiteral("QRLabel4"), 460, 220, QStringLiteral("Mat"), true);

    // An empty band between the blocks.
    QRGroup1 = AddBand(rbGroupHeader);
    QRGroup1->Name = QStringLiteral("QRGroup1");
    QRGroup1->Height = StandingsTenths(8) / 10;
    // The key is read from the event OnNeedData loaded last. It changes between two rows when
    // their blocks differ, which is what brings up the band.
    QRGroup1->OnGroupKey = [this] { return GroupScheduleJudo(); };

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = StandingsTenths(20) / 10;
    DetailBand1->Frame.DrawTop = true;
    lblEvent = AddJudoLabel(DetailBand1, QStringLiteral("lblEvent"), 0, 190, QString(), false);
    lblWeighTime = AddJudoLabel(DetailBand1, QStringLiteral("lblWeighTime"), 196, 180, QString(), false);
    lblStart = AddJudoLabel(DetailBand1, QStringLiteral("lblStart"), 380, 76, QString(), false);
    lblCourt = AddJudoLabel(DetailBand1, QStringLiteral("lblCourt"), 460, 220, QString(), false);

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = StandingsTenths(32) / 10;
    PageFooterBand1->Frame.DrawTop = true;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Top = StandingsTenths(4);
    QROrvaneFooter1->Height = StandingsTenths(24);

    // A report can run more than once, for the preview and again for the printer. Without the
    // reset a second run would begin behind the last event and print no rows.
    BeforePrint = [this](TQuickRep*, bool&) {
        FIndex = -1;
        Event = nullptr;
        // The widths are taken at the start of the run, when the page is settled, and multiplied
        // by 10 to get from the band's unit to the tenths used inside it.
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // FIndex is the row loaded last, so the test looks one ahead: with 3 events it holds for
        // -1, 0 and 1 and fails at 2. A missing or empty list gives no rows at all.
        moreData = EventList && FIndex + 1 < EventList->Count();
        if (!moreData)
            return;
        Event = EventList->Get(++FIndex);
        const TEventScheduleBlock* block = Event->FBlock;
        lblEvent->Caption = Event->FullName();
        // An event need not have a block. Its times are then set to empty texts, because the same
        // labels serve every row and would otherwise repeat those of the event before.
        lblWeighTime->Caption = block
                                    ? FormatDateTime(QStringLiteral("t"), block->FWeighStart) + QStringLiteral(" - ") +
                                          FormatDateTime(QStringLiteral("t"), block->FWeighFinish)
                                    : QString();
        lblCourt->Caption = EventMats(Event);
        lblStart->Caption = block ? TimeToDisplayText(block->FStartTime) : QString();
    };
}

void TqrScheduleJudo::Init(const TEventList* eventList)
{
    // Only the pointer is kept and the rows are read from it during the run, so the list must stay
    // alive and unchanged until the preview or print is over.
    EventList = eventList;
    QROrvaneHeader1->ReportTitle = QStringLiteral("Mat Planning");
}

QString TqrScheduleJudo::GroupScheduleJudo() const
{
    // Empty before the first row and for events without a block; such events in a row therefore
    // share one key.
    return Event && Event->FBlock ? QString::number(Event->FBlock->FID) : QString();
}

QString TqrScheduleJudo::EventMats(const TEvent* event)
{
    // A part counts only when it has a schedule item and that item has a court. Names are not
    // merged: two parts on the same mat give its name twice. A null event gives an empty text.
    QStringList mats;
    if (event && event->FEventParts)
        for (const TEventPart* part : *event->FEventParts)
            if (part->FEventScheduleItem && part->FEventScheduleItem->FCourt)
                mats << part->FEventScheduleItem->FCourt->FName;
    return mats.join(QStringLiteral(", "));
}

void TqrScheduleJudo::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
    // These are the bands on which labels were placed; the cast passes over other printables. A
    // further band with labels has to be added here to follow the family.
    for (TQRBand* band : {ColumnHeaderBand1, DetailBand1})
        for (const auto& printable : band->Printables())
            if (auto* label = dynamic_cast<TQRCustomLabel*>(printable.get()))
                label->Font.setFamily(family);
}

// ---- TfrmPrintScheduleJudo --------------------------------------------------------------------------

TfrmPrintScheduleJudo::TfrmPrintScheduleJudo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintScheduleJudo"));
    setWindowTitle(QStringLiteral("Print Mat Planning"));
    resize(460, 360);
    auto* layout = new QVBoxLayout(this);
    lvBlocks = new QTreeWidget(this);
    lvBlocks->setObjectName(QStringLiteral("lvBlocks"));
    lvBlocks->setRootIsDecorated(false);
    lvBlocks->setHeaderLabels({QStringLiteral("Block"), QStringLiteral("Day"), QStringLiteral("Duration"),
                               QStringLiteral("Start"), QStringLiteral("End")});
    lvBlocks->headerItem()->setTextAlignment(2, Qt::AlignRight);
    layout->addWidget(lvBlocks, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { Print(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Preview = [](TqrScheduleJudo& report) { PreviewReport(report); };

    if (!::Tournament)
        return;
    // The blocks of all schedules go into one list before sorting, so the order and the numbers
    // run on across the days and do not restart for each schedule.
    TEventScheduleBlockList blocks;
    for (TEventSchedule* schedule : *::Tournament->EventSchedules)
        for (TEventScheduleBlock* block : *schedule->FBlocks)
            blocks.Add(block);
    blocks.Sort();
    int number = 0;
    for (TEventScheduleBlock* block : blocks) {
        auto* item = new QTreeWidgetItem(lvBlocks);
        item->setData(0, BlockRole, QVariant::fromValue<void*>(block));
        item->setCheckState(0, Qt::Checked);
        item->setText(0, QString::number(++number));
        const TEventSchedule* schedule = block->FEventSchedule;
        item->setText(1, schedule && schedule->FTournamentDay ? schedule->FTournamentDay->AsString() : QString());
        item->setTextAlignment(2, Qt::AlignRight);
        // The length is -1 when it cannot be worked out; the row is still listed, with its
        // duration and end left empty.
        const int minutes = BlockMinutes(block);
        item->setText(2, DurationText(minutes));
        item->setText(3, block->AsString());
        // Times count in days, so minutes are divided by 1440: 90 minutes are 0.0625, and a start
        // of 0.375 (9:00) ends at 0.4375 (10:30). The 24.0 matters, as whole-number division would
        // give 0 for anything shorter than a day.
        item->setText(4, minutes < 0 ? QString()
                                     : FormatDateTime(QStringLiteral("t"), block->FStartTime + minutes / (24.0 * 60)));
    }
    // Every column shows its whole text, the end time at the right edge too.
    for (int column = 0; column < lvBlocks->columnCount(); ++column)
        lvBlocks->resizeColumnToContents(column);
}

int TfrmPrintScheduleJudo::BlockMinutes(const TEventScheduleBlock* block)
{
    const TEventSchedule* schedule = block ? block->FEventSchedule : nullptr;
    // A day without mats has no length; dividing by its mats would fail.
    if (!schedule || schedule->FNumCourts <= 0)
        return -1;
    const int mats = schedule->FNumCourts;
    // Adding mats - 1 makes the whole-number division round up. A total of 250 on 4 mats gives 253
    // / 4 = 63, and the next step adds 12 to reach 75. A result already on a quarter, such as 60,
    // stays, and a total of 0 gives 0 and not -1.
    int minutes = (block->TotalDuration() + mats - 1) / mats;
    if (minutes % 15 != 0)
        minutes += 15 - minutes % 15;
    return minutes;
}

QString TfrmPrintScheduleJudo::DurationText(int minutes)
{
    if (minutes < 0)
        return QString();
    // The minutes are padded to two digits and the hours are not limited to a day: 65 gives
    // "1:05", 0 gives "0:00" and 1500 gives "25:00".
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void TfrmPrintScheduleJudo::Print()
{
    // Declared before the report, which keeps a pointer to it, so that it is destroyed after the
    // report.
    TEventList events;
    for (int i = 0; i < lvBlocks->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvBlocks->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        auto* block = static_cast<TEventScheduleBlock*>(item->data(0, BlockRole).value<void*>());
        // Sorts the block's own list in place, so the new order remains in the schedule after
        // printing.
        block->FEvents->SortDisplayOrder();
        // Events are added block by block in row order, which keeps each block's events together
        // for the report's group band.
        for (TEvent* event : *block->FEvents)
            events.Add(event);
    }
    TqrScheduleJudo report;
    report.Init(&events);
    // Must be finished with the report on return, as the report and the event list both end with
    // this method.
    Preview(report);
    accept();
}
