/*
 * Composes one e-mail or SMS text in a dialog, previews it for a single player and turns it into
 * one saved message for each player who can be reached. Edits in the memo pass through BodyChanged
 * to UpdatePreview, which expands the same frame, body and match options as CreateMessages, so the
 * two must be kept alike. CurrentMailTemplate is the template the memo belongs to; TemplateChanged
 * marks edits that are written back to it when another template is chosen or the dialog ends.
 * FLoadingTemplates separates changes the code makes to the template box from choices of the user.
 * Players and message type have to be set before sending.
 */
#include "online/ui/MailPlayers.h"

#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/core/Transaction.h"
#include "model/players/Messages.h"
#include "online/MailTemplate.h"
#include "online/ui/MessageComposing.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/InputBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Measured with StoredTextLength. The error text in Send spells the number out itself, so both
// have to change together.
constexpr int kMaxSMSLength = 160;

// A preview of a message body: it follows no link and fetches nothing, from outside or from disk.
class TMailPreviewBrowser : public QTextBrowser {
  public:
    explicit TMailPreviewBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        // By default a click would load the link's target into the browser and replace the
        // preview.
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }
    // The document asks here for images and style sheets; an invalid variant means there is
    // nothing to load, so a picture in the mail frame is not shown in the preview.
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

// The length of the memo as it is stored: each line break counts as the two characters it is stored as.
int StoredTextLength(const QString& memo)
{
    // Two lines of two letters each are 5 characters in the memo (one line break) and count as 6
    // here.
    return int(memo.size() + memo.count(QLatin1Char('\n')));
}

// The tag names are matched without their closing bracket, so that a list tag with attributes
// counts too. The comparison is case-sensitive: tags typed in capitals are not recognised.
bool OpensOrClosesList(const QString& line)
{
    for (const char* tag : {"<li", "</li", "<ol", "</ol", "<ul", "</ul"})
        if (line.contains(QLatin1String(tag), Qt::CaseSensitive))
            return true;
    return false;
}

// Combo rows and tree items carry the template's address as a number. A row without data, such as
// the first one of cbTemplate, yields 0 and so a null pointer. The address owns nothing, so the
// rows must be rebuilt once a template is deleted.
TMailTemplate* ItemTemplate(const QVariant& data)
{
    return reinterpret_cast<TMailTemplate*>(data.value<quintptr>());
}

} // namespace

TfrmSelectMailVariable::TfrmSelectMailVariable(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectMailVariable"));
    setWindowTitle(QStringLiteral("Select variable"));
    lbVariable = new QListWidget(this);
    lbVariable->setObjectName(QStringLiteral("lbVariable"));
    // The row text is what gets inserted into the memo, unchanged; CreateMessages searches for
    // %matches% in exactly this spelling.
    lbVariable->addItems({QStringLiteral("%tournament%"), QStringLiteral("%firstname%"), QStringLiteral("%fullname%"),
                          QStringLiteral("%matches%"), QStringLiteral("%availability%"), QStringLiteral("%entered%")});
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbVariable);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectMailVariable::Choose);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbVariable, &QListWidget::itemDoubleClicked, this, &TfrmSelectMailVariable::Choose);
}

// Serves both the OK button and a double click. Without a selection the dialog stays open;
// otherwise Variable is set before accept, so that the caller can read it as soon as exec returns.
void TfrmSelectMailVariable::Choose()
{
    const QList<QListWidgetItem*> selected = lbVariable->selectedItems();
    if (selected.isEmpty())
        return;
    Variable = selected.first()->text();
    accept();
}

// Builds the two pages, fills them from the tournament and the settings, and connects the signals
// last. The order matters: handlers such as UpdatePreview read widgets of both pages, so all of
// them must exist before a signal can arrive.
TfrmMailPlayers::TfrmMailPlayers(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMailPlayers"));
    setWindowTitle(QStringLiteral("Mail Players"));
    resize(900, 600);

    pcMail = new QTabWidget(this);
    pcMail->setObjectName(QStringLiteral("pcMail"));

    auto* mail = new QWidget(pcMail);
    mail->setObjectName(QStringLiteral("tsMail"));
    edtSubject = new QLineEdit(mail);
    edtSubject->setObjectName(QStringLiteral("edtSubject"));
    cbTemplate = new QComboBox(mail);
    cbTemplate->setObjectName(QStringLiteral("cbTemplate"));
    MemoBody = new QPlainTextEdit(mail);
    MemoBody->setObjectName(QStringLiteral("MemoBody"));
    edtName = new QLineEdit(mail);
    edtName->setObjectName(QStringLiteral("edtName"));
    lvPlayer = new QTreeWidget(mail);
    lvPlayer->setObjectName(QStringLiteral("lvPlayer"));
    lvPlayer->setHeaderHidden(true);
    lvPlayer->setRootIsDecorated(false);
    HTMLMessage = new TMailPreviewBrowser(mail);
    HTMLMessage->setObjectName(QStringLiteral("HTMLMessage"));
    // Send and Close belong to the dialog and not to a page, so they stay in reach on both tabs.
    btnSend = new QPushButton(QStringLiteral("Send"), this);
    btnSend->setObjectName(QStringLiteral("btnSend"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnVariable = new QPushButton(QStringLiteral("Variable"), mail);
    btnVariable->setObjectName(QStringLiteral("btnVariable"));

    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("Subject:"), edtSubject);
    head->addRow(QStringLiteral("Template:"), cbTemplate);
    auto* memoColumn = new QVBoxLayout;
    memoColumn->addLayout(head);
    memoColumn->addWidget(MemoBody, 1);
    auto* variableRow = new QHBoxLayout;
    variableRow->addWidget(btnVariable);
    variableRow->addStretch();
    memoColumn->addLayout(variableRow);
    auto* playerColumn = new QVBoxLayout;
    playerColumn->addWidget(edtName);
    playerColumn->addWidget(lvPlayer, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(memoColumn, 3);
    top->addLayout(playerColumn, 1);
    auto* mailLayout = new QVBoxLayout(mail);
    mailLayout->addLayout(top, 1);
    mailLayout->addWidget(HTMLMessage, 1);
    pcMail->addTab(mail, QStringLiteral("Mail"));

    auto* options = new QWidget(pcMail);
    options->setObjectName(QStringLiteral("tsOptions"));
    cbDays = new QComboBox(options);
    cbDays->setObjectName(QStringLiteral("cbDays"));
    cbSelection = new QComboBox(options);
    cbSelection->setObjectName(QStringLiteral("cbSelection"));
    chkShowCourt = new QCheckBox(QStringLiteral("Show %1").arg(CourtTerms[1]), options);
    chkShowCourt->setObjectName(QStringLiteral("chkShowCourt"));
    chkSkipNoMatches = new QCheckBox(QStringLiteral("Skip players without matches"), options);
    chkSkipNoMatches->setObjectName(QStringLiteral("chkSkipNoMatches"));
    lvTemplate = new QTreeWidget(options);
    lvTemplate->setObjectName(QStringLiteral("lvTemplate"));
    lvTemplate->setHeaderLabels({QStringLiteral("Template")});
    lvTemplate->setRootIsDecorated(false);
    btnDelete = new QPushButton(QStringLiteral("Delete"), options);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnSaveAs = new QPushButton(QStringLiteral("Save As"), options);
    btnSaveAs->setObjectName(QStringLiteral("btnSaveAs"));
    auto* optionForm = new QFormLayout;
    optionForm->addRow(QStringLiteral("Show scheduled matches:"), cbDays);
    optionForm->addRow(QStringLiteral("Selection:"), cbSelection);
    optionForm->addRow(chkShowCourt);
    optionForm->addRow(chkSkipNoMatches);
    auto* templateButtons = new QHBoxLayout;
    templateButtons->addWidget(btnDelete);
    templateButtons->addWidget(btnSaveAs);
    templateButtons->addStretch();
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addLayout(optionForm);
    optionsLayout->addWidget(lvTemplate, 1);
    optionsLayout->addLayout(templateButtons);
    pcMail->addTab(options, QStringLiteral("Options"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSend);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcMail, 1);
    layout->addLayout(buttons);

    // Opening.
    pcMail->setCurrentIndex(0);
    FillMailDayChoice(cbDays);
    // The number beside each text is what MatchOptions hands on and what is saved under
    // MailMatchSelection. The rows may be reordered, but a number must keep its meaning or saved
    // settings change theirs.
    cbSelection->addItem(QStringLiteral("All matches"), 1);
    cbSelection->addItem(QStringLiteral("First match only"), 2);
    cbSelection->addItem(QStringLiteral("First match and next"), 3);
    edtSubject->setText(MailTournamentTitle());
    LoadTemplates();
    // LoadTemplates lowers the flag when it ends, so it has to be raised again around a change of
    // the current row.
    FLoadingTemplates = true;
    cbTemplate->setCurrentIndex(0);
    FLoadingTemplates = false;
    LoadSettings();

    // Connected only now, so that filling the boxes and loading the settings above does not redraw
    // the preview for each change.
    connect(btnSend, &QPushButton::clicked, this, &TfrmMailPlayers::Send);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVariable, &QPushButton::clicked, this, &TfrmMailPlayers::InsertVariable);
    connect(btnSaveAs, &QPushButton::clicked, this, &TfrmMailPlayers::SaveTemplateAs);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmMailPlayers::DeleteTemplate);
    // The signal comes for changes made by code as well. Without the flag, refilling the box would
    // run TemplateChosen, which could replace the text being written.
    connect(cbTemplate, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!FLoadingTemplates)
            TemplateChosen(index);
    });
    connect(MemoBody, &QPlainTextEdit::textChanged, this, &TfrmMailPlayers::BodyChanged);
    // FilterPlayers silences the list while it rebuilds it, so the preview has to be asked for
    // here.
    connect(edtName, &QLineEdit::textChanged, this, [this] {
        FilterPlayers();
        UpdatePreview();
    });
    connect(lvPlayer, &QTreeWidget::itemSelectionChanged, this, &TfrmMailPlayers::UpdatePreview);
    // Coming back from the options page also brings the court check box into the preview, as that
    // box has no connection of its own.
    connect(pcMail, &QTabWidget::currentChanged, this, &TfrmMailPlayers::UpdatePreview);
    connect(cbDays, &QComboBox::currentIndexChanged, this, &TfrmMailPlayers::UpdatePreview);
    connect(cbSelection, &QComboBox::currentIndexChanged, this, &TfrmMailPlayers::UpdatePreview);
}

TfrmMailPlayers::~TfrmMailPlayers() = default;

void TfrmMailPlayers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    MemoBody->setFocus();
}

// Accepting and rejecting both end here, so edits to the chosen template are saved even when the
// user leaves with Close.
void TfrmMailPlayers::done(int result)
{
    SaveCurrentTemplate();
    QDialog::done(result);
}

// Only the pointers are kept: the players must outlive their use by the dialog. A new list is
// filtered at once by whatever name is already typed.
void TfrmMailPlayers::SetPlayerList(const QList<TPlayer*>& players)
{
    PlayerList = players;
    FilterPlayers();
    UpdatePreview();
}

void TfrmMailPlayers::SetMessageType(TMessageType type)
{
    MessageType = type;
    // The disabled field keeps its text, which CreateMessages still stores as the subject of an
    // SMS.
    edtSubject->setEnabled(type != mtSMS);
    UpdateCaption();
}

// Shows the length in the measure that Send tests against the limit, so that the user sees the
// same number that decides. Only an SMS has the count in its title.
void TfrmMailPlayers::UpdateCaption()
{
    if (MessageType == mtSMS)
        setWindowTitle(QStringLiteral("SMS Players (%1 characters)").arg(StoredTextLength(MemoBody->toPlainText())));
}

// Rebuilds the template box and the options list from the tournament, both with the template's
// address as item data. The previous selection is lost, so a caller that needs one has to restore
// it afterwards.
void TfrmMailPlayers::LoadTemplates()
{
    // Clearing the box and adding its first row both change the current index; the flag keeps that
    // from reaching TemplateChosen.
    FLoadingTemplates = true;
    cbTemplate->clear();
    cbTemplate->addItem(QStringLiteral("<None>"));
    lvTemplate->clear();
    if (::Tournament)
        for (TMailTemplate* mailTemplate : *::Tournament->MailTemplates) {
            const QVariant data = QVariant::fromValue(reinterpret_cast<quintptr>(mailTemplate));
            cbTemplate->addItem(mailTemplate->FName, data);
            auto* item = new QTreeWidgetItem(lvTemplate, {mailTemplate->FName});
            item->setData(0, Qt::UserRole, data);
        }
    FLoadingTemplates = false;
}

void TfrmMailPlayers::LoadSettings()
{
    chkShowCourt->setChecked(ReadSettingBool(QStringLiteral("MatchMailCourt"), false));
    SelectMailDayChoice(cbDays, ReadSettingInteger(QStringLiteral("EmailScheduledMatches"), 0));
    // A saved number that is none of 1, 2 or 3 gives -1 here, and the first row is taken instead.
    const int selection = cbSelection->findData(ReadSettingInteger(QStringLiteral("MailMatchSelection"), 1));
    cbSelection->setCurrentIndex(selection >= 0 ? selection : 0);
}

// Send calls this before it checks the text, so the choices are kept even when the message is
// refused.
void TfrmMailPlayers::SaveSettings()
{
    WriteSettingBool(QStringLiteral("MatchMailCourt"), chkShowCourt->isChecked());
    // The days are saved as the position of the row, the selection below as its item data; a box
    // without a current row leaves the saved value alone.
    if (cbDays->currentIndex() >= 0)
        WriteSettingInteger(QStringLiteral("EmailScheduledMatches"), cbDays->currentIndex());
    if (cbSelection->currentIndex() >= 0)
        WriteSettingInteger(QStringLiteral("MailMatchSelection"), cbSelection->currentData().toInt());
}

// Narrows the list from which a player is picked for the preview; CreateMessages goes through
// PlayerList and is not limited by it. Filter and name get the same treatment before they are
// compared, so "ann" finds a name containing "Ann" or "ANN", at any place in it. An empty filter
// keeps everyone.
void TfrmMailPlayers::FilterPlayers()
{
    const QString filter = RemoveAccents(edtName->text().trimmed()).toUpper();
    FilteredPlayerList.clear();
    for (TPlayer* player : PlayerList)
        if (filter.isEmpty() || RemoveAccents(player->FormatName()).toUpper().contains(filter))
            FilteredPlayerList << player;
    // Clearing and selecting would each fire itemSelectionChanged and redraw the preview from a
    // half-built list. The blocker lasts until the method returns; the callers then update the
    // preview once.
    const QSignalBlocker quiet(lvPlayer);
    lvPlayer->clear();
    for (TPlayer* player : FilteredPlayerList) {
        auto* item = new QTreeWidgetItem(lvPlayer, {player->LFName()});
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(player)));
        item->setIcon(0, style()->standardIcon(player->FGender == 2 ? QStyle::SP_DialogHelpButton
                                                                    : QStyle::SP_FileDialogInfoView));
    }
    // The rebuilt list has no selection, so its first player is taken. When the filter matches
    // nobody, nothing is selected and UpdatePreview falls back to the first of PlayerList.
    if (lvPlayer->topLevelItemCount() > 0 && lvPlayer->selectedItems().isEmpty()) {
        lvPlayer->setCurrentItem(lvPlayer->topLevelItem(0));
        lvPlayer->topLevelItem(0)->setSelected(true);
    }
}

// The memo as HTML: each line gets a break at its end, except lines with a list tag, where a break
// would add empty space inside the list. Markup typed by the user is passed on as it stands.
TStringList TfrmMailPlayers::BodyLines() const
{
    TStringList body = MemoLines(MemoBody->toPlainText());
    for (int i = 0; i < body.Count(); ++i)
        if (!OpensOrClosesList(body.Strings(i)))
            body.SetString(i, body.Strings(i) + QStringLiteral("<BR>"));
    return body;
}

// Read from the options page afresh at each call, for the preview and for sending, so that both
// follow the same choices.
TMailMatchOptions TfrmMailPlayers::MatchOptions() const
{
    TMailMatchOptions options;
    options.UntilDate = MailUntilDate(cbDays);
    options.ShowLocation = chkShowCourt->isChecked();
    // Without a current row the value is 1, the same as "All matches".
    options.Selection = cbSelection->currentIndex() >= 0 ? cbSelection->currentData().toInt() : 1;
    return options;
}

// Takes the selected player, else the first of PlayerList; with no players at all the template is
// expanded with a null player.
void TfrmMailPlayers::UpdatePreview()
{
    TPlayer* player = nullptr;
    const QList<QTreeWidgetItem*> selected = lvPlayer->selectedItems();
    if (!selected.isEmpty())
        player = reinterpret_cast<TPlayer*>(selected.first()->data(0, Qt::UserRole).value<quintptr>());
    else if (!PlayerList.isEmpty())
        player = PlayerList.first();
    TStringList html;
    LoadMailFrame(html);
    const TStringList body = BodyLines();
    // CreateMessages makes the same call but also passes a plain text and a match list, which the
    // preview has no use for.
    ExpandMailTemplate(html, nullptr, &body, nullptr, nullptr, player, MatchOptions(), nullptr);
    HTMLMessage->setHtml(html.Text());
}

// Also runs when TemplateChosen fills the memo, which is why that method clears TemplateChanged
// afterwards.
void TfrmMailPlayers::BodyChanged()
{
    UpdatePreview();
    UpdateCaption();
    TemplateChanged = true;
}

// Writes the memo back into the template it came from, without asking. Does nothing when no
// template is chosen or the text was not touched.
void TfrmMailPlayers::SaveCurrentTemplate()
{
    if (!CurrentMailTemplate || !TemplateChanged)
        return;
    CurrentMailTemplate->FBody = MemoLines(MemoBody->toPlainText()).Text();
    CurrentMailTemplate->Save();
    TemplateChanged = false;
}

void TfrmMailPlayers::TemplateChosen(int index)
{
    // Must come first: the memo still holds the text of the old template and CurrentMailTemplate
    // still points to it. After the next line the edits would go into the newly chosen one.
    SaveCurrentTemplate();
    // Row 0 is the entry for no template and -1 means no row; both leave no current template and
    // an empty memo.
    CurrentMailTemplate = index > 0 ? ItemTemplate(cbTemplate->itemData(index)) : nullptr;
    MemoBody->setPlainText(CurrentMailTemplate
                               ? MemoLines(CurrentMailTemplate->FBody).ToQStringList().join(QLatin1Char('\n'))
                               : QString());
    // Setting the text has just raised the mark through BodyChanged, although the user has edited
    // nothing.
    TemplateChanged = false;
}

void TfrmMailPlayers::InsertVariable()
{
    TfrmSelectMailVariable dialog(this);
    // The text goes in at the cursor and replaces a selection if there is one.
    if (dialog.exec() == QDialog::Accepted && !dialog.Variable.isEmpty())
        MemoBody->insertPlainText(dialog.Variable);
    MemoBody->setFocus();
}

void TfrmMailPlayers::SaveTemplateAs()
{
    // The count includes the entry for no template, so with two templates the suggested name is
    // "Template 3".
    QString name = QStringLiteral("Template %1").arg(cbTemplate->count());
    if (!InputBoxService().InputQuery(this, QStringLiteral("Save Template As"),
                                      QStringLiteral("Please enter a name for this template:"), name))
        return;
    name = name.trimmed();
    if (name.isEmpty() || !::Tournament)
        return;
    // Names are compared without regard to case, so "welcome" finds an existing "Welcome" and
    // leads to the question about overwriting instead of a second template.
    int found = -1;
    for (int i = 0; i < cbTemplate->count() && found < 0; ++i)
        if (cbTemplate->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    const QString body = MemoLines(MemoBody->toPlainText()).Text();
    if (found < 0) {
        TMailTemplate* mailTemplate = ::Tournament->MailTemplates->Add();
        mailTemplate->FName = name;
        mailTemplate->FBody = body;
        mailTemplate->Save();
        // From here on the memo belongs to the new template. With the mark cleared as well, edits
        // made before are not written into the template chosen earlier, which keeps its stored
        // text.
        CurrentMailTemplate = mailTemplate;
        TemplateChanged = false;
        LoadTemplates();
        const QVariant data = QVariant::fromValue(reinterpret_cast<quintptr>(mailTemplate));
        // Selects the new row without running TemplateChosen: the memo already holds this text.
        FLoadingTemplates = true;
        cbTemplate->setCurrentIndex(cbTemplate->findData(data));
        FLoadingTemplates = false;
        for (int i = 0; i < lvTemplate->topLevelItemCount(); ++i)
            if (lvTemplate->topLevelItem(i)->data(0, Qt::UserRole) == data)
                lvTemplate->setCurrentItem(lvTemplate->topLevelItem(i));
        return;
    }
    // Null when the typed name equals the entry for no template; nothing is saved then.
    TMailTemplate* existing = ItemTemplate(cbTemplate->itemData(found));
    if (existing &&
        AskYesNo(QStringLiteral("Do you want to overwrite the template %1?").arg(cbTemplate->itemText(found)))) {
        existing->FBody = body;
        existing->Save();
    }
}

// Deletes the template selected in the options list, which need not be the one chosen for the
// memo.
void TfrmMailPlayers::DeleteTemplate()
{
    QTreeWidgetItem* item = lvTemplate->currentItem();
    TMailTemplate* mailTemplate = item ? ItemTemplate(item->data(0, Qt::UserRole)) : nullptr;
    if (!mailTemplate ||
        !AskYesNo(QStringLiteral("Are you sure you want to delete template [%1]?").arg(mailTemplate->FName)))
        return;
    // Taken before the item goes, to put the selection back near the same place below.
    const int focused = lvTemplate->indexOfTopLevelItem(item);
    // Has to be cleared before the deletion, or a later SaveCurrentTemplate would write through a
    // pointer to a deleted template. The text stays in the memo and belongs to no template.
    if (CurrentMailTemplate == mailTemplate)
        CurrentMailTemplate = nullptr;
    // Deleting the item also takes it out of the tree, so no row is left holding the template's
    // address.
    delete item;
    mailTemplate->Delete();
    LoadTemplates();
    FLoadingTemplates = true;
    // The rebuilt box has lost its choice: the row of the template still in use is looked up by
    // address, or row 0 is taken when there is none.
    const int current = CurrentMailTemplate
                            ? cbTemplate->findData(QVariant::fromValue(reinterpret_cast<quintptr>(CurrentMailTemplate)))
                            : 0;
    cbTemplate->setCurrentIndex(current);
    FLoadingTemplates = false;
    // The row that moved up into the gap is selected, or the last one. With three rows and the
    // last deleted, focused is 2 and two rows remain, so the smaller of 2 and 1 selects row 1.
    if (lvTemplate->topLevelItemCount() > 0)
        lvTemplate->setCurrentItem(lvTemplate->topLevelItem(qMin(focused, lvTemplate->topLevelItemCount() - 1)));
}

void TfrmMailPlayers::Send()
{
    SaveSettings();
    const QString memo = MemoBody->toPlainText();
    // A memo of nothing but spaces and line breaks counts as empty. Each refusal returns before
    // accept, so the dialog stays open with the text in it.
    if (memo.trimmed().isEmpty()) {
        ShowError(QStringLiteral("You cannot send an empty message."));
        return;
    }
    // Exactly 160 characters still pass.
    if (MessageType == mtSMS && StoredTextLength(memo) > kMaxSMSLength) {
        ShowError(QStringLiteral("An SMS message can have a maximum of 160 characters."));
        return;
    }
    CreateMessages();
    accept();
}

// Makes and saves one message for each player of PlayerList who has an address, and returns how
// many. Players without an address, or skipped for want of matches, are counted apart for the
// summary. Without a tournament it returns 0 and shows nothing.
int TfrmMailPlayers::CreateMessages()
{
    TTournament* t = ::Tournament;
    if (!t)
        return 0;
    // The lines as typed are the source of the plain text; the HTML part takes the lines of
    // BodyLines with their breaks.
    const TStringList typed = MemoLines(MemoBody->toPlainText());
    bool usesMatches = false;
    // Found out once for all players, as the text is the same for each. It decides the e-mail type
    // of the messages and whether players without matches may be skipped.
    for (int i = 0; i < typed.Count(); ++i)
        usesMatches = usesMatches || typed.Strings(i).contains(QLatin1String("%matches%"), Qt::CaseSensitive);
    const QString country = Configuration().CountryCode;
    int count = 0;
    int withoutAddress = 0;
    int withoutMatches = 0;
    QString failure;
    {
        // The inner block ends before any box is shown, so that the wait cursor is gone while the
        // user reads it.
        TScreenWaitCursor wait;
        // The messages made before a failure stay: the transaction is committed whatever ends the loop.
        TTransactionGuard transaction(t);
        try {
            for (TPlayer* player : PlayerList) {
                // An SMS needs a mobile number that NormalizePhoneNumber can turn into something
                // for the configured country; an e-mail needs an address that is not blank.
                if (MessageType == mtSMS ? NormalizePhoneNumber(player->FMobile, country).isEmpty()
                                         : player->FEmail.trimmed().isEmpty()) {
                    ++withoutAddress;
                    continue;
                }
                // Frame, body and plain text are built anew for each player, because expanding
                // fills them with that player's data.
                TStringList html;
                LoadMailFrame(html);
                const TStringList body = BodyLines();
                TStringList plain = typed;
                TMatchList matches;
                ExpandMailTemplate(html, nullptr, &body, nullptr, &plain, player, MatchOptions(), &matches);
                // Applies only when the text asks for matches: a general message also goes to
                // players who have none, even with the box checked.
                if (chkSkipNoMatches->isChecked() && usesMatches && matches.Count() == 0) {
                    ++withoutMatches;
                    continue;
                }
                // Added only after the checks above, so that a skipped player leaves no empty
                // message behind.
                TTournamentMessage* message = t->TournamentMessages->Add();
                message->FMessageType = MessageType;
                message->FEmailType = usesMatches ? emailMatch : EmailType;
                message->SetPlayer(player);
                message->FPlainText = plain.Text();
                message->FHTML = html.Text();
                message->FSubject = edtSubject->text();
                message->FCreated = Now();
                message->Save();
                // Match, when set, is linked too even if the expanded text does not list it; the
                // test avoids a second link. The loop then keeps only matches the player takes
                // part in.
                if (Match && !matches.Contains(Match))
                    matches.Add(Match);
                for (TMatch* match : matches)
                    if (PlaysInMatch(*match, player))
                        LinkMessageToMatch(message, match, player);
                ++count;
            }
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        transaction.Commit();
    }
    // Shown after the commit; the summary that may follow counts the messages finished before the
    // failure.
    if (!failure.isEmpty())
        ShowError(failure);
    if (ShowSummary) {
        // With ten players, two of them without an address and one skipped for having no matches,
        // it reports 7 messages and then a paragraph for the 2 and one for the 1.
        QString summary = QStringLiteral("%1 message(s) created.").arg(count);
        // Players left out are said, with why, so that a short count is not taken for a fault.
        if (withoutAddress > 0)
            summary += QStringLiteral("\r\n\r\n") +
                       (MessageType == mtSMS ? QStringLiteral("%1 player(s) have no mobile number.")
                                             : QStringLiteral("%1 player(s) have no e-mail address."))
                           .arg(withoutAddress);
        if (withoutMatches > 0)
            summary += QStringLiteral("\r\n\r\n%1 player(s) have no matches to report and were skipped.")
                           .arg(withoutMatches);
        ShowInformation(summary);
    }
    // Sets the result without closing the dialog; Send closes it with accept.
    setResult(QDialog::Accepted);
    return count;
}
