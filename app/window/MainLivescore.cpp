// The window's live-score link: the client made at creation when zj.ini switches it on, its two events,
// and the registration with the live-score server each time a tournament file has been opened.
#include "app/window/Main.h"
#include "app/matches/MainResultEntry.h"

#include "database/DatamodSettings.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "network/ZJLivescore.h"
#include "network/ui/TVInterfaceFeed.h"
#include "platform/system/Services.h"
#include "views/MainViews.h"
#include "views/matches/CourtAssignment.h"
#include "views/matches/MatchesView.h"

#include <QPointer>

void TfrmMain::SetLiveScoreClient(std::unique_ptr<TZJLivescore> client)
{
    // The views let go of the old client before it goes.
    if (FViews)
        FViews->MatchesView().Courts().SetLivescore(client.get());
    FZJClient = std::move(client);
}

void TfrmMain::CreateLiveScoreClient(const QString& server)
{
    auto client = std::make_unique<TZJLivescore>(::Tournament ? ::Tournament->FSport : 0);
    client->SetServerName(server);
    // The client's events come on the main thread while the window lives: the client goes first.
    client->SetOnMatchFinished([this](const ZJCommon::TCourt&) { LivescoreMatchFinished(*this); });
    client->SetOnTVServerStateChange([](int state, const QString& address, int) {
        // The per-file settings exist only while a file is open.
        if (!::Tournament || !::Tournament->Active())
            return;
        TTVServerHooks hooks;
        hooks.WriteBool = [](const QString& name, bool value) { WriteSettingBool(name, value); };
        hooks.WriteString = [](const QString& name, const QString& value) { WriteSettingString(name, value); };
        hooks.Log = [](const QString& line) { WriteDebugLog(line); };
        hooks.ApplyTVServerSetting = [] { ApplyTVServerSetting(); };
        hooks.SendTVTournamentInfo = [] { SendTVTournamentInfo(); };
        hooks.SendTVPlayers = [] { SendTVPlayers(); };
        hooks.SendTVMatches = [] { SendTVMatches(); };
        LivescoreTVServerStateChange(state, address, hooks);
    });
    try {
        client->SetEnabled(true);
    } catch (const Exception& error) {
        // Requests still go out; only the server's calls cannot reach this computer.
        WriteDebugLog(QStringLiteral("Livescore client not listening: ") + error.Message());
    }
    SetLiveScoreClient(std::move(client));
    FLiveScoreOn = true;
}

void TfrmMain::SwitchLiveScoreOff()
{
    LiveScoresEnabled = false;
    FLiveScoreOn = false;
    SetLiveScoreClient(nullptr);
}

void TfrmMain::ConnectLivescore()
{
    if (!LiveScoresEnabled || !FZJClient || !::Tournament || !::Tournament->Active())
        return;
    TTournament& t = *::Tournament;
    TZJLivescore& client = *FZJClient;
    ZJCommon::TTournament& live = client.Tournament();
    live.FName = t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString();
    live.FCode = ReadSettingString(QStringLiteral("SiteCode"), QString());
    live.FLinkCode = ReadSettingString(QStringLiteral("LinkCode"), QString());
    live.FID = QString::number(ReadSettingInteger(QStringLiteral("WebID"), 0));
    live.FSportID = t.FSport;
    {
        ZJCommon::TCourts& courts = live.Courts();
        courts.Lock(false);
        courts.Clear();
        if (t.Courts) {
            t.Courts->Sort();
            for (TCourt* court : *t.Courts) {
                ZJCommon::TCourt* record = courts.Add();
                record->FID = court->FID;
                record->FName = court->FName;
            }
        }
        courts.Unlock(false);
    }

    // The server answers on the link's thread; its answers are told here once they are in, and only while
    // the client that asked is still the window's and the file it asked for is still open.
    const QPointer<TfrmMain> window(this);
    const TZJLivescore* asked = &client;
    const auto current = [window, asked, open = WhileThisFileIsOpen()] {
        return window && window->FZJClient.get() == asked && open();
    };
    const bool posted = client.SignOn(current, [window, current](const TZJCBrackora::TSignOn& answer) {
        if (!answer.Registered) {
            MessageDlg(QStringLiteral("No livescore server found, livescore is now disabled."), TMsgDlgType::mtError,
                       mbOK);
            // The client whose answer this is goes: not from within its own answer.
            QMetaObject::invokeMethod(
                window.data(),
                [window, current] {
                    if (!current())
                        return;
                    window->SwitchLiveScoreOff();
                    window->UpdateWindowCaption();
                },
                Qt::QueuedConnection);
            return;
        }
        switch (answer.Defined) {
        case 0:
            break;
        case 1:
            ShowError(QStringLiteral("The tournament has not been published. Please publish before using Livescore."));
            break;
        case 2:
            ShowError(QStringLiteral("You already have another tournament in your Livescore server. Please unlock "
                                     "the tournament in the server."));
            break;
        default:
            ShowMessage(QStringLiteral("Error: %1").arg(answer.Defined));
            break;
        }
        // The server's courts replaced ours whatever it answered; the message box above may have outlived the
        // file.
        if (!answer.CourtsError.isEmpty() && current())
            ShowError(answer.CourtsError);
    });
    if (!posted) {
        MessageDlg(QStringLiteral("No livescore server found, livescore is now disabled."), TMsgDlgType::mtError, mbOK);
        SwitchLiveScoreOff();
        UpdateWindowCaption();
    }
}

std::function<bool()> TfrmMain::WhileThisFileIsOpen() const
{
    const QPointer<const TfrmMain> window(this);
    const int opening = FFileOpening;
    return [window, opening] {
        return window && window->FFileOpening == opening && ::Tournament && ::Tournament->Active();
    };
}
