/*
 * Builds small ready-made widgets and fills a court combo whose entries carry a model object
 * pointer as their data. A null pointer stands for the entry that filters nothing, so callers read
 * a choice back as an object or as none.
 */
#include "scheduling/ui/PlanWidgets.h"

#include "foundation/OrvaneComboBoxEx.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"

#include <QIcon>
#include <QLabel>
#include <QSpinBox>

QSpinBox* UpDown(QWidget* parent, const char* name, int low, int high, int step)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

QLabel* Swatch(QWidget* parent, TColor colour)
{
    auto* square = new QLabel(parent);
    square->setFixedSize(14, 14);
    square->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black").arg(ColorToQColor(colour).name()));
    return square;
}

void FillCourtFilterItems(TOrvaneComboBoxEx* box, TLocation* location, TTournament* t, const QIcon& courtPicture)
{
    box->clear();
    // Sorting stays off while filling, so the unfiltered entry is at index 0 when it is chosen.
    box->SetSorted(false);
    box->addItem(QStringLiteral("<All %1>").arg(CourtTerms[2]), Pointer(nullptr));
    box->setCurrentIndex(0);
    if (location) {
        for (TCourt* court : *location->FCourts)
            box->addItem(courtPicture, court->FName, Pointer(court));
    } else if (t) {
        for (TCourt* court : *t->Courts)
            box->addItem(courtPicture,
                         court->FLocation ? court->FName + QStringLiteral(" - ") + court->FLocation->FName
                                          : court->FName,
                         Pointer(court));
    }
    box->SetSorted(true);
    // Sorting can move that entry, so it is found again by its null data instead of by position.
    box->setCurrentIndex(IndexOfObject<TCourt>(box, nullptr));
}
