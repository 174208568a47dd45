/*
 * Edits one ranking entry: SetRankingEntry fills the category list to suit the player and shows
 * the rank and points, and Store writes all three back. Each category in the list carries its
 * object as a void pointer, which Store casts back to the same type. A missing category is
 * refused, whereas an unreadable rank or number of points is stored as 0.
 */
#include "players/RankingEntryProperties.h"

#include "model/OrvaneTournament.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QComboBox>
#include <QLineEdit>

TfrmRankingEntryProperties::TfrmRankingEntryProperties(QWidget* parent)
    : TPlayersPropertiesForm(parent, QStringLiteral("Ranking Properties"))
{
    setObjectName(QStringLiteral("frmRankingEntryProperties"));
    cbCategory = new QComboBox(tsGeneral);
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    cbCategory->setMaxVisibleItems(15);
    AddRow(tsGeneral, QStringLiteral("Category:"), cbCategory);
    edtRank = new QLineEdit(tsGeneral);
    edtRank->setObjectName(QStringLiteral("edtRank"));
    AddRow(tsGeneral, QStringLiteral("Rank:"), edtRank);
    edtPoints = new QLineEdit(tsGeneral);
    edtPoints->setObjectName(QStringLiteral("edtPoints"));
    AddRow(tsGeneral, QStringLiteral("Points:"), edtPoints);
    resize(340, 200);
}

void TfrmRankingEntryProperties::SetRankingEntry(TRankingEntry* entry)
{
    RankingEntry = entry;
    cbCategory->clear();
    if (!entry)
        return;
    const TPlayer* player = entry->FPlayer;
    // Without a player neither gender test below applies, so categories of both genders are
    // offered.
    const int gender = player ? player->FGender : gdNone;
    if (::Tournament)
        for (TRankingCategory* category : *::Tournament->RankingCategories) {
            // A category marked for neither men nor women passes both tests and is offered to
            // either.
            if (gender == gdMen && category->FGender == gdWomen)
                continue;
            if (gender == gdWomen && category->FGender == gdMen)
                continue;
            // A new entry may not rank the player twice in one category.
            if (!entry->FRankingCategory && player && player->FRankingEntries->FindCategory(category))
                continue;
            // The pointer must be wrapped as void* both here and in the search below, or findData
            // would not match it.
            cbCategory->addItem(category->FName, QVariant::fromValue<void*>(category));
        }
    // A new entry has no category yet; -1 undoes the automatic choice of the first item, so the
    // user has to pick one.
    cbCategory->setCurrentIndex(
        entry->FRankingCategory ? cbCategory->findData(QVariant::fromValue<void*>(entry->FRankingCategory)) : -1);
    edtRank->setText(QString::number(entry->FRank));
    edtPoints->setText(entry->PointsAsString());
}

bool TfrmRankingEntryProperties::Store()
{
    if (!RankingEntry)
        return false;
    // Checked before anything is written, so a refusal leaves the entry as it was.
    if (cbCategory->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Please select a category."), TMsgDlgType::mtError, mbOK);
        cbCategory->setFocus();
        return false;
    }
    RankingEntry->SetRankingCategory(static_cast<TRankingCategory*>(cbCategory->currentData().value<void*>()));
    bool readable = false;
    const int rank = edtRank->text().trimmed().toInt(&readable);
    // " 12 " is stored as 12, while "12a" or an empty field gives 0.
    RankingEntry->FRank = readable ? rank : 0;
    double points = 0;
    RankingEntry->FPoints = TryStrToFloat(edtPoints->text(), points) ? points : 0;
    RankingEntry->Save();
    return true;
}
