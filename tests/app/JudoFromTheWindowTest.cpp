// A judo tournament run from the general edition's main window, as a judo organiser does it: judo chosen
// through "Select Sport...", a new tournament whose day, age class and weight categories are made in its
// properties dialog, judoka with clubs, grades and entry weights added through the player dialog, the
// weigh-in (weights, approval, classification, weight usage), the mat schedule (time blocks, categories on
// them, the schedule generated), the draws of the categories (pools with club mates apart, pools by weight),
// the judo prints; closed and opened again, everything is as it was.
#include "app/window/OverviewPage.h"
#include "controls/OrvaneEventSchedule.h"
#include "foundation/Helpers.h"
#include "judo/ui/FrameJudoPlanning.h"
#include "judo/ui/FrameWeighIn.h"
#include "judo/ui/SelectJudoEvents.h"
#include "judo/ui/WeightUsage.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvanePreview.h"
#include "setup/times/DaysTimesPages.h"
#include "setup/tournament/TournamentListPages.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/SportChoice.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedFileChooser.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <map>

namespace {

// One judoka as the organiser types him in: the category he enters, his club and grade, the weights.
struct TJudoka {
    const char* Name;
    const char* Category;
    const char* Club;
    double EntryWeight;
    const char* Weighed; // typed at the weigh-in
};

// Seven enter the light category, one of whom weighs in too heavy; Kano's two go into one pool each.
const TJudoka kJudoka[] = {
    {"Adams", "-60 kg", "Kano Dojo", 58, "58.5"}, {"Brown", "-60 kg", "Kano Dojo", 59, "59.0"},
    {"Clark", "-60 kg", "", 57, "57.2"},          {"Davis", "-60 kg", "Budokan", 59, "59.4"},
    {"Evans", "-60 kg", "Budokan", 60, "63.2"},   {"Fox", "-60 kg", "", 56, "56.1"},
    {"Green", "-60 kg", "", 55, "55.8"},          {"Grant", "60-66 kg", "", 64, "64.8"},
    {"Hill", "60-66 kg", "", 65, "61.3"},         {"Irwin", "60-66 kg", "", 62, "65.9"},
};

class JudoFromTheWindowTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), Pdf()));
        FPrinters = std::make_unique<ScopedPrinterService>(service);
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        SetOrganizationDefaults(0, spTennis);
    }

    QString Pdf() const { return FDir.filePath(QStringLiteral("print.pdf")); }
    TCommandAction* Command(const char* name) const { return Window->Action(QLatin1String(name)); }
    template <class T = QPushButton> static T* Child(QObject* parent, const char* name)
    {
        T* child = parent->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Click(QObject* parent, const char* name)
    {
        if (auto* button = Child(parent, name))
            button->click();
    }
    void Navigate(const char* text)
    {
        for (int i = 0; i < Window->Navigation()->count(); ++i)
            if (Window->Navigation()->item(i)->text() == QLatin1String(text)) {
                Window->Navigation()->itemClicked(Window->Navigation()->item(i));
                return;
            }
        ADD_FAILURE() << "no navigation item " << text;
    }
    template <class TFrame> TFrame* PageFrame(const char* name) const
    {
        return Window->PageHost()->currentWidget()->findChild<TFrame*>(QLatin1String(name));
    }
    TPlayer* PlayerNamed(const QString& name) const
    {
        for (TPlayer* player : *FTournament.Players)
            // The program's name style may have capitalised the last name.
            if (player->FName.compare(name, Qt::CaseInsensitive) == 0)
                return player;
        return nullptr;
    }
    TEvent* EventNamed(const QString& name) const
    {
        for (TEvent* event : *FTournament.Events)
            if (event->FName == name)
                return event;
        return nullptr;
    }
    // Runs the call; each report preview it opens is printed to the test's PDF printer and closed. The text of
    // what was printed; empty when nothing was.
    QString Printed(const std::function<void()>& call)
    {
        QFile::remove(Pdf());
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<TQROrvanePreview*>(w);
                    preview && preview->isVisible() && !preview->Busy() && preview->PageCount() > 0) {
                    if (auto* print = preview->findChild<QAction*>(QStringLiteral("dxBtnPrint")))
                        print->trigger();
                    preview->close();
                }
        });
        poll.start();
        call();
        poll.stop();
        if (!QFile::exists(Pdf()))
            return QString();
        const PdfToolResult text = PdfText(Pdf());
        EXPECT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
        return text.Output;
    }
    // Checks the row of a list whose first column reads the text.
    static void CheckRow(QTreeWidget* list, const QString& text)
    {
        ASSERT_NE(list, nullptr);
        const QList<QTreeWidgetItem*> rows = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << text.toStdString();
        rows.first()->setCheckState(0, Qt::Checked);
    }

    // "New..." and the properties dialog it opens: the day, the mats, the age class and its categories.
    void NewTournament(const QString& file);
    // A weight category added on the age class dialog's "Weights" page.
    void AddCategory(QDialog* division, int minWeight, int maxWeight);
    // "Add Player..." and the player dialog: name, gender, birth, club, grade, entry weight and category.
    void AddJudoka(const TJudoka& judoka);
    // Types a weight into the weigh-in list as the organiser does: the weight cell's editor, then Enter.
    void Weigh(TFrame_WeighIn& frame, const QString& name, const QString& weight);
    // "Make Draws..." for one category with the make-draw type of the combo's text.
    void MakeDraws(TEvent* event, const QString& type);

    ScopedEdition FGeneral{0};
    ScopedLastSport FLastSport;
    std::unique_ptr<ScopedPrinterService> FPrinters;
};

void JudoFromTheWindowTest::NewTournament(const QString& file)
{
    ScopedFileChooser chooser;
    chooser->Answers = {file};
    const bool shown = WithModalDialog(
        "frmTournamentProperties", [&] { EXPECT_TRUE(Command("TournamentNew")->Execute()); },
        [&](QDialog* dialog) {
            auto* properties = static_cast<TfrmTournamentProperties*>(dialog);
            // Judo has divisions instead of events.
            EXPECT_TRUE(properties->MenuPages().contains(tpDivision));
            EXPECT_FALSE(properties->MenuPages().contains(tpEvents));

            properties->ShowPage(tpDays);
            properties->DaysTimes->MonthCalendar1->setSelectedDate(QDate(2026, 5, 9));
            properties->DaysTimes->btnAddDay->click();
            ASSERT_EQ(properties->DaysTimes->lvDays->topLevelItemCount(), 1);

            // The new tournament's location holds its numbered mats.
            properties->ShowPage(tpLocations);
            ASSERT_EQ(properties->lvLocations->topLevelItemCount(), 1);
            EXPECT_EQ(properties->lvLocations->topLevelItem(0)->text(1), QStringLiteral("4"));

            properties->ShowPage(tpDivision);
            // The federation's event list of age classes is offered to its own profiles only: a general
            // user's Pick says so instead of opening an empty picker, and adds nothing.
            const QStringList before = FPrompter->Messages;
            EXPECT_FALSE(WithModalDialog(
                "frmPickEventJudo", [&] { Click(properties->Divisions, "btnPickDivisions"); },
                [](QDialog* picker) { Click(picker, "Button2"); }));
            EXPECT_EQ(FPrompter->Messages.mid(before.size()),
                      QStringList{"There are no age classes to pick: only the judo federation's organisations have "
                                  "an event list of age classes and weights. Add the divisions with Add instead."});
            FPrompter->Messages = before;
            EXPECT_EQ(FTournament.Leagues->Count(), 0);
            EXPECT_TRUE(WithModalDialog(
                "frmLeagueProperties", [&] { Click(properties->Divisions, "btnAddDivision"); },
                [&](QDialog* division) {
                    Child<QLineEdit>(division, "edtName")->setText(QStringLiteral("U18 Men"));
                    auto* gender = Child<QComboBox>(division, "cbGender");
                    gender->setCurrentIndex(gender->findData(int(gdMen)));
                    Child<QSpinBox>(division, "edtContestTime")->setValue(4);
                    AddCategory(division, 0, 60);
                    AddCategory(division, 60, 66);
                    Click(division, "Button3");
                }));
            EXPECT_EQ(FTournament.Leagues->Count(), 1);
            Click(dialog, "btnOK");
        });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(FTournament.Active());
}

void JudoFromTheWindowTest::AddCategory(QDialog* division, int minWeight, int maxWeight)
{
    Child<QTabWidget>(division, "PageControl1")->setCurrentWidget(Child<QWidget>(division, "tabEvents"));
    EXPECT_TRUE(WithModalDialog(
        "frmJudoEventProperties", [&] { Click(division, "Button4"); },
        [&](QDialog* weights) {
            Child<QSpinBox>(weights, "edtMinWeight")->setValue(minWeight);
            Child<QSpinBox>(weights, "edtMaxWeight")->setValue(maxWeight);
            Click(weights, "Button3");
        }));
}

void JudoFromTheWindowTest::AddJudoka(const TJudoka& judoka)
{
    const QString club = QLatin1String(judoka.Club);
    const bool shown = WithModalDialog(
        "frmPlayerProperties", [&] { Command("PlayerAdd")->Execute(); },
        [&](QDialog* dialog) {
            Child<QLineEdit>(dialog, "edtName")->setText(QLatin1String(judoka.Name));
            Child<QLineEdit>(dialog, "edtFirstName")->setText(QStringLiteral("Judoka"));
            Child<QComboBox>(dialog, "cbGender")->setCurrentIndex(1);
            Child<QLineEdit>(dialog, "edtDOB")->setText(DateToStr(EncodeDate(2009, 5, 6)));
            auto* clubs = Child<QComboBox>(dialog, "cbClub");
            if (!club.isEmpty() && clubs->findText(club) < 0)
                // A new club, made from the player's club button.
                EXPECT_TRUE(WithModalDialog(
                    "frmClub", [&] { Click(dialog, "btnClub"); },
                    [&](QDialog* list) {
                        EXPECT_TRUE(WithModalDialog(
                            "frmClubProperties", [&] { Click(list, "btnNewClub"); },
                            [&](QDialog* properties) {
                                Child<QLineEdit>(properties, "edtName")->setText(club);
                                Click(properties, "btnOK");
                            }));
                        Click(list, "btnOK");
                    }));
            if (!club.isEmpty()) {
                ASSERT_GE(clubs->findText(club), 0) << judoka.Club;
                clubs->setCurrentIndex(clubs->findText(club));
            }
            // The judo grades stand in the level list.
            auto* grade = Child<QComboBox>(dialog, "cbLevel1");
            ASSERT_GE(grade->findText(QStringLiteral("1st Kyu")), 0);
            grade->setCurrentIndex(grade->findText(QStringLiteral("1st Kyu")));
            Child<QLineEdit>(dialog, "edtEntryWeight")->setText(QString::number(judoka.EntryWeight));
            auto* events = Child<QListWidget>(dialog, "lbPlayerEvent");
            const QList<QListWidgetItem*> rows = events->findItems(QLatin1String(judoka.Category), Qt::MatchEndsWith);
            ASSERT_EQ(rows.size(), 1) << judoka.Category;
            rows.first()->setCheckState(Qt::Checked);
            Click(dialog, "btnOK");
        });
    ASSERT_TRUE(shown) << judoka.Name;
}

void JudoFromTheWindowTest::Weigh(TFrame_WeighIn& frame, const QString& name, const QString& weight)
{
    for (int row = 0; row < frame.Model().rowCount(); ++row)
        if (frame.Model().PlayerAt(row)->FName.compare(name, Qt::CaseInsensitive) == 0) {
            frame.StartWeightEdit(row, wcWeight1);
            ASSERT_TRUE(frame.ListViewEditor()->isVisible());
            frame.ListViewEditor()->setText(weight);
            frame.WeightEditorExit();
            return;
        }
    ADD_FAILURE() << "no weigh-in row for " << name.toStdString();
}

void JudoFromTheWindowTest::MakeDraws(TEvent* event, const QString& type)
{
    EXPECT_TRUE(WithModalDialog(
        "frmSelectJudoEvents", [&] { EXPECT_TRUE(Command("DrawMakeDraw")->Execute()); },
        [&](QDialog* dialog) {
            auto* select = static_cast<TfrmSelectJudoEvents*>(dialog);
            select->SetEvent(event);
            select->cbMakeDrawType->setCurrentIndex(select->cbMakeDrawType->findText(type));
            select->chkPrintDraws->setChecked(false);
            select->btnOK->click();
        }));
}

// The entry of each pool position, in position order, by the players' names.
QStringList PoolNames(const TDraw* draw)
{
    std::map<int, QString> byPosition;
    for (const TMatch* row : *draw->FMatches)
        if (row->FPlanning % 1000 == 0 && row->FPlanning > 0 && row->FEntry && row->FEntry->FPlayer1)
            byPosition[row->FPlanning / 1000] = row->FEntry->FPlayer1->FName;
    QStringList names;
    for (const auto& [position, name] : byPosition)
        names << name.toLower();
    return names;
}

// Every item of the mat schedule as its mat, start, end and categories, in a stable order.
QStringList MatSchedule(const TTournament& t)
{
    QStringList rows;
    for (const TEventScheduleItem* item : *t.EventScheduleItems) {
        QStringList events;
        for (const TEventPart* part : *item->FEventParts)
            events << (part->FEvent ? part->FEvent->FName : QString());
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(item->FCourt ? item->FCourt->FName : QString(), DateTimeToStr(item->FStartTime),
                         DateTimeToStr(item->FEndTime), events.join(QLatin1Char(',')));
    }
    rows.sort();
    return rows;
}

} // namespace

TEST_F(JudoFromTheWindowTest, ATournamentFromWeighInToDrawsAndReportsIsKeptAcrossClosing)
{
    Window->show();
    ChooseSport(*Window, QStringLiteral("Judo"));
    ASSERT_EQ(FTournament.FSport, spJudo);

    const QString file = FDir.filePath(QStringLiteral("kyu.zj"));
    NewTournament(file);
    ASSERT_EQ(FTournament.TournamentDays->Count(), 1);
    EXPECT_EQ(FTournament.TournamentDays->GetItem(0)->FDate, EncodeDate(2026, 5, 9));
    ASSERT_EQ(FTournament.Courts->Count(), 4);
    TEvent* light = EventNamed(QStringLiteral("-60 kg"));
    TEvent* heavy = EventNamed(QStringLiteral("60-66 kg"));
    ASSERT_NE(light, nullptr);
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(light->FLeague, FTournament.Leagues->GetItem(0));
    EXPECT_EQ(heavy->FContestTime, 4) << "the age class's contest time";

    // The overview's band is the general edition's, without any sport's ball on it.
    Navigate("Overview");
    ASSERT_NE(Window->OverviewPage(), nullptr);
    const QImage band = Window->OverviewPage()->HTMLViewer1ImageRequest(QStringLiteral("images\\header_bg.bmp"));
    ASSERT_FALSE(band.isNull());
    int ballPixels = 0;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x) {
            const QColor c = band.pixelColor(x, y);
            ballPixels += c.green() > 180 && c.red() > 150 && c.blue() < 120;
        }
    EXPECT_EQ(ballPixels, 0);

    for (const TJudoka& judoka : kJudoka)
        AddJudoka(judoka);
    ASSERT_EQ(FTournament.Players->Count(), int(std::size(kJudoka)));
    ASSERT_EQ(FTournament.Clubs->Count(), 2);
    TPlayer* adams = PlayerNamed(QStringLiteral("Adams"));
    ASSERT_NE(adams, nullptr);
    EXPECT_EQ(adams->FEntryWeight, 58);
    ASSERT_NE(adams->FClub, nullptr);
    EXPECT_EQ(adams->FClub->FName, QStringLiteral("Kano Dojo"));
    EXPECT_EQ(PlayerNamed(QStringLiteral("Brown"))->FClub, adams->FClub);
    EXPECT_EQ(light->FEntries->Count(), 7);
    EXPECT_EQ(heavy->FEntries->Count(), 3);

    // The weigh-in: weights typed in approve the players whose weight fits; one is moved to his class.
    Navigate("Weigh In");
    ASSERT_EQ(Window->ActivePage(), viWeighIn);
    auto* weighIn = PageFrame<TFrame_WeighIn>("Frame_WeighIn1");
    ASSERT_NE(weighIn, nullptr);
    ASSERT_EQ(weighIn->Model().rowCount(), int(std::size(kJudoka)));
    for (const TJudoka& judoka : kJudoka)
        Weigh(*weighIn, QLatin1String(judoka.Name), QLatin1String(judoka.Weighed));
    TPlayer* evans = PlayerNamed(QStringLiteral("Evans"));
    EXPECT_TRUE(adams->FWeightChecked);
    EXPECT_DOUBLE_EQ(adams->FWeight, 58.5);
    EXPECT_FALSE(evans->FWeightChecked) << "too heavy for -60 kg";
    EXPECT_TRUE(TWeighInPlayerModel::CellHighlighted(*evans, wcWeight1));
    EXPECT_FALSE(TWeighInPlayerModel::CellHighlighted(*adams, wcWeight1));
    for (int row = 0; row < weighIn->Model().rowCount(); ++row)
        if (weighIn->Model().PlayerAt(row) == evans)
            weighIn->lvPlayer()->setCurrentIndex(weighIn->Model().index(row, wcPlayer));
    ASSERT_TRUE(Command("actJudoClassifyPlayer")->isEnabled());
    EXPECT_TRUE(Command("actJudoClassifyPlayer")->Execute());
    EXPECT_EQ(evans->FEntries->GetEntry(0)->FEvent, heavy);
    EXPECT_TRUE(evans->FWeightChecked);
    for (const TJudoka& judoka : kJudoka)
        EXPECT_TRUE(PlayerNamed(QLatin1String(judoka.Name))->FWeightChecked) << judoka.Name;
    // The weight usage of the overview tab counts the approved players of each category.
    Child<QTabWidget>(weighIn, "PageControl1")->setCurrentIndex(2);
    ASSERT_NE(weighIn->WeightUsage1(), nullptr);
    EXPECT_EQ(weighIn->WeightUsage1()->Count(*light), 6);
    EXPECT_EQ(weighIn->WeightUsage1()->Count(*heavy), 4);

    // The mat schedule: time blocks of the day, the categories put on them, the day's schedule generated.
    Navigate("Mat Schedule");
    ASSERT_EQ(Window->ActivePage(), viMatSchedule);
    auto* planning = PageFrame<TFrame_JudoPlanning>("Frame_JudoPlanning1");
    ASSERT_NE(planning, nullptr);
    ASSERT_EQ(planning->pgJudoPlanning->count(), 2) << "the settings and the one day";
    // The day starts with a block of its own; the heavy category gets an afternoon block.
    ASSERT_EQ(FTournament.EventScheduleBlocks->Count(), 1);
    TEventScheduleBlock* morning = FTournament.EventScheduleBlocks->GetItem(0);
    EXPECT_EQ(morning->FStartTime, EncodeTime(9, 30, 0, 0));
    ASSERT_TRUE(WithModalDialog(
        "frmBlockProperties", [&] { planning->btnAddBlock->click(); },
        [](QDialog* dialog) {
            Child<QLineEdit>(dialog, "edtStart")->setText(TimeToDisplayText(EncodeTime(13, 0, 0, 0)));
            Click(dialog, "btnOK");
        }));
    ASSERT_EQ(FTournament.EventScheduleBlocks->Count(), 2);
    TEventScheduleBlock* afternoon = FTournament.EventScheduleBlocks->GetItem(1);
    EXPECT_EQ(afternoon->FStartTime, EncodeTime(13, 0, 0, 0));
    EXPECT_EQ(afternoon->FEventSchedule, morning->FEventSchedule) << "the one day's";
    const auto dropOnBlock = [&](TEvent* event, TEventScheduleBlock* block) {
        planning->lvEvent->clearSelection();
        for (int i = 0; i < planning->lvEvent->topLevelItemCount(); ++i)
            if (planning->lvEvent->topLevelItem(i)->text(0).endsWith(event->FName))
                planning->lvEvent->topLevelItem(i)->setSelected(true);
        planning->BlockDragDrop(planning->lvEvent, block);
    };
    dropOnBlock(light, morning);
    dropOnBlock(heavy, afternoon);
    EXPECT_EQ(light->FBlock, morning);
    EXPECT_EQ(heavy->FBlock, afternoon);
    // The planning starts at the tournament's four mats, and adds none.
    EXPECT_EQ(planning->edtCalcMats->value(), 4);
    planning->pgJudoPlanning->setCurrentIndex(1);
    ASSERT_TRUE(Command("actJudoGenerate")->isEnabled());
    ASSERT_TRUE(WithModalDialog(
        "frmGenerateScheduleJudo", [&] { EXPECT_TRUE(Command("actJudoGenerate")->Execute()); },
        [](QDialog* dialog) { Click(dialog, "btnOK"); }));
    ASSERT_EQ(planning->ScheduleViews().size(), 1u);
    EXPECT_EQ(planning->ActiveScheduleView()->EventSchedule(), morning->FEventSchedule) << "the day's mats";
    ASSERT_GT(FTournament.EventScheduleItems->Count(), 0) << "the categories are on the mats";
    EXPECT_EQ(FTournament.Courts->Count(), 4);
    for (const TEventScheduleItem* item : *FTournament.EventScheduleItems) {
        EXPECT_NE(item->FCourt, nullptr);
        EXPECT_GT(item->FEndTime, item->FStartTime);
    }

    // The light category's pools, made from the approved players by "Make Draws...": Kano's two are kept
    // apart, one in each pool.
    MakeDraws(light, QStringLiteral("Normal"));
    QList<TDraw*> pools;
    for (int i = 0; i < light->FDraws->Count(); ++i)
        if (light->FDraws->GetDraw(i)->IsRoundRobin())
            pools << light->FDraws->GetDraw(i);
    ASSERT_EQ(pools.size(), 2);
    EXPECT_EQ(PoolNames(pools[0]).size() + PoolNames(pools[1]).size(), 6);
    for (TDraw* pool : pools)
        EXPECT_EQ(PoolNames(pool).contains(QStringLiteral("adams")) + PoolNames(pool).contains(QStringLiteral("brown")),
                  1)
            << PoolNames(pool).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(heavy->FDraws->Count(), 0) << "only the category chosen";
    // The heavy category by weight: one pool, lightest first.
    MakeDraws(heavy, QStringLiteral("Group by weight"));
    ASSERT_EQ(heavy->FDraws->Count(), 1);
    TDraw* group = heavy->FDraws->GetDraw(0);
    EXPECT_EQ(group->FName, QStringLiteral("Group A"));
    EXPECT_EQ(PoolNames(group), QStringList({"hill", "evans", "grant", "irwin"}));
    std::map<int, QStringList> drawsMade;
    for (TDraw* draw : *FTournament.Draws)
        drawsMade[draw->FID] = PoolNames(draw);
    const QStringList schedule = MatSchedule(FTournament);

    // The prints of the Report menu, each through its dialog to the printer.
    const QString weighList = Printed([&] {
        EXPECT_TRUE(WithModalDialog(
            "frmPrintWeighList", [&] { Command("ReportWeighList")->Execute(); },
            [&](QDialog* dialog) {
                auto* pages = Child<QTabWidget>(dialog, "PageControl1");
                auto* categories = Child<QTreeWidget>(dialog, "lvCategory");
                pages->setCurrentWidget(categories);
                CheckRow(categories, QStringLiteral("U18 Men"));
                Click(dialog, "btnOK");
            }));
    });
    EXPECT_TRUE(weighList.contains(QStringLiteral("Weighlist U18 Men -60 kg"))) << weighList.toStdString();
    EXPECT_TRUE(weighList.contains(QStringLiteral("Kano Dojo")));
    const QString weighCards = Printed([&] {
        EXPECT_TRUE(WithModalDialog(
            "frmPrintWeighCards", [&] { Command("ReportWeighCards")->Execute(); },
            [&](QDialog* dialog) {
                Child<QTabWidget>(dialog, "PageControl1")->setCurrentIndex(1);
                CheckRow(Child<QTreeWidget>(dialog, "lvClub"), QStringLiteral("Budokan"));
                Click(dialog, "btnOK");
            }));
    });
    EXPECT_TRUE(weighCards.contains(QStringLiteral("Davis"), Qt::CaseInsensitive)) << weighCards.toStdString();
    EXPECT_FALSE(weighCards.contains(QStringLiteral("Adams"), Qt::CaseInsensitive)) << "only Budokan's";
    const QString coaches = Printed([&] {
        EXPECT_TRUE(WithModalDialog(
            "frmPrintCoachList", [&] { Command("actReportCoachList")->Execute(); },
            [&](QDialog* dialog) {
                Click(dialog, "btnReport");
                Click(dialog, "btnClose");
            }));
    });
    EXPECT_TRUE(coaches.contains(QStringLiteral("Kano Dojo"))) << coaches.toStdString();
    // Each block's length on its mats, start and end as the print dialog lists them.
    QStringList blockTimes;
    const QString matPlanning = Printed([&] {
        EXPECT_TRUE(WithModalDialog(
            "frmPrintScheduleJudo", [&] { Command("actReportMatScheduleJudo")->Execute(); },
            [&](QDialog* dialog) {
                auto* blocks = Child<QTreeWidget>(dialog, "lvBlocks");
                ASSERT_EQ(blocks->topLevelItemCount(), 2);
                for (int i = 0; i < blocks->topLevelItemCount(); ++i) {
                    blocks->topLevelItem(i)->setCheckState(0, Qt::Checked);
                    blockTimes << blocks->topLevelItem(i)->text(2) + QLatin1Char('|') +
                                      blocks->topLevelItem(i)->text(3) + QLatin1Char('|') +
                                      blocks->topLevelItem(i)->text(4);
                }
                Click(dialog, "btnOK");
            }));
    });
    for (const QString& times : blockTimes)
        EXPECT_FALSE(times.startsWith(QStringLiteral("0:00|"))) << times.toStdString();
    EXPECT_TRUE(matPlanning.contains(QStringLiteral("-60 kg"))) << matPlanning.toStdString();
    EXPECT_TRUE(matPlanning.contains(QStringLiteral("60-66 kg")));
    // "Mat Schedule..." prints the day from its blocks: the mats as columns, each mat's contests in running
    // order, every cell naming its category.
    std::map<const TEvent*, int> contests;
    for (const TEvent* event : {light, heavy})
        for (const TDraw* draw : *event->FDraws)
            for (const TMatch* match : *draw->FMatches)
                contests[event] += match->IsMatch() && match->IsPlayable();
    ASSERT_GE(contests[light], 6) << "two pools of three";
    ASSERT_EQ(contests[heavy], 6) << "one pool of four";
    const QString matSchedule = Printed([&] {
        EXPECT_TRUE(WithModalDialog(
            "frmCourtSchedule", [&] { Command("ReportCourtSchedule")->Execute(); },
            [&](QDialog* dialog) {
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Mat Schedule"));
                Child<QSpinBox>(dialog, "udRoundsPerPage")->setValue(20);
                auto* days = Child<QTreeWidget>(dialog, "lvDay");
                ASSERT_EQ(days->topLevelItemCount(), 1);
                days->topLevelItem(0)->setCheckState(0, Qt::Checked);
                Click(dialog, "Button1");
            }));
    });
    EXPECT_TRUE(matSchedule.contains(QStringLiteral("Mat Schedule"))) << matSchedule.toStdString();
    EXPECT_EQ(matSchedule.count(QStringLiteral("vs.")), contests[light] + contests[heavy]) << matSchedule.toStdString();
    // Each cell's first line: its time and its category (a knock-out's draw may carry the name as well).
    const auto cells = [&](const QString& category) {
        int n = 0;
        for (auto m = QRegularExpression(QStringLiteral("\\d:\\d\\d ") + QRegularExpression::escape(category))
                          .globalMatch(matSchedule);
             m.hasNext(); m.next())
            ++n;
        return n;
    };
    EXPECT_EQ(cells(QStringLiteral("U18 Men -60 kg")), contests[light]) << matSchedule.toStdString();
    EXPECT_EQ(cells(QStringLiteral("U18 Men 60-66 kg")), contests[heavy]) << matSchedule.toStdString();
    // One page: the day's mats fit, and twenty contests a mat.
    EXPECT_EQ(matSchedule.count(QChar(u'\f')), 1) << matSchedule.toStdString();
    // The judo pool form of the weight group.
    const QString poolForm = Printed([&] {
        EXPECT_TRUE(WithModalDialog(
            "frmSelectDraw", [&] { Command("ReportRoundRobinForm")->Execute(); },
            [&](QDialog* dialog) {
                CheckRow(Child<QTreeWidget>(dialog, "lvDraws"), group->DrawName());
                Click(dialog, "btnOK");
            }));
    });
    EXPECT_TRUE(poolForm.contains(group->DrawName())) << poolForm.toStdString();
    EXPECT_FALSE(poolForm.contains(QStringLiteral("Adams"), Qt::CaseInsensitive)) << "only the pool chosen";
    EXPECT_TRUE(poolForm.contains(QStringLiteral("Irwin"), Qt::CaseInsensitive)) << poolForm.toStdString();

    // Closed and opened again: weights, approvals, classes, clubs, draws and the schedule are as they were.
    EXPECT_TRUE(Command("TournamentClose")->Execute());
    ASSERT_FALSE(FTournament.Active());
    ScopedFileChooser chooser;
    chooser->Answers = {file};
    EXPECT_TRUE(Command("TournamentOpen")->Execute());
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FTournament.FSport, spJudo);
    // The mat planning's print knows the blocks' lengths before the planning view was ever shown.
    EXPECT_TRUE(WithModalDialog(
        "frmPrintScheduleJudo", [&] { Command("actReportMatScheduleJudo")->Execute(); },
        [&](QDialog* dialog) {
            auto* blocks = Child<QTreeWidget>(dialog, "lvBlocks");
            QStringList again;
            for (int i = 0; i < blocks->topLevelItemCount(); ++i)
                again << blocks->topLevelItem(i)->text(2) + QLatin1Char('|') + blocks->topLevelItem(i)->text(3) +
                             QLatin1Char('|') + blocks->topLevelItem(i)->text(4);
            EXPECT_EQ(again, blockTimes);
            Click(dialog, "btnCancel");
        }));
    ASSERT_EQ(FTournament.TournamentDays->Count(), 1);
    EXPECT_EQ(FTournament.Courts->Count(), 4);
    ASSERT_EQ(FTournament.Leagues->Count(), 1);
    EXPECT_EQ(FTournament.Leagues->GetItem(0)->FName, QStringLiteral("U18 Men"));
    evans = PlayerNamed(QStringLiteral("Evans"));
    ASSERT_NE(evans, nullptr);
    EXPECT_DOUBLE_EQ(evans->FWeight, 63.2);
    EXPECT_EQ(evans->FEntryWeight, 60);
    EXPECT_TRUE(evans->FWeightChecked);
    EXPECT_EQ(evans->FEntries->GetEntry(0)->FEvent, EventNamed(QStringLiteral("60-66 kg")));
    for (const TJudoka& judoka : kJudoka) {
        const TPlayer* player = PlayerNamed(QLatin1String(judoka.Name));
        ASSERT_NE(player, nullptr) << judoka.Name;
        EXPECT_TRUE(player->FWeightChecked) << judoka.Name;
        EXPECT_EQ(player->FWeight, QString::fromLatin1(judoka.Weighed).toDouble()) << judoka.Name;
        EXPECT_EQ(player->FClub ? player->FClub->FName : QString(), QLatin1String(judoka.Club)) << judoka.Name;
    }
    std::map<int, QStringList> drawsAgain;
    for (TDraw* draw : *FTournament.Draws)
        drawsAgain[draw->FID] = PoolNames(draw);
    EXPECT_EQ(drawsAgain, drawsMade);
    ASSERT_EQ(FTournament.EventScheduleBlocks->Count(), 2);
    ASSERT_NE(EventNamed(QStringLiteral("-60 kg"))->FBlock, nullptr);
    EXPECT_EQ(EventNamed(QStringLiteral("-60 kg"))->FBlock->FStartTime, EncodeTime(9, 30, 0, 0));
    ASSERT_NE(EventNamed(QStringLiteral("60-66 kg"))->FBlock, nullptr);
    EXPECT_EQ(EventNamed(QStringLiteral("60-66 kg"))->FBlock->FStartTime, EncodeTime(13, 0, 0, 0));
    EXPECT_EQ(MatSchedule(FTournament), schedule);
    EXPECT_EQ(FPrompter->Messages, QStringList()) << "nothing was refused or went wrong on the way";
}
