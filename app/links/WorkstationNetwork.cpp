/*
 * Keeps a network endpoint alive as long as the main window and passes settings to it by two
 * paths. Attaching builds the endpoint, gives it the receive and update handlers and adds the
 * settings command. Later the settings come either from the window's stored values or from the
 * dialog's apply step, and both paths set the password before switching the server. Other code
 * reaches the endpoint through a guarded pointer, so it finds null before attaching and after the
 * window is gone.
 */
#include "app/links/WorkstationNetwork.h"

#include "app/commands/CommandHost.h"
#include "foundation/Configuration.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "network/ZJMCBase.h"
#include "network/ui/MCExchange.h"
#include "network/ui/MCInterface.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "views/MainViews.h"
#include "views/matches/CourtAssignment.h"
#include "views/matches/MatchesView.h"

#include <QPointer>

namespace {

// Owns the endpoint for the window's life: a child of the window, so that it goes with it.
class TWorkstationNetworkHost : public QObject {
  public:
    explicit TWorkstationNetworkHost(QObject* parent) : QObject(parent), Endpoint(std::make_unique<TZJMCBase>()) {}
    std::unique_ptr<TZJMCBase> Endpoint;
};

QPointer<TWorkstationNetworkHost>& Host()
{
    // QPointer clears itself when the host is destroyed with its parent, so a later lookup gives
    // null instead of a dangling pointer.
    static QPointer<TWorkstationNetworkHost> host;
    return host;
}

TMCSnapshotOptions SnapshotOptions()
{
    const TConfiguration& options = Configuration();
    TMCSnapshotOptions snapshot;
    snapshot.NaamDisplay = options.NaamDisplay;
    snapshot.ShowMatchFlags = options.ShowMatchFlags;
    snapshot.ShowMatchColors = options.ShowMatchColors;
    return snapshot;
}

TMCWindowHooks WindowHooks(TCommandHost& window)
{
    TMCWindowHooks hooks;
    hooks.MatchOffCourt = [&window](TMatch* match) { window.MatchOffCourt(match); };
    // The views are looked up at each call; when there are none at that moment the request is
    // dropped.
    hooks.MatchToCourt = [](TMatch* match, TCourt* court) {
        if (TMainViews* views = MainViews())
            views->MatchesView().Courts().DoMatchToCourt(match, court, false);
    };
    hooks.FreeCourt = [](TCourt* court) {
        if (TMainViews* views = MainViews())
            views->MatchesView().Courts().FreeCourt(court, false);
    };
    hooks.RefreshWeighIn = [] {
        if (TMainViews* views = MainViews())
            views->UpdateWeightScreen();
    };
    return hooks;
}

// Switches the server as asked; the reason when it could not be switched on.
QString SwitchServer(TZJMCBase& endpoint, bool enabled)
{
    // A failure becomes a text: the dialog's apply step hands it back, while
    // ApplyWorkstationNetwork leaves it in the log only. An empty string means success.
    try {
        endpoint.SetEnabled(enabled);
    } catch (const Exception& error) {
        WriteDebugLog(QStringLiteral("Workstation network: %1").arg(error.Message()));
        return error.Message();
    }
    return QString();
}

void ShowNetworkSettings(TCommandHost& window)
{
    if (!::Tournament || !::Tournament->Active()) {
        ShowMessage(QStringLiteral("Open a tournament first: its network settings are kept in the tournament file."));
        return;
    }
    TfrmMCInterface form(window.DialogOwner());
    form.WebSite = TCommandHost::WebSiteAddress();
    form.LoadSettings();
    form.OnApply = [&window](bool enabled, const QString& password) {
        // Changes a copy, so that fields the dialog does not edit, such as TournamentCode, keep
        // their values. The window stores the settings before the endpoint is touched, so they
        // stay even when the server cannot be switched on.
        TCommandHost::TWorkstationNetwork settings = window.WorkstationNetwork();
        settings.Enabled = enabled;
        settings.Password = password;
        window.SetWorkstationNetwork(settings);
        TZJMCBase* endpoint = WorkstationEndpoint();
        if (!endpoint)
            return QString();
        endpoint->SetPassword(password);
        return SwitchServer(*endpoint, enabled);
    };
    form.exec();
}

} // namespace

TZJMCBase* WorkstationEndpoint()
{
    return Host() ? Host()->Endpoint.get() : nullptr;
}

void AttachWorkstationNetwork(TCommandHost& window)
{
    auto* host = new TWorkstationNetworkHost(window.DialogOwner());
    // From here on WorkstationEndpoint finds this host; attaching a second window points it at the
    // newer one.
    Host() = host;
    TZJMCBase& endpoint = *host->Endpoint;
    endpoint.SetServerName(QStringLiteral("127.0.0.1"));
    endpoint.SetOnReceiveData([](TZJMCBase* sender, const QString& action, TZJMCXml& in, TZJMCXml& out) {
        MCReceiveData(*sender, action, in, out, &SnapshotOptions);
    });
    endpoint.SetOnProcessUpdate([&window](TZJMCThread*, TZJMCXml& xml) { ProcessMCUpdate(xml, WindowHooks(window)); });
    window.ActionManager().Attach(QStringLiteral("extraZJNetwork"), [&window] { ShowNetworkSettings(window); });
}

void ApplyWorkstationNetwork(TCommandHost& window)
{
    TZJMCBase* endpoint = WorkstationEndpoint();
    if (!endpoint)
        return;
    const TCommandHost::TWorkstationNetwork& settings = window.WorkstationNetwork();
    endpoint->SetPassword(settings.Password);
    endpoint->SetTournamentCode(settings.TournamentCode);
    SwitchServer(*endpoint, settings.Enabled);
}
