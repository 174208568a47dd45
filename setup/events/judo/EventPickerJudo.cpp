/*
 * Offers the age classes of an event list with tick boxes and turns the ticked ones into divisions
 * with weight categories. The constructor builds the widgets and then runs FormCreate, which reads
 * the list once into Sheet and shows one row per distinct caption, its numbers kept as item data.
 * On OK, Button1Click reads those numbers back, finds or adds the division, and goes through Sheet
 * again to add an event per row of the same gender and ages. Sheet therefore has to stay as read
 * while the dialog is open. Without a list to show, OK just checks the fee and closes.
 */
#include "setup/events/judo/EventPickerJudo.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "setup/SetupForm.h"
#include "setup/events/judo/JudoEventProperties.h"
#include "setup/events/pickers/EventPicker.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kJudoAgeClassImage = 60;
constexpr int kJudoPickerHelpContext = 11020;

// Case is ignored, so "Boys U15" and "BOYS U15" count as one age class and share a row.
bool ListHasCaption(const QTreeWidget* list, const QString& caption)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).compare(caption, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Reads the number stored beside the text, because the text cannot be turned back reliably: the
// gender shows as a name and an age of 0 as a blank. A column without data gives 0.
int JudoRowNumber(const QTreeWidgetItem* row, int column)
{
    return row->data(column, Qt::UserRole).toInt();
}

// The hourglass for the life of the object, reset however the work ends.
class TJudoPickerWaitCursor {
  public:
    TJudoPickerWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TJudoPickerWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so a copy would restore once more than was set;
    // copying is therefore ruled out.
    TJudoPickerWaitCursor(const TJudoPickerWaitCursor&) = delete;
    TJudoPickerWaitCursor& operator=(const TJudoPickerWaitCursor&) = delete;
};

} // namespace

TfrmPickEventJudo::TfrmPickEventJudo(QWidget* owner, TTournament* tournament, TImageList* images,
                                     const TEventListSource& eventList)
    : QDialog(owner), FTournament(tournament)
{
    setObjectName(QStringLiteral("frmPickEventJudo"));
    setWindowTitle(QStringLiteral("Categories"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(432, 350);
    SetHelpContext(this, kJudoPickerHelpContext);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    lvEvent = new QTreeWidget(this);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    lvEvent->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Gender"), QStringLiteral("Min"),
                              QStringLiteral("Max"), QStringLiteral("Contest Time")});
    lvEvent->setRootIsDecorated(false);
    lvEvent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvEvent->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvEvent->setSortingEnabled(false);
    lvEvent->setColumnWidth(0, 170);
    lvEvent->setColumnWidth(1, 60);
    lvEvent->setColumnWidth(2, 40);
    lvEvent->setColumnWidth(3, 40);
    for (int column = 2; column <= 4; ++column)
        lvEvent->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(lvEvent, 1);

    auto* bottom = new QHBoxLayout;
    lblFee = new QLabel(QStringLiteral("Fee:"), this);
    lblFee->setObjectName(QStringLiteral("lblFee"));
    edtFee = new QLineEdit(this);
    edtFee->setObjectName(QStringLiteral("edtFee"));
    lblFee->setBuddy(edtFee);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Without this, Cancel would become the default button while it has the focus, and Enter would
    // press it instead of OK.
    Button2->setAutoDefault(false);
    bottom->addWidget(lblFee);
    bottom->addWidget(edtFee);
    bottom->addStretch();
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    layout->addLayout(bottom);
    connect(Button1, &QPushButton::clicked, this, &TfrmPickEventJudo::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // Comes after the widgets are built, since it writes to edtFee and lvEvent.
    FormCreate(images, eventList);
    CenterOnMainForm(this);
}

TfrmPickEventJudo::~TfrmPickEventJudo() = default;

void TfrmPickEventJudo::FormCreate(TImageList* images, const TEventListSource& eventList)
{
    // Set before the early return below, so the fee field holds a readable amount even when no
    // list is loaded.
    edtFee->setText(AmountToText(Currency(0)));
    const int organization = FTournament ? FTournament->FOrganization : 0;
    // Only the federation's own profiles have an event list of age classes and weights.
    if ((organization != 91 && organization != 93) || !eventList)
        return;
    // The complete sheet is kept although the list shows fewer rows: the weights of an age class
    // are found here again on OK.
    Sheet = eventList();
    for (const TEventCandidate& c : Sheet) {
        // The list has one row per age class: the first sheet row of a caption stands for it.
        if (ListHasCaption(lvEvent, c.Caption))
            continue;
        auto* row = new QTreeWidgetItem(lvEvent);
        if (images)
            row->setIcon(0, QIcon(images->Picture(kJudoAgeClassImage)));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        row->setText(0, c.Caption);
        row->setText(JudoPickerGenderColumn, GenderName(c.Gender));
        row->setText(JudoPickerMinAgeColumn, IntToTextBlankZero(c.MinAge));
        row->setText(JudoPickerMaxAgeColumn, IntToTextBlankZero(c.MaxAge));
        // A contest time of 0 shows as "0", unlike the ages, which go blank.
        row->setText(JudoPickerContestTimeColumn, QString::number(c.ContestTime));
        // The raw numbers go into the same columns as their texts; Button1Click looks up divisions
        // and sheet rows by them.
        row->setData(JudoPickerGenderColumn, Qt::UserRole, c.Gender);
        row->setData(JudoPickerMinAgeColumn, Qt::UserRole, c.MinAge);
        row->setData(JudoPickerMaxAgeColumn, Qt::UserRole, c.MaxAge);
        row->setData(JudoPickerContestTimeColumn, Qt::UserRole, c.ContestTime);
        for (int column = 2; column <= 4; ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmPickEventJudo::Button1Click()
{
    Currency fee;
    // Checked before anything is added, so a refused fee leaves the tournament unchanged and the
    // dialog open with its ticks.
    if (!ReadEventPickerFee(edtFee->text(), fee)) {
        MessageDlg(QStringLiteral("Invalid amount entered"), TMsgDlgType::mtError, mbOK);
        edtFee->setFocus();
        return;
    }
    if (FTournament) {
        // Lives until the end of this block, so the normal cursor is back before the dialog
        // closes.
        TJudoPickerWaitCursor wait;
        for (int i = 0; i < lvEvent->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = lvEvent->topLevelItem(i);
            if (row->checkState(0) != Qt::Checked)
                continue;
            const int gender = JudoRowNumber(row, JudoPickerGenderColumn);
            const int minAge = JudoRowNumber(row, JudoPickerMinAgeColumn);
            const int maxAge = JudoRowNumber(row, JudoPickerMaxAgeColumn);
            const int contestTime = JudoRowNumber(row, JudoPickerContestTimeColumn);
            // The caption plays no part in the lookup: a division with the same gender and ages is
            // reused under whatever name it has, and its own fields are left alone.
            TLeague* league = FTournament->Leagues->ItemByGenderAge(gender, minAge, maxAge);
            if (!league) {
                league = FTournament->Leagues->Add();
                league->FName = row->text(0);
                league->FGender = gender;
                league->SetEventType(gtSingles);
                league->FMinAge = minAge;
                league->FMaxAge = maxAge;
                league->FFee = fee;
                // This is the contest time of the first sheet row with the caption; the events
                // below take the time of their own row.
                league->FContestTime = contestTime;
                league->Save();
            }
            for (const TEventCandidate& c : Sheet) {
                // Rows are matched by numbers, not by caption. For a ticked class of ages 12 to
                // 14, sheet rows with weights 0/38 and 38/42 become the events "-38 kg" and "38-42
                // kg".
                if (c.Gender != gender || c.MinAge != minAge || c.MaxAge != maxAge)
                    continue;
                TEvent* event = FTournament->Events->Add();
                event->SetLeague(league);
                event->FGender = gender;
                event->FEventType = gtSingles;
                event->FMinAge = minAge;
                event->FMaxAge = maxAge;
                event->FMinWeight = c.MinWeight;
                event->FMaxWeight = c.MaxWeight;
                event->FContestTime = c.ContestTime;
                event->FName = JudoWeightLabel(c.MinWeight, c.MaxWeight);
                // A division that existed keeps its own fee for its new weights.
                event->FFee = league->FFee;
                event->Save();
                // Runs after the event has its division, type and weights and has been saved, the
                // same order as when a weight category is added by hand.
                event->CheckStages();
            }
        }
    }
    accept();
}
