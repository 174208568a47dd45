// The organisation an installation works for, from its settings file in the maker's data folder, and what
// the main window then offers: the LTA's returned forms and its income link, Tennis Australia's prize money
// view with its items, receipt and list, its payment types, and the professional edition's prize money
// calculation whose figures the prize money list prints.
#include "app/window/Main.h"
#include "app/window/OverviewPage.h"
#include "foundation/ShellHelpers.h"
#include "federation/ui/PrintPrizeMoney.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "players/PaymentProperties.h"
#include "model/finance/Finance.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/prizemoney/PrizeMoneyView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

namespace {

class OrganizationCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void TearDown() override
    {
        QFile::remove(SettingsFile());
        TFileWindowTest<TfrmMain>::TearDown();
        // The profile is the run's; the next test starts from none in particular.
        FTournament.FOrganization = 0;
        SetOrganizationDefaults(0, 0);
    }
    static QString SettingsFile() { return GetMakerDataFolder() + QStringLiteral("zjsettings.ini"); }
    // The window of the edition as the program makes it with the settings file holding the text (none for
    // an empty text), and a tournament open.
    void OpenWith(int edition, const QByteArray& settings)
    {
        FEdition.reset();
        FEdition.emplace(edition);
        QFile::remove(SettingsFile());
        if (!settings.isEmpty()) {
            QFile file(SettingsFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(settings);
        }
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->OpenFile(MakeFile(QStringLiteral("org%1.zj").arg(++FFiles), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }
    TCommandAction* Command(const char* name) const
    {
        TCommandAction* command = Window->Action(QLatin1String(name));
        EXPECT_NE(command, nullptr) << name;
        return command;
    }
    // The commands of a main menu's submenu as "Caption [Command]" lines.
    QStringList Menu(const char* objectName) const
    {
        auto* menu = Window->menuBar()->findChild<QMenu*>(QLatin1String(objectName));
        EXPECT_NE(menu, nullptr) << objectName;
        return menu ? DumpMenu(menu) : QStringList();
    }
    QStringList NavigationCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < Window->Navigation()->count(); ++i)
            captions << Window->Navigation()->item(i)->text();
        return captions;
    }
    // A player of the tournament who played a match in the event, so that the prize money view lists him.
    TPlayer* AddPlayer(const QString& name, TEvent* event)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->FFirstName = QStringLiteral("Al");
        player->FGender = gdMen;
        player->Save();
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entry->Save();
        FTournament.Matches->Add()->SetEntry(entry);
        return player;
    }
    TEvent* AddEvent(const QString& name, int eventType)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = name;
        event->FEventType = eventType;
        event->FGender = gdMen;
        event->Save();
        return event;
    }
    // Shows the prize money view and selects the player's row.
    void SelectInPrizeMoneyView(const TPlayer* player)
    {
        Window->ShowView(viPrizeMoney);
        Window->Views().PrizeMoneyView().ShowPrizeMoney();
        QTreeWidget* list = Window->Views().PrizeMoneyView().lvPrizeMoney();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == player)
                list->setCurrentItem(list->topLevelItem(i));
        ASSERT_TRUE(list->currentItem());
    }
    // Runs the call; every report preview it opens is printed to the test printer and closed: the printed
    // texts, in order.
    QStringList PrintedPreviews(const std::function<void()>& call)
    {
        QStringList printed;
        QList<QWidget*> seen;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible() &&
                                                                        !preview->Busy() && preview->PageCount() > 0 &&
                                                                        !seen.contains(preview)) {
                    seen << preview;
                    QFile::remove(FPdfFile);
                    if (auto* print = preview->findChild<QAction*>(QStringLiteral("dxBtnPrint")))
                        print->trigger();
                    const PdfToolResult text = PdfText(FPdfFile);
                    printed << (text.Ran ? text.Output.simplified() : QStringLiteral("<no PDF>"));
                    preview->close();
                }
        });
        poll.start();
        call();
        poll.stop();
        return printed;
    }

    std::optional<ScopedEdition> FEdition;
    int FFiles = 0;
    QTemporaryDir FPdf;
    QString FPdfFile = FPdf.filePath(QStringLiteral("out.pdf"));
    std::shared_ptr<TTestPrinterService> FPrinters = [this] {
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdfFile));
        return service;
    }();
    ScopedPrinterService FPrinterService{FPrinters};
};

} // namespace

TEST_F(OrganizationCommandsTest, TheSettingsFileNamesTheOrganisationOfTheRun)
{
    struct TCase {
        QByteArray Settings;
        int Organization;
        const char* Name;
    } cases[] = {
        {"", 0, "-"},
        {"[MAIN]\nAllowCourtPlan=0\n", 0, "-"},
        {"[MAIN]\nOrganization=17\n", 17, "LTA"},
        {"[main]\norganization=31\n", 31, "Tennis Australia"},
        {"[MAIN]\nOrganization=104\n", 104, "KNLTB"},
        {"[MAIN]\nOrganization=16\n", 16, "-"},
        // Another section, or a value that is not a number, names none.
        {"[QVF]\nOrganization=17\n", 0, "-"},
        {"[MAIN]\nOrganization=LTA\n", 0, "-"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Settings.toStdString());
        OpenWith(0, c.Settings);
        EXPECT_EQ(FTournament.FOrganization, c.Organization);
        // The profile was computed for it while the window was made.
        EXPECT_EQ(FTournament.FOrganizationName, c.Name);
        EXPECT_EQ(Command("ReportLTAAdministration")->isVisible(), c.Organization == 17);
        EXPECT_EQ(Command("TournamentTAResults")->isVisible(), c.Organization == 31);
        EXPECT_EQ(Window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuKNLTB"))->menuAction()->isVisible(),
                  c.Organization == 104);
        EXPECT_EQ(NavigationCaptions().contains(QStringLiteral("Prize Money")), c.Organization == 31);
        // The payments' list per group, for the organisations with group entries.
        EXPECT_EQ(Command("ReportPaymentGroupList")->isVisible(), c.Organization == 16);
    }
}

TEST_F(OrganizationCommandsTest, TheLTAGetsItsProfileItsReturnedFormsAndTheIncomeLink)
{
    OpenWith(0, "[MAIN]\nOrganization=17\n");
    // The profile's defaults.
    EXPECT_TRUE(UseQVR);
    EXPECT_FALSE(UseRating || UseLevel || UsePoints);
    EXPECT_EQ(RatingDecimals, 1);
    EXPECT_TRUE(PlayerLevelNames.startsWith(QStringLiteral("1.1\r1.2\r")));
    EXPECT_TRUE(Command("entryRenumber")->isVisible());

    // The returned forms from the report menu, the administration form and then the income form.
    EXPECT_TRUE(Menu("mnuReportTournament").contains("LTA Administration Form [ReportLTAAdministration]"));
    TCommandAction* forms = Command("ReportLTAAdministration");
    EXPECT_TRUE(forms->isEnabled());
    AddEvent(QStringLiteral("Boys 14 Singles"), gtSingles);
    AddEvent(QStringLiteral("Boys 14 Doubles"), gtDoubles);
    const QStringList printed = PrintedPreviews([&] { EXPECT_TRUE(forms->Execute()); });
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains("LTA Sanctioned Tournament Administration / Entry Analysis Form"));
    EXPECT_TRUE(printed[0].contains("Boys 14 Singles"));
    EXPECT_FALSE(printed[0].contains("Boys 14 Doubles"));
    EXPECT_TRUE(printed[1].contains("LTA Sanctioned Tournament Income and Expenditure Summary"));

    // The overview's income table and its link to the income and expense window.
    Window->ShowOverviewHTML();
    EXPECT_TRUE(Window->OverviewPage()->HTMLViewer1->PageText().contains("Income and Expense"));
    EXPECT_TRUE(WithModalDialog(
        "frmIncome", [&] { Window->OverviewPage()->htmlLite1HotSpotClick(QStringLiteral("income")); },
        [](QDialog* dialog) { dialog->reject(); }));
}

// The federation edition hides the menu's income command; the overview of organisation 17 keeps its income
// figures there but no link into the hidden window, which would do nothing.
TEST_F(OrganizationCommandsTest, TheFederationEditionsOverviewShowsTheIncomeFiguresWithoutALinkToTheHiddenWindow)
{
    OpenWith(6, "[MAIN]\nOrganization=17\n");
    EXPECT_FALSE(Command("TournamentIncome")->isVisible());
    Window->ShowOverviewHTML();
    const QString page = Window->OverviewPage()->HTMLViewer1->PageText();
    EXPECT_TRUE(page.contains("Total Income"));
    EXPECT_FALSE(page.contains("Edit Income and Expense")) << page.toStdString();
}

TEST_F(OrganizationCommandsTest, TennisAustraliaGetsThePrizeMoneyViewItsItemsReceiptListAndPaymentTypes)
{
    OpenWith(0, "[MAIN]\nOrganization=31\n");
    // The generic layout of the prize money view.
    ASSERT_TRUE(NavigationCaptions().contains(QStringLiteral("Prize Money")));
    const QTreeWidgetItem* header = Window->Views().PrizeMoneyView().lvPrizeMoney()->headerItem();
    QStringList columns;
    for (int c = 0; c < header->columnCount(); ++c)
        columns << header->text(c);
    EXPECT_EQ(columns, (QStringList{"", "Name", "Singles", "Doubles", "Mixed", "Total", "Paid"}));
    EXPECT_TRUE(Command("ReportPrizeMoney")->isVisible());

    // The payment types of the organisation.
    TPayment* payment = FTournament.Payments->Add();
    QStringList methods;
    EXPECT_TRUE(WithModalDialog(
        "frmPaymentProperties",
        [&] { Launch<bool(QWidget*, TPayment*)>(QStringLiteral("PaymentProperties"), Window.get(), payment); },
        [&](QDialog* dialog) {
            auto* box = dialog->findChild<QComboBox*>(QStringLiteral("cbPaymentType"));
            for (int i = 0; i < box->count(); ++i)
                methods << box->itemText(i);
        }));
    EXPECT_TRUE(methods.contains(PaymentMethodName(pmActive)));
    EXPECT_TRUE(methods.contains(PaymentMethodName(pmStripe)));
    EXPECT_FALSE(methods.contains(PaymentMethodName(pmCheque)));

    // A player's items from the event's prize money lines, the receipt they print, and the list.
    TEvent* singles = AddEvent(QStringLiteral("Open Singles"), gtSingles);
    TPlayer* player = AddPlayer(QStringLiteral("Ames"), singles);
    TPlayerPrizeMoney* item = FTournament.PlayerPrizeMoneys->Add();
    item->SetPlayer(player);
    item->SetEvent(singles);
    item->FAmount = Currency(250);
    item->FPosition1 = 1;
    item->Save();
    SelectInPrizeMoneyView(player);
    QStringList receipt;
    EXPECT_TRUE(WithModalDialog(
        "frmPrizeMoneyProperties", [&] { EXPECT_TRUE(Command("actPlayerPrizeMoney")->Run()); },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvPrizeMoney"));
            ASSERT_EQ(list->topLevelItemCount(), 1);
            EXPECT_EQ(list->topLevelItem(0)->text(1), "Open Singles");
            receipt = PrintedPreviews([&] { dialog->findChild<QPushButton*>(QStringLiteral("btnPreview"))->click(); });
            dialog->reject();
        }));
    ASSERT_EQ(receipt.size(), 1);
    EXPECT_TRUE(receipt[0].contains("PRIZE MONEY RECEIPT"));
    EXPECT_TRUE(receipt[0].contains("Open Singles (1)"));
    EXPECT_TRUE(receipt[0].contains("250"));

    QStringList list;
    EXPECT_TRUE(WithModalDialog(
        "frmPrintPrizeMoney", [&] { Command("ReportPrizeMoney")->Run(); },
        [&](QDialog* dialog) { list = PrintedPreviews([&] { static_cast<TfrmPrintPrizeMoney*>(dialog)->Button1->click(); }); }));
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(list[0].contains("Ames, Al"));
    EXPECT_TRUE(list[0].contains("250.00"));
}

// The professional edition's list prints taxes, fees and other items: the federation's organisation enters
// them in the prize money view's calculation by round, and the list prints what was entered.
TEST_F(OrganizationCommandsTest, TheProfessionalEditionEntersTheFiguresItsPrizeMoneyListPrints)
{
    OpenWith(1, "[MAIN]\nOrganization=28\n");
    ASSERT_TRUE(NavigationCaptions().contains(QStringLiteral("Prize Money")));
    EXPECT_TRUE(Command("ReportPrizeMoney")->isVisible());
    if (!FTournament.MensInformation)
        FTournament.TournamentInformations->Init();
    FTournament.MensInformation->FCurrency = QStringLiteral("EUR");
    FTournament.MensInformation->SetPrizeMoneyCurrency(pmEUR);
    FTournament.MensInformation->FExchangeRate = 1;
    TEvent* singles = AddEvent(QStringLiteral("Men's Singles"), gtSingles);
    TPlayer* player = AddPlayer(QStringLiteral("Ames"), singles);
    SelectInPrizeMoneyView(player);

    QStringList receipt;
    EXPECT_TRUE(WithModalDialog(
        "frmQVFPrizeMoneyProperties", [&] { EXPECT_TRUE(Command("actPlayerPrizeMoney")->Run()); },
        [&](QDialog* dialog) {
            auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
            const auto type = [grid](int row, const QString& text) {
                if (!grid->item(row, 2))
                    grid->setItem(row, 2, new QTableWidgetItem);
                grid->item(row, 2)->setText(text);
            };
            type(1, QStringLiteral("1000"));        // singles
            type(4, QStringLiteral("10"));          // tax %
            type(6, QStringLiteral("40"));          // entry fee
            type(9, QStringLiteral("15"));          // other items paid
            type(11, QStringLiteral("5"));          // other items collected
            type(15, QStringLiteral("Hotel paid")); // comment
            receipt = PrintedPreviews([&] { dialog->findChild<QPushButton*>(QStringLiteral("Button5"))->click(); });
            dialog->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        }));
    // 1000 less 100 tax, 40 entry fee and 15 paid, plus 5 collected.
    EXPECT_EQ(player->FQVFEntryFee, Currency(40));
    ASSERT_EQ(receipt.size(), 1);
    EXPECT_TRUE(receipt[0].contains("PRIZE MONEY RECEIPT"));
    EXPECT_TRUE(receipt[0].contains("850.00"));

    QStringList list;
    EXPECT_TRUE(WithModalDialog(
        "frmPrintPrizeMoney", [&] { Command("ReportPrizeMoney")->Run(); },
        [&](QDialog* dialog) { list = PrintedPreviews([&] { static_cast<TfrmPrintPrizeMoney*>(dialog)->Button1->click(); }); }));
    ASSERT_EQ(list.size(), 1);
    for (const char* figure : {"1000.00", "-100.00", "-40.00", "-15.00", "5.00", "850.00", "Hotel paid"})
        EXPECT_TRUE(list[0].contains(QLatin1String(figure))) << figure << "\n" << list[0].toStdString();
}

// Not an organisation's: the general edition's report menu lists a location's matches with its other match
// lists.
TEST_F(OrganizationCommandsTest, TheReportMenusMatchesOpenTheMatchesOfALocation)
{
    OpenWith(0, "");
    TLocation* park = FTournament.Locations->Add();
    park->FName = QStringLiteral("Park");
    park->Save();
    auto* menu = Window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuReportMatches"));
    ASSERT_TRUE(menu);
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
        if (CommandOfEntry(action) == QLatin1String("ReportMatchesPerLocation"))
            entry = action;
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), "Matches Per Location...");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->isEnabled());
    QStringList locations;
    EXPECT_TRUE(WithModalDialog(
        "frmMatchesPerLocation", [&] { entry->trigger(); },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvLocation"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                locations << list->topLevelItem(i)->text(0);
            dialog->reject();
        }));
    EXPECT_EQ(locations, QStringList{"Park"});
}
