/*
 * Shows the tournament's events as a list and adds, edits, deletes and picks them in the global
 * Tournament. Adding, editing and picking change the model first and then call Load, which builds
 * the rows anew, so a selection has to be restored afterwards. Deleting takes out its one row
 * itself, after asking the online service about entries when a link code is set. The event dialog,
 * the link code and the online count are reached through function members that the constructor
 * fills, and the click handlers call those instead of the dialog or service directly.
 */
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"
#include "setup/events/EventProperties.h"
#include "setup/events/pickers/EventPicker.h"
#include "setup/federation/QVFTournamentProperties.h"
#include "setup/tournament/TournamentListPages.h"

#include <QPushButton>
#include <QTreeWidget>
#include <exception>

// Requests the tournament information and searches its "Events" group for the event's ID. Reported
// turns true only when the event is found; a failed request, a reply without that group and an
// unlisted event leave it false. DeleteClick depends on this difference: a reported count of 0
// lets the deletion go on silently, while an unknown count makes it warn.
TOnlineEntryCount GetOnlineEntryCount(int eventID, int timeoutMs)
{
    TOnlineEntryCount result;
    try {
        TXZJSync sync(QStringLiteral("GETTOURNAMENTINFO"));
        AddSyncHeader(sync, true);
        sync.AddActionData(QStringLiteral("XZJCode"), ReadSettingString(QStringLiteral("UniCode"), QString()));
        sync.SetTimeout(timeoutMs);
        if (sync.Synchronize() != SYNC_OK)
            return result;
        TXMLNode* events = sync.GetGroup(sync.ResultNode(), QStringLiteral("Events"));
        if (!events)
            return result;
        TXMLNodes& children = events->Nodes();
        for (int i = 0; i < children.Count(); ++i) {
            TXMLNode* child = children.Items(i);
            if (child->Name().compare(QStringLiteral("GROUP"), Qt::CaseInsensitive) != 0)
                continue;
            if (sync.GetItemAsInteger(child, QStringLiteral("ID")) == eventID) {
                result.Reported = true;
                result.Count = sync.GetItemAsInteger(child, QStringLiteral("NumOnlineEntries"));
                return result;
            }
        }
    } catch (const std::exception&) {
        // A reply the reader cannot take is a failed request: the user is warned instead.
        return TOnlineEntryCount();
    }
    return result;
}

namespace {
} // namespace

// The columns must keep the order of the texts that Load passes to AddRow. The last one has no
// heading and shows what the event is linked to.
TEventListPage::TEventListPage(QWidget* parent)
    : TSetupListPage(parent, QStringLiteral("lvEvents"),
                     {{QStringLiteral("Name"), 180},
                      {QStringLiteral("Gender"), 70},
                      {QStringLiteral("Type"), 70},
                      {QStringLiteral("Level"), 60},
                      {QStringLiteral("Min"), 40, true},
                      {QStringLiteral("Max"), 40, true},
                      {QStringLiteral("Fee"), 70, true},
                      {QString(), 120}})
{
    btnAdd = AddButton(QStringLiteral("btnAddEvent"), QStringLiteral("Add"));
    btnEdit = AddButton(QStringLiteral("btnEditEvent"), QStringLiteral("Edit"));
    btnDelete = AddButton(QStringLiteral("btnDeleteEvent"), QStringLiteral("Delete"));
    btnPick = AddButton(QStringLiteral("btnPickEvent"), QStringLiteral("Pick"));
    ButtonBar->addStretch();
    // The list is null for a new event, which has no row yet, and the page's own list when an
    // existing event is edited. Any way of closing the dialog other than accepting it gives false,
    // which AddClick takes as a cancel.
    OpenEvent = [this](TEvent* event, QTreeWidget* list) {
        TfrmEventProperties dialog(window(), Images);
        dialog.LV = list;
        dialog.SetEvent(event);
        return dialog.exec() == QDialog::Accepted;
    };
    // Read anew at each call, so a code stored while the page is open counts at the next deletion.
    LinkCode = [] { return ReadSettingString(QStringLiteral("LinkCode"), QString()); };
    OnlineEntries = [](int eventID, int timeoutMs) { return GetOnlineEntryCount(eventID, timeoutMs); };
    connect(btnAdd, &QPushButton::clicked, this, &TEventListPage::AddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TEventListPage::EditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TEventListPage::DeleteClick);
    connect(btnPick, &QPushButton::clicked, this, &TEventListPage::PickClick);
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
    OnEnterKey = [this] { EditClick(); };
    OnDeleteKey = [this] { DeleteClick(); };
    UpdateButtons();
}

// Pick works only while a launcher is registered for it. Load calls this again, so a launcher
// registered after the page was built is noticed at the next reload.
void TEventListPage::UpdateButtons()
{
    btnPick->setEnabled(Launchers().Has(EventPickerLauncher));
}

void TEventListPage::Load()
{
    // Drops all rows and with them the selection, which is why AddClick and EditClick call Select
    // after Load. Without a tournament the list stays empty.
    List->clear();
    UpdateButtons();
    if (!::Tournament)
        return;
    for (TEvent* event : *::Tournament->Events) {
        QString link;
        // An event's own tournament information goes before its parent event; an event with
        // neither leaves the column blank.
        if (event->FTournamentInformation)
            link = QStringLiteral("Linked") + QLatin1Char(' ') + event->FTournamentInformation->FTournamentID;
        else if (event->FParentEvent)
            link = QStringLiteral("> ") + event->FParentEvent->FName;
        // Ages and fees of zero are shown as blanks, and a missing maximum level as an empty text.
        QTreeWidgetItem* row =
            AddRow(event, {event->FName, GenderName(event->FGender), GameTypeName(event->FEventType),
                           event->FMaxLevel ? event->FMaxLevel->FName : QString(), IntToTextBlankZero(event->FMinAge),
                           IntToTextBlankZero(event->FMaxAge),
                           event->FFee > Currency() ? CurrencyToText(event->FFee) : QString(), link});
        const int picture = EventStatusImageIndex(event->FEventStatus);
        if (Images && picture >= 0)
            row->setIcon(0, QIcon(Images->Picture(picture)));
    }
}

// True means that the change may go on. That is also the answer without a tournament, so callers
// still have to test for one themselves.
bool TEventListPage::CheckLTAEvent()
{
    if (!::Tournament || ::Tournament->FOrganization != KOrganizationLTA || !HasLTASiebelID())
        return true;
    MessageDlg(QStringLiteral("This tournament has been created using the webservice. You are not allowed to add or "
                              "edit events."),
               TMsgDlgType::mtInformation, mbOK);
    return false;
}

// Blocks adding and picking in a downloaded tournament of either organization tested below, and
// tells the user why. DeleteClick does not call this but looks at the single event's own
// tournament information.
bool TEventListPage::CheckKNLTBEvent()
{
    if (!::Tournament)
        return true;
    const int organization = ::Tournament->FOrganization;
    if ((organization != 1 && organization != KOrganizationKNLTB) || !IsKNLTBDownload())
        return true;
    MessageDlg(QStringLiteral("Dit toernooi is gedownload van de KNLTB. U kunt geen onderdelen aanpassen of "
                              "verwijderen."),
               TMsgDlgType::mtInformation, mbOK);
    return false;
}

// Collects the lines in the shared tournament log and then saves them under the event's ID. Call
// it once the event has its final properties, as the text records them as they are at that moment.
void TEventListPage::LogAdd(TEvent* event)
{
    TTournamentLog& log = TheTournamentLog();
    log.Add(QStringLiteral("ADD Event"));
    log.Add(QStringLiteral("ID:") + QString::number(event->ID()));
    log.Add(QStringLiteral("Name:") + event->FName);
    log.Add(QStringLiteral("ForeignID:") + event->FForeignID);
    log.Add(QStringLiteral("Properties:") + event->PropertiesLog());
    SaveTournamentLog(9, 19, event->ID());
}

void TEventListPage::AddClick()
{
    if (!::Tournament || !CheckLTAEvent() || !CheckKNLTBEvent())
        return;
    TEvent* event = ::Tournament->Events->Add();
    if (::Tournament->FOrganization == KOrganizationLTA)
        event->SetSeparateSeeding(true);
    // The event is stored, with its stages checked, before the dialog opens. A cancelled dialog
    // therefore has to delete it again, and the event is neither checked for duplicates nor
    // logged.
    event->Save();
    event->CheckStages();
    if (!OpenEvent || !OpenEvent(event, nullptr)) {
        event->Delete();
        Load();
        return;
    }
    event->FStages->CheckDisplayOrder();
    Load();
    // The comparison and the log entry both need the values entered in the dialog, so they come
    // after it.
    CheckDuplicateEvent(event);
    Select(event);
    LogAdd(event);
}

void TEventListPage::EditClick()
{
    auto* event = static_cast<TEvent*>(SelectedOrSay(QStringLiteral("The tournament has no events: add one with Add."),
                                                     QStringLiteral("Please select an event")));
    if (!event || !OpenEvent || !OpenEvent(event, List))
        return;
    event->FStages->CheckDisplayOrder();
    // Child events follow their parent in gender, type, levels, ages, seeding and fee. They are
    // saved one by one here, so a field added to this list must be set before the Save.
    for (TEvent* child : *event->FChildEvents) {
        child->FGender = event->FGender;
        child->FEventType = event->FEventType;
        child->FMinLevel = event->FMinLevel;
        child->FMaxLevel = event->FMaxLevel;
        child->FMinAge = event->FMinAge;
        child->FMaxAge = event->FMaxAge;
        child->SetSeparateSeeding(event->FSeparateSeeding);
        child->FFee = event->FFee;
        child->Save();
    }
    // The reload replaces the rows but not the events, so the pointer is still good for finding
    // the new row.
    Load();
    CheckDuplicateEvent(event);
    Select(event);
}

// Goes from refusals that need no answer, through the user's confirmation, to the online check,
// and touches the model last. Each return before the entry loop leaves the event and its entries
// as they were.
void TEventListPage::DeleteClick()
{
    auto* event = static_cast<TEvent*>(SelectedOrSay(QStringLiteral("The tournament has no events: add one with Add."),
                                                     QStringLiteral("Please select an event")));
    if (!event || !::Tournament || !CheckLTAEvent())
        return;
    const int organization = ::Tournament->FOrganization;
    // For these two organizations an event that carries tournament information is refused
    // outright, whatever draws or entries it has.
    if ((organization == 1 || organization == KOrganizationKNLTB) && event->FTournamentInformation) {
        MessageDlg(QStringLiteral("Dit toernooi-onderdeel is gedownload van de KNLTB. U kunt dit onderdeel niet "
                                  "verwijderen."),
                   TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (event->FDraws->Count() > 0) {
        MessageDlg(QStringLiteral("This event still has draws."), TMsgDlgType::mtError, mbOK);
        return;
    }
    // Child events point to their parent through FParentEvent, so the parent has to stay as long
    // as it has any.
    if (event->FChildEvents->Count() > 0) {
        MessageDlg(QStringLiteral("This event cannot be deleted."), TMsgDlgType::mtError, mbOK);
        return;
    }
    const int entries = event->FEntries->Count();
    const QString question =
        entries == 0 ? QStringLiteral("Are you sure you want to delete event %1?").arg(event->FName)
                     : QStringLiteral("The event %1 still has %2 entries. Are you sure you want to delete event %3?\r\n"
                                      "If you click yes all entries in this event will be deleted.")
                           .arg(event->FName, QString::number(entries), event->FName);
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The entries go only together with the event: a refusal of the online service, or a No to its
    // warning, keeps both.
    if (LinkCode && !LinkCode().isEmpty()) {
        // Reached only with a link code, so a tournament without one makes no request. If no
        // OnlineEntries function is set, the default result counts as unknown and leads to the
        // warning below.
        const TOnlineEntryCount online =
            OnlineEntries ? OnlineEntries(event->ID(), OnlineTimeout) : TOnlineEntryCount();
        // An unknown count leaves the decision to the user, a count above zero refuses the
        // deletion, and a reported zero goes on without another question.
        if (!online.Reported) {
            if (MessageDlg(QStringLiteral("Your tournament has been published online, if you delete the event %1, any "
                                          "online entry for this event cannot be downloaded.\r\n\r\nAre you really "
                                          "sure you want to delete this event?")
                               .arg(event->FName),
                           TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
                return;
        } else if (online.Count > 0) {
            MessageDlg(
                QStringLiteral("You cannot delete event %1. It has %2 online entries.\r\n\r\nYou can disably the "
                               "online entry for this event on the publish screen.")
                    .arg(event->FName, QString::number(online.Count)),
                TMsgDlgType::mtError, mbOK);
            return;
        }
    }
    // Takes entries from the end, so three entries go as index 2, 1 and 0. If Delete leaves the
    // count unchanged, Remove takes the entry out of the list; otherwise the loop would meet the
    // same entry again and not end.
    while (event->FEntries->Count() > 0) {
        TEntry* entry = event->FEntries->Get(event->FEntries->Count() - 1);
        const int before = event->FEntries->Count();
        entry->Delete();
        if (event->FEntries->Count() == before)
            event->FEntries->Remove(entry);
    }
    // The row goes before its event, so that the list does not hold a row for a deleted event.
    delete List->currentItem();
    event->Delete();
    // The tree may have made a neighbouring row current; selecting it gives the next key or button
    // an event to work on.
    if (QTreeWidgetItem* row = List->currentItem())
        row->setSelected(true);
}

void TEventListPage::PickClick()
{
    if (!CheckLTAEvent() || !CheckKNLTBEvent())
        return;
    // The picker hands its rows and the fee text to AddPickedEvents. That method tests for a
    // tournament again, since both checks above pass without one.
    PickEvents(this, [this](const QList<TPickedEvent>& rows, const QString& fee) { AddPickedEvents(rows, fee); });
}

void TEventListPage::AddPickedEvents(const QList<TPickedEvent>& rows, const QString& fee)
{
    if (!::Tournament)
        return;
    TTournament& t = *::Tournament;
    const int organization = t.FOrganization;
    Currency amount;
    // The fee is read once and applies to all picked rows. If the text cannot be read, each event
    // keeps the fee it had after AddPickedEvent.
    const bool feeRead = ReadEventPickerFee(fee, amount);
    for (const TPickedEvent& picked : rows) {
        TEvent* event =
            AddPickedEvent(t, picked.Name, PickedEventGender(picked.Gender, false), PickedEventType(picked.Type),
                           picked.Level.trimmed(), PickedEventNumber(picked.MinAge), PickedEventNumber(picked.MaxAge));
        event->FMinWeight = PickedEventNumber(picked.MinWeight);
        event->FMaxWeight = PickedEventNumber(picked.MaxWeight);
        event->FContestTime = PickedEventNumber(picked.ContestTime);
        event->FGrading = PickedEventNumber(picked.Grading);
        event->FSubGrading = PickedEventNumber(picked.SubGrading);
        if (feeRead)
            event->FFee = amount;
        // Starts from the event's own setting, and later rules override earlier ones. An event
        // without a maximum level and with both ages 0 becomes true, but in organization 54 the
        // last rule turns it back to false.
        bool separate = event->FSeparateSeeding;
        if (organization == KOrganizationKNLTB && event->FMaxLevel &&
            (event->FMaxLevel->FName == QStringLiteral("1") || event->FMaxLevel->FName == QStringLiteral("2")))
            separate = true;
        if (organization == KOrganizationLTA || organization == 26)
            separate = true;
        if (!event->FMaxLevel && event->FMinAge == 0 && event->FMaxAge == 0)
            separate = true;
        if (organization == 54)
            separate = false;
        event->SetSeparateSeeding(separate);
        // Saving, the stage check and the log entry wait until all picked values are set, so the
        // log shows the finished event. The list is reloaded once, after the last row.
        event->Save();
        event->CheckStages();
        LogAdd(event);
    }
    Load();
}

// Compares the event with the others and only warns; nothing is changed or undone. Child events
// are passed over, because EditClick gives them their parent's values and they would be reported
// as clashes.
void TEventListPage::CheckDuplicateEvent(TEvent* event)
{
    if (!event || !::Tournament)
        return;
    // One warning names every clash: a tournament of many alike events gave one message per event.
    QStringList sameProperties;
    int sameName = 0;
    for (TEvent* other : *::Tournament->Events) {
        if (other == event || other->FParentEvent)
            continue;
        // The maximum level is compared by pointer, so two level objects with equal names count as
        // different.
        const bool same = other->FGender == event->FGender && other->FEventType == event->FEventType &&
                          other->FMinLevel == event->FMinLevel && other->FMaxLevel == event->FMaxLevel &&
                          other->FParaClass == event->FParaClass && other->FMinAge == event->FMinAge &&
                          other->FMaxAge == event->FMaxAge && other->FMinWeight == event->FMinWeight &&
                          other->FMaxWeight == event->FMaxWeight && other->FGrading == event->FGrading &&
                          other->FSubGrading == event->FSubGrading && other->FSubGrading2 == event->FSubGrading2;
        // An event that matches in both properties and name is listed for its properties alone and
        // does not add to the name count.
        if (same)
            sameProperties << other->FName;
        else if (other->FName == event->FName)
            ++sameName;
    }
    // With clashes A and B for an event C the message reads "The events A, B and C".
    if (!sameProperties.isEmpty())
        MessageDlg(QStringLiteral("The events %1 and %2 have the same properties.\r\n\r\nPlease note that you can "
                                  "have more draws in the same event.\r\nThis way you can organize the "
                                  "qualification and the main draw in the same event.")
                       .arg(sameProperties.join(QStringLiteral(", ")), event->FName),
                   TMsgDlgType::mtWarning, mbOK);
    // The event itself is not in the count, hence the one added: two others with its name are told
    // as 3 events.
    if (sameName > 0)
        MessageDlg(QStringLiteral("You have %1 events with the same name [%2].").arg(sameName + 1).arg(event->FName),
                   TMsgDlgType::mtWarning, mbOK);
}
