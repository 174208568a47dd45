// Every command that the main window's menus and toolbars show and enable does something the user can see
// when it is chosen: it opens a window, asks or tells something, prints, opens a document, changes the
// tournament file or changes what the window shows. None does nothing.
//
// The sweep walks the window's own menu bar, toolbars and status bar as they stand, so a command added later
// is checked as well. A view's own toolbar runs on its view. What every view shows (the menu bar, the
// tournament toolbar) runs on the overview, where the program starts, and again on the view of its family
// (player, roster, draw, match, notes, messages, order of play, mat schedule) when the window has that view.
// The popup menus are left to their views: a right click sets them up for what was clicked.
//
// The start page's links are commands as well where a set-up asks for them (the state after Close, when the
// start page is what the window offers).
//
// Every question is answered No or Cancel, every modal window is closed as soon as it opens, every file
// chooser, input box and colour choice is cancelled, so that nothing is deleted or replaced; a question asked
// counts as something said. The network peers are absent: the online service is a loopback port that closes
// every connection, and the program has to say that it failed.
#include "app/window/Main.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "draws/MakeAllDraws.h"
#include "foundation/Configuration.h"
#include "foundation/DebugLog.h"
#include "foundation/ShellHelpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/XZJSync.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/system/Edition.h"
#include "platform/system/OptionsStore.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/ColorChooser.h"
#include "platform/ui/InputBox.h"
#include "tests/app/CloseConfirmation.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/SportChoice.h"
#include "tests/app/StageEntries.h"
#include "tests/support/ClosingPort.h"
#include "tests/support/GeneralErrors.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedFileChooser.h"
#include "views/ViewIds.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyleHints>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <cstdio>
#include <optional>

namespace {

// Left out by name: what they do is leave the program or hand an address to the browser, which no answer
// of the test can stop and nothing in the window would show. A set-up may ask for Exit, last.
const struct {
    const char* Command;
    const char* Why;
} kLeftOut[] = {
    {"TournamentExit", "ends the program"},
    {"HelpWebSite", "opens the maker's web site in the browser"},
};

// Run after every other command of a set-up: it ends the file's session, and the commands after it would
// meet a window without a tournament.
const char* const kRunLast[] = {"TournamentClose"};
const char* const kExit = "TournamentExit";

// The view of a command family, where its commands act on what the view shows.
const struct {
    const char* Category;
    int View;
} kFamilyViews[] = {
    {"Player", viPlayers},    {"Players", viPlayers}, {"Entry", viRoster},
    {"Draw", viDraws},        {"Match", viMatches},   {"Notes", viNotes},
    {"Messages", viMessages}, {"OOP", viOrderOfPlay}, {"Judo", viMatSchedule},
};

// How long a command may take to show its answer after its handler returned: the network links tell their
// failures through the event loop. Only a command that has shown nothing at all waits this long.
constexpr int kAnswerBoundMs = 15000;
// The check of the sweep itself answers at once; its silent commands need not wait as long.
constexpr int kPlantedAnswerBoundMs = 2000;

bool LeftOut(const QString& name)
{
    for (const auto& c : kLeftOut)
        if (name == QLatin1String(c.Command))
            return true;
    return false;
}

// 0 for the commands run in the view's order; 1 for those that end the file's session; 2 for Exit.
int LastRank(const QString& name)
{
    if (name == QLatin1String(kExit))
        return 2;
    for (const char* c : kRunLast)
        if (name == QLatin1String(c))
            return 1;
    return 0;
}

bool RunsLast(const QString& name)
{
    return LastRank(name) > 0;
}

// The links of the start page, in the page's order: address and text.
QList<std::pair<QString, QString>> PageLinks(const QTextBrowser* page)
{
    QList<std::pair<QString, QString>> links;
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            // A picture's link has no text of its own.
            QString text = fragment.text().remove(QChar::ObjectReplacementCharacter).trimmed();
            if (text.isEmpty())
                text = format.anchorHref();
            if (!links.isEmpty() && links.last().first == format.anchorHref())
                continue;
            links.append({format.anchorHref(), text});
        }
    return links;
}

// Answers every question with No, else Cancel, else Abort, else OK: nothing is deleted, replaced or sent.
class TCautiousPrompter : public IPrompter {
  public:
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        Messages << text;
        if (buttons & mbNo)
            return mrNo;
        if (buttons & mbCancel)
            return mrCancel;
        if (buttons & mbAbort)
            return mrAbort;
        if (buttons & mbOK)
            return mrOk;
        return mrCancel;
    }
    QStringList Messages;
};

class TCancellingInputBox : public IInputBox {
  public:
    bool InputQuery(QWidget*, const QString& caption, const QString&, QString&) override
    {
        Asked << caption;
        return false;
    }
    QStringList Asked;
};

class TCancellingColorChooser : public IColorChooser {
  public:
    bool ChooseColor(QWidget*, QColor&) override
    {
        ++Asked;
        return false;
    }
    int Asked = 0;
};

// Notes every window that shows (a dialog, a preview, a progress window, a menu) and closes every modal one
// as soon as it is the active modal window: first as Escape would, then for good if it refuses.
class TWindowWatch : public QObject {
  public:
    explicit TWindowWatch(QWidget* main) : FMain(main)
    {
        qApp->installEventFilter(this);
        FPoll.setInterval(0);
        QObject::connect(&FPoll, &QTimer::timeout, [this] { CloseModal(); });
    }
    ~TWindowWatch() override { qApp->removeEventFilter(this); }

    // closeModals false: the command's modal window is the test's to answer.
    void Start(bool closeModals = true)
    {
        Shown.clear();
        FTries.clear();
        if (closeModals)
            FPoll.start();
    }
    void Stop() { FPoll.stop(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget != FMain && widget->windowType() != Qt::ToolTip) {
                const QString name = widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className())
                                                                    : widget->objectName();
                Shown << name;
            }
        }
        return false;
    }

    QStringList Shown;

  private:
    void CloseModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const int tries = ++FTries[modal];
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (tries <= 3)
                dialog->reject();
            else
                dialog->QDialog::done(QDialog::Rejected);
        } else {
            modal->close();
            if (tries > 3)
                modal->hide();
        }
    }

    QWidget* FMain;
    QTimer FPoll;
    QHash<QWidget*, int> FTries;
};

// One command as the user finds it: the menu entry or toolbar button, the command's name, where it is and
// the view it runs on.
struct TSweepEntry {
    QPointer<QAction> Entry;
    QString Name;
    QString Where;
    int View = viOverview;
    // The menus above a menu entry, which must be shown and enabled as well.
    QList<QPointer<QAction>> Menus;
    // A link of the start page: the address it stands for.
    QString Link;
};

// What the window and the file looked like before a command, and how often the user had been asked or told
// something by then.
struct TWindowState {
    int View = 0;
    QString Caption;
    QString Header;
    QString Status;
    bool Open = false;
    QString File;
    qint64 DataVersion = 0;
    QImage Picture;
    bool Checked = false; // the entry's tick
    qsizetype Messages = 0;
    qsizetype FilesAsked = 0;
    qsizetype TextsAsked = 0;
    int ColoursAsked = 0;
    qsizetype Opened = 0;
    int Printed = 0;
    int Copied = 0;
};

struct TSweepResult {
    QStringList Silent;   // "Where [Name]" of each command that showed nothing
    QStringList Threw;    // "Name: text" of each command that let an exception out
    QStringList Ran;      // the names of the commands run
    QStringList Reopened; // the commands after which the set-up's file was opened again (or closed again)
    QStringList Slowest;  // the ten slowest commands with their time
};

class CommandSweepTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // Before the window: the window keeps the online layer's address when zj.ini names none.
        FSavedSyncAddress = SyncBaseAddress();
        ASSERT_GT(FClosingPort.Port(), 0);
        SetSyncBaseAddress(QStringLiteral("https://127.0.0.1:%1").arg(FClosingPort.Port()));
        FSavedFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
        // A blinking caret would change the window's picture by itself.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        TFileWindowTest::SetUp();
        FSavedPrompter = SetPrompter(FPrompterAnswers);
        FSavedInputBox = SetInputBox(FInputBox);
        FSavedColorChooser = SetColorChooser(FColorChooser);
        auto printers = std::make_shared<TTestPrinterService>();
        FPrinter =
            std::make_shared<TPdfFilePrinter>(QStringLiteral("Sweep PDF"), FDir.filePath(QStringLiteral("sweep.pdf")));
        printers->Add(FPrinter);
        FPrinters.emplace(printers);
    }
    void TearDown() override
    {
        FWatch.reset();
        FVersion.reset();
        TFileWindowTest::TearDown();
        FPrinters.reset();
        SetColorChooser(FSavedColorChooser);
        SetInputBox(FSavedInputBox);
        SetPrompter(FSavedPrompter);
        QFile::remove(OrganizationSettingsFile());
        FTournament.FOrganization = 0;
        SetOrganizationDefaults(0, spTennis);
        QGuiApplication::styleHints()->setCursorFlashTime(FSavedFlashTime);
        SetSyncBaseAddress(FSavedSyncAddress);
    }

    static QString OrganizationSettingsFile() { return GetMakerDataFolder() + QStringLiteral("zjsettings.ini"); }

    // The window of the edition as the program makes it, for the organisation (0: none in particular).
    void MakeWindow(int edition, int organization = 0)
    {
        FEdition.reset();
        FEdition.emplace(edition);
        QFile::remove(OrganizationSettingsFile());
        if (organization) {
            QFile settings(OrganizationSettingsFile());
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write(QStringLiteral("[MAIN]\nOrganization=%1\n").arg(organization).toUtf8());
        }
        FWatch.reset();
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->resize(1024, 768);
        Window->show();
        FWatch = std::make_unique<TWindowWatch>(Window.get());
    }

    // Opens the set-up's file; the sweep opens it again when a command closed it.
    void OpenSetUpFile(const QString& file)
    {
        FSetUpFile = file;
        FVersion.reset();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        FVersion.emplace();
        FVersion->OpenReadOnly(file);
    }
    QString NewTournament(const QString& name) { return MakeFile(name, TfrmMain::CurrentStructureVersion); }

    // The shared large tournament (2,000 players, 60 events with their draws), found above the sources as the
    // benchmarks find it; empty when this checkout has none.
    static QString SharedLargeFile()
    {
        QDir dir(build_paths::SourceDir());
        for (int up = 0; up < 4; ++up) {
            const QString candidate = dir.filePath(QStringLiteral("shared/data/large-2000.zj"));
            if (QFile::exists(candidate))
                return candidate;
            if (!dir.cdUp())
                break;
        }
        return {};
    }

    // Switches to the view as the sweep does, and does there what the set-up's user does on arriving.
    void ShowView(int view)
    {
        Window->ShowView(view);
        if (FOnViewShown)
            FOnViewShown(view);
    }

    // The caption of a view in the navigation bar.
    QString ViewName(int view) const
    {
        for (int i = 0; i < Window->Navigation()->count(); ++i)
            if (Window->Navigation()->item(i)->data(Qt::UserRole).toInt() == view)
                return Window->Navigation()->item(i)->text();
        return QString::number(view);
    }

    // The views of the navigation bar, in its order; only the view shown while the bar is disabled (no file
    // open), as the user can reach no other.
    QList<int> Views() const
    {
        if (!Window->Navigation()->isEnabled())
            return {Window->ActivePage()};
        QList<int> views;
        for (int i = 0; i < Window->Navigation()->count(); ++i)
            views << Window->Navigation()->item(i)->data(Qt::UserRole).toInt();
        return views;
    }

    // Every entry of the menu bar, the toolbars and the status bar that stands for a command, each command
    // once, with the view it runs on.
    QList<TSweepEntry> Entries()
    {
        const QList<int> views = Views();
        // A toolbar that only some views show belongs to them; one shown on every view to none.
        QHash<QToolBar*, QList<int>> barViews;
        for (int view : views) {
            ShowView(view);
            for (QToolBar* bar : Window->findChildren<QToolBar*>())
                if (!bar->isHidden())
                    barViews[bar] << view;
        }
        auto familyView = [&](const QString& name) {
            if (auto* command = Window->Action(name))
                for (const auto& f : kFamilyViews)
                    if (command->Category() == QLatin1String(f.Category) && views.contains(f.View))
                        return f.View;
            return int(viOverview);
        };

        QList<TSweepEntry> entries;
        QSet<QString> seen;
        auto add = [&](QAction* entry, const QString& where, int view, const QList<QPointer<QAction>>& menus = {}) {
            if (entry->isSeparator() || qobject_cast<QWidgetAction*>(entry))
                return;
            QString name = CommandOfEntry(entry);
            if (name.isEmpty())
                name = entry->objectName().isEmpty() ? entry->text() : entry->objectName();
            const QString key = name + QLatin1Char('@') + QString::number(view);
            if ((LeftOut(name) && !(FAfterClose && name == QLatin1String(kExit))) || seen.contains(key))
                return;
            seen.insert(key);
            entries.append({entry, name, where + QString(entry->text()).remove(QLatin1Char('&')), view, menus, {}});
        };
        // What every view shows (the menu bar, the tournament toolbar) runs on the overview, where the program
        // starts, and again on the view of its family when it has one.
        auto addEverywhere = [&](QAction* entry, const QString& where, const QList<QPointer<QAction>>& menus = {}) {
            add(entry, where, viOverview, menus);
            add(entry, where, familyView(CommandOfEntry(entry)), menus);
        };
        // The views' own toolbars first: a command there runs on its view.
        for (auto it = barViews.cbegin(); it != barViews.cend(); ++it)
            if (it.value().size() == 1)
                for (QAction* entry : it.key()->actions())
                    add(entry, QStringLiteral("toolbar %1: ").arg(it.key()->windowTitle()), it.value().first());
        std::function<void(QMenu*, const QString&, QList<QPointer<QAction>>)> walk =
            [&](QMenu* menu, const QString& path, QList<QPointer<QAction>> menus) {
                menus << menu->menuAction();
                for (QAction* entry : menu->actions()) {
                    if (entry->isSeparator())
                        continue;
                    if (entry->menu()) {
                        walk(entry->menu(),
                             path + QString(entry->text()).remove(QLatin1Char('&')) + QStringLiteral(" > "), menus);
                        continue;
                    }
                    addEverywhere(entry, path, menus);
                }
            };
        for (QAction* top : Window->menuBar()->actions())
            if (top->menu())
                walk(top->menu(), QString(top->text()).remove(QLatin1Char('&')) + QStringLiteral(" > "), {});
        for (auto it = barViews.cbegin(); it != barViews.cend(); ++it)
            if (it.value().size() != 1)
                for (QAction* entry : it.key()->actions())
                    addEverywhere(entry, QStringLiteral("toolbar %1: ").arg(it.key()->windowTitle()));
        for (QToolButton* button : Window->statusBar()->findChildren<QToolButton*>())
            if (QAction* entry = button->defaultAction())
                addEverywhere(entry, QStringLiteral("status bar: "));
        // The start page's links, as the page stands on the overview: each a stand-in entry that clicks it.
        if (FAfterClose) {
            ShowView(viOverview);
            Settle();
            if (QTextBrowser* page = StartPage()) {
                for (const auto& [href, text] : PageLinks(page)) {
                    auto* entry = new QAction(text, &FLinkEntries);
                    QObject::connect(entry, &QAction::triggered, page,
                                     [page, url = QUrl(href)] { emit page->anchorClicked(url); });
                    const QString key = QStringLiteral("link:") + href;
                    if (seen.contains(key))
                        continue;
                    seen.insert(key);
                    entries.append({entry, key, QStringLiteral("start page: ") + text, viOverview, {}, href});
                }
            }
        }

        // By view, in the navigation's order, so that each view is shown once; what ends the session last, and
        // Exit after it.
        std::stable_sort(entries.begin(), entries.end(), [&](const TSweepEntry& a, const TSweepEntry& b) {
            if (LastRank(a.Name) != LastRank(b.Name))
                return LastRank(a.Name) < LastRank(b.Name);
            return views.indexOf(a.View) < views.indexOf(b.View);
        });
        return entries;
    }

    QTextBrowser* StartPage() const { return Window->findChild<QTextBrowser*>(QStringLiteral("HTMLViewer1")); }

    // Whether the entry is offered: shown, enabled, and so are the menus above it; a link, while the start page
    // shows it.
    bool Offered(const TSweepEntry& e) const
    {
        if (!e.Entry || !e.Entry->isVisible() || !e.Entry->isEnabled())
            return false;
        if (!e.Link.isEmpty()) {
            QTextBrowser* page = StartPage();
            if (!page || !page->isVisible())
                return false;
            bool shown = false;
            for (const auto& link : PageLinks(page))
                shown = shown || link.first == e.Link;
            return shown;
        }
        for (const QPointer<QAction>& menu : e.Menus)
            if (!menu || !menu->isVisible() || !menu->isEnabled())
                return false;
        return true;
    }

    // Lets the window finish what the last step posted (repaints, deferred refreshes, deletions).
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    qint64 DataVersion()
    {
        if (!FVersion)
            return 0;
        TDBCommand command(&*FVersion);
        command.SetCommandText(QStringLiteral("PRAGMA data_version"));
        return command.ExecuteScalar().toLongLong();
    }

    TWindowState State(const QAction* entry, bool picture)
    {
        TWindowState s;
        s.View = Window->ActivePage();
        s.Caption = Window->windowTitle();
        s.Header = Window->HeaderText();
        s.Status = Window->StatusText();
        s.Open = FTournament.Active();
        s.File = FModule.TournamentFileName();
        s.DataVersion = DataVersion();
        if (picture)
            s.Picture = Window->grab().toImage();
        s.Checked = entry && entry->isChecked();
        s.Messages = FPrompterAnswers->Messages.size();
        s.FilesAsked = FChooser->Requests.size();
        s.TextsAsked = FInputBox->Asked.size();
        s.ColoursAsked = FColorChooser->Asked;
        s.Opened = FOpener->Urls.size() + FOpener->Starts.size();
        s.Printed = FPrinter->Jobs;
        s.Copied = FClipboardChanges;
        return s;
    }

    // What the command did that the user could see since the state before; empty when nothing.
    QStringList Reaction(const TWindowState& before, const QAction* entry)
    {
        const TWindowState after = State(entry, false);
        QStringList seen;
        if (!FWatch->Shown.isEmpty())
            seen << QStringLiteral("window ") + FWatch->Shown.join(u',');
        if (after.Messages > before.Messages)
            seen << QStringLiteral("said \"") +
                        FPrompterAnswers->Messages.mid(before.Messages).join(QStringLiteral("\", \"")) +
                        QLatin1Char('"');
        if (after.FilesAsked > before.FilesAsked)
            seen << QStringLiteral("asked for a file");
        if (after.TextsAsked > before.TextsAsked)
            seen << QStringLiteral("asked for a text");
        if (after.ColoursAsked > before.ColoursAsked)
            seen << QStringLiteral("asked for a colour");
        if (after.Opened > before.Opened)
            seen << QStringLiteral("opened a document");
        if (after.Printed > before.Printed)
            seen << QStringLiteral("printed");
        if (after.Copied > before.Copied)
            seen << QStringLiteral("copied");
        if (after.Open != before.Open || after.File != before.File)
            seen << QStringLiteral("closed or replaced the file");
        else if (after.DataVersion != before.DataVersion)
            seen << QStringLiteral("changed the file");
        if (after.View != before.View || after.Caption != before.Caption || after.Header != before.Header ||
            after.Status != before.Status)
            seen << QStringLiteral("changed the view, caption or status");
        // A switch shows its new state in its menu the next time the menu opens.
        if (entry && entry->isCheckable() && after.Checked != before.Checked)
            seen << QStringLiteral("ticked or unticked");
        if (seen.isEmpty() && Window->grab().toImage() != before.Picture)
            seen << QStringLiteral("changed what the window shows");
        return seen;
    }

    // Chooses the entry on its view and tells what the user saw; nothing when the view does not offer it.
    std::optional<QStringList> Choose(const TSweepEntry& e)
    {
        if (Window->ActivePage() != e.View) {
            ShowView(e.View);
            Settle();
        }
        if (!Offered(e))
            return std::nullopt;
        Settle();
        const TWindowState before = State(e.Entry, true);
        const QSet<QWidget*> windowsBefore = VisibleWindows();

        // Exit asks its confirmation, which is answered Yes: the window closes for good.
        const bool exit = e.Name == QLatin1String(kExit);
        FWatch->Start(!exit);
        {
            ExpectGeneralErrors caught;
            const auto trigger = [&] {
                try {
                    e.Entry->trigger();
                } catch (...) {
                    FThrown << QStringLiteral("%1: %2").arg(e.Name, ExceptionText(std::current_exception()));
                }
            };
            if (exit)
                EXPECT_TRUE(AnswerCloseConfirmation(trigger, true)) << "Exit asked no confirmation";
            else
                trigger();
            for (const QString& error : caught.Errors)
                FThrown << QStringLiteral("%1: %2").arg(e.Name, error);
        }
        QStringList seen;
        const QDeadlineTimer deadline(FAnswerBoundMs);
        for (bool first = true;; first = false) {
            Settle();
            seen = Reaction(before, e.Entry);
            if (!seen.isEmpty() || (!first && deadline.hasExpired()))
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // A window left open by the command (not modal) is closed as the user would close it.
        for (QWidget* w : VisibleWindows())
            if (!windowsBefore.contains(w)) {
                w->close();
                if (w->isVisible())
                    w->hide();
            }
        Settle();
        FWatch->Stop();
        return seen;
    }

    QSet<QWidget*> VisibleWindows() const
    {
        QSet<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != Window.get())
                windows.insert(w);
        return windows;
    }

    // Runs every command the window offers on the set-up's file. The names of commands to run only (the
    // check of the sweep itself); none: all. With ZJ_SWEEP_VERBOSE set, each command is printed with what it
    // did and how long it took.
    TSweepResult Sweep(const QStringList& only = {})
    {
        const bool verbose = qEnvironmentVariableIsSet("ZJ_SWEEP_VERBOSE");
        TSweepResult result;
        QObject clipboardWatch;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &clipboardWatch,
                         [this] { ++FClipboardChanges; });
        QList<std::pair<qint64, QString>> times;
        for (const TSweepEntry& e : Entries()) {
            if (!only.isEmpty() && !only.contains(e.Name))
                continue;
            QElapsedTimer timer;
            timer.start();
            const std::optional<QStringList> seen = Choose(e);
            times.append({timer.elapsed(), e.Name});
            if (!seen) {
                if (verbose)
                    std::fprintf(stderr, "   not offered: %s [%s]\n", qPrintable(e.Where), qPrintable(e.Name));
                continue;
            }
            result.Ran << e.Name;
            result.Threw << std::exchange(FThrown, {});
            if (seen->isEmpty())
                result.Silent << QStringLiteral("%1 [%2] on %3").arg(e.Where, e.Name, ViewName(e.View));
            if (verbose)
                std::fprintf(stderr, "%6lld ms %s [%s] on %s: %s\n", times.last().first, qPrintable(e.Where),
                             qPrintable(e.Name), qPrintable(ViewName(e.View)),
                             qPrintable(seen->join(QStringLiteral("; "))));
            // The set-up after Close: a command that opened a file (a recent one, say) leaves the next ones
            // without it, and the file is closed again as the user closed it.
            if (FAfterClose) {
                if (!RunsLast(e.Name) && FTournament.Active()) {
                    result.Reopened << e.Name;
                    ExpectGeneralErrors caught;
                    EXPECT_TRUE(Window->Action(QStringLiteral("TournamentClose"))->Execute())
                        << "after " << e.Name.toStdString();
                    EXPECT_FALSE(FTournament.Active()) << "after " << e.Name.toStdString();
                    result.Threw << caught.Errors;
                    Settle();
                }
                continue;
            }
            // A command that ended the file's session (or opened another file) leaves the next ones without
            // the set-up: the file is opened again.
            if (!RunsLast(e.Name) && (!FTournament.Active() || FModule.TournamentFileName() != FSetUpFile)) {
                result.Reopened << e.Name;
                Window->OpenFile(FSetUpFile, false);
                EXPECT_TRUE(FTournament.Active()) << "after " << e.Name.toStdString();
                if (!FTournament.Active())
                    break;
            }
        }
        std::sort(times.begin(), times.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (int i = 0; i < std::min<int>(10, int(times.size())); ++i)
            result.Slowest << QStringLiteral("%1 %2 ms").arg(times[i].second).arg(times[i].first);
        return result;
    }

    // The sweep of the set-up, with the commands that did nothing as the failure.
    TSweepResult ExpectNoSilentCommand()
    {
        QElapsedTimer timer;
        timer.start();
        const TSweepResult result = Sweep();
        std::printf("%lld commands run in %lld ms; slowest: %s\n", (long long)result.Ran.size(),
                    (long long)timer.elapsed(), qPrintable(result.Slowest.join(QStringLiteral(", "))));
        if (!result.Reopened.isEmpty())
            std::printf("the file was opened again after %s\n", qPrintable(result.Reopened.join(QStringLiteral(", "))));
        // The sweep reached the commands: a set-up shows far more than a few.
        EXPECT_GT(result.Ran.size(), 50);
        EXPECT_EQ(result.Silent, QStringList()) << "commands that did nothing the user could see";
        EXPECT_EQ(result.Threw, QStringList()) << "commands that let an exception out";
        return result;
    }

    ClosingPort FClosingPort;
    QString FSavedSyncAddress;
    int FSavedFlashTime = 0;
    std::optional<ScopedEdition> FEdition;
    ScopedLastSport FLastSport;
    std::shared_ptr<TCautiousPrompter> FPrompterAnswers = std::make_shared<TCautiousPrompter>();
    std::shared_ptr<IPrompter> FSavedPrompter;
    std::shared_ptr<TCancellingInputBox> FInputBox = std::make_shared<TCancellingInputBox>();
    std::shared_ptr<IInputBox> FSavedInputBox;
    std::shared_ptr<TCancellingColorChooser> FColorChooser = std::make_shared<TCancellingColorChooser>();
    std::shared_ptr<IColorChooser> FSavedColorChooser;
    ScopedFileChooser FChooser;
    ScopedOpener FOpener;
    std::shared_ptr<TPdfFilePrinter> FPrinter;
    std::optional<ScopedPrinterService> FPrinters;
    std::unique_ptr<TWindowWatch> FWatch;
    std::optional<TDBConnection> FVersion;
    QString FSetUpFile;
    int FClipboardChanges = 0;
    int FAnswerBoundMs = kAnswerBoundMs;
    std::function<void(int)> FOnViewShown;
    // The set-up after Close: commands run on the closed window, which a command that opens a file leaves
    // closed again; the start page's links are swept; Exit runs last and is answered Yes.
    bool FAfterClose = false;
    QObject FLinkEntries;
    QStringList FThrown;
};

// The sweep itself: commands planted into a menu and a view's toolbar, silent ones among them, are found,
// run on their view, and only the silent ones are named; each way of answering the user counts, also one
// that comes after the handler has returned.
TEST_F(CommandSweepTest, TheSweepNamesThePlantedSilentCommandsOnly)
{
    MakeWindow(0);
    OpenSetUpFile(NewTournament(QStringLiteral("planted.zj")));
    QMenu* extra = Window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuExtra"));
    ASSERT_NE(extra, nullptr);
    QToolBar* notesBar = Window->Toolbar(bpNotes);
    ASSERT_NE(notesBar, nullptr);
    int notesViewRuns = 0;
    const struct {
        const char* Name;
        bool OnNotesBar;
        std::function<void()> Handler;
    } planted[] = {
        {"PlantedSilent", false, [] {}},
        {"PlantedSilentOnNotesBar", true, [&] { notesViewRuns += Window->ActivePage() == viNotes; }},
        {"PlantedSpeaks", false, [] { ShowInformation(QStringLiteral("Planted")); }},
        {"PlantedSpeaksLater", true,
         [] { QTimer::singleShot(0, qApp, [] { ShowInformation(QStringLiteral("Planted later")); }); }},
        {"PlantedOpensAWindow", false,
         [this] {
             QDialog dialog(Window.get());
             dialog.exec();
         }},
        {"PlantedWritesTheFile", false, [] { WriteSettingInteger(QStringLiteral("Planted"), 1); }},
        {"PlantedRenamesANavigationItem", false,
         [this] { Window->Navigation()->item(0)->setText(QStringLiteral("Planted")); }},
        {"PlantedSwitch", false, [] {}},
        {"PlantedHidden", false, [] {}},
    };
    QStringList names;
    for (const auto& p : planted) {
        auto* action = new QAction(QLatin1String(p.Name), Window.get());
        action->setObjectName(QLatin1String(p.Name));
        QObject::connect(action, &QAction::triggered, Window.get(), p.Handler);
        (p.OnNotesBar ? static_cast<QWidget*>(notesBar) : static_cast<QWidget*>(extra))->addAction(action);
        if (QLatin1String(p.Name) == QLatin1String("PlantedHidden"))
            action->setVisible(false);
        if (QLatin1String(p.Name) == QLatin1String("PlantedSwitch"))
            action->setCheckable(true);
        names << QLatin1String(p.Name);
    }
    FAnswerBoundMs = kPlantedAnswerBoundMs;
    const TSweepResult result = Sweep(names);
    // The overview's commands first, then the notes view's.
    EXPECT_EQ(result.Ran, QStringList({"PlantedSilent", "PlantedSpeaks", "PlantedOpensAWindow", "PlantedWritesTheFile",
                                       "PlantedRenamesANavigationItem", "PlantedSwitch", "PlantedSilentOnNotesBar",
                                       "PlantedSpeaksLater"}));
    EXPECT_EQ(notesViewRuns, 1) << "a view's toolbar command runs on its view";
    EXPECT_EQ(result.Silent,
              QStringList({"Extra > PlantedSilent [PlantedSilent] on Overview",
                           "toolbar Notes: PlantedSilentOnNotesBar [PlantedSilentOnNotesBar] on Notes"}));
}

TEST_F(CommandSweepTest, GeneralEditionOnANewTournament)
{
    MakeWindow(0);
    OpenSetUpFile(NewTournament(QStringLiteral("general.zj")));
    ExpectNoSilentCommand();
}

// A judo tournament with one day: the mat schedule gives the day its schedule and blocks. Whenever the mat
// schedule is shown, the user goes on to the day's page, so that the day's commands are offered there and,
// afterwards, in the menu of the other views.
TEST_F(CommandSweepTest, GeneralEditionWithJudoOnANewTournamentWithADay)
{
    MakeWindow(0);
    ChooseSport(*Window, QStringLiteral("Judo"));
    ASSERT_EQ(FTournament.FSport, spJudo);
    OpenSetUpFile(MakeFile(QStringLiteral("judo.zj"), TfrmMain::CurrentStructureVersion,
                           {QStringLiteral("insert into tournamentday (tournamentday, availability) values (%1, 0)")
                                .arg(EncodeDate(2026, 6, 13))}));
    ASSERT_EQ(FTournament.FSport, spJudo);
    FOnViewShown = [this](int view) {
        if (view != viMatSchedule)
            return;
        auto* days = Window->findChild<QTabWidget*>(QStringLiteral("pgJudoPlanning"));
        ASSERT_NE(days, nullptr);
        ASSERT_EQ(days->count(), 2) << "the settings and the day";
        days->setCurrentIndex(1);
    };
    ShowView(viMatSchedule);
    ASSERT_GT(ScalarOfFile(FSetUpFile, QStringLiteral("select count(*) from eventscheduleblock")).toInt(), 0);
    const TSweepResult result = ExpectNoSilentCommand();
    for (const char* dayCommand : {"actJudoGenerate", "actJudoClearSchedule", "actJudoScheduleProperties"})
        EXPECT_TRUE(result.Ran.contains(QLatin1String(dayCommand))) << dayCommand;
}

TEST_F(CommandSweepTest, FederationEditionOnANewTournament)
{
    MakeWindow(6);
    OpenSetUpFile(NewTournament(QStringLiteral("federation.zj")));
    ExpectNoSilentCommand();
}

// Tennis Australia's installation adds its own commands and the prize money view.
TEST_F(CommandSweepTest, FederationEditionForTennisAustraliaOnANewTournament)
{
    MakeWindow(6, 31);
    OpenSetUpFile(NewTournament(QStringLiteral("australia.zj")));
    ASSERT_EQ(FTournament.FOrganization, 31);
    ExpectNoSilentCommand();
}

// The state after Tournament > Close of a file whose draws changed since its last publication, with results and
// unsent messages: nothing the window offers then may read the closed file, its settings or its counters. Every
// command of the menus, the toolbars and the start page runs on the closed window (one that opens a file has it
// closed again); Exit runs last, its confirmation answered Yes, and ends the window cleanly: the session's
// options are stored and the daily log says the program stopped. In both editions.
TEST_F(CommandSweepTest, BothEditionsAfterClosingAFileWithChangedDraws)
{
    for (int edition : {0, 6}) {
        SCOPED_TRACE(edition);
        MakeWindow(edition);
        OpenSetUpFile(MakeFile(
            QStringLiteral("closed%1.zj").arg(edition), TfrmMain::CurrentStructureVersion,
            {QStringLiteral("insert into scoringformat (id, name, isdefault, numsets, score, settype, lastsettype) "
                            "values (1, 'Format', 1, 3, 6, 0, 0)"),
             // Named, the file is offered on the start page as a recent tournament.
             QStringLiteral("insert into Settings (name, Value) values ('Tournament', 'Club Day')")}));
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Singles");
        event->FEventType = gtSingles;
        event->Save();
        event->CheckStages();
        TStage* stage = event->FStages->ItemByStageType(stMainDraw);
        ASSERT_NE(stage, nullptr);
        static const char* const Surnames[] = {"Abbott", "Bishop", "Carver", "Dalton"};
        int named = 0;
        AddStageEntries(FTournament, stage, 4, 1, Surnames, named);
        TDrawFormat* format = FTournament.DrawFormats->Add();
        format->FName = QStringLiteral("Group");
        format->Save();
        TDrawFormatItem* item = FTournament.DrawFormatItems->Add();
        item->FDrawComposition = dcRoundRobin;
        item->FMaxEntries = 64;
        item->SetStageType(stMainDraw);
        item->SetDrawFormat(format);
        item->Save();
        TStageDrawMaker maker(stage);
        maker.Calculate(format, nullptr);
        maker.Execute();
        ASSERT_EQ(stage->FDrawList->Count(), 1);
        int played = 0;
        for (TMatch* m : *stage->FDrawList->GetDraw(0)->FMatches)
            if (m->IsMatch() && m->FSource1 && m->FSource2 && m->FSource1->FEntry && m->FSource2->FEntry) {
                for (int set = 1; set <= 2; ++set) {
                    m->SetScores(set, 1, 6);
                    m->SetScores(set, 2, 3);
                }
                m->SetWinner(wnSide1);
                m->ProcessWinner();
                ++played;
            }
        ASSERT_GT(played, 0);
        for (int i = 0; i < 2; ++i) {
            TTournamentMessage* message = FTournament.TournamentMessages->Add();
            message->FStatus = mstNotSent;
            message->FSubject = QStringLiteral("Order of play");
            message->Save();
        }
        WriteSettingFloat(QStringLiteral("LastPublication"), EncodeDate(2026, 5, 4));
        FTournament.SetNumDrawsChanged(FTournament.FNumDrawsChanged + 1);
        FTournament.SetNumResultsAutoPublished(FTournament.FNumResultsAutoPublished + 1);
        ASSERT_GT(ScalarOfFile(FSetUpFile, QStringLiteral("select value from settings where name = 'NumDrawsChanged'"))
                      .toInt(),
                  0);
        ASSERT_TRUE(Window->Action(QStringLiteral("TournamentClose"))->Execute());
        ASSERT_FALSE(FTournament.Active());

        FAfterClose = true;
        const TSweepResult result = Sweep();
        FAfterClose = false;
        std::printf("edition %d after Close: %s; opened and closed again after %s\n", edition,
                    qPrintable(result.Ran.join(QStringLiteral(", "))), qPrintable(result.Reopened.join(u',')));
        EXPECT_EQ(result.Threw, QStringList()) << "commands that let an exception out";
        EXPECT_EQ(result.Silent, QStringList()) << "commands that did nothing the user could see";
        for (const char* command : {"TournamentOpen", "TournamentNew", "link:open", "link:new", "link:openlast1"})
            EXPECT_TRUE(result.Ran.contains(QLatin1String(command))) << command;
        // The recent file opened again, and was closed again for the commands after it.
        EXPECT_TRUE(result.Reopened.contains(QStringLiteral("link:openlast1")));
        ASSERT_FALSE(result.Ran.isEmpty());
        EXPECT_EQ(result.Ran.last(), QLatin1String(kExit));
        EXPECT_FALSE(Window->isVisible()) << "Exit closed the window";
        // The session's recent files, as Exit stored them.
        TConfiguration& options = Configuration();
        const QStringList recent = {options.TournamentFileName1, options.TournamentFileName2,
                                    options.TournamentFileName3};
        EXPECT_TRUE(recent.contains(FSetUpFile));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(options.Store().Read(options.SportName, QStringLiteral("TournamentFileName%1").arg(i + 1)),
                      recent[i]);
        FWatch.reset();
        const QString log = DebugLog().FileName();
        const auto stopped = [&log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly)
                       ? QString::fromLatin1(file.readAll()).count(QStringLiteral(" Stopped"))
                       : qsizetype(-1);
        };
        const qsizetype before = stopped();
        Window.reset();
        EXPECT_EQ(stopped(), before + 1) << "the daily log says the program stopped";
        // The fixture's end closes the tournament of a window.
        Window = std::make_unique<TfrmMain>();
    }
}

// The large file is opened once; its commands meet thousands of players, entries and matches.
TEST_F(CommandSweepTest, GeneralEditionOnALargeTournament)
{
    const QString shared = SharedLargeFile();
    if (shared.isEmpty())
        GTEST_SKIP() << "no shared/data/large-2000.zj above the sources";
    const QString copy = FDir.filePath(QStringLiteral("large.zj"));
    ASSERT_TRUE(QFile::copy(shared, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    MakeWindow(0);
    OpenSetUpFile(copy);
    ExpectNoSilentCommand();
}

} // namespace
