/*
 * Runs the publishing and results commands and shows a panel that asks the user to publish or
 * submit when changes are waiting. The tournament's status event leads to UpdatePublishWarning,
 * which saves the two status counters and redraws the panel; its value event leads to
 * StorePublicationCounter, which saves the other two. Both events are bound again by the
 * publication state handler, because the tournament may not exist yet when the commands are
 * attached. The panel is found by its object name among the window's children, so no pointer to it
 * is kept.
 */
#include "app/online/PublicationCommands.h"

#include "app/commands/CommandHost.h"
#include "app/commands/MainLifecycle.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/ui/OnlineResults.h"
#include "online/ui/PublicationRun.h"
#include "online/ui/Publish.h"
#include "online/ui/UploadResults.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kEditionValidation = 5;
// Compared with "greater than": 30 days past the last day gives no warning, 31 does.
constexpr int kPastDaysWarning = 30;
// The tournament's value-changed event names the counter that changed.
constexpr int kCounterResultsPublished = 1;
constexpr int kCounterDrawsChanged = 2;
// The "Submit" button keeps this distance from the end of the panel's text.
constexpr int kSubmitGap = 16;

// Used as the object name, as the key for findChild and as the style sheet selector, so the three
// stay in step.
const char* const kPanelName = "pnlPublishWarning";

// One entry with at least one match is enough; a player without entries gives false.
bool HasMatches(const TPlayer* player)
{
    for (const TEntry* entry : *player->FEntries)
        if (entry->FMatches->Count() > 0)
            return true;
    return false;
}

// Counts players who have matches but are not validated. Those without a match are left out, so
// they do not hold up publishing. Without a tournament the count is 0.
int PlayersNotValidated()
{
    int count = 0;
    if (::Tournament)
        for (const TPlayer* player : *::Tournament->Players)
            if (!player->FValidated && HasMatches(player))
                ++count;
    return count;
}

// Only informs: the user gets an OK button and publishing goes on afterwards. Editions 1, 2 and 6
// to 8 skip the warning.
void WarnOldTournamentPublish()
{
    const int edition = Edition();
    if (edition == 1 || edition == 2 || (edition >= 6 && edition <= 8) || !::Tournament || ::Tournament->DaysPastLastDay() <= kPastDaysWarning)
        return;
    MessageDlg(QStringLiteral("It is more than 30 days since the last day of this tournament.\r\n\r\nPlease note that "
                              "you need to start a new tournamentfile for each tournament you run.\r\nOtherwise your "
                              "old tournament on the internet will be overwritten."),
               TMsgDlgType::mtWarning, mbOK);
}

// Order matters here: the open check, the warning about an old tournament, the validation check,
// then the dialog. What follows the dialog runs however it was closed.
void InternetPublish(TCommandHost& window)
{
    if (!::Tournament || !::Tournament->Active())
        return;
    WarnOldTournamentPublish();
    // Only players still waiting for validation keep the tournament from being published: once every player
    // who plays is validated, the command goes on to its window.
    if (Edition() == kEditionValidation && PlayersNotValidated() > 0) {
        if (MessageDlg(QStringLiteral("Some players in this tournament are not validated.\r\nAll players must be "
                                      "validated before you can upload results.\r\n\r\nDo you want to validate now?"),
                       TMsgDlgType::mtInformation, mbYes | mbNo) == mrYes)
            if (TCommandAction* validation = window.Action(QStringLiteral("TournamentPlayerValidation")))
                validation->Run();
        // Both answers end the command. After validating, the user has to choose publishing again,
        // and the count is then taken afresh.
        return;
    }
    {
        TfrmPublish dialog(window.DialogOwner());
        dialog.exec();
    }
    // Publishing may have stored a link code, so the window's copy is read again from the
    // settings. InternetResults depends on that copy to tell whether the tournament has been
    // published.
    window.SetLinkCode(ReadSettingString(QStringLiteral("LinkCode"), QString()));
    window.ShowOverviewHTML();
    UpdatePublishWarning(window);
}

void InternetResults(TCommandHost& window)
{
    if (!::Tournament || !::Tournament->Active())
        return;
    // An empty link code is taken to mean that the tournament was never published, so there is
    // nothing to download.
    if (window.LinkCode().isEmpty()) {
        ShowError(QStringLiteral("This tournament has not been published yet. Please publish it before you download "
                                 "results."));
        return;
    }
    {
        TfrmOnlineResults dialog(window.DialogOwner());
        dialog.exec();
    }
    ::Tournament->InitIsPlaying();
    // The pages are repainted only after the playing state has been worked out again, so they draw
    // the new state.
    window.RepaintPages();
}

void SubmitResults(TCommandHost& window)
{
    if (!::Tournament || !::Tournament->Active())
        return;
    TfrmUploadResults dialog(window.DialogOwner(), window.SmallImages());
    dialog.exec();
}

// The warning panel, a child of the window's dialog owner. It starts hidden; Update decides from
// the two status counters whether it shows, in which colour and with what text.
class TPublishWarning : public QWidget {
  public:
    explicit TPublishWarning(TCommandHost& window) : QWidget(window.DialogOwner()), FWindow(window)
    {
        setObjectName(QLatin1String(kPanelName));
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 8, 4);
        row->setSpacing(kSubmitGap);
        lblWarning = new QLabel(this);
        lblWarning->setObjectName(QStringLiteral("lblPublishWarning"));
        btnSubmit = new QPushButton(QStringLiteral("Submit"), this);
        btnSubmit->setObjectName(QStringLiteral("btnPublishSubmit"));
        row->addWidget(lblWarning);
        row->addWidget(btnSubmit);
        row->addStretch();
        // The action is looked up at each click, so a missing one simply makes the click do
        // nothing.
        connect(btnSubmit, &QPushButton::clicked, this,
                [this] {
                    if (TCommandAction* results = FWindow.Action(QStringLiteral("TournamentQVFResults")))
                        results->Execute();
                });
        setVisible(false);
    }

    // Saves the status counters, then sets the panel to match them. Can be called at any time,
    // also without a tournament.
    void Update()
    {
        const TTournament* t = ::Tournament;
        // Closing empties the tournament after the file is shut: its status events then store nothing.
        const bool open = t && t->Active() && !t->State().Contains(tsClosed) && DM && DM->ADOConnection1.Connected();
        // Saved before the decision to hide, so counters that went back to 0 reach the file as
        // well.
        if (open) {
            WriteSettingInteger(QStringLiteral("TournamentStatus1"), t->FStatusUpdate1);
            WriteSettingInteger(QStringLiteral("TournamentStatus2"), t->FStatusUpdate2);
        }
        // The test for an open file comes first: it is false for a null tournament, so the
        // counters after it are never read through a null pointer. Edition 1 can also have the
        // warning switched off in the window.
        if (!open || (Edition() == 1 && FWindow.HideQVFWarning()) || (t->FStatusUpdate1 <= 0 && t->FStatusUpdate2 <= 0)) {
            setVisible(false);
            return;
        }
        // The first counter alone decides the urgency. With counters 0 and 3 the panel is yellow
        // and reports 3 changes; with 1 and 3 it is red.
        const bool urgent = t->FStatusUpdate1 > 0;
        const QColor fill = urgent ? QColor(0xF8, 0xD4, 0xD4) : QColor(0xFC, 0xF7, 0xB6);
        const QColor border = urgent ? QColor(0xE2, 0x66, 0x65) : QColor(0xD7, 0xD8, 0x89);
        // Selecting by object name keeps the fill and border on the panel itself, so the label and
        // the button do not take them over.
        setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: 1px solid %3; }")
                          .arg(QLatin1String(kPanelName), fill.name(), border.name()));
        // Edition 1 speaks of submitting, the others of publishing. In edition 1, counters 2 and 5
        // read as 2 urgent and 5 other changes; elsewhere an urgent state names no number, and
        // only the second counter is ever shown.
        QString text;
        if (Edition() == 1)
            text = urgent ? QStringLiteral("PLEASE SUBMIT. %1 urgent change(s) are done. %2 other change(s) are done")
                                .arg(t->FStatusUpdate1)
                                .arg(t->FStatusUpdate2)
                          : QStringLiteral("PLEASE SUBMIT. %1 change(s) are done").arg(t->FStatusUpdate2);
        else
            text = urgent ? QStringLiteral("PLEASE PUBLISH. 1 or more draws have changed since your last publication.")
                          : QStringLiteral("PLEASE PUBLISH. %1 change(s) are done.").arg(t->FStatusUpdate2);
        lblWarning->setText(text);
        // The button runs the federation results command, so it is offered only where the edition's menus
        // offer that command: elsewhere a press would do nothing.
        const TCommandAction* results = FWindow.Action(QStringLiteral("TournamentQVFResults"));
        btnSubmit->setVisible(results && results->isVisible());
        btnSubmit->setEnabled(results && results->isEnabled());
        setVisible(true);
        // The button follows the text's end at once, also while the caller keeps the event loop busy.
        layout()->activate();
    }

    QLabel* lblWarning;
    QPushButton* btnSubmit;

  private:
    TCommandHost& FWindow;
};

// Null until AttachPublicationCommands has inserted the panel, so callers must test the result.
TPublishWarning* Panel(TCommandHost& window)
{
    return window.DialogOwner()->findChild<TPublishWarning*>(QLatin1String(kPanelName));
}

// Writes to the settings only while the file is open and connected, the same condition as in the
// panel's Update. Counter numbers other than the two known ones are ignored.
void StorePublicationCounter(int counter)
{
    const TTournament* t = ::Tournament;
    if (!t || !t->Active() || t->State().Contains(tsClosed) || !DM || !DM->ADOConnection1.Connected())
        return;
    if (counter == kCounterResultsPublished)
        WriteSettingInteger(QStringLiteral("NumResultsPublished"), t->FNumResultsAutoPublished);
    else if (counter == kCounterDrawsChanged)
        WriteSettingInteger(QStringLiteral("NumDrawsChanged"), t->FNumDrawsChanged);
}
} // namespace

QWidget* PublishWarningPanel(TCommandHost& window)
{
    return Panel(window);
}

// Does nothing when there is no panel, so the commands can call it without checking.
void UpdatePublishWarning(TCommandHost& window)
{
    if (TPublishWarning* panel = Panel(window))
        panel->Update();
}

// The lambdas attached here keep a reference to the window, so the window must outlive its
// actions.
void AttachPublicationCommands(TCommandHost& window)
{
    RegisterPublicationLaunchers();
    // Given as a function so that the switch is read when it is asked for, not fixed at its value
    // during attaching.
    SetPublishOverRuleSwitch([] { return OverRuleApplicationDomain; });
    TActionManager& actions = window.ActionManager();
    actions.Attach(QStringLiteral("InternetPublish"), [&window] { InternetPublish(window); });
    actions.Attach(QStringLiteral("actInternetResults"), [&window] { InternetResults(window); });
    actions.Attach(QStringLiteral("TournamentSubmitResults"), [&window] { SubmitResults(window); });
    // Opens the same dialog as the general submit command, but only for a tournament of this
    // organization; for others it does nothing.
    actions.Attach(QStringLiteral("KNLTBUitslagen"), [&window] {
        if (::Tournament && ::Tournament->FOrganization == KOrganizationKNLTB)
            SubmitResults(window);
    });

    // The panel stands between the header of the views and their pages.
    if (QWidget* header = window.DialogOwner()->findChild<QWidget*>(QStringLiteral("pnlHeader")))
        if (auto* column = qobject_cast<QVBoxLayout*>(header->parentWidget()->layout())) {
            // A header at position 0 puts the panel at 1 and moves the pages down. Without the
            // header, or with another kind of layout around it, no panel is made and the commands
            // work without one.
            auto* panel = new TPublishWarning(window);
            column->insertWidget(column->indexOf(header) + 1, panel);
        }
    // The window may make the tournament after the commands are attached: its events are bound whenever a
    // file's settings have been read, which is also when the counters come back from the file.
    window.SetPublicationStateHandler([&window] {
        // Each call assigns the handlers again, so repeated reads of a file do not pile them up.
        // The status handler holds a guarded pointer and does nothing once the window has gone;
        // the value handler needs no window.
        if (TTournament* t = ::Tournament) {
            t->FOnTournamentStatusChanged = [w = THostPointer(window)] {
                if (w)
                    UpdatePublishWarning(*w);
            };
            t->FOnTournamentValueChanged = [](int counter) { StorePublicationCounter(counter); };
        }
        // Shows the counters just read from the file without waiting for the next status event.
        UpdatePublishWarning(window);
    });
}
