#pragma once
// An open, empty tournament file for the online dialogs, with the organisation profile switches they read
// put back after each test, and a prompter that records every message.
#include "database/DatamodSettings.h"
#include "model/core/Organizations.h"
#include "tests/database/TableFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>

class OnlineDialogTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FTournament.SetActive(true);
        FSaved = {UseGroupEntries, UseEarlyBird, UseWithdrawalDeadline, UseStripe,
                  UseIdeal,        UseOnlineResults, UseOnlineRanking, UseRating};
    }
    void TearDown() override
    {
        UseGroupEntries = FSaved[0];
        UseEarlyBird = FSaved[1];
        UseWithdrawalDeadline = FSaved[2];
        UseStripe = FSaved[3];
        UseIdeal = FSaved[4];
        UseOnlineResults = FSaved[5];
        UseOnlineRanking = FSaved[6];
        UseRating = FSaved[7];
        TableTest::TearDown();
    }
    // Every row of the three settings tables, to show that nothing was written.
    int SettingRows()
    {
        return Count(QStringLiteral("settings")) + Count(QStringLiteral("settingsmemo")) +
               Count(QStringLiteral("settingsfloat"));
    }
    // The user's choice of the list entry with the text.
    static void Choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    ScopedPrompter FPrompter;

  private:
    std::vector<bool> FSaved;
};
