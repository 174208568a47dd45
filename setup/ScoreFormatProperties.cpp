/*
 * Edits a scoring format, with choices that depend on the sport read once in the constructor.
 * SetTypes and LastSetTypes supply codes with captions, and the code travels as item data, so
 * stored values do not depend on the order of a list. SetScoreFormat loads the fields,
 * UpdateVisibility follows the chosen set type, and ApplyScoringFormat validates the name before
 * it writes and saves anything.
 */
#include "setup/ScoreFormatProperties.h"

#include "model/core/Tournament.h"
#include "model/matches/Matches.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {
const int kCustomSetType = 999;
const int kAcceptAnything = 1000;

bool IsTennisLike(int sport)
{
    return sport == spTennis || sport == spPadel;
}

// The set types 101 to 113 that tennis and padel play.
const QList<std::pair<int, QString>>& TennisSetTypes()
{
    // Built on the first call and shared afterwards. UpdateVisibility tests for 101 to 113
    // literally, so a new code outside that range would hide the last set row until the test is
    // widened.
    static const QList<std::pair<int, QString>> types = {
        {101, QStringLiteral("Match Tie-break (10)")},
        {102, QStringLiteral("Match Tie-break (record as [1-0])")},
        {103, QStringLiteral("Tie-break (7)")},
        {104, QStringLiteral("Short Set (Tie-break at 4-4)")},
        {105, QStringLiteral("Long Set (No Tie-break)")},
        {106, QStringLiteral("Mini Tennis Match Tie-Break (10)")},
        {107, QStringLiteral("Mini Tennis Tie-Break (7)")},
        {108, QStringLiteral("Pro set (tb at 8-8)")},
        {109, QStringLiteral("FAST4 Set")},
        {110, QStringLiteral("FAST4 Match Tie-Break (10)")},
        {111, QStringLiteral("First to 4 (no Tie-Break)")},
        {112, QStringLiteral("Tie-Break first to 7 (7-6)")},
        {113, QStringLiteral("Match Tie-break (15)")},
    };
    return types;
}

QString NormalSetCaption(int sport)
{
    switch (sport) {
    case spTennis:
    case spPadel:
        return QStringLiteral("Normal set (Tie-break at 6-6)");
    case spSquash:
        return QStringLiteral("Par 11");
    case spBadminton:
        return QStringLiteral("21 points (30)");
    case spTableTennis:
        return QStringLiteral("Game to 11");
    default:
        return QStringLiteral("Default");
    }
}
} // namespace

// Type 0 comes first, so a freshly filled box starts on it. The sport's own types follow, and the
// codes 1000 and 999 close the list; a sport without extras gets just these three.
QList<std::pair<int, QString>> TfrmScoreFormatProperties::SetTypes(int sport)
{
    QList<std::pair<int, QString>> types = {{0, NormalSetCaption(sport)}};
    if (IsTennisLike(sport))
        types += TennisSetTypes();
    if (sport == spBadminton)
        types += {{301, QStringLiteral("11 points")},
                  {304, QStringLiteral("11 points (15)")},
                  {305, QStringLiteral("11 points (13)")},
                  {306, QStringLiteral("15 points (21)")},
                  {351, QStringLiteral("Crossminton")}};
    if (sport == spSquash)
        types += {299, QStringLiteral("Racketlon")};
    if (sport == spPickleball)
        types += {{1601, QStringLiteral("Pickleball 11 Points")},
                  {1602, QStringLiteral("Pickleball 15 Points")},
                  {1603, QStringLiteral("Pickleball 21 Points")}};
    types += {{kAcceptAnything, QStringLiteral("Accept Anything")}, {kCustomSetType, QStringLiteral("Custom")}};
    return types;
}

// Unlike SetTypes, this puts type 0 after the special sets and offers no Custom, so the box starts
// on code 101 until a format is loaded.
QList<std::pair<int, QString>> TfrmScoreFormatProperties::LastSetTypes(int sport)
{
    if (!IsTennisLike(sport))
        return {};
    QList<std::pair<int, QString>> types = TennisSetTypes();
    types += {{0, NormalSetCaption(sport)}, {kAcceptAnything, QStringLiteral("Accept Anything")}};
    return types;
}

TfrmScoreFormatProperties::TfrmScoreFormatProperties(QWidget* parent)
    : TSetupForm(parent, QStringLiteral("Scoringformat Properties"))
{
    setObjectName(QStringLiteral("frmScoreFormatProperties"));
    FSport = ::Tournament ? ::Tournament->FSport : 0;
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    AddFieldRow(QStringLiteral("Name:"), edtName);
    edtNumSets = new QSpinBox(this);
    edtNumSets->setObjectName(QStringLiteral("edtNumSets"));
    edtNumSets->setRange(1, 7);
    AddFieldRow(QStringLiteral("Best of:"), edtNumSets);
    cbSetType = new QComboBox(this);
    cbSetType->setObjectName(QStringLiteral("cbSetType"));
    for (const auto& [code, caption] : SetTypes(FSport))
        cbSetType->addItem(caption, code);
    AddFieldRow(QStringLiteral("Set Type:"), cbSetType);
    cbLastSetType = new QComboBox(this);
    cbLastSetType->setObjectName(QStringLiteral("cbLastSetType"));
    for (const auto& [code, caption] : LastSetTypes(FSport))
        cbLastSetType->addItem(caption, code);
    lblLastSetType = AddFieldRow(QStringLiteral("Last Set:"), cbLastSetType, "lblLastSetType");
    edtScore = new QSpinBox(this);
    edtScore->setObjectName(QStringLiteral("edtScore"));
    edtScore->setRange(0, 100);
    lblScore = AddFieldRow(QStringLiteral("Score:"), edtScore, "lblScore");
    AddFooter(true);

    lblLastSetType->setVisible(HasLastSet());
    cbLastSetType->setVisible(HasLastSet());
    connect(cbSetType, &QComboBox::currentIndexChanged, this, [this] { UpdateVisibility(); });
    UpdateVisibility();
    resize(380, 220);
}

bool TfrmScoreFormatProperties::HasLastSet() const
{
    return IsTennisLike(FSport);
}

// If a format in a tennis tournament has type 301, no item matches, the index is -1 and 301 itself
// comes back.
int TfrmScoreFormatProperties::CurrentSetType() const
{
    if (cbSetType->currentIndex() >= 0)
        return cbSetType->currentData().toInt();
    return ScoringFormat ? ScoringFormat->FSettype : 0;
}

void TfrmScoreFormatProperties::UpdateVisibility()
{
    const int setType = CurrentSetType();
    const bool custom = setType == kCustomSetType;
    lblScore->setVisible(custom);
    edtScore->setVisible(custom);
    // Types 999 and 1000 allow no separate last set: choosing one hides the row, and
    // ApplyScoringFormat then stores the same code for both.
    const bool lastSet = HasLastSet() && (setType == 0 || (setType >= 101 && setType <= 113));
    lblLastSetType->setVisible(lastSet);
    cbLastSetType->setVisible(lastSet);
}

void TfrmScoreFormatProperties::SetScoreFormat(TScoringFormat* aScoringFormat)
{
    // Set before the boxes are touched, because a change of cbSetType calls UpdateVisibility,
    // which may ask this format for its code.
    ScoringFormat = aScoringFormat;
    if (!ScoringFormat)
        return;
    edtName->setText(ScoringFormat->FName);
    // The spin boxes clamp what they are given, so 9 sets would be shown, and saved on Apply, as
    // 7; the score is held to 0 to 100 likewise.
    edtNumSets->setValue(ScoringFormat->FNumSets);
    SelectItemData(cbSetType, ScoringFormat->FSettype);
    SelectItemData(cbLastSetType, ScoringFormat->FLastSettype);
    edtScore->setValue(ScoringFormat->FScore);
    // Needed besides the connected signal: an index that stays the same, such as -1 for two
    // unlisted codes in turn, emits nothing.
    UpdateVisibility();
}

bool TfrmScoreFormatProperties::ApplyScoringFormat()
{
    if (!ScoringFormat)
        return false;
    const QString name = edtName->text().trimmed();
    if (name.isEmpty()) {
        ShowFieldError(QStringLiteral("Please enter a name for this scoring format."), edtName);
        return false;
    }
    // The format itself is skipped, or it could not be saved under its own name. Names that differ
    // only in case or outer spaces count as equal.
    if (::Tournament)
        for (TScoringFormat* other : *::Tournament->ScoringFormats)
            if (other != ScoringFormat && other->FName.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                ShowFieldError(QStringLiteral("You already have a scoringformat with this name."), edtName);
                return false;
            }
    ScoringFormat->FName = name;
    ScoringFormat->FNumSets = edtNumSets->value();
    // Written for every set type; a hidden score field still holds the loaded value, so that value
    // survives.
    ScoringFormat->FScore = edtScore->value();
    // A code the sport's list does not offer stays as it was rather than turning into type 0.
    ScoringFormat->FSettype = CurrentSetType();
    // isVisibleTo asks whether the box is hidden within the dialog. isVisible would also be false
    // while the dialog itself is not on screen, and the chosen last set type would be replaced by
    // the set type.
    if (HasLastSet() && cbLastSetType->isVisibleTo(this) && cbLastSetType->currentIndex() >= 0)
        ScoringFormat->FLastSettype = cbLastSetType->currentData().toInt();
    else
        ScoringFormat->FLastSettype = ScoringFormat->FSettype;
    ScoringFormat->Save();
    return true;
}
