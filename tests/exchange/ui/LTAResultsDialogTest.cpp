// The LTA results dialog: its log on showing, the workbook saved through the chooser, and Upload left off.
#include "exchange/ui/LTAResults.h"
#include "platform/sheet/XlsReader.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

class LTAResultsDialogTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        T->TournamentInformation = T->TournamentInformations->Add();
        T->TournamentInformation->FTournamentName = "Spring Open: 2026";
        P2->FMemberID = "";
    }
    ScopedFileChooser Chooser;
    ScopedPrompter Prompter;
    QTemporaryDir Dir;
};

TEST_F(LTAResultsDialogTest, ShowingLogsTheChecksAndSaveWritesTheWorkbook)
{
    TfrmLTAResults dialog;
    EXPECT_FALSE(dialog.btnSave->isEnabled());
    dialog.show();
    ASSERT_TRUE(dialog.btnSave->isEnabled());
    EXPECT_FALSE(dialog.btnUpload->isEnabled()) << "sending waits for the FTP transfer";
    QStringList lines;
    for (int i = 0; i < dialog.lvLog->topLevelItemCount(); ++i)
        lines << dialog.lvLog->topLevelItem(i)->text(0);
    EXPECT_TRUE(lines.contains(QStringLiteral("ERROR: Player %1 has no member-ID").arg(P2->FormatName())))
        << lines.join('|').toStdString();
    EXPECT_FALSE(dialog.lvLog->topLevelItem(0)->icon(0).isNull());

    const QString file = Dir.filePath("saved");
    Chooser->Answers.push_back(file);
    dialog.btnSave->click();
    ASSERT_EQ(Chooser->Requests.size(), 1);
    EXPECT_EQ(Chooser->Requests[0].Start, "Spring Open 2026");
    EXPECT_EQ(Chooser->Requests[0].Filter, "XLS (*.xls)");
    EXPECT_EQ(ReadXlsWorkbook(file + ".xls").SheetNames(), QStringList({"Results", "Offences"}));

    // Cancelling the chooser writes nothing and says nothing.
    dialog.btnSave->click();
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
