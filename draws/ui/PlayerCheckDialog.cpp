/*
 * Builds the dialog's widgets in code, fills them from the stored options and turns them back into
 * one options value when OK is pressed. SetOptions and Options mirror each other over the same
 * check boxes and counters, so a new check has to be added to both as well as to the constructor.
 * OKClick takes a single snapshot of the options and uses it for the check and for the store. The
 * report does not get its findings from a return value: it reads the tournament's PlayerCheckList
 * once the check has run.
 */
#include "draws/ui/PlayerCheckDialog.h"

#include "draws/PlayerCheck.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/core/Tournament.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Forms.h"
#include "reports/drawmaking/qrPlayerCheck.h"
#include "reports/framework/QROrvanePreview.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The organisation that rates its players instead of giving them levels.
constexpr int OrganizationWithRatings = 17;

// The object name is set apart from the caption so that a box can be looked up by a fixed name
// while its caption varies, as it does for the two level boxes.
QCheckBox* CheckBox(const QString& caption, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The range also limits what SetOptions can show: QSpinBox clamps, so a stored maximum of 120
// appears as 99, and OK then stores 99.
QSpinBox* Counter(const QString& name, QWidget* parent)
{
    auto* counter = new QSpinBox(parent);
    counter->setObjectName(name);
    counter->setRange(0, 99);
    return counter;
}

} // namespace

TfrmPlayerCheck::TfrmPlayerCheck(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlayerCheck"));
    setWindowTitle(QStringLiteral("Player Check"));
    // The dialog can be built without an open tournament; it then uses the level captions.
    const bool ratings = ::Tournament && ::Tournament->FOrganization == OrganizationWithRatings;

    auto* checks = new QGroupBox(this);
    auto* grid = new QGridLayout(checks);
    cbAddress = CheckBox(QStringLiteral("Address"), QStringLiteral("cbAddress"), checks);
    cbGender = CheckBox(QStringLiteral("Gender"), QStringLiteral("cbGender"), checks);
    cbDateOfBirth = CheckBox(QStringLiteral("Date of Birth"), QStringLiteral("cbDateOfBirth"), checks);
    cbMemberID = CheckBox(QStringLiteral("Member ID"), QStringLiteral("cbMemberID"), checks);
    cbClub = CheckBox(QStringLiteral("Club"), QStringLiteral("cbClub"), checks);
    const QString level = ratings ? QStringLiteral("Rating") : SportLevelCaption(QStringLiteral("Level"));
    cbSinglesLevel = CheckBox(QStringLiteral("Singles ") + level, QStringLiteral("cbSinglesLevel"), checks);
    cbDoublesLevel = CheckBox(QStringLiteral("Doubles ") + level, QStringLiteral("cbDoublesLevel"), checks);
    cbEvents = CheckBox(QStringLiteral("Events"), QStringLiteral("cbEvents"), checks);
    cbEmail = CheckBox(QStringLiteral("Email"), QStringLiteral("cbEmail"), checks);
    // The array order is the display order, and its length must match the bound of the loop below.
    const QCheckBox* order[] = {cbAddress, cbGender,       cbDateOfBirth, cbMemberID, cbClub,
                                cbSinglesLevel, cbDoublesLevel, cbEvents,      cbEmail};
    // Fills the grid column by column, five boxes high: index 4 (Club) lands in row 4 of column 0,
    // index 5 (singles level) in row 0 of column 1, and index 8 (Email) in row 3 of column 1.
    for (int i = 0; i < 9; ++i)
        grid->addWidget(const_cast<QCheckBox*>(order[i]), i % 5, i / 5);

    auto* limits = new QFormLayout;
    edtMaxEvents = Counter(QStringLiteral("edtMaxEvents"), this);
    edtMaxSingles = Counter(QStringLiteral("edtMaxSingles"), this);
    edtMaxDoubles = Counter(QStringLiteral("edtMaxDoubles"), this);
    edtMaxMixed = Counter(QStringLiteral("edtMaxMixed"), this);
    limits->addRow(QStringLiteral("Max Events:"), edtMaxEvents);
    limits->addRow(QStringLiteral("Max Singles:"), edtMaxSingles);
    limits->addRow(QStringLiteral("Max Doubles:"), edtMaxDoubles);
    limits->addRow(QStringLiteral("Max Mixed:"), edtMaxMixed);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* top = new QHBoxLayout;
    top->addWidget(checks);
    top->addLayout(limits);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // OK goes through OKClick instead of straight to accept, because the dialog stays open behind
    // the check and the preview.
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A caller can replace this after construction; an empty function skips the preview, but the
    // choices are still stored.
    OnPreview = [](TQuickRep& report) { TQRCustomPreviewInterface::ShowModal(report); };

    // Has to come after all boxes and counters are created, since SetOptions writes to each of
    // them.
    SetOptions(ReadPlayerCheckOptions());
}

// Checks is a bit set that starts at 0 and gains one bit for each ticked box: Address and Email
// alone give pcAddress | pcEmail.
TPlayerCheckOptions TfrmPlayerCheck::Options() const
{
    TPlayerCheckOptions options;
    options.Checks = 0;
    const std::pair<const QCheckBox*, TPlayerCheckBit> bits[] = {
        {cbAddress, pcAddress},           {cbGender, pcGender},           {cbDateOfBirth, pcDateOfBirth},
        {cbMemberID, pcMemberID},         {cbClub, pcClub},               {cbSinglesLevel, pcSinglesLevel},
        {cbDoublesLevel, pcDoublesLevel}, {cbEvents, pcEvents},           {cbEmail, pcEmail}};
    for (const auto& [box, bit] : bits)
        if (box->isChecked())
            options.Checks |= bit;
    options.MaxEvents = edtMaxEvents->value();
    options.MaxSingles = edtMaxSingles->value();
    options.MaxDoubles = edtMaxDoubles->value();
    options.MaxMixed = edtMaxMixed->value();
    return options;
}

void TfrmPlayerCheck::SetOptions(const TPlayerCheckOptions& options)
{
    cbAddress->setChecked(options.Has(pcAddress));
    cbGender->setChecked(options.Has(pcGender));
    cbDateOfBirth->setChecked(options.Has(pcDateOfBirth));
    cbMemberID->setChecked(options.Has(pcMemberID));
    cbClub->setChecked(options.Has(pcClub));
    cbSinglesLevel->setChecked(options.Has(pcSinglesLevel));
    cbDoublesLevel->setChecked(options.Has(pcDoublesLevel));
    cbEvents->setChecked(options.Has(pcEvents));
    cbEmail->setChecked(options.Has(pcEmail));
    edtMaxEvents->setValue(options.MaxEvents);
    edtMaxSingles->setValue(options.MaxSingles);
    edtMaxDoubles->setValue(options.MaxDoubles);
    edtMaxMixed->setValue(options.MaxMixed);
}

// Without a tournament nothing is checked or stored, and the dialog stays open.
void TfrmPlayerCheck::OKClick()
{
    if (!::Tournament)
        return;
    const TPlayerCheckOptions options = Options();
    {
        // The inner block ends before the preview opens, so the destructor of the guard below
        // brings back the arrow cursor in time, and also when CheckPlayers throws.
        SetScreenCursor(Qt::WaitCursor);
        struct TRestoreCursor {
            ~TRestoreCursor() { SetScreenCursor(Qt::ArrowCursor); }
        } restore;
        CheckPlayers(::Tournament, options);
    }
    TqrPlayerCheck report;
    SetupReportPrinter(report);
    // The report gets a plain pointer while the tournament keeps the list, so the list must stay
    // alive until the preview has returned.
    report.Init(::Tournament->PlayerCheckList.get());
    if (OnPreview)
        OnPreview(report);
    // Reached only after the preview returns; Cancel never comes here and leaves the stored
    // options as they were.
    WritePlayerCheckOptions(options);
    accept();
}
