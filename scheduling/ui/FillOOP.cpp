/*
 * Asks for a location and the number of rounds between matches, then lets FillOrderOfPlay fill the
 * order of play and closes. The constructor leaves MatchList empty and does not set OrderOfPlay,
 * so both have to be supplied before OK is pressed. Afterwards Placed holds the engine's result.
 */
#include "scheduling/ui/FillOOP.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "scheduling/PlanOOPEngine.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int FillLocationImage = 49;
}

TfrmFillOOP::TfrmFillOOP(QWidget* AOwner, TImageList* Images)
    : QDialog(AOwner), MatchList(std::make_unique<TMatchList>())
{
    setObjectName(QStringLiteral("frmFillOOP"));
    setWindowTitle(QStringLiteral("Fill Order of Play"));
    cbLocation = new QComboBox(this);
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    // The null pointer stands for all locations and is handed to the engine as it is. Without a
    // tournament this is the only entry.
    cbLocation->addItem(QStringLiteral("<All>"), QVariant::fromValue(static_cast<void*>(nullptr)));
    if (TTournament* t = ::Tournament)
        for (TLocation* location : *t->Locations)
            cbLocation->addItem(Images && FillLocationImage < Images->Count()
                                    ? QIcon(Images->Picture(FillLocationImage))
                                    : QIcon(),
                                location->FName, QVariant::fromValue(static_cast<void*>(location)));
    cbLocation->setCurrentIndex(0);
    udRoundsBetweenMatches = new QSpinBox(this);
    udRoundsBetweenMatches->setObjectName(QStringLiteral("udRoundsBetweenMatches"));
    // Set before the value, because the spin box clamps to its range: a stored 30 shows as 20.
    udRoundsBetweenMatches->setRange(0, 20);
    udRoundsBetweenMatches->setValue(DM ? ReadSettingInteger(QStringLiteral("RoundsBetweenMatches"), 1) : 1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Location:"), cbLocation);
    form->addRow(QStringLiteral("Rounds between matches:"), udRoundsBetweenMatches);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmFillOOP::~TfrmFillOOP() = default;

void TfrmFillOOP::btnOKClick()
{
    // Written before the run, so the choice is remembered even when filling fails; Cancel stores
    // nothing.
    WriteSettingInteger(QStringLiteral("RoundsBetweenMatches"), udRoundsBetweenMatches->value());
    auto* location = static_cast<TLocation*>(cbLocation->currentData().value<void*>());
    // Keeps a second click from starting another run while this one is working.
    btnOK->setEnabled(false);
    SetScreenCursor(Qt::WaitCursor);
    try {
        // Cells missing from an order of play not on screen are made by the engine's search.
        Placed = FillOrderOfPlay(::Tournament, OrderOfPlay, *MatchList, location, udRoundsBetweenMatches->value());
    } catch (...) {
        // The cursor is restored on this path too before the exception goes on, and accept is then
        // never reached.
        SetScreenCursor(Qt::ArrowCursor);
        throw;
    }
    SetScreenCursor(Qt::ArrowCursor);
    // Closes as accepted whatever the count, so a caller must look at Placed to learn how the run
    // went.
    accept();
}
