/*
 * Edits one item of a draw format, offering the draw types that fit the item's stage and the
 * tournament's sport and organisation. Loading fills the draw type first, because
 * EnableForDrawType derives from it which other controls are active and what the consolation list
 * holds; the remaining values are selected after that. Combo boxes keep the stored value as item
 * data, and SelectedValue supplies a fallback when nothing is selected. ApplyDrawFormatItem runs
 * its checks before the first write, so a refused change leaves the item as it was.
 */
#include "setup/DrawFormatItemProperties.h"

#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "model/core/Tournament.h"
#include "model/events/Leagues.h"
#include "setup/GroupSizes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
const int kMaxDrawTypeEntries = 4; // the home-and-away and three-times round robins

// Gives 0 when no tournament is open, so the constructor and DrawTypes can run without one.
int TournamentSport()
{
    return ::Tournament ? ::Tournament->FSport : 0;
}

int TournamentOrganization()
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

// The value of the selected item; the fallback when none is selected.
int SelectedValue(const QComboBox* box, int fallback)
{
    return box->currentIndex() < 0 ? fallback : box->currentData().toInt();
}
} // namespace

// Every stage type other than stMainDraw gets the qualifying list. The additions are independent
// of each other: a judo main draw has five types, and seven when the organisation is 17 as well.
QList<int> TfrmDrawFormatItemProperties::DrawTypes(int stageType)
{
    const bool organization17 = TournamentOrganization() == 17;
    if (stageType != stMainDraw) {
        QList<int> types = {dcQualifyingDraw};
        if (organization17)
            types << dcRoundRobin;
        return types;
    }
    QList<int> types = {dcElimination, dcRoundRobin, dcRoundRobinPlayoff};
    if (organization17)
        types << dcCompass << dcRoundRobinCompass;
    if (TournamentSport() == spJudo)
        types << dcRoundRobinHomeAndAway << dcRoundRobin3Times;
    return types;
}

TfrmDrawFormatItemProperties::TfrmDrawFormatItemProperties(QWidget* parent)
    : TSetupForm(parent, QStringLiteral("Draw Format Properties"))
{
    setObjectName(QStringLiteral("frmDrawFormatItemProperties"));
    edtMaxEntries = new QSpinBox(this);
    edtMaxEntries->setObjectName(QStringLiteral("edtMaxEntries"));
    // A spin box forces values into its range, so what is loaded, typed and later stored as the
    // maximum lies between 2 and 256.
    edtMaxEntries->setRange(2, 256);
    AddFieldRow(QStringLiteral("Max Entries:"), edtMaxEntries);
    cbDrawType = new QComboBox(this);
    cbDrawType->setObjectName(QStringLiteral("cbDrawType"));
    AddFieldRow(QStringLiteral("Drawtype:"), cbDrawType);
    cbConsolation = new QComboBox(this);
    cbConsolation->setObjectName(QStringLiteral("cbConsolation"));
    lblConsolation = AddFieldRow(QStringLiteral("Consolation:"), cbConsolation, "lblConsolation");
    cbPlayoff = new QComboBox(this);
    cbPlayoff->setObjectName(QStringLiteral("cbPlayoff"));
    // The data 0 is what gets stored for no play-off; it is also the fallback in
    // ApplyDrawFormatItem when nothing is selected.
    cbPlayoff->addItem(QStringLiteral("<None>"), 0);
    for (int size : {4, 8})
        cbPlayoff->addItem(PlayOffPlacesText(size), size);
    lblPlayoff = AddFieldRow(QStringLiteral("Playoff:"), cbPlayoff, "lblPlayoff");

    auto* groups = new QLabel(QStringLiteral("Round Robin Groups"), this);
    groups->setObjectName(QStringLiteral("lblRoundRobinGroups"));
    AddFullRow(groups);
    cbGroupMethod = new QComboBox(this);
    cbGroupMethod->setObjectName(QStringLiteral("cbGroupMethod"));
    cbGroupMethod->addItem(QStringLiteral("Minimal # groups"), 1);
    cbGroupMethod->addItem(QStringLiteral("Prefer even groups"), 2);
    cbGroupMethod->addItem(QStringLiteral("Prefer 2/4/8/16 groups"), 3);
    lblGroupMethod = AddFieldRow(QStringLiteral("Grouping:"), cbGroupMethod, "lblGroupMethod");
    edtMaxGroupSize = new QSpinBox(this);
    edtMaxGroupSize->setObjectName(QStringLiteral("edtMaxGroupSize"));
    // The same clamping applies to the group size, including a size handed back by the "Sizes"
    // dialog.
    edtMaxGroupSize->setRange(4, 16);
    lblMaxGroupSize = AddFieldRow(QStringLiteral("Max Size:"), edtMaxGroupSize, "lblMaxGroupSize");
    btnSizes = new QPushButton(QStringLiteral("Sizes"), this);
    btnSizes->setObjectName(QStringLiteral("btnSizes"));
    btnSizes->setAutoDefault(false);
    AddFullRow(btnSizes);
    cbNumToPlayoff = new QComboBox(this);
    cbNumToPlayoff->setObjectName(QStringLiteral("cbNumToPlayoff"));
    for (int n : {1, 2})
        cbNumToPlayoff->addItem(QString::number(n), n);
    lblNumToPlayoff = AddFieldRow(QStringLiteral("To Playoff:"), cbNumToPlayoff, "lblNumToPlayoff");

    lblQualifyingDraw = new QLabel(QStringLiteral("Qualifying Draw"), this);
    lblQualifyingDraw->setObjectName(QStringLiteral("lblQualifyingDraw"));
    AddFullRow(lblQualifyingDraw);
    cbNumQualifiers = new QComboBox(this);
    cbNumQualifiers->setObjectName(QStringLiteral("cbNumQualifiers"));
    // The list has gaps, so a stored number such as 7 has no item of its own.
    for (int n : {1, 2, 3, 4, 5, 6, 8, 12, 16, 24, 32, 64})
        cbNumQualifiers->addItem(QString::number(n), n);
    lblNumQualifiers = AddFieldRow(QStringLiteral("Qualifiers:"), cbNumQualifiers, "lblNumQualifiers");
    AddFooter(true);

    // Judo makes no qualifying draws.
    if (TournamentSport() == spJudo)
        for (QWidget* w : std::initializer_list<QWidget*>{lblQualifyingDraw, lblNumQualifiers, cbNumQualifiers})
            w->setVisible(false);
    // Connected after the controls exist, since EnableForDrawType touches nearly all of them. The
    // draw type list is still empty here and is filled by SetDrawFormatItem.
    connect(cbDrawType, &QComboBox::currentIndexChanged, this, [this] { EnableForDrawType(); });
    connect(btnSizes, &QPushButton::clicked, this, &TfrmDrawFormatItemProperties::btnSizesClick);
    resize(380, 420);
}

void TfrmDrawFormatItemProperties::SetDrawFormatItem(TDrawFormatItem* aDrawFormatItem)
{
    DrawFormatItem = aDrawFormatItem;
    if (!DrawFormatItem)
        return;
    edtMaxEntries->setValue(DrawFormatItem->FMaxEntries);
    {
        // Clearing the list and adding its first item both change the current index. Unblocked,
        // each change would run EnableForDrawType for a passing draw type; instead it runs once
        // below, with the final selection.
        const QSignalBlocker block(cbDrawType);
        cbDrawType->clear();
        for (int type : DrawTypes(DrawFormatItem->FStageType))
            cbDrawType->addItem(DrawFormatTypeName(type), type);
        SelectItemData(cbDrawType, DrawFormatItem->FDrawComposition);
    }
    // Also rebuilds the consolation list and selects the item's consolation in it, which is why
    // that value is missing from the selections below. It reads DrawFormatItem, so the member has
    // to be set before this call.
    EnableForDrawType();
    SelectItemData(cbPlayoff, DrawFormatItem->FPlayoffSize);
    SelectItemData(cbGroupMethod, DrawFormatItem->FGroupMethod);
    edtMaxGroupSize->setValue(DrawFormatItem->FMaxGroupSize);
    SelectItemData(cbNumToPlayoff, DrawFormatItem->FNumToPlayoff);
    SelectItemData(cbNumQualifiers, DrawFormatItem->FNumQualifiers);
}

// Works from the selected draw type in three steps: empty the consolation list, let the switch
// raise the flags of the fields this type uses, then apply the flags to fields and labels
// together. As the consolation is reselected from the item, switching from elimination to another
// type and back shows the stored consolation again, not an unsaved choice.
void TfrmDrawFormatItemProperties::EnableForDrawType()
{
    cbConsolation->clear();
    cbConsolation->addItem(QStringLiteral("<None>"), int(ctNone));
    // Adding the first item to an empty combo box selects it. Undoing that leaves the disabled box
    // blank for types without a consolation, and ApplyDrawFormatItem then stores ctNone through
    // its fallback.
    cbConsolation->setCurrentIndex(-1);
    bool consolation = false, groupMethod = false, maxGroupSize = false, numToPlayoff = false;
    bool qualifiers = false, playoff = false;
    // With no draw type selected the fields are enabled as for a round robin with play-off.
    switch (SelectedValue(cbDrawType, dcRoundRobinPlayoff)) {
    case dcElimination: {
        // Besides "<None>", judo offers two repechage forms and other sports three consolation
        // types.
        const QList<int> types = TournamentSport() == spJudo ? QList<int>{ctRepechageSemiFinalist, ctRepechageAllRounds}
                                                             : QList<int>{ctFirstRound, ctFirstMatch, ctCustom};
        for (int type : types)
            cbConsolation->addItem(ConsolationTypeName(type), type);
        SelectItemData(cbConsolation, DrawFormatItem ? DrawFormatItem->FConsolation : int(ctNone));
        consolation = playoff = true;
        break;
    }
    case dcRoundRobinPlayoff:
        groupMethod = maxGroupSize = numToPlayoff = playoff = true;
        break;
    case dcRoundRobin:
        groupMethod = maxGroupSize = true;
        break;
    case dcQualifyingDraw:
        qualifiers = true;
        break;
    case dcCompass:
        break;
    case dcRoundRobinCompass:
        groupMethod = maxGroupSize = numToPlayoff = true;
        break;
    default:
        // The home-and-away and three-times round robins come here. They show "<None>" as
        // consolation and use just the group size.
        cbConsolation->setCurrentIndex(0);
        maxGroupSize = true;
        break;
    }
    // Disabling a field does not clear it: ApplyDrawFormatItem still reads it, so a play-off size
    // of 8 survives a switch to plain round robin and is there again on switching back. The
    // consolation is the exception, as its list is rebuilt.
    const std::pair<QWidget*, bool> states[] = {{cbConsolation, consolation},
                                                {lblConsolation, consolation},
                                                {cbGroupMethod, groupMethod},
                                                {lblGroupMethod, groupMethod},
                                                {edtMaxGroupSize, maxGroupSize},
                                                {lblMaxGroupSize, maxGroupSize},
                                                {cbNumToPlayoff, numToPlayoff},
                                                {lblNumToPlayoff, numToPlayoff},
                                                {cbNumQualifiers, qualifiers},
                                                {lblNumQualifiers, qualifiers},
                                                {cbPlayoff, playoff},
                                                {lblPlayoff, playoff}};
    for (const auto& [widget, enabled] : states)
        widget->setEnabled(enabled);
}

bool TfrmDrawFormatItemProperties::ApplyDrawFormatItem()
{
    if (!DrawFormatItem)
        return false;
    const int maxEntries = edtMaxEntries->value();
    // Items of one format and stage are told apart by their maximum, and the list of the draw
    // format starts each range just above the previous maximum. Two items with 16 would make the
    // second range "17-16". A main draw and a qualifying item may both have 16, and the item
    // itself is skipped so that it can be saved unchanged.
    if (::Tournament)
        for (TDrawFormatItem* other : *::Tournament->DrawFormatItems)
            if (other != DrawFormatItem && other->FDrawFormat == DrawFormatItem->FDrawFormat &&
                other->FStageType == DrawFormatItem->FStageType && other->FMaxEntries == maxEntries) {
                ShowFieldError(QStringLiteral("You already have a drawformat with this number of max entries."),
                               edtMaxEntries);
                return false;
            }
    const int drawType = SelectedValue(cbDrawType, dcElimination);
    if (drawType == dcRoundRobinHomeAndAway || drawType == dcRoundRobin3Times) {
        const QString name = DrawFormatTypeName(drawType);
        // Four entries pass and five are refused for these two types; other draw types have no
        // such limit.
        if (maxEntries > kMaxDrawTypeEntries) {
            ShowFieldError(QStringLiteral("Drawtype %1 cannot be used for more than %2 entries.")
                               .arg(name)
                               .arg(kMaxDrawTypeEntries),
                           edtMaxEntries);
            return false;
        }
        if (edtMaxGroupSize->value() < maxEntries) {
            ShowFieldError(
                QStringLiteral("For drawtype %1 the max RR size should be equal or larger than the number of entries.")
                    .arg(name),
                edtMaxGroupSize);
            return false;
        }
    }
    DrawFormatItem->FMaxEntries = maxEntries;
    DrawFormatItem->FDrawComposition = drawType;
    DrawFormatItem->FPlayoffSize = SelectedValue(cbPlayoff, 0);
    DrawFormatItem->FConsolation = SelectedValue(cbConsolation, ctNone);
    // A grouping or number of qualifiers the lists do not offer stays as it was: a negative one would
    // reach the draw making.
    DrawFormatItem->SetGroupMethod(SelectedValue(cbGroupMethod, DrawFormatItem->FGroupMethod));
    DrawFormatItem->FMaxGroupSize = edtMaxGroupSize->value();
    DrawFormatItem->SetNumToPlayoff(SelectedValue(cbNumToPlayoff, 0));
    DrawFormatItem->SetNumQualifiers(SelectedValue(cbNumQualifiers, DrawFormatItem->FNumQualifiers));
    DrawFormatItem->Save();
    return true;
}

// Hands over what the controls show now, saved or not, with -1 for no selected grouping. The
// results go back into the controls and reach the item through ApplyDrawFormatItem.
void TfrmDrawFormatItemProperties::btnSizesClick()
{
    TfrmGroupSizes sizes(this);
    sizes.GroupSize = edtMaxGroupSize->value();
    sizes.GroupMethod = SelectedValue(cbGroupMethod, -1);
    sizes.exec();
    // The result of exec is not looked at, so size and grouping are taken over however the dialog
    // was closed. The dialog object still lives here, so its controls can be read.
    edtMaxGroupSize->setValue(sizes.edtGroupSize->value());
    SelectItemData(cbGroupMethod, sizes.SelectedMethod());
}
