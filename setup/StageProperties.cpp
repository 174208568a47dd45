/*
 * Edits a stage's name, type and two scoring formats. The constructor fills the boxes before
 * SetStage selects the stage's values in them, and ApplyChanges checks name and type before it
 * changes the stage. Formats travel as pointers in the item data, with null for the tournament
 * default. The edition and the kind of stage decide which rows are visible or editable; nothing
 * here shows or enables them again, so one dialog suits one stage.
 */
#include "setup/StageProperties.h"

#include "model/core/EnumTexts.h"
#include "model/core/Tournament.h"
#include "model/events/Events.h"
#include "model/matches/Matches.h"
#include "platform/system/Edition.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The types a stage may be given, in the order offered. The main draw, alternates and exclude stages are
// made by the event itself and never chosen.
const int kChoosableStageTypes[] = {stQualifying,  stPreQualifying, stPlayoff,      stGroupStage,
                                    stLuckyLosers, stConsolation,   stQConsolation, stExtra};

// Items and lookups both wrap their pointer here, so the types match and a format is found by
// identity, even if two share a name.
QVariant FormatData(TScoringFormat* format)
{
    return QVariant::fromValue(static_cast<void*>(format));
}
} // namespace

TfrmStageProperties::TfrmStageProperties(QWidget* parent) : TSetupForm(parent, QStringLiteral("Stage Properties"))
{
    setObjectName(QStringLiteral("frmStageProperties"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    AddFieldRow(QStringLiteral("Name:"), edtName);
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    lblType = AddFieldRow(QStringLiteral("Type:"), cbType, "lblType");
    cbScoringFormatMain = new QComboBox(this);
    cbScoringFormatMain->setObjectName(QStringLiteral("cbScoringFormatMain"));
    lblScoringFormatMain = AddFieldRow(QStringLiteral("Scoring Format:"), cbScoringFormatMain, "lblScoringFormatMain");
    cbScoringFormatCons = new QComboBox(this);
    cbScoringFormatCons->setObjectName(QStringLiteral("cbScoringFormatCons"));
    lblScoringFormatCons = AddFieldRow(QStringLiteral("Consolation:"), cbScoringFormatCons, "lblScoringFormatCons");
    AddFooter(true, "Button1", "Button2", "Button3");
    SetHelpContext(this, 6006);

    // The federation editions play every draw of a stage with one format.
    if (IsFederationEdition(Edition())) {
        lblScoringFormatCons->setVisible(false);
        cbScoringFormatCons->setVisible(false);
    }
    for (int type : kChoosableStageTypes)
        cbType->addItem(StageTypeName(type), type);
    // Adding the first item selects it; clearing that keeps a type nobody chose from being stored.
    cbType->setCurrentIndex(-1);
    FillScoringFormats();
    resize(360, 200);
}

void TfrmStageProperties::FillScoringFormats()
{
    for (QComboBox* box : {cbScoringFormatMain, cbScoringFormatCons}) {
        // Refilling drops the selection and returns to the default entry, so it has to happen
        // before SetStage picks the stage's formats.
        box->clear();
        box->addItem(QStringLiteral("<Use tournament default>"), FormatData(nullptr));
        if (::Tournament)
            for (TScoringFormat* format : *::Tournament->ScoringFormats)
                box->addItem(format->FName, FormatData(format));
        box->setCurrentIndex(0);
    }
}

void TfrmStageProperties::SetStage(TStage* aStage)
{
    Stage = aStage;
    if (!Stage)
        return;
    edtName->setText(Stage->FName);
    const int type = Stage->FStageType;
    // The constructor does not offer these types, so the stage's own type is added for display and
    // the box is locked; ApplyChanges reads the same type back from it.
    if (type == stMainDraw || type == stAlternates || type == stExclude) {
        edtName->setEnabled(false);
        cbType->addItem(StageTypeName(type), type);
        cbType->setEnabled(false);
    }
    // The hidden boxes are still given the stage's formats below, so ApplyChanges hands back what
    // the stage already had.
    if (!Stage->CanHaveDraws())
        for (QWidget* w : std::initializer_list<QWidget*>{lblScoringFormatMain, cbScoringFormatMain,
                                                          lblScoringFormatCons, cbScoringFormatCons})
            w->setVisible(false);
    SelectItemData(cbType, type);
    SelectItemData(cbScoringFormatMain, FormatData(Stage->FScoringFormat));
    SelectItemData(cbScoringFormatCons, FormatData(Stage->FScoringFormatCons));
}

// Without a selection the stage's format was not found among the tournament's, and returning the
// current one keeps it from being replaced by the default. With the first entry selected the
// result is null, which stands for the tournament default.
TScoringFormat* TfrmStageProperties::SelectedFormat(const QComboBox* box, TScoringFormat* current) const
{
    if (box->currentIndex() < 0)
        return current;
    return static_cast<TScoringFormat*>(box->currentData().value<void*>());
}

bool TfrmStageProperties::ApplyChanges()
{
    if (!Stage)
        return false;
    if (edtName->text().trimmed().isEmpty()) {
        ShowFieldError(QStringLiteral("Please enter a stage name."), edtName);
        return false;
    }
    // Reached when the stage's stored type is not in the box, since SelectItemData then leaves
    // nothing selected.
    if (cbType->currentIndex() < 0) {
        ShowFieldError(QStringLiteral("Please select a stage type."), cbType);
        return false;
    }
    Stage->FName = edtName->text();
    Stage->FStageType = cbType->currentData().toInt();
    Stage->SetScoringFormat(SelectedFormat(cbScoringFormatMain, Stage->FScoringFormat));
    // The federation editions neither show nor change the consolation format.
    if (!IsFederationEdition(Edition()))
        Stage->SetScoringFormatCons(SelectedFormat(cbScoringFormatCons, Stage->FScoringFormatCons));
    Stage->Save();
    return true;
}
