/*
 * Gives each report test a tournament with an empty settings database in a temporary directory,
 * cleared entry-list options and a scripted file chooser. SetUp builds on ModelTest, saves the
 * shared options before clearing them, creates and opens the database, points DM at the fixture's
 * own Module and installs the chooser; TearDown puts the shared state back. A derived fixture with
 * its own SetUp has to call this one first. The helpers export a prepared report and read its text
 * back, check the order of texts and build a stage with entries.
 */
#pragma once
// The model tournament with an open settings file, the program's entry-list options kept aside, the file
// chooser scripted, and helpers that read reports and workbooks back.
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "platform/db/Connection.h"
#include "platform/sheet/XlsxReader.h"
#include "reports/framework/QROrvanePrev.h"
#include "reports/framework/ListReportBase.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QTemporaryDir>

class EntryListTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        SavedFields = Configuration().EntryFields;
        SavedOrder = Configuration().EntryOrder;
        Configuration().EntryFields.clear();
        Configuration().EntryOrder = 0;
        OpenSettingsFile();
        Chooser = std::make_shared<ScriptedFileChooser>();
        PreviousChooser = SetFileChooser(Chooser);
    }
    void TearDown() override
    {
        SetFileChooser(PreviousChooser);
        // DM points at a member of this fixture, so it is reset before that member is destroyed.
        DM = nullptr;
        Configuration().EntryFields = SavedFields;
        Configuration().EntryOrder = SavedOrder;
    }

    void OpenSettingsFile()
    {
        ASSERT_TRUE(Dir.isValid());
        const QString file = Dir.filePath(QStringLiteral("tournament.zj"));
        TDBConnection::CreateDatabase(file, DatabasePassword());
        {
            // The inner block ends this connection before Module opens the same file.
            TDBConnection c;
            c.Open(file, DatabasePassword());
            const TDBColumnDef id(QStringLiteral("id"), TFieldType::ftAutoInc);
            const TDBColumnDef name(QStringLiteral("name"), TFieldType::ftWideString, 50);
            c.CreateTable(QStringLiteral("Settings"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideString, 20)});
            c.CreateTable(QStringLiteral("SettingsMemo"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideMemo)});
            c.CreateTable(QStringLiteral("SettingsFloat"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftFloat)});
        }
        Module.SetTournamentFileName(file);
        Module.Open();
        DM = &Module;
    }

    // The PDF of the prepared report as text, a page per item.
    QStringList PdfPages(const TQuickRep& report)
    {
        // Every call writes the same file, so a second export replaces the first.
        const QString file = Dir.filePath(QStringLiteral("list.pdf"));
        EXPECT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
        const PdfToolResult text = PdfText(file);
        EXPECT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
        // The PDF keeps the font's ligatures.
        QString output = text.Output;
        output.replace(QChar(0xFB00), QStringLiteral("ff"))
            .replace(QChar(0xFB01), QStringLiteral("fi"))
            .replace(QChar(0xFB02), QStringLiteral("fl"));
        // The tool ends each page with a form feed; skipping empty parts drops the empty piece
        // after the last one.
        return output.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }
    static bool InOrder(const QString& text, const QStringList& items)
    {
        qsizetype at = 0;
        for (const QString& item : items) {
            // The search goes on behind the previous match, so an item listed twice must occur
            // twice. Items also match inside longer words: "1" is found in "M-100".
            at = text.indexOf(item, at);
            if (at < 0)
                return false;
            at += item.size();
        }
        return true;
    }
    // A singles event with one stage of the name and entries of the players.
    TStage* SinglesStage(const QString& eventName, const QString& stageName, const QList<TPlayer*>& players,
                         int eventType = gtSingles)
    {
        TEvent* event = T->Events->Add();
        event->FName = eventName;
        event->FEventType = eventType;
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stMainDraw;
        stage->FName = stageName;
        // Each player becomes an entry of one player, for doubles too. An empty list gives a stage
        // without entries.
        for (TPlayer* p : players)
            OnStage(AddEntry(event, p), stage);
        return stage;
    }

    // Declared before Module, so the directory is removed only after Module is destroyed.
    QTemporaryDir Dir;
    TDM Module;
    QString SavedFields;
    int SavedOrder = 0;
    std::shared_ptr<ScriptedFileChooser> Chooser;
    std::shared_ptr<IFileChooser> PreviousChooser;
};
