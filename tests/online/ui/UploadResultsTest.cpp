// "Submit Results": the check it lists before anything can be sent.
#include "online/ui/UploadResults.h"

#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each test builds a small tournament in T with the helpers, then opens the dialog and reads its
// log and its upload button.
class UploadResultsTest : public ::testing::Test {
  protected:
    // Gives the event one draw, linked through SetEvent, because AddEntry takes draw 0 of the
    // event it is handed.
    TEvent* AddEvent(const QString& name)
    {
        TEvent* event = T.Events->Add();
        event->FName = name;
        TDraw* draw = T.Draws->Add();
        draw->FName = QStringLiteral("Main");
        draw->SetEvent(event);
        return event;
    }
    // An empty memberID makes a player that the check reports.
    TPlayer* AddPlayer(const QString& name, const QString& memberID)
    {
        TPlayer* player = T.Players->Add();
        player->FName = name;
        player->FMemberID = memberID;
        return player;
    }
    // An entry standing on a draw line, so that it has a match.
    void AddEntry(TEvent* event, TPlayer* first, TPlayer* second = nullptr)
    {
        TEntry* entry = T.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(first);
        // Null for a singles entry, which has no partner.
        entry->SetPlayer2(second);
        TMatch* line = T.Matches->Add();
        line->SetDraw(event->FDraws->GetDraw(0));
        line->SetEntry(entry);
    }
    // Picks the log lines whose image number, kept in the first column's UserRole data, equals the
    // given one. They keep their order in the log, so comparing the whole list also checks the
    // order.
    static QStringList Lines(const TfrmUploadResults& dialog, int image)
    {
        QStringList lines;
        for (int i = 0; i < dialog.lvLog->topLevelItemCount(); ++i)
            if (dialog.lvLog->topLevelItem(i)->data(0, Qt::UserRole).toInt() == image)
                lines << dialog.lvLog->topLevelItem(i)->text(0);
        return lines;
    }

    // The dialog is constructed without being passed this object, yet lists its events.
    TTournament T;
};

TEST_F(UploadResultsTest, APlayerWithoutMemberIDInTwoEntriesCountsOnceAndUploadStaysDisabled)
{
    T.FOrganization = 1;
    TEvent* singles = AddEvent(QStringLiteral("MS"));
    TEvent* doubles = AddEvent(QStringLiteral("MD"));
    TPlayer* anna = AddPlayer(QStringLiteral("Anna"), QString());
    TPlayer* bert = AddPlayer(QStringLiteral("Bert"), QString());
    AddEntry(singles, anna);
    // The partner of a doubles entry counts too.
    AddEntry(doubles, anna, bert);

    TfrmUploadResults dialog;
    dialog.show();
    // Read straight after show(), with no event loop run between, so the check must have finished
    // by then.
    const QStringList errors = Lines(dialog, TfrmUploadResults::ErrorImage);
    const QString anneLine = QStringLiteral("ERROR: Player %1 has no memberID.").arg(anna->FormatName());
    const QString bertLine = QStringLiteral("ERROR: Player %1 has no memberID.").arg(bert->FormatName());
    // Anna stands in MS and MD, so her line appears twice and Bert's once: three lines, while the
    // total below counts two players.
    EXPECT_EQ(errors.count(anneLine), 2);
    EXPECT_EQ(errors.count(bertLine), 1);
    EXPECT_TRUE(errors.contains("This tournament has 2 player(s) without a memberID.")) << errors.join('|').toStdString();
    EXPECT_TRUE(errors.contains("Before you can submit results you need to complete all memberID's."));
    // Only the first two log lines are compared; what follows them is left open.
    EXPECT_EQ(Lines(dialog, TfrmUploadResults::LogImage).mid(0, 2), QStringList({"2 Events", "Event MS"}));
    EXPECT_FALSE(dialog.btnUpload->isEnabled());
}

TEST_F(UploadResultsTest, ADutchFederationFileWithoutDefinitionsCannotUpload)
{
    T.FOrganization = KOrganizationKNLTB;
    AddEvent(QStringLiteral("HE"));
    TfrmUploadResults dialog;
    dialog.show();
    // The whole list is compared, so an additional error line would fail the test too.
    EXPECT_EQ(Lines(dialog, TfrmUploadResults::ErrorImage),
              QStringList({"Er zijn geen toernooi definities in dit bestand gevonden.",
                           "Zonder toernooi definitie kun je geen uitslagen versturen."}));
    EXPECT_FALSE(dialog.btnUpload->isEnabled());
}
} // namespace
