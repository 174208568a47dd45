/*
 * Fills a combo box with the region choices and carries the selected value back to the tournament
 * and its settings. The value travels as item data because positions don't match it: Club is at
 * index 3 but has value 4.
 */
#include "reports/framework/ScoreSheetShow.h"

#include "database/DatamodSettings.h"
#include "model/core/Tournament.h"

#include <QComboBox>

QList<QPair<QString, int>> ScoreSheetShowChoices(int organisation)
{
    QList<QPair<QString, int>> choices{{QStringLiteral("<None>"), 0}, {QStringLiteral("Country"), 1}};
    if (organisation == 17)
        choices.append({QStringLiteral("County"), 2});
    else
        choices.append({QStringLiteral("State"), 3});
    choices.append({QStringLiteral("Club"), 4});
    return choices;
}

void LoadScoreSheetShow(QComboBox& list)
{
    list.clear();
    const TTournament* t = ::Tournament;
    for (const auto& [caption, value] : ScoreSheetShowChoices(t ? t->FOrganization : 0))
        list.addItem(caption, value);
    // A value that is not offered, such as 3 under organisation 17, gives index -1, and
    // SaveScoreSheetShow then leaves it unchanged.
    list.setCurrentIndex(list.findData(t ? t->FScoreSheetInfo : 0));
}

void SaveScoreSheetShow(const QComboBox& list)
{
    if (list.currentIndex() < 0 || !::Tournament)
        return;
    const int value = list.currentData().toInt();
    ::Tournament->FScoreSheetInfo = value;
    WriteSettingInteger(QStringLiteral("ScoreSheetShow"), value);
}
