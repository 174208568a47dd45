#include "app/window/Application.h"

#include "app/commands/ImageAtlas.h"
#include "app/extras/About.h"
#include "app/window/Main.h"
#include "app/window/Splash.h"
#include "database/Datamod.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/Configuration.h"
#include "foundation/VersionInfo.h"
#include "model/core/EnumTexts.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/core/Tournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GeneralErrorHandler.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/MessagePrompter.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>

namespace {

// Restores the arrow, lets go of the data module and closes the splash on every way out of the block.
struct TStartupGuard {
    ~TStartupGuard()
    {
        SetScreenCursor(Qt::ArrowCursor);
        if (DM == FDataModule)
            DM = nullptr;
    }
    std::unique_ptr<TfrmSplash> FSplash;
    TDM* FDataModule = nullptr;
};

// Keeps the splash up until the deadline. The wait runs an event loop on a timer, so the windows already
// made stay responsive without the wait taking a whole processor.
void WaitForSplashDeadline(uint32_t deadline)
{
    const int32_t left = int32_t(deadline - GetTickCount());
    if (left <= 0)
        return;
    QEventLoop wait;
    QTimer::singleShot(left, &wait, &QEventLoop::quit);
    wait.exec();
}

// The folder of the running program file, as the application object will tell it (the link the system keeps
// to the program file); empty when the system keeps none.
QString RunningProgramFolder()
{
    const QString file = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return file.isEmpty() ? QString() : QFileInfo(file).path();
}

} // namespace

void NameApplication()
{
    InitProductTitle();
    SetApplicationTitle(ProductTitle);
    // No display name for Qt: the desktop would add it behind every window's title, so that the main
    // window, whose own title starts with the product, showed it twice, and a later sport's title once
    // with the old one behind it.
}

int RunApplication(int argc, char** argv)
{
    // "--version" says the version the program file carries and ends: no window, so no display is needed,
    // and no lock, so it answers while another copy runs.
    if (std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--version") == 0; })) {
        FormatSettings() = TFormatSettings::FromLocale(QLocale::system());
        QTextStream out(stdout);
        QTextStream err(stderr);
        return ReportProgramVersion(ProgramVersionFileName(), out, err);
    }

    // Checking the system data archive inflates every member of it: it runs while the application object is
    // made, and its answer is awaited before anything reads the archive.
    // Qt takes the first thread that asks for its own thread as the program's main thread; the check's files
    // would otherwise ask first now and then, and the application object would be made outside "the main
    // thread" (plugins are handed to that thread, which has ended by then).
    (void)QThread::currentThread();
    QString archiveFolder = RunningProgramFolder();
    std::future<QString> archiveCheck;
    try {
        if (!archiveFolder.isEmpty())
            archiveCheck =
                std::async(std::launch::async, [archiveFolder] { return SystemArchiveProblem(archiveFolder); });
    } catch (const std::system_error&) {
        archiveFolder.clear(); // no thread to spare: checked below as before
    }
    // The application object catches and shows an exception that escapes a command, instead of ending the
    // program with the session's settings unwritten.
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZJ"));
    QApplication::setOrganizationName(QStringLiteral("Orvane Lumetry"));
    SetPrompter(std::make_shared<TMessageBoxPrompter>());
    SetKeyboardState(std::make_shared<TGuiKeyboardState>());
    // The options ask the open tournament whether its LTA account values apply.
    Configuration().SetOrganizationSource([] { return ::Tournament ? ::Tournament->FOrganization : 0; });

    QLocale::setDefault(QLocale::system());
    FormatSettings() = TFormatSettings::FromLocale(QLocale::system());

    const int splashTime = ReadSettingsFiles().SplashTime;

    NameApplication();

    // Named by the title at start: other editions run side by side, a later sport's title renames nothing.
    TSingleInstance instance(ApplicationTitle());
    if (!instance.Acquire()) {
        ShowMessage(QStringLiteral("This application is already active."));
        return 0;
    }

    // The window's pictures are one drawing: it is read and drawn beside the start (painting needs the
    // application object), and the window takes it only from an archive that the check has let stand. What the
    // window did not take is let go of before the application object.
    if (!archiveFolder.isEmpty())
        TImageAtlas::PrepareFromArchive(archiveFolder, TImageAtlas::SmallMember());
    const auto dropPreparedAtlas = qScopeGuard([] { TImageAtlas::DropPrepared(); });

    // Work the splash needs that does not read the archive is done while the check runs.
    if (archiveCheck.valid())
        TfrmSplash::PrepareVersionText();

    // The pictures and templates come from the system data archive: a missing or damaged one is said now,
    // with where it was looked for, and a damaged one is set aside so that nothing later trips over it.
    QString problem = archiveCheck.valid() ? archiveCheck.get() : QString();
    // Checked here when it could not run beside the start, or again where the application object looks,
    // should that be elsewhere.
    if (archiveFolder.isEmpty() || archiveFolder != ProgramFolder())
        problem = SystemArchiveProblem();
    if (!problem.isEmpty()) {
        MessageDlg(problem, TMsgDlgType::mtWarning, mbOK);
        SetAsideSystemArchive();
    }

    TStartupGuard startup;
    SetScreenCursor(Qt::BusyCursor);
    startup.FSplash = std::make_unique<TfrmSplash>();
    const uint32_t deadline = GetTickCount() + uint32_t(std::max(splashTime, 0));
    if (!startup.FSplash->Picture().isNull()) {
        startup.FSplash->show();
        startup.FSplash->repaint();
    }

    // The data module that stores the tournament; the window makes the tournament and, on its first show,
    // connects the two.
    TDM dataModule;
    DM = &dataModule;
    startup.FDataModule = &dataModule;

    int result = 0;
    {
        TfrmMain window;
        // "--quit" lets scripts check that the program starts.
        QStringList arguments = app.arguments().mid(1);
        const bool quitAtOnce = arguments.removeAll(QStringLiteral("--quit")) > 0;
        window.SetCommandLine(arguments);
        window.SetQuitAfterCommandLine(quitAtOnce);
        window.SetEndsProgram(true);
        if (!quitAtOnce)
            WaitForSplashDeadline(deadline);
        startup.FSplash.reset();
        SetScreenCursor(Qt::ArrowCursor);

        window.show();
        window.activateWindow();
        result = app.exec();
        if (result == 0)
            result = window.ExitStatus();
        // A loop ended without the window's close ("--quit") still leaves the file closed.
        window.CloseTournament();
        dataModule.ADOConnection2.Close();
    }
    return result;
}
