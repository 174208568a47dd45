/*
 * Drives the window that prints, previews or exports the lists of one event or of the tournament's
 * players. The user selects an event and a report type, and that type decides which option boxes
 * are enabled, which stages are collected, how they are sorted and which columns appear.
 * PrintOrPreview checks the selection and goes on to the entry or the player path; each fills
 * member lists, makes a report from them and ends in Show. ExportToExcel shares BuildEntryReport
 * with the printed entry lists. The member lists are reused, so each build starts by clearing the
 * rows of the previous one.
 */
#include "federation/ui/PrintQVFList.h"

#include "database/DatamodSettings.h"
#include "federation/NationalRankingSelection.h"
#include "federation/QVFListColumns.h"
#include "federation/QVFListExport.h"
#include "federation/QVFListRules.h"
#include "federation/ReportQVFList.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Makes a tree widget behave as a plain list: one column, no header, no expand marks. Single
// selection matters, because SelectedEvent and SelectedReportType look at the first selected item
// only.
QTreeWidget* ListOf(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QPushButton* ButtonOf(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter in the Place or
    // Free Text box would press one of them.
    button->setAutoDefault(false);
    return button;
}

// Hands the same pointer back with its own type, so that a widget can be created, named and stored
// in one expression.
template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Selects, focuses and scrolls to the item whose data is the value.
void SelectItemWithData(QTreeWidget* list, const QVariant& value)
{
    // The first match wins. When no item carries the value, the selection, the focus and the
    // scroll position stay as they are.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->data(0, Qt::UserRole) != value)
            continue;
        list->setCurrentItem(item);
        item->setSelected(true);
        list->scrollToItem(item);
        list->setFocus();
        return;
    }
}

int TournamentOrganization()
{
    // Zero stands for no tournament, so the window can be built without one.
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

QString TournamentName()
{
    const TTournament* t = ::Tournament;
    return t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
}

// The Print and Preview buttons are off while a list runs, and on again however the run ends.
class TRunningButtons {
  public:
    // The guard does not own the buttons; they must outlive it, as the dialog's own buttons do.
    TRunningButtons(QPushButton* a, QPushButton* b) : FA(a), FB(b)
    {
        FA->setEnabled(false);
        FB->setEnabled(false);
    }
    // Running this in the destructor covers early returns and exceptions as well as the normal
    // end.
    ~TRunningButtons()
    {
        FA->setEnabled(true);
        FB->setEnabled(true);
    }
    // A copy would enable the buttons when it is destroyed, while the original is still meant to
    // hold them off.
    TRunningButtons(const TRunningButtons&) = delete;
    TRunningButtons& operator=(const TRunningButtons&) = delete;

  private:
    QPushButton* FA;
    QPushButton* FB;
};

} // namespace

// The controls are created first, then the two lists are filled, then the saved setting is
// applied, and the signals are connected last, so that none of the filling runs a handler of this
// window.
TfrmPrintQVFList::TfrmPrintQVFList(QWidget* parent)
    : QDialog(parent), EntryList(std::make_unique<TEntryList>()), PlayerList(std::make_unique<TPlayerList>()),
      WithdrawalList(std::make_unique<TWithdrawalList>()), ReportColumns(std::make_unique<TReportColumns>(nullptr)),
      ReportColumnList(std::make_unique<TReportColumnList>())
{
    const int edition = Edition();
    const int organization = TournamentOrganization();
    setObjectName(QStringLiteral("frmPrintQVFList"));
    setWindowTitle(QVFListCaption(edition));

    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    lvEvent = ListOf(this, "lvEvent");
    lvReport = ListOf(this, "lvReport");
    lists->addWidget(lvEvent, 1);
    lists->addWidget(lvReport, 1);
    layout->addLayout(lists, 1);

    auto* form = new QFormLayout;
    lblSignInPages = Named(new QLabel(QStringLiteral("Nr. of sign-in pages:"), this), "lblSignInPages");
    edtSignInPages = Named(new QSpinBox(this), "edtSignInPages");
    // At least one sign-in page is demanded; the value goes to PadQVFEntryRows when a list is
    // printed.
    edtSignInPages->setRange(1, 99);
    edtSignInPages->setValue(1);
    form->addRow(lblSignInPages, edtSignInPages);
    Label5 = Named(new QLabel(QStringLiteral("Deadline:"), this), "Label5");
    dtDeadlineDate = Named(new QDateEdit(this), "dtDeadlineDate");
    dtDeadlineDate->setCalendarPopup(true);
    // The deadline starts as today with the edition's usual time.
    dtDeadlineDate->setDate(DateTimeToQDate(Now()));
    dtDeadlineTime = Named(new QTimeEdit(this), "dtDeadlineTime");
    dtDeadlineTime->setDisplayFormat(QStringLiteral("HH:mm"));
    dtDeadlineTime->setTime(DateTimeToQTime(QVFDefaultDeadlineTime(edition)));
    auto* deadline = new QHBoxLayout;
    deadline->addWidget(dtDeadlineDate);
    deadline->addWidget(dtDeadlineTime);
    form->addRow(Label5, deadline);
    lblPlace = Named(new QLabel(QStringLiteral("Place:"), this), "lblPlace");
    edtPlace = Named(new QLineEdit(QVFDefaultPlace(edition), this), "edtPlace");
    form->addRow(lblPlace, edtPlace);
    lblSignInOrder = Named(new QLabel(QStringLiteral("Sign-in Order:"), this), "lblSignInOrder");
    cbSignInOrder = Named(new QComboBox(this), "cbSignInOrder");
    // The positions count: SortEntries takes index 1 as alphabetical and any other index as the
    // edition's own order.
    cbSignInOrder->addItems({QVFSignInOrderCaption(edition), QStringLiteral("Alphabetical")});
    cbSignInOrder->setCurrentIndex(0);
    form->addRow(lblSignInOrder, cbSignInOrder);
    lblFreeText = Named(new QLabel(QStringLiteral("Free Text:"), this), "lblFreeText");
    edtFreeText = Named(new QLineEdit(this), "edtFreeText");
    form->addRow(lblFreeText, edtFreeText);
    lblShow = Named(new QLabel(QStringLiteral("Show:"), this), "lblShow");
    cbShow = Named(new QComboBox(this), "cbShow");
    // The object number travels as item data, and ShowObject reads it back, so the order of the
    // captions is free to change.
    for (const TQVFShowItem& item : QVFShowItems(organization))
        cbShow->addItem(item.Caption, item.Object);
    cbShow->setCurrentIndex(0);
    form->addRow(lblShow, cbShow);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    BtnPreview = ButtonOf(this, "BtnPreview", QStringLiteral("Preview"));
    BtnPrint = ButtonOf(this, "BtnPrint", QStringLiteral("Print"));
    Button8 = ButtonOf(this, "Button8", QStringLiteral("Excel"));
    Button3 = ButtonOf(this, "Button3", QStringLiteral("Close"));
    buttons->addWidget(BtnPreview);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(Button8);
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    layout->addLayout(buttons);
    resize(620, 520);

    // Federation editions have no choice here: the box is hidden and fixed to object 1.
    // LoadSettings fixes it again, since it reads the saved value first.
    if (IsFederationEdition(edition)) {
        lblShow->hide();
        cbShow->hide();
        cbShow->setCurrentIndex(cbShow->findData(1));
    }
    for (const TQVFReportItem& report : QVFReportItems(edition, organization)) {
        auto* item = new QTreeWidgetItem(lvReport, {report.Caption});
        // The type is what SelectedReportType returns. Zero means that nothing is selected there,
        // so no report in this list may use it.
        item->setData(0, Qt::UserRole, report.Type);
    }
    if (const TTournament* t = ::Tournament)
        for (TEvent* event : *t->Events) {
            // The item holds the bare address of the event and does not own it, so the events must
            // stay alive while the window is in use. The list widget owns the item.
            auto* item = new QTreeWidgetItem(lvEvent, {event->FullName()});
            item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(event));
        }
    LoadSettings();

    // The signal also comes when a selection is cleared, and then the option boxes keep their last
    // state.
    connect(lvReport, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!lvReport->selectedItems().isEmpty())
            lvReportSelectItem();
    });
    connect(BtnPreview, &QPushButton::clicked, this, [this] { PrintOrPreview(true); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { PrintOrPreview(false); });
    connect(Button8, &QPushButton::clicked, this, &TfrmPrintQVFList::ExportToExcel);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

// Defaulted here, where the list and column types held by the unique pointers are fully defined.
TfrmPrintQVFList::~TfrmPrintQVFList() = default;

// Finds the event by its address, so it must be one of the tournament's own events and not a copy.
void TfrmPrintQVFList::SetEvent(TEvent* event)
{
    SelectItemWithData(lvEvent, QVariant::fromValue<void*>(event));
}

void TfrmPrintQVFList::SetReportType(int reportType)
{
    SelectItemWithData(lvReport, reportType);
}

// Returns 0 when nothing is selected; callers use that as their test.
int TfrmPrintQVFList::SelectedReportType() const
{
    const QList<QTreeWidgetItem*> selected = lvReport->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toInt();
}

TEvent* TfrmPrintQVFList::SelectedEvent() const
{
    const QList<QTreeWidgetItem*> selected = lvEvent->selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<TEvent*>(selected.first()->data(0, Qt::UserRole).value<void*>());
}

// Returns -1 when the box has no current item, which happens after findData did not find a value.
int TfrmPrintQVFList::ShowObject() const
{
    return cbShow->currentIndex() < 0 ? -1 : cbShow->currentData().toInt();
}

// The saved value is an object number, not a position. One that this tournament's list does not
// offer gives index -1 and so an empty box.
void TfrmPrintQVFList::LoadSettings()
{
    cbShow->setCurrentIndex(cbShow->findData(ReadSettingInteger(QStringLiteral("EntryListShow"), 0)));
    if (IsFederationEdition(Edition()))
        cbShow->setCurrentIndex(cbShow->findData(1));
}

// Called at the start of each print or preview, so the choice is kept even when the run is then
// refused.
void TfrmPrintQVFList::SaveSettings()
{
    WriteSettingInteger(QStringLiteral("EntryListShow"), ShowObject());
}

// Switches the option boxes to suit the selected report. For the free text this is more than
// looks: PrintEntryList ignores the text when its box is disabled.
void TfrmPrintQVFList::lvReportSelectItem()
{
    const int type = SelectedReportType();
    const bool deadline = QVFDeadlineEnabled(type);
    // The element type is spelled out because the list mixes edit boxes and labels, from which no
    // common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{dtDeadlineDate, dtDeadlineTime, edtPlace, lblPlace})
        w->setEnabled(deadline);
    edtFreeText->setEnabled(QVFFreeTextEnabled(type));
    lblFreeText->setEnabled(QVFFreeTextEnabled(type));
    const bool signIn = QVFSignInOptionsEnabled(type);
    for (QWidget* w : std::initializer_list<QWidget*>{lblSignInPages, edtSignInPages, lblSignInOrder, cbSignInOrder})
        w->setEnabled(signIn);
}

// Type and event are checked before the buttons are turned off, so a message leaves them usable.
void TfrmPrintQVFList::PrintOrPreview(bool preview)
{
    SaveSettings();
    const int type = SelectedReportType();
    TEvent* event = SelectedEvent();
    if (type == 0) {
        ShowInformation(QStringLiteral("Please select a report"));
        return;
    }
    if (!event) {
        ShowInformation(QStringLiteral("Please select an event"));
        return;
    }
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this statement
    // and enable the buttons at once.
    const TRunningButtons running(BtnPrint, BtnPreview);
    // Types 106 and 107 list the tournament's men and women; all others are lists of the selected
    // event.
    if (type == 106 || type == 107)
        PrintPlayerList(preview, type);
    else
        PrintEntryList(preview, type, event);
}

// Appends the entries of one stage to EntryList without clearing it, so that several stages can be
// gathered by repeated calls. An event without that stage adds nothing.
void TfrmPrintQVFList::AddStageEntries(TEvent* event, int reportType, int stageType)
{
    TStage* stage = event->FStages->ItemByStageType(stageType);
    if (!stage)
        return;
    for (TStageEntry* stageEntry : *stage->FStageEntryList) {
        // Chip reports leave out entries whose chip is 0. With chips 3, 0 and 1 only the first and
        // the last are added, and SortEntries orders them later.
        if (IsQVFChipReport(reportType) && stageEntry->FChip == 0)
            continue;
        // A place in the stage may have no entry; it is skipped so that the sorts get real entries
        // only.
        if (stageEntry->FEntry)
            EntryList->Add(stageEntry->FEntry);
    }
}

// The order belongs to the report type and is looked up in its description. A type without a
// description keeps the order in which the entries were collected.
void TfrmPrintQVFList::SortEntries(int reportType)
{
    const TQVFListType* type = QVFListType(reportType);
    if (!type)
        return;
    TEntryList& list = *EntryList;
    switch (type->Order) {
    case TQVFListOrder::SignIn:
        if (cbSignInOrder->currentIndex() == 1)
            list.SortName();
        else
            list.SortQVFOrder();
        break;
    case TQVFListOrder::Chip:
        list.SortChip();
        break;
    case TQVFListOrder::QChip:
        list.SortQChip();
        break;
    case TQVFListOrder::Name:
        list.SortName();
        break;
    case TQVFListOrder::LuckyLoser:
        list.SortLuckyLoser();
        break;
    case TQVFListOrder::AcceptMethod:
        list.SortAcceptMethod();
        break;
    case TQVFListOrder::StatusAcceptMethod:
        list.SortStatusAcceptMethod();
        break;
    case TQVFListOrder::QStatusAcceptMethod:
        list.SortQStatusAcceptMethod();
        break;
    case TQVFListOrder::QVFOrder:
        list.SortQVFOrder();
        break;
    case TQVFListOrder::Consolation:
        // Edition 5 has a seeding order of its own for this list; the other editions share the
        // sign-in order.
        if (Edition() == 5)
            list.SortVendraSeedOrder();
        else
            list.SortQVFOrder();
        break;
    case TQVFListOrder::SeedSeniorPoints:
        list.SortSeedSeniorPoints();
        break;
    // Orders without a case above leave the list stage by stage, as AddStageEntries filled it.
    default:
        break;
    }
}

// Collects entries first, then sorts them, then creates the columns and lists them. The results
// are left in EntryList, ReportColumns and ReportColumnList for printing or export.
void TfrmPrintQVFList::BuildEntryReport(TEvent* event, int reportType)
{
    // Clearing comes before the early returns, so a missing event or an unknown type yields empty
    // lists and not those of the last run.
    EntryList->Clear();
    EntryList->FStage = nullptr;
    ReportColumns->Clear();
    ReportColumnList->Clear();
    if (!event)
        return;
    const TTournament* t = ::Tournament;
    // A named local, because catalogue is a reference that may refer to it until the end of the
    // method.
    const TReportColumns empty(nullptr);
    const TReportColumns& catalogue = t && t->EntryColumns ? *t->EntryColumns : empty;
    const int show = ShowObject();
    // Report 99 selects its entries and columns by national ranking rules. It returns here and so
    // takes no part in the stage collection and sorting below.
    if (reportType == 99) {
        TNationalRankingSelection selection;
        selection.GetNatRankEntries(event, *EntryList);
        CreateNationalRankingColumns(event, *ReportColumns, catalogue, show);
        ListReportColumns(*ReportColumns, *ReportColumnList);
        return;
    }
    const TQVFListType* type = QVFListType(reportType);
    if (!type)
        return;
    // The stages are added in the order the type names them, which stays visible when the type
    // asks for no sorting.
    for (int stageType : type->StageTypes)
        AddStageEntries(event, reportType, stageType);
    // Left at null when the type has no list stage, and also null when the event does not have it.
    if (type->ListStage != 0)
        EntryList->FStage = event->FStages->ItemByStageType(type->ListStage);
    SortEntries(reportType);
    CreateEntryReportColumns(reportType, event, *ReportColumns, catalogue, show);
    ListReportColumns(*ReportColumns, *ReportColumnList);
}

// The one way out for finished reports. OnReport, when set, replaces both preview and printing and
// is told which was asked for.
void TfrmPrintQVFList::Show(TQuickRep& report, bool preview)
{
    if (OnReport)
        OnReport(report, preview);
    else if (preview)
        PreviewReport(report);
    else
        report.Print();
}

void TfrmPrintQVFList::PrintEntryList(bool Preview, int Report, TEvent* Event)
{
    const int edition = Edition();
    // The check returns the reason for a refusal as text; an empty text lets the list go ahead.
    if (const QString refusal = QVFEntryListCheck(edition, TournamentOrganization(), Event, Report);
        !refusal.isEmpty()) {
        ShowInformation(refusal);
        return;
    }
    RunReportCommand({}, [&](THourglass& hourglass) {
        BuildEntryReport(Event, Report);
        const TQVFListType* type = QVFListType(Report);
        const bool doubles = Event->IsDoubles();
        const QString title = QVFEntryListTitle(edition, *Event, Report);
        const bool dated = QVFDeadlineEnabled(Report);
        // The date and the time of day are added into one value: 18:00 adds three quarters of a
        // day to the date. Reports without a deadline get 0, whatever the disabled boxes show.
        const TDateTime deadline =
            dated ? QDateToDateTime(dtDeadlineDate->date()) + QTimeToDateTime(dtDeadlineTime->time()) : TDateTime(0);
        // Text left over from another report type stays in the disabled box but is not printed.
        const QString freeText = edtFreeText->isEnabled() ? edtFreeText->text() : QString();
        // Runs after BuildEntryReport, so the padding comes after sorting and is not sorted in
        // among the entries. The export does not call this and writes the bare list.
        PadQVFEntryRows(*EntryList, Report, edtSignInPages->value(), doubles);
        // The type may have no description, hence the tests: such a report gets no deadline block,
        // orientation 0 and the footer caption Date. The report works on the member EntryList,
        // which outlives it.
        std::unique_ptr<TqrQVFList> report = MakeEntryReport(
            Event, Report, freeText, dated ? edtPlace->text() : QString(), deadline,
            type && type->Block == TQVFListBlock::Deadline, type && type->Landscape ? 1 : 0,
            type ? type->FooterCaption : QStringLiteral("Date"), title, *ReportColumnList, EntryList.get());
        hourglass.Reset();
        Show(*report, Preview);
    });
}

// Fills one of the two player-based lists and its columns; the other one stays empty. Without a
// tournament both are empty and no columns are made.
void TfrmPrintQVFList::BuildPlayerReport(int reportType)
{
    PlayerList->Clear();
    WithdrawalList->Clear();
    const TTournament* t = ::Tournament;
    if (!t)
        return;
    if (IsWithdrawalReportType(reportType)) {
        for (TWithDrawal* withdrawal : *t->Withdrawals) {
            // A withdrawal without a player is read as gender 0, so the null pointer is not
            // followed.
            const int gender = withdrawal->FPlayer ? withdrawal->FPlayer->FGender : 0;
            // Type 101 keeps the men and 102 the women; other withdrawal types pass everything.
            if ((reportType == 101 && gender != gdMen) || (reportType == 102 && gender != gdWomen))
                continue;
            WithdrawalList->Add(withdrawal);
        }
        // The men's and women's reports always leave a row to write in.
        if ((reportType == 101 || reportType == 102) && WithdrawalList->IsEmpty())
            WithdrawalList->Add(nullptr);
        CreateWithdrawalColumns(*ReportColumns, *ReportColumnList);
    } else if (reportType == 106 || reportType == 107) {
        const int gender = reportType == 106 ? gdMen : gdWomen;
        for (TPlayer* player : *t->Players)
            if (player->FGender == gender)
                PlayerList->Add(player);
        PlayerList->SortName();
        CreatePlayerListColumns(*ReportColumns, *ReportColumnList);
    }
}

void TfrmPrintQVFList::PrintPlayerList(bool Preview, int Report)
{
    RunReportCommand({}, [&](THourglass& hourglass) {
        BuildPlayerReport(Report);
        const bool withdrawals = IsWithdrawalReportType(Report);
        const QString title = QVFPlayerListTitle(Report);
        // The same coding as for the entry lists, where 1 goes with a landscape type: withdrawals
        // get 0 and player lists 1.
        const int orientation = withdrawals ? 0 : 1;
        std::unique_ptr<TqrPlayerList> report =
            withdrawals ? MakePlayerReport(Report, WithdrawalList.get(), QVFWithdrawalMemo(Report), true, orientation,
                                           QStringLiteral("Date"), title, *ReportColumnList)
                        : MakePlayerReport(Report, PlayerList.get(), QString(), false, orientation,
                                           QStringLiteral("Date"), title, *ReportColumnList);
        hourglass.Reset();
        Show(*report, Preview);
    });
}

void TfrmPrintQVFList::ExportToExcel()
{
    const int type = SelectedReportType();
    TEvent* event = SelectedEvent();
    if (type == 0) {
        ShowInformation(QStringLiteral("Please select a report"));
        return;
    }
    if (!event) {
        ShowInformation(QStringLiteral("Please select an event"));
        return;
    }
    // Player reports have no entries to export. Emptying the list makes them end at the message
    // below and keeps entries of an earlier run out of the file.
    if (IsPlayerReportType(type))
        EntryList->Clear();
    else
        BuildEntryReport(event, type);
    if (EntryList->IsEmpty()) {
        ShowInformation(QStringLiteral("This list has no entries."));
        return;
    }
    // Taking the first selected item is valid here, because a type other than 0 was read from a
    // selected item.
    const QString caption = lvReport->selectedItems().first()->text(0);
    // The name is asked for only once the list is known to have entries; an empty name means the
    // user cancelled.
    const QString file =
        SaveFileNameWithExtension(this, QStringLiteral("Excel"), QVFExportFileName(caption, event->FullName()),
                                  QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    if (file.isEmpty())
        return;
    RunReportCommand({},
                     [&](THourglass&) { WriteEntryWorkbook(file, TournamentName(), *ReportColumnList, *EntryList); });
}
