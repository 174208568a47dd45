/*
 * Two property dialogs, one for a whole order of play and one for a single cell of it. Each gets
 * its object through a Set method that fills the widgets, and Store checks the input, copies it
 * back and saves; Apply only stores, while OK also closes when Store succeeds. In the first dialog
 * the court lines need extra care: each remembers its last check state, and FFilling tells changes
 * made by code from those of the user.
 */
#include "scheduling/ui/OOPProperties.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ColorChooser.h"
#include "platform/ui/Graphics.h"
#include "scheduling/TimeOfDayText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the check state a court line had before the latest change. itemChanged does not tell the
// old state, so lvCourtChange compares with this one.
constexpr int OOPCheckedRole = Qt::UserRole + 1;

// Buttons in a dialog are auto-default unless told otherwise and would take over Enter when
// focused; switching that off leaves Enter to OK.
QPushButton* OOPButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The range also limits values set from code: with a range of 1 to 40, a value of 0 shows as 1.
QSpinBox* OOPUpDown(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    return box;
}

QLineEdit* OOPEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The pointer is stored as void* in the constructor and must be read back as exactly that type;
// any other type would give null.
TCourt* CourtOf(const QTreeWidgetItem* item)
{
    return static_cast<TCourt*>(item->data(0, Qt::UserRole).value<void*>());
}

// The cell types the dialog offers, in its order; 10 to 14 are not offered.
constexpr int OfferedCellTypes[] = {1, 0, 2, 6, 4, 7, 3, 5, 9, 8};

// Decides both whether the time field is enabled and whether Store reads it, so the two cannot
// disagree. Type 4 has a time; type 3 has none and is stored with time 0.
bool CellTypeHasTime(int type)
{
    return type == 1 || type == 2 || type == 4 || type == 6 || type == 7;
}

} // namespace

// ---- the order of play ---------------------------------------------------------------------------

TfrmOOPProperties::TfrmOOPProperties(QWidget* AOwner, TImageList* Images) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmOOPProperties"));
    setWindowTitle(QStringLiteral("Order of Play Properties"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    lblName = new QLabel(general);
    lblName->setObjectName(QStringLiteral("lblName"));
    lvCourt = new QTreeWidget(general);
    lvCourt->setObjectName(QStringLiteral("lvCourt"));
    lvCourt->setRootIsDecorated(false);
    lvCourt->setHeaderLabels({CourtTerms[0]});
    udRounds = OOPUpDown(general, "udRounds", 1, 40);
    lblMatchExtra = new QLabel(QStringLiteral("Show:"), general);
    cbMatchExtra = new QComboBox(general);
    cbMatchExtra->setObjectName(QStringLiteral("cbMatchExtra"));
    // The position in this list is itself the stored value: SetOOP selects by FOOPExtra and Store
    // writes currentIndex() back. Reordering the items would change the meaning of settings
    // already saved.
    cbMatchExtra->addItems({QStringLiteral("<None>"), QStringLiteral("Country"), QStringLiteral("Member ID"),
                            QStringLiteral("Club"), QStringLiteral("State"), QStringLiteral("Play County")});
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(lblName);
    generalLayout->addWidget(new QLabel(CourtTerms[2] + QLatin1Char(':'), general));
    generalLayout->addWidget(lvCourt, 1);
    auto* generalForm = new QFormLayout;
    generalForm->addRow(QStringLiteral("Rounds:"), udRounds);
    generalForm->addRow(lblMatchExtra, cbMatchExtra);
    generalLayout->addLayout(generalForm);
    PageControl1->addTab(general, QStringLiteral("General"));

    auto* layoutPage = new QWidget;
    layoutPage->setObjectName(QStringLiteral("tsLayout"));
    dtReleaseDate = new QDateEdit(layoutPage);
    dtReleaseDate->setObjectName(QStringLiteral("dtReleaseDate"));
    dtReleaseTime = new QTimeEdit(layoutPage);
    dtReleaseTime->setObjectName(QStringLiteral("dtReleaseTime"));
    btnNow = OOPButton(layoutPage, "btnNow", QStringLiteral("Now"));
    auto* released = new QHBoxLayout;
    released->addWidget(dtReleaseDate);
    released->addWidget(dtReleaseTime);
    released->addWidget(btnNow);
    edtText1 = OOPEdit(layoutPage, "edtText1");
    edtText2 = OOPEdit(layoutPage, "edtText2");
    edtText3 = OOPEdit(layoutPage, "edtText3");
    edtHeader = OOPEdit(layoutPage, "edtHeader");
    udRoundsPerPage = OOPUpDown(layoutPage, "udRoundsPerPage", 1, 20);
    udCourtsPerPage = OOPUpDown(layoutPage, "udCourtsPerPage", 1, 20);
    rbPortrait = new QRadioButton(QStringLiteral("Portrait"), layoutPage);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rbLandscape = new QRadioButton(QStringLiteral("Landscape"), layoutPage);
    rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(rbPortrait);
    orientation->addWidget(rbLandscape);
    lblTXTColor = new QLabel(QStringLiteral("Header Text color:"), layoutPage);
    shpTXTColor = OOPButton(layoutPage, "shpTXTColor", QString());
    shpTXTColor->setFixedSize(40, 20);
    auto* layoutForm = new QFormLayout(layoutPage);
    layoutForm->addRow(QStringLiteral("Released:"), released);
    layoutForm->addRow(QStringLiteral("Text 1:"), edtText1);
    layoutForm->addRow(QStringLiteral("Text 2:"), edtText2);
    layoutForm->addRow(QStringLiteral("Text 3:"), edtText3);
    layoutForm->addRow(QStringLiteral("Header:"), edtHeader);
    layoutForm->addRow(QStringLiteral("Rounds per page:"), udRoundsPerPage);
    layoutForm->addRow(QStringLiteral("%1 per page:").arg(CourtTerms[2]), udCourtsPerPage);
    layoutForm->addRow(QStringLiteral("Orientation:"), orientation);
    layoutForm->addRow(lblTXTColor, shpTXTColor);
    PageControl1->addTab(layoutPage, QStringLiteral("Layout"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnApply = OOPButton(this, "btnApply", QStringLiteral("Apply"));
    btnCancel = OOPButton(this, "btnCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    resize(420, 480);

    // The federation editions always show the country and may colour the header.
    const bool qvf = IsQVFEdition(Edition());
    // Either the choice of extra text or the header colour is offered, not both. The hidden one is
    // still handled: Store uses oeCountry in place of the choice, and an unseen colour goes back
    // as it was loaded.
    lblMatchExtra->setVisible(!qvf);
    cbMatchExtra->setVisible(!qvf);
    lblTXTColor->setVisible(qvf);
    shpTXTColor->setVisible(qvf);

    if (TTournament* t = ::Tournament) {
        // Sorts the tournament's own list, not a copy. The lines are made once, here; SetOOP only
        // sets their check marks, so courts added to the tournament later do not appear in an open
        // dialog.
        t->Courts->Sort();
        for (TCourt* court : *t->Courts) {
            auto* item = new QTreeWidgetItem(lvCourt, {court->FullName()});
            // The picture index is checked against the image list first; without a list or a
            // matching picture the line simply has no icon.
            if (Images && SportCourtImage >= 0 && SportCourtImage < Images->Count())
                item->setIcon(0, QIcon(Images->Picture(SportCourtImage)));
            item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(court)));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            // The remembered state starts equal to the unchecked box, as lvCourtChange relies on
            // the two agreeing between changes.
            item->setData(0, OOPCheckedRole, false);
        }
    }

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { Store(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNow, &QPushButton::clicked, this, [this] { btnNowClick(); });
    connect(shpTXTColor, &QPushButton::clicked, this, [this] { shpTXTColorClick(); });
}

TfrmOOPProperties::~TfrmOOPProperties() = default;

// Page 0 is General and 1 is Layout; a number outside the existing pages leaves the current one.
void TfrmOOPProperties::SetPage(int Page)
{
    if (Page >= 0 && Page < PageControl1->count())
        PageControl1->setCurrentIndex(Page);
}

// Loads the order of play into the widgets and may be called again with another one. With null
// only the pointer is cleared, after which Store returns false.
void TfrmOOPProperties::SetOOP(TOrderOfPlay* AOOP)
{
    OOP = AOOP;
    if (!AOOP)
        return;
    // A release time of 0 means none was set. The current time goes into the object itself, not
    // just into the fields, so it remains in memory even after Cancel.
    if (AOOP->FReleased == 0)
        AOOP->FReleased = Now();
    // On a second call the court handler is already attached, so without this flag setting the
    // check marks below would be taken for clicks and could ask about removing courts.
    FFilling = true;
    lblName->setText(AOOP->FTournamentDay ? AOOP->FTournamentDay->AsString() : QString());
    for (int i = 0; i < lvCourt->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvCourt->topLevelItem(i);
        const bool shown = AOOP->FCourts->Contains(CourtOf(item));
        item->setCheckState(0, shown ? Qt::Checked : Qt::Unchecked);
        item->setData(0, OOPCheckedRole, shown);
    }
    udRounds->setValue(AOOP->FNumRounds);
    const TTournament* t = ::Tournament;
    // Without a tournament there is no stored choice, and the country is selected.
    cbMatchExtra->setCurrentIndex(IsQVFEdition(Edition()) ? oeCountry : (t ? t->FOOPExtra : oeCountry));
    const QDateTime released = DateTimeToQDateTime(AOOP->FReleased);
    dtReleaseDate->setDate(released.date());
    dtReleaseTime->setTime(released.time());
    edtText1->setText(AOOP->FText1);
    edtText2->setText(AOOP->FText2);
    edtText3->setText(AOOP->FText3);
    edtHeader->setText(AOOP->FHeaderText);
    udRoundsPerPage->setValue(AOOP->FMaxRoundsPerPage);
    udCourtsPerPage->setValue(AOOP->FMaxCourtsPerPage);
    rbLandscape->setChecked(AOOP->FLandscape);
    rbPortrait->setChecked(!AOOP->FLandscape);
    FHeaderTextColor = AOOP->FHeaderTextColor;
    ShowHeaderTextColor();
    FFilling = false;
    // Only now: checking the courts above asks nothing.
    if (!FCourtHandlerAttached) {
        FCourtHandlerAttached = true;
        connect(lvCourt, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { lvCourtChange(item); });
    }
}

// Reacts to a check mark set or cleared by the user. Nothing is removed from the order of play
// here; the marks are only compared with FCourts when Store runs.
void TfrmOOPProperties::lvCourtChange(QTreeWidgetItem* item)
{
    if (FFilling)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    const bool wasChecked = item->data(0, OOPCheckedRole).toBool();
    if (wasChecked == checked)
        return; // another column or role of the line changed
    FOldChecked = wasChecked;
    FFilling = true; // remembering the state is no change of it
    item->setData(0, OOPCheckedRole, checked);
    FFilling = false;
    const TCourt* court = CourtOf(item);
    // The question is needed only when a checked court becomes unchecked and still has matches.
    // Checking a court, or clearing an unused one, passes without asking.
    if (!wasChecked || checked || !OOP || !OOP->CourtIsUsed(court))
        return;
    if (MessageDlg(QStringLiteral("%1 still has matches assigned. These matches will be unscheduled if you remove this "
                                  "court from the order of play.\r\nAre you sure you want to remove this court from "
                                  "the order of play?")
                       .arg(court->FName),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
        return;
    // The user declined, so the mark comes back. Both the box and the remembered state are
    // restored, otherwise the next clearing would look like no change and would not ask. FFilling
    // keeps these two writes from entering the handler's checks again.
    FFilling = true;
    item->setCheckState(0, Qt::Checked);
    item->setData(0, OOPCheckedRole, true);
    FFilling = false;
}

// Changes only the two fields; the order of play gets the new release time in Store.
void TfrmOOPProperties::btnNowClick()
{
    const QDateTime now = DateTimeToQDateTime(Now());
    dtReleaseDate->setDate(now.date());
    dtReleaseTime->setTime(now.time());
}

void TfrmOOPProperties::ShowHeaderTextColor()
{
    shpTXTColor->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black").arg(ColorToQColor(FHeaderTextColor).name()));
}

// The colour is handed over as the starting choice and comes back changed. When the chooser is
// cancelled the old colour stays; a new one is kept in FHeaderTextColor until Store.
void TfrmOOPProperties::shpTXTColorClick()
{
    QColor colour = ColorToQColor(FHeaderTextColor);
    if (!ColorChooser().ChooseColor(this, colour))
        return;
    FHeaderTextColor = QColorToColor(colour);
    ShowHeaderTextColor();
}

// Checks first and writes afterwards, so a refusal leaves the order of play untouched and the
// dialog open.
bool TfrmOOPProperties::Store()
{
    if (!OOP)
        return false;
    const int rounds = udRounds->value();
    // Asks only when rounds above the new number are in use. Going from 8 rounds to 6 with a match
    // in round 7 brings the question; any answer but Yes stops the storing.
    if (OOP->RoundHigherIsUsed(rounds) &&
        MessageDlg(QStringLiteral("Rounds higher than %1 still has matches assigned. These matches will be unscheduled "
                                  "if you remove this round from the order of play.\r\nAre you sure you want to "
                                  "remove these round(s) from the order of play?")
                       .arg(rounds),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // Applies only the differences between the check marks and the list, so a court already there
    // is not added twice and an absent one is not removed.
    for (int i = 0; i < lvCourt->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvCourt->topLevelItem(i);
        TCourt* court = CourtOf(item);
        const bool checked = item->checkState(0) == Qt::Checked;
        if (checked && !OOP->FCourts->Contains(court))
            OOP->FCourts->Add(court);
        else if (!checked && OOP->FCourts->Contains(court))
            OOP->FCourts->Remove(court);
    }
    OOP->FCourts->Sort();
    OOP->FReleased = QDateTimeToDateTime(QDateTime(dtReleaseDate->date(), dtReleaseTime->time()));
    OOP->FNumRounds = rounds;
    OOP->FHeaderText = edtHeader->text();
    OOP->FText1 = edtText1->text();
    OOP->FText2 = edtText2->text();
    OOP->FText3 = edtText3->text();
    OOP->FMaxRoundsPerPage = udRoundsPerPage->value();
    OOP->FMaxCourtsPerPage = udCourtsPerPage->value();
    OOP->FLandscape = rbLandscape->isChecked();
    OOP->FHeaderTextColor = FHeaderTextColor;
    // This choice belongs to the tournament, not to the one order of play: it goes to the
    // settings, if DM exists, and to the tournament, and so applies to its other orders of play
    // too.
    const int extra = IsQVFEdition(Edition()) ? oeCountry : cbMatchExtra->currentIndex();
    if (DM)
        WriteSettingInteger(QStringLiteral("OOPExtra"), extra);
    if (TTournament* t = ::Tournament)
        t->FOOPExtra = extra;
    OOP->Save();
    // Called last, when the new courts and number of rounds are already in the object and saved,
    // so that it works on the new layout.
    OOP->CheckCourtMatches();
    return true;
}

// A declined question or a missing order of play makes Store return false, and the dialog stays
// open.
void TfrmOOPProperties::btnOKClick()
{
    if (Store())
        accept();
}

// ---- one cell ------------------------------------------------------------------------------------

TfrmOOPItemProperties::TfrmOOPItemProperties(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmOOPItemProperties"));
    setWindowTitle(QStringLiteral("Cell Properties"));
    edtFreeText = OOPEdit(this, "edtFreeText");
    cbHeading = new QComboBox(this);
    cbHeading->setObjectName(QStringLiteral("cbHeading"));
    // The type travels as item data because position and type differ: type 6 stands at position 3.
    // The %s placeholder is cut from the text, since no time is filled in here.
    for (const int type : OfferedCellTypes)
        cbHeading->addItem(OOPLineTypeText(type).replace(QStringLiteral("%s"), QString()), type);
    edtTime = OOPEdit(this, "edtTime");
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnApply = OOPButton(this, "btnApply", QStringLiteral("Apply"));
    btnCancel = OOPButton(this, "btnCancel", QStringLiteral("Cancel"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Free Text:"), edtFreeText);
    form->addRow(QStringLiteral("Heading:"), cbHeading);
    form->addRow(QStringLiteral("Time:"), edtTime);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Connected after the items were added, so filling the box does not call the handler;
    // SetOOPItem sets the first state of the time field.
    connect(cbHeading, &QComboBox::currentIndexChanged, this, [this] { cbHeadingChange(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { Store(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmOOPItemProperties::~TfrmOOPItemProperties() = default;

void TfrmOOPItemProperties::SetOOPItem(TOrderOfPlayItem* AOOPItem)
{
    OOPItem = AOOPItem;
    if (!AOOPItem)
        return;
    edtFreeText->setText(AOOPItem->FText);
    // A type that is not offered, such as 10, gives -1 and leaves the heading empty.
    cbHeading->setCurrentIndex(cbHeading->findData(AOOPItem->FOrderOfPlayType));
    // Called directly because the signal comes only when the index changes. A cell of type 1
    // selects position 0, which is already current in a new dialog, and the time field would not
    // be updated.
    cbHeadingChange();
    edtTime->setText(TimeToDisplayText(AOOPItem->FTime));
}

// Only enables or disables the field. Its text stays, so going to a heading without a time and
// back again shows the time as typed. With no heading selected the field is disabled.
void TfrmOOPItemProperties::cbHeadingChange()
{
    const QVariant type = cbHeading->currentData();
    edtTime->setEnabled(type.isValid() && CellTypeHasTime(type.toInt()));
}

// Everything is read and checked before the first field of the cell is written, so an invalid time
// leaves the cell as it was.
bool TfrmOOPItemProperties::Store()
{
    if (!OOPItem)
        return false;
    const QVariant selected = cbHeading->currentData();
    // No selected heading counts as type 0, which has no time.
    const int type = selected.isValid() ? selected.toInt() : 0;
    TDateTime time = 0;
    // The text is read only for types with a time. For the others it is ignored, whatever it
    // holds, and the time stays 0.
    if (CellTypeHasTime(type) && !TryReadTimeOfDay(edtTime->text(), time)) {
        MessageDlg(QStringLiteral("%1 is not a valid time.").arg(edtTime->text()), TMsgDlgType::mtError, mbOK);
        if (edtTime->isEnabled())
            edtTime->setFocus();
        return false;
    }
    OOPItem->FOrderOfPlayType = type;
    OOPItem->FText = edtFreeText->text();
    OOPItem->FTime = time;
    OOPItem->Save();
    return true;
}

// Closes only after a successful Store; after the message about an invalid time the dialog stays
// open for correction.
void TfrmOOPItemProperties::btnOKClick()
{
    if (Store())
        accept();
}
