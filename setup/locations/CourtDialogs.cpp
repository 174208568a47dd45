/*
 * Holds three dialogs for courts: one edits a court's name, surface and availability, one picks a
 * court, and one creates a numbered or lettered series for a location. The properties dialog works
 * on a court given by SetCourt and writes to it only in Apply, which also runs before each step to
 * a neighbouring row of the caller's list. Availability is edited in the grid and stored only when
 * a flag says it was changed. The picker serves as the source for copying availability from
 * another court. Whether a surface is asked for is decided once when a dialog is constructed, and
 * that decision governs both the visible fields and the checks.
 */
#include "setup/locations/CourtDialogs.h"

#include "controls/AvailabilityGrid.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The surface box belongs to the sports played on courts, as the question of the courts' surfaces at opening.
bool TournamentAsksCourtSurface()
{
    return AsksCourtSurface(::Tournament ? int(::Tournament->FSport) : int(spTennis));
}

// Auto default is switched off so that a focused button does not take Enter; the dialogs here name
// their default button explicitly.
QPushButton* NewCourtButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// A surface choice: "<None>" (0) first, then the organisation's surfaces, "<None>" selected.
void FillSurfaceChoice(QComboBox* box)
{
    box->clear();
    box->addItem(QStringLiteral("<None>"), 0);
    FillSurfaceList(box);
    box->setCurrentIndex(0);
}

// An empty box and "<None>" both give 0, so callers need just one test.
int ChosenSurface(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// Reads the address that was stored in column 0 of the line. A null line gives a null court.
TCourt* CourtOfLine(const QTreeWidgetItem* line)
{
    return line ? static_cast<TCourt*>(line->data(0, Qt::UserRole).value<void*>()) : nullptr;
}
} // namespace

// Appends without clearing first, so entries the caller has put in before, such as "<None>", stay
// on top.
void FillSurfaceList(QComboBox* list)
{
    for (const auto& [number, name] : SurfaceList(TournamentOrganization()))
        list->addItem(name, number);
}

// --- court properties

QIcon CourtIcon(const TImageList* images)
{
    if (!images)
        return QIcon();
    const QPixmap picture = images->Picture(SportCourtImage);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

// Builds the whole form without a court; the fields get their contents from SetCourt, which has to
// follow before Apply can succeed.
TfrmCourtProperties::TfrmCourtProperties(QWidget* parent)
    : TSetupForm(parent, QStringLiteral("%1 Properties").arg(CourtTerms[0])),
      AsksSurface(TournamentAsksCourtSurface())
{
    setObjectName(QStringLiteral("frmCourtProperties"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    AddFullRow(PageControl1);

    tsGeneral = new QWidget(PageControl1);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    auto* general = new QGridLayout(tsGeneral);
    edtName = new QLineEdit(tsGeneral);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setMaxLength(20);
    general->addWidget(new QLabel(QStringLiteral("Name:"), tsGeneral), 0, 0);
    general->addWidget(edtName, 0, 1);
    lblLocationCaption = new QLabel(QStringLiteral("Location:"), tsGeneral);
    lblLocationCaption->setObjectName(QStringLiteral("lblLocationCaption"));
    lblLocation = new QLabel(tsGeneral);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    general->addWidget(lblLocationCaption, 1, 0);
    general->addWidget(lblLocation, 1, 1);
    lblSurface = new QLabel(QStringLiteral("Surface:"), tsGeneral);
    lblSurface->setObjectName(QStringLiteral("lblSurface"));
    cbSurface = new QComboBox(tsGeneral);
    cbSurface->setObjectName(QStringLiteral("cbSurface"));
    general->addWidget(lblSurface, 2, 0);
    general->addWidget(cbSurface, 2, 1);
    lblSurfaceHint = new QLabel(tsGeneral);
    lblSurfaceHint->setObjectName(QStringLiteral("lblSurfaceHint"));
    lblSurfaceHint->setWordWrap(true);
    general->addWidget(lblSurfaceHint, 3, 1);
    general->setRowStretch(4, 1);
    PageControl1->addTab(tsGeneral, QStringLiteral("General"));

    tsAvailability = new QWidget(PageControl1);
    tsAvailability->setObjectName(QStringLiteral("tsAvailability"));
    auto* availability = new QVBoxLayout(tsAvailability);
    auto* bar = new QHBoxLayout;
    auto* zoom = new QButtonGroup(tsAvailability);
    // Button is a reference to the member pointer, so the loop below fills btnZoom15, btnZoom30
    // and btnZoom60 themselves. Factor times caption is 60 in each entry: 4 x 15, 2 x 30, 1 x 60.
    const struct {
        QToolButton*& Button;
        const char* Name;
        const char* Caption;
        int Factor;
    } zooms[] = {
        {btnZoom15, "btnZoom15", "15", 4}, {btnZoom30, "btnZoom30", "30", 2}, {btnZoom60, "btnZoom60", "60", 1}};
    AvailabilityGrid1 = new TAvailabilityGrid(tsAvailability);
    AvailabilityGrid1->setObjectName(QStringLiteral("AvailabilityGrid1"));
    for (const auto& z : zooms) {
        z.Button = new QToolButton(tsAvailability);
        z.Button->setObjectName(QLatin1String(z.Name));
        z.Button->setText(QLatin1String(z.Caption));
        z.Button->setCheckable(true);
        zoom->addButton(z.Button);
        bar->addWidget(z.Button);
        // Copied into a local because the lambda runs long after `zooms` is gone.
        const int factor = z.Factor;
        connect(z.Button, &QToolButton::clicked, this, [this, factor] { AvailabilityGrid1->SetZoomFactor(factor); });
    }
    // Only marks the button: setChecked does not emit clicked, so SetZoomFactor is not called
    // here.
    btnZoom60->setChecked(true);
    bar->addStretch();
    btnCopyFrom = NewCourtButton(tsAvailability, "btnCopyFrom", QStringLiteral("Copy from"));
    bar->addWidget(btnCopyFrom);
    availability->addLayout(bar);
    availability->addWidget(AvailabilityGrid1, 1);
    PageControl1->addTab(tsAvailability, QStringLiteral("Availability"));
    AvailabilityGrid1->SetTournament(::Tournament);
    // Both commands end in MarkAvailability, which changes the grid and also notes that there is
    // something to store.
    AvailabilityGrid1->AddAvailabilityCommands(CourtTerms[0], actAvailable, actNotAvailable,
                                               [this](bool notAvailable) { MarkAvailability(notAvailable); });

    auto* walk = new QHBoxLayout;
    btnPrevious = NewCourtButton(this, "btnPrevious", QStringLiteral("<"));
    btnNext = NewCourtButton(this, "btnNext", QStringLiteral(">"));
    walk->addWidget(btnPrevious);
    walk->addWidget(btnNext);
    walk->addStretch();
    FLayout->addLayout(walk);
    AddFooter(true);

    // When no surface is asked for, the box stays hidden and unfilled, and SetCourt and Apply pass
    // over it, so the court's stored surface is left unchanged.
    const bool surfaces = AsksSurface;
    lblSurface->setVisible(surfaces);
    cbSurface->setVisible(surfaces);
    lblSurfaceHint->setVisible(surfaces);
    if (surfaces) {
        FillSurfaceChoice(cbSurface);
        lblSurfaceHint->setText(CourtSurfaceHint);
    }
    if (Edition() == 1 || Edition() == 2) {
        lblLocationCaption->setVisible(false);
        lblLocation->setVisible(false);
        // The tab is hidden and not removed, so the grid still exists and SetCourt can fill it in
        // these editions as well.
        PageControl1->setTabVisible(PageControl1->indexOf(tsAvailability), false);
    }
    PageControl1->setCurrentIndex(0);

    connect(btnCopyFrom, &QPushButton::clicked, this, &TfrmCourtProperties::btnCopyFromClick);
    connect(btnPrevious, &QPushButton::clicked, this, [this] { WalkList(-1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { WalkList(1); });
    resize(640, 420);
}

// Accepting the ShortcutOverride makes Qt deliver the key as a plain key press instead of
// triggering a shortcut. The walk itself happens only on that key press, so one stroke moves one
// court.
bool TfrmCourtProperties::event(QEvent* e)
{
    // Page Up and Page Down walk the list before any control of the dialog can take them.
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
            // The visible Next button serves as the switch: where it is hidden, the two keys are
            // swallowed without walking.
            if (e->type() == QEvent::KeyPress && btnNext->isVisible())
                WalkList(key->key() == Qt::Key_PageUp ? -1 : 1);
            e->accept();
            return true;
        }
    }
    return TSetupForm::event(e);
}

// Called for the first court and again by WalkList for each further one. A null court is
// remembered, which makes Apply fail, but the fields keep what they showed.
void TfrmCourtProperties::SetCourt(TCourt* aCourt)
{
    Court = aCourt;
    if (!Court)
        return;
    edtName->setText(Court->FName);
    lblLocation->setText(Court->FLocation ? Court->FLocation->FName : QString());
    // The grid is about to show the stored availability of this court, so a mark left from the
    // previous one must not cause a save.
    CourtAvailabilityChanged = false;
    AvailabilityGrid1->SetAvailabilityList(Court->FAvailability.get());
    if (AsksSurface)
        SelectItemData(cbSurface, Court->FCourtSurface);
}

// Both checks come before the first assignment, so a refusal leaves the court exactly as it was.
// True means the court has been saved, together with its availability if that was changed.
bool TfrmCourtProperties::Apply()
{
    if (!Court)
        return false;
    // Trimming serves the test only: a name of blanks is refused, while a name with text is stored
    // as typed.
    if (edtName->text().trimmed().isEmpty()) {
        // The General page is brought to the front first, because the field the message points at
        // may be on a hidden page.
        PageControl1->setCurrentWidget(tsGeneral);
        ShowFieldError(QStringLiteral("Please enter a name for this %1.").arg(CourtTerms[1]), edtName);
        return false;
    }
    if (AsksSurface) {
        if (ChosenSurface(cbSurface) == 0) {
            PageControl1->setCurrentWidget(tsGeneral);
            ShowFieldError(QStringLiteral("Please select a surface."), cbSurface);
            return false;
        }
        Court->FCourtSurface = ChosenSurface(cbSurface);
    }
    Court->FName = edtName->text();
    Court->Save();
    // Storing the availability is skipped when neither a command nor a copy touched the grid.
    if (CourtAvailabilityChanged)
        SaveAvailability();
    return true;
}

// Takes the records from the grid's EditList to the court and clears the mark, so a second Apply
// without further edits does not store them again.
void TfrmCourtProperties::SaveAvailability()
{
    if (!Court || !::Tournament)
        return;
    StoreEditedAvailability(*Court->FAvailability, AvailabilityGrid1->EditList, 3 /* a court's records */, Court->ID());
    CourtAvailabilityChanged = false;
}

// The single entry for both commands of the grid. Any other code that edits the grid must set the
// flag as well, or Apply will not store the edit.
void TfrmCourtProperties::MarkAvailability(bool notAvailable)
{
    if (notAvailable)
        AvailabilityGrid1->Availability_Off();
    else
        AvailabilityGrid1->Availability_On();
    CourtAvailabilityChanged = true;
}

void TfrmCourtProperties::btnCopyFromClick()
{
    TfrmSelectCourt dialog(this);
    dialog.Images = Images;
    // Choosing the court that is being edited counts as no choice, so edits already made in the
    // grid are not replaced by its stored availability.
    if (dialog.exec() != QDialog::Accepted || !dialog.Court || dialog.Court == Court)
        return;
    // Only the grid takes over the other court's availability. This dialog's court gets it in
    // Apply, so closing without applying drops the copy.
    AvailabilityGrid1->SetAvailabilityList(dialog.Court->FAvailability.get());
    CourtAvailabilityChanged = true;
}

// Applies the current court before leaving it; when a check fails, the dialog stays on that court
// with the message shown. Without a list the court is still saved, but there is nowhere to go.
void TfrmCourtProperties::WalkList(int step)
{
    if (!Apply() || !LV)
        return;
    QTreeWidgetItem* current = LV->currentItem();
    if (!current || !current->isSelected())
        return;
    const int index = LV->indexOfTopLevelItem(current) + step;
    // The walk stops at both ends and does not wrap: in a list of five, Next on row 4 gives index
    // 5 and ends here.
    if (index < 0 || index >= LV->topLevelItemCount())
        return;
    QTreeWidgetItem* next = LV->topLevelItem(index);
    // The caller's list is moved along with the dialog, since the next step starts from its
    // current and selected row.
    LV->clearSelection();
    LV->setCurrentItem(next);
    next->setSelected(true);
    LV->setFocus();
    LV->scrollToItem(next);
    SetCourt(CourtOfLine(next));
}

// --- court selection

TfrmSelectCourt::TfrmSelectCourt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectCourt"));
    setWindowTitle(QStringLiteral("Select %1").arg(CourtTerms[0]));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    lvCourts = new QTreeWidget(this);
    lvCourts->setObjectName(QStringLiteral("lvCourts"));
    lvCourts->setHeaderHidden(true);
    lvCourts->setRootIsDecorated(false);
    lvCourts->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(lvCourts, 1);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    btnOK = NewCourtButton(this, "btnOK", QStringLiteral("OK"));
    // Enter confirms the choice here although auto default is off for both buttons.
    btnOK->setDefault(true);
    btnCancel = NewCourtButton(this, "btnCancel", QStringLiteral("Cancel"));
    footer->addWidget(btnOK);
    footer->addWidget(btnCancel);
    layout->addLayout(footer);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectCourt::OKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click takes the same path as OK, including its check of the selection.
    connect(lvCourts, &QTreeWidget::itemDoubleClicked, this, &TfrmSelectCourt::OKClick);
    resize(300, 360);
}

// The lines are made when the dialog is shown and not in the constructor, because callers assign
// Images after constructing it. The list is cleared first, so showing the dialog again does not
// double the lines.
void TfrmSelectCourt::showEvent(QShowEvent* event)
{
    lvCourts->clear();
    if (::Tournament)
        for (TCourt* court : *::Tournament->Courts) {
            auto* line = new QTreeWidgetItem(lvCourts, {court->FullName()});
            line->setIcon(0, CourtIcon(Images));
            line->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(court)));
        }
    QDialog::showEvent(event);
}

void TfrmSelectCourt::OKClick()
{
    QTreeWidgetItem* line = lvCourts->currentItem();
    // Without a selected line the dialog stays open, so after an accept Court is the court of a
    // line the user had selected.
    if (!line || !line->isSelected())
        return;
    Court = CourtOfLine(line);
    accept();
}

// --- creating courts

TfrmCreateCourts::TfrmCreateCourts(QWidget* parent) : QDialog(parent), AsksSurface(TournamentAsksCourtSurface())
{
    setObjectName(QStringLiteral("frmCreateCourts"));
    setWindowTitle(QStringLiteral("Create %1").arg(CourtTerms[2]));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    udNumber = new QSpinBox(this);
    udNumber->setObjectName(QStringLiteral("udNumber"));
    udNumber->setRange(0, 100);
    udNumber->setValue(4);
    edtPrefix = new QLineEdit(this);
    edtPrefix->setObjectName(QStringLiteral("edtPrefix"));
    rbNumbers = new QRadioButton(QStringLiteral("Numbers"), this);
    rbNumbers->setObjectName(QStringLiteral("rbNumbers"));
    rbNumbers->setChecked(true);
    rbLetters = new QRadioButton(QStringLiteral("Letters"), this);
    rbLetters->setObjectName(QStringLiteral("rbLetters"));
    lblSurface = new QLabel(QStringLiteral("Surface:"), this);
    lblSurface->setObjectName(QStringLiteral("lblSurface"));
    cbSurface = new QComboBox(this);
    cbSurface->setObjectName(QStringLiteral("cbSurface"));
    grid->addWidget(new QLabel(QStringLiteral("Number:"), this), 0, 0);
    grid->addWidget(udNumber, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Prefix:"), this), 1, 0);
    grid->addWidget(edtPrefix, 1, 1);
    auto* naming = new QHBoxLayout;
    naming->addWidget(rbNumbers);
    naming->addWidget(rbLetters);
    grid->addLayout(naming, 2, 1);
    grid->addWidget(lblSurface, 3, 0);
    grid->addWidget(cbSurface, 3, 1);
    layout->addLayout(grid);
    lblSample = new QLabel(this);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setWordWrap(true);
    layout->addWidget(lblSample);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    btnOK = NewCourtButton(this, "btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancel = NewCourtButton(this, "btnCancel", QStringLiteral("Cancel"));
    footer->addWidget(btnOK);
    footer->addWidget(btnCancel);
    layout->addLayout(footer);

    lblSurface->setVisible(AsksSurface);
    cbSurface->setVisible(AsksSurface);
    if (AsksSurface)
        FillSurfaceChoice(cbSurface);

    connect(udNumber, &QSpinBox::valueChanged, this, &TfrmCreateCourts::UpdateSample);
    connect(edtPrefix, &QLineEdit::textChanged, this, &TfrmCreateCourts::UpdateSample);
    // The two radio buttons share a parent and exclude each other, so a change of either toggles
    // this one and a single connection covers both.
    connect(rbNumbers, &QRadioButton::toggled, this, &TfrmCreateCourts::UpdateSample);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCreateCourts::OKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The starting values were set before the signals were connected, so the first sample has to
    // be made by hand.
    UpdateSample();
    resize(340, 220);
}

// Gives the names for both the sample and the creation, so the user gets what the sample showed.
// With prefix "C" and 3 courts the numbers give C1, C2, C3 and the letters CA, CB, CC, as 64 + 1
// is the code of "A". From 10 courts on the numbers have at least two digits: 12 courts run from
// C01 to C12. A count of 0 gives no names.
QStringList TfrmCreateCourts::CourtNames() const
{
    QStringList names;
    const int count = udNumber->value();
    for (int n = 1; n <= count; ++n) {
        if (rbLetters->isChecked())
            names << edtPrefix->text() + QChar(64 + n);
        else
            names << edtPrefix->text() + (count > 9 ? QString::asprintf("%.02d", n) : QString::number(n));
    }
    return names;
}

void TfrmCreateCourts::UpdateSample()
{
    lblSample->setText(CourtNames().join(QStringLiteral(", ")));
}

void TfrmCreateCourts::OKClick()
{
    // The surface holds for every court of the series, so it is checked once before anything is
    // created.
    if (AsksSurface && ChosenSurface(cbSurface) == 0) {
        ShowFieldError(QStringLiteral("Please select a surface."), cbSurface);
        return;
    }
    if (!Location || !::Tournament)
        return;
    // The location is saved before any court is tied to it. This happens for a count of 0 too,
    // where the loop creates nothing and the dialog still closes as accepted.
    Location->Save();
    for (const QString& name : CourtNames()) {
        TCourt* court = ::Tournament->Courts->Add();
        court->SetLocation(Location);
        court->FName = name;
        if (AsksSurface)
            court->FCourtSurface = ChosenSurface(cbSurface);
        // Read anew for each court after SetLocation, so the value follows the location's court
        // list as the series is being created.
        court->FSortOrder = Location->FCourts->Count();
        court->Save();
    }
    accept();
}
