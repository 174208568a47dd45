// "Generate XML" writes one results file per tournament of the file: the men's and the women's in edition 1,
// the one tournament in the other federation editions. A tournament without its federation key gets the
// submission's message instead of the save dialog, since the federation could not place the file.
#include "app/federation/QVFResultsCommands.h"

#include "federation/QVFResultsBuilder.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/FileChooser.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

namespace {

// One results file of the events; a missing key is told instead of the save dialog.
void WriteResultsFile(QWidget* owner, const QString& caption, TQVFResultsBuilder& builder, const TEventList& events,
                      const TTournamentInformation* information, const QString& missingKey)
{
    // A tournament without an information record and one whose key is only blanks both give an
    // empty key, so one test covers them.
    const QString key = information ? information->FTournamentID.trimmed() : QString();
    if (key.isEmpty()) {
        MessageDlg(missingKey, TMsgDlgType::mtConfirmation, mbOK);
        return;
    }
    // The key names the file: K12 is proposed as K12-Results.XML in the configured tournament
    // folder.
    const QString proposed = QDir(Configuration().TournamentFolder).filePath(key + QStringLiteral("-Results.XML"));
    const QString fileName =
        SaveFileNameWithExtension(owner, caption, proposed, QStringLiteral("XML (*.xml)"), QStringLiteral(".xml"));
    // Without a chosen file nothing is built or written.
    if (fileName.isEmpty())
        return;
    TStringList lines;
    builder.ExportQVFJunior_Results(&lines, &events);
    TMemoryStream stream;
    stream.Data() = TQVFResultsBuilder::JuniorResultsText(lines);
    // A save that fails with an Exception is shown and ends only this file, so in edition 1 the
    // women's file still gets its turn after the men's.
    try {
        stream.SaveToFile(fileName);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

// Picks the events and the key by edition and leaves the writing to WriteResultsFile. Editions 1,
// 2, 6, 7 and 8 write; in other editions, or without an active tournament, it returns without a
// message.
void GenerateQVFResults(QWidget* owner, const QString& caption)
{
    TTournament* t = ::Tournament;
    if (!t || !t->Active())
        return;
    const int edition = Edition();
    TQVFResultsBuilder builder(t);
    if (edition == 1) {
        const struct {
            int Gender;
            TTournamentInformation* Information;
            const char* Message;
        } genders[] = {
            {gdMen, t->MensInformation,
             "No valid tournamentkey has been found for your mens tournament in the tournament properties.\r"
             "The results cannot be sent to the QVF."},
            {gdWomen, t->WomensInformation,
             "No valid tournamentkey has been found for your womens tournament in the tournament properties.\r"
             "The results cannot be sent to the QVF."},
        };
        // Men come first, so a file with both genders asks for two file names in that order. An
        // event of another gender goes into neither file.
        for (const auto& gender : genders) {
            TEventList events;
            for (TEvent* event : *t->Events)
                if (event->FGender == gender.Gender)
                    events.Add(event);
            // A gender without events is passed over silently, so a tournament for men only brings
            // no message about a missing women's key.
            if (events.Count() > 0)
                WriteResultsFile(owner, caption, builder, events, gender.Information,
                                 QString::fromUtf8(gender.Message));
        }
    } else if (edition == 2 || edition == 6 || edition == 7 || edition == 8) {
        // Here the events of every gender go into one file, under the key kept in the men's
        // information.
        TEventList events;
        for (TEvent* event : *t->Events)
            events.Add(event);
        WriteResultsFile(owner, caption, builder, events, t->MensInformation,
                         QStringLiteral("No valid tournamentkey has been found for your tournament in the tournament "
                                        "properties.\rThe results cannot be sent to the QVF."));
    }
}

} // namespace

void AttachQVFResultsCommands(QWidget* owner)
{
    TActionManager* actions = MainActionManager();
    if (!actions)
        return;
    // The pointer turns null when the window is destroyed, so a later run never holds a dangling
    // owner.
    QPointer<QWidget> window(owner);
    const QString name = QStringLiteral("HelpGenerateQVFResults");
    TCommandAction* action = actions->Find(name);
    // The chooser's title is the menu text without its shortcut mark: "&Generate XML" becomes
    // "Generate XML". It is read once, at attaching, and falls back to the action's name when
    // there is no such action.
    const QString caption = action ? action->text().remove(QLatin1Char('&')) : name;
    actions->Attach(name, [window, caption] { GenerateQVFResults(window, caption); });
}
