/*
 * Checks the tournament's players against the federation's records through a web service and
 * copies the matched records into the players. Finish on the login page runs Verify, which lists
 * the unvalidated players still in play, sends their IDs in one or two calls and keeps the
 * replies. Match then looks up each row with FindRecord, and CopyRecord overwrites the player and
 * marks him validated. Selecting a row compares local and federation values from the same replies,
 * so these have to stay in memory as long as the list is shown.
 */
#include "federation/ui/QVFJuniorValidation.h"

#include "federation/FederationService.h"
#include "federation/MasterListUpdate.h"
#include "federation/QVFImportData.h"
#include "federation/ui/ImportQVFExcel.h"
#include "federation/ui/ServiceCallScope.h"
#include "foundation/ListExcerpt.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/Currency.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "players/PlayerImages.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qvf_validation {

// The rows keep the player's address under PlayerRole and the icon's number under ImageRole, since
// the number cannot be read back from the icon.
constexpr int PlayerRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;

// Only 1 and 2 reach GenderCode, and the test is made on the full 64-bit value before it is
// narrowed to int. Anything else, such as the 0 used for an unspecified gender, gives an empty
// text.
QString GenderLetter(qint64 gender)
{
    return gender == 1 || gender == 2 ? GenderCode(int(gender)) : QString();
}

// The country code the tournament uses for an ISO code; the ISO code itself when the tournament has no such
// country.
QString CountryCodeOfISO(const QString& iso)
{
    const TCountry* country = ::Tournament ? ::Tournament->Countries->FindISOCode(iso) : nullptr;
    return country ? country->FCode : iso;
}

// A missing value and a text that does not parse both count as zero, so the sum in CopyRecord can
// always be formed.
Currency Amount(const TContract& record, const char* name)
{
    const std::optional<TXSDecimal> value = record.Decimal(name);
    Currency amount;
    if (!value || !Currency::TryParse(value->Text.trimmed(), amount))
        return Currency();
    return amount;
}

// Cuts off the time of day. 0 stands for a record without a date, and lvPlayerSelectItem shows it
// as an empty cell.
TDateTime BirthDate(const TContract& record)
{
    const std::optional<TXSDateTime> value = record.DateTime("BirthDate");
    return value ? DateOf(QVFServiceDate(value->Text)) : 0;
}

// The player has an entry still in play: its first stage entry is not in the exclude list. The beach
// edition looks at its beach events only.
bool HasEntryInPlay(const TPlayer* player, int edition)
{
    if (!player->FEntries)
        return false;
    // One entry in play is enough: a player excluded from one event but listed in another still
    // counts. Entries without stage entries are passed over, and just the stage entry at index 0
    // decides for each entry.
    for (int i = 0; i < player->FEntries->Count(); ++i) {
        const TEntry* entry = player->FEntries->Get(i);
        if (!entry || (edition == qvf_editions::KBeach && (!entry->FEvent || !entry->FEvent->QVFBeachEvent())))
            continue;
        if (!entry->FStageEntries || entry->FStageEntries->Count() == 0)
            continue;
        const TStageEntry* first = entry->FStageEntries->Get(0);
        if (first && first->FStage && first->FStage->FStageType != stExclude)
            return true;
    }
    return false;
}

} // namespace qvf_validation

using namespace qvf_validation;

TfrmQVFJuniorValidation::TfrmQVFJuniorValidation(QWidget* parent, TPlayerList* players)
    : TWizardForm(parent, QStringLiteral("QVF Validation"), 12600, QStringLiteral("wizard\\importwizard.bmp")),
      FPlayers(players)
{
    setObjectName(QStringLiteral("frmQVFJuniorValidation"));
    setFixedSize(640, 480);
    // The first page's subtitle is two lines long.
    lblPageSubtitle->setWordWrap(true);

    QWidget* login = AddPage(QStringLiteral("tsLogin"));
    auto* grid = new QGridLayout;
    // The cast is unchecked and relies on AddPage giving its pages a QVBoxLayout; with another
    // layout type these calls would be undefined behaviour.
    static_cast<QVBoxLayout*>(login->layout())->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Username:"), login), 0, 0);
    edtUsername = new QLineEdit(login);
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    // The name comes from the last successful call, which Verify stores; the password is always
    // typed anew.
    edtUsername->setText(FederationUserName());
    grid->addWidget(edtUsername, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password:"), login), 1, 0);
    edtPassword = new QLineEdit(login);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(edtPassword, 1, 1);
    static_cast<QVBoxLayout*>(login->layout())->addStretch();

    QWidget* list = AddPage(QStringLiteral("tsPlayers"));
    lvPlayer = new QTreeWidget(list);
    lvPlayer->setObjectName(QStringLiteral("lvPlayer"));
    lvPlayer->setRootIsDecorated(false);
    lvPlayer->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPlayer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPlayer->setHeaderLabels({QString(), QStringLiteral("QVFID"), QStringLiteral("Name"), QStringLiteral("Nat."),
                               QStringLiteral("Gender"), QStringLiteral("DOB"), QString()});
    for (const auto& [column, width] : {std::pair{0, 20}, {1, 80}, {2, 160}, {3, 50}, {4, 50}, {5, 75}})
        lvPlayer->setColumnWidth(column, width);
    list->layout()->addWidget(lvPlayer);
    Button1 = new QPushButton(QStringLiteral("Validate"), list);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Keeps Enter from pressing this button in place of the wizard's own.
    Button1->setAutoDefault(false);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(Button1);
    static_cast<QVBoxLayout*>(list->layout())->addLayout(buttonRow);
    lvValidate = new QTreeWidget(list);
    lvValidate->setObjectName(QStringLiteral("lvValidate"));
    lvValidate->setRootIsDecorated(false);
    lvValidate->setHeaderLabels({QStringLiteral("Local"), QStringLiteral("QVF")});
    lvValidate->setColumnWidth(0, 160);
    lvValidate->setColumnWidth(1, 160);
    list->layout()->addWidget(lvValidate);

    connect(btnNext, &QPushButton::clicked, this, &TfrmQVFJuniorValidation::btnNextClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmQVFJuniorValidation::Button1Click);
    connect(lvPlayer, &QTreeWidget::itemSelectionChanged, this, &TfrmQVFJuniorValidation::lvPlayerSelectItem);

    SetPage(0, QStringLiteral("Player Validation"),
            QStringLiteral("You are about to validate the players in your tournament. Please enter the username "
                           "and password."));
    btnNext->setText(QStringLiteral("Finish"));
}

// Destroying the reply contracts held by unique_ptr needs their complete type, which is known
// here.
TfrmQVFJuniorValidation::~TfrmQVFJuniorValidation() = default;

// -1 means that no image has been set, as for a row that Match has not reached yet.
int TfrmQVFJuniorValidation::RowImage(const QTreeWidgetItem* row)
{
    const QVariant image = row ? row->data(0, ImageRole) : QVariant();
    return image.isValid() ? image.toInt() : -1;
}

// The address is not owned, so the rows are valid only while their players exist.
TPlayer* TfrmQVFJuniorValidation::RowPlayer(const QTreeWidgetItem* row)
{
    return row ? reinterpret_cast<TPlayer*>(row->data(0, PlayerRole).value<quintptr>()) : nullptr;
}

void TfrmQVFJuniorValidation::SetRowImage(QTreeWidgetItem* row, int image)
{
    row->setData(0, ImageRole, image);
    row->setIcon(0, PlayersImage(image));
}

// The same button serves both pages: on the login page it starts the check, on the list page it
// closes the wizard with accept. When Verify returns false the page does not change, so the user
// can correct the login and press it again.
void TfrmQVFJuniorValidation::btnNextClick()
{
    if (ActivePage() != 0) {
        accept();
        return;
    }
    FVerified = Verify();
    if (!FVerified)
        return;
    SetPage(1, QStringLiteral("Wait"), QStringLiteral("Please wait while the data is sent to the QVF."));
    btnBack->setEnabled(false);
    btnNext->setText(QStringLiteral("Close"));
    QCoreApplication::processEvents();
}

bool TfrmQVFJuniorValidation::Verify()
{
    TTournament* t = ::Tournament;
    if (!t)
        return false;
    // Rows and replies of an earlier attempt go together; a leftover reply could otherwise match
    // players in the new list.
    lvPlayer->clear();
    lvValidate->clear();
    MyVerifyMensResponse.reset();
    MyVerifyWomensResponse.reset();
    const int edition = Edition();
    QStringList first, second, missing;
    const auto consider = [&](TPlayer* player) {
        // Validated players are left out, so a further run asks only about those still open.
        if (!player || player->FValidated || !HasEntryInPlay(player, edition))
            return;
        // A player without an ID gets no row and is only collected by name, as the service could
        // not look him up.
        if (player->FMemberID.isEmpty()) {
            missing << player->FLName();
            return;
        }
        auto* row = new QTreeWidgetItem(lvPlayer);
        row->setData(0, PlayerRole, QVariant::fromValue(reinterpret_cast<quintptr>(player)));
        row->setText(1, player->FMemberID);
        row->setText(2, player->FormatName());
        row->setText(3, player->FCountry ? player->FCountry->FCode : QString());
        row->setText(4, GenderLetter(player->FGender));
        row->setText(5, DateToDisplayText(player->FDateOfBirth));
        // The professional edition splits the IDs by gender, because each call carries the
        // tournament ID of the men's or the women's information. Three men and two women make two
        // calls there, but a single call with five IDs in the other editions, sent with the men's
        // information.
        if (edition != qvf_editions::KProfessional)
            first << player->FMemberID;
        else if (player->FGender == 1)
            first << player->FMemberID;
        else if (player->FGender == 2)
            second << player->FMemberID;
    };
    if (FPlayers)
        for (int i = 0; i < FPlayers->Count(); ++i)
            consider(FPlayers->Get(i));
    else
        for (TPlayer* player : *t->Players)
            consider(player);
    // One missing ID stops the whole run before anything is sent, and reject closes the wizard so
    // that the player can be completed first.
    if (!missing.isEmpty()) {
        MessageDlg(QStringLiteral("The following players have no QVFID. Please complete them before running the "
                                  "validation.\r\n") +
                       ListExcerpt(missing),
                   TMsgDlgType::mtError, mbOK);
        reject();
        return false;
    }

    const QString user = edtUsername->text();
    // While a list waits for the service only Cancel is live, and it ends the validation.
    TServiceCallScope scope({btnCancel});
    // Sends one list; a fault or a refusal of the service answers 1, a failure to reach it 2, a cancel 3,
    // success 0.
    const auto send = [&](const QStringList& ids, const TTournamentInformation* information,
                          std::unique_ptr<TContract>& reply) {
        try {
            // One item per ID, in the order of the rows. The ID goes out as PublicPlayerId but is
            // compared with MembershipId in the reply, see FindRecord.
            auto players = MakeContract(PlayersDataContractType());
            for (const QString& id : ids)
                players->AddItem("Players").SetString("PublicPlayerId", id);
            auto client = GetTournamentManagementServiceContract(false, QString(), std::make_shared<TOrvaneHTTPRIO>());
            auto credentials = MakeClientCredentials(user, edtPassword->text());
            reply = client->VerifyPlayers(credentials.get(), information ? information->FTournamentID : QString(),
                                          players.get());
            // Reached only when the call did not throw, so a name that the service refused is not
            // remembered.
            FederationUserName() = user;
            return 0;
        } catch (const EServiceCallCancelled&) {
            // A cancel was the user's own choice and shows no message. The handlers are tried from
            // top to bottom, so the general Exception handler has to stay last or it would hide
            // the special cases above it.
            return 3;
        } catch (const ERemotableException& e) {
            // Faults of the service carry their own message; any other remote error names its kind.
            if (dynamic_cast<const FatalFaultContract*>(&e) || dynamic_cast<const NonFatalFaultContract*>(&e))
                ShowMessage(e.Message());
            else
                ShowMessage(e.ClassName() + QStringLiteral(": ") + e.Message());
            return 1;
        } catch (const EDOMParseError&) {
            MessageDlg(ConnectionFailureText(), TMsgDlgType::mtError, mbOK);
            return 2;
        } catch (const Exception& e) {
            MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
            return 2;
        }
    };

    // Stays false when neither list holds an ID, for instance when every player is validated
    // already; btnNextClick then keeps the login page.
    bool success = false;
    if (!first.isEmpty()) {
        if (send(first, t->MensInformation, MyVerifyMensResponse) != 0)
            return false;
        success = true;
    }
    if (edition == qvf_editions::KProfessional && !second.isEmpty()) {
        const int outcome = send(second, t->WomensInformation, MyVerifyWomensResponse);
        if (outcome == 1)
            return success;
        if (outcome != 0)
            return false;
        success = true;
    }
    // Runs after the last call because FindRecord searches both replies; matching earlier would
    // report the women as unmatched.
    Match();
    return success;
}

const TContract* TfrmQVFJuniorValidation::FindRecord(const TPlayer* player) const
{
    // Without this check an empty ID would match a record whose MembershipId is empty as well. A
    // null player, as RowPlayer gives for no row, is also answered here.
    if (!player || player->FMemberID.trimmed().isEmpty())
        return nullptr;
    // The men's reply is searched first and the first hit wins. The returned pointer belongs to
    // the reply and is valid until Verify resets it.
    for (const auto* reply : {MyVerifyMensResponse.get(), MyVerifyWomensResponse.get()}) {
        if (!reply)
            continue;
        for (const auto& record : reply->Items("Players"))
            if (record->String("MembershipId").compare(player->FMemberID, Qt::CaseInsensitive) == 0)
                return record.get();
    }
    return nullptr;
}

void TfrmQVFJuniorValidation::Match()
{
    QStringList unmatched;
    for (int i = 0; i < lvPlayer->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvPlayer->topLevelItem(i);
        TPlayer* player = RowPlayer(row);
        const TContract* record = FindRecord(player);
        if (record) {
            SetRowImage(row, KImageMatched);
            // The copy comes before the selection, so the comparison below the list already shows
            // the player's new values.
            CopyRecord(player, *record);
            // Dropping the current row first makes the next call a real change even if this row
            // was current already, so that the comparison is filled again.
            lvPlayer->setCurrentItem(nullptr);
            lvPlayer->setCurrentItem(row);
        } else {
            SetRowImage(row, KImageUnmatched);
            unmatched << player->FLName();
        }
    }
    if (!unmatched.isEmpty())
        MessageDlg(QStringLiteral("A number of players were not matched to QVF records.\r\nFor each unmatched player "
                                  "please check the Player’s Name, Date of Birth, Nationality and QVFID, then "
                                  "revalidate.\r\n\r\nAny remaining unmatched players must not be accepted into the "
                                  "draw and make sure you transfer them to the Exclude list in the roster.\r\n\r\n") +
                       unmatched.join(QStringLiteral("\r\n")),
                   TMsgDlgType::mtWarning, mbOK);
}

// Overwrites the player with the federation's data and saves him. FMemberID is left alone, since
// FindRecord needs it to find the same record again when the row is selected later.
void TfrmQVFJuniorValidation::CopyRecord(TPlayer* player, const TContract& record)
{
    player->FForeignID = record.String("PublicPlayerId");
    player->SetName(record.String("FamilyName"));
    player->SetFirstName(record.String("GivenName"));
    // A country that the tournament does not list leaves FCountry null. The comparison then sets
    // an empty local cell against the bare ISO code and marks the row red.
    player->FCountry =
        ::Tournament ? ::Tournament->Countries->FindISOCode(record.String("NationalityCountryCode")) : nullptr;
    // A record that leaves out the date of birth or the gender says nothing about them: the player keeps his.
    if (record.Specified("BirthDate") && !record.IsNil("BirthDate"))
        player->SetDateOfBirth(BirthDate(record));
    if (record.Specified("GenderId"))
        player->FGender = int(record.Int("GenderId"));
    player->FQVFIDObtained = record.Boolean("MembershipRegistrationCompletedFlag");
    player->FMemberShipCompleted = player->FQVFIDObtained;
    player->FConcurrency = record.String("TournamentCommitment");
    player->FQVFIDFee = Amount(record, "MembershipFeesOutstanding");
    player->FHistoricFines = Amount(record, "PreviousYearsFinesOutstanding");
    player->FCurrentYearFines = Amount(record, "CurrentYearFinesOutstanding");
    player->FMinimumPayment = Amount(record, "MinimumPaymentRequired");
    // Has to follow the three amounts it adds: a fee of 30, earlier fines of 20 and current fines
    // of 5 give 55. The minimum payment is a separate figure and not part of the sum.
    player->FTotalAmountDue = player->FQVFIDFee + player->FHistoricFines + player->FCurrentYearFines;
    player->FSuspended = record.Boolean("SuspendedFlag");
    player->FSanctioned = record.Boolean("SanctionedFlag");
    player->FAgeFlag = record.Boolean("AgeEligibilityRulesBreachedFlag");
    // From here on Verify skips the player and Button1Click does nothing for him.
    player->FValidated = true;
    player->Save();
    if (Edition() == qvf_editions::KSeniors)
        LoadPlayerRankingsFromPlayerDB(player);
}

// Without a selected row or a matching record the comparison stays empty, so values of the
// previously selected player never remain on view.
void TfrmQVFJuniorValidation::lvPlayerSelectItem()
{
    lvValidate->clear();
    const TPlayer* player = RowPlayer(lvPlayer->currentItem());
    const TContract* record = FindRecord(player);
    if (!record)
        return;
    const QString iso = record->String("NationalityCountryCode");
    // Birth date and gender may be absent from the record; they are turned into empty texts here,
    // while CopyRecord leaves the player's own values in place.
    const TDateTime birth = BirthDate(*record);
    const std::pair<QString, QString> rows[] = {
        {player->FName, record->String("FamilyName")},
        {player->FFirstName, record->String("GivenName")},
        {player->FCountry ? player->FCountry->FCode : QString(), iso.isEmpty() ? QString() : CountryCodeOfISO(iso)},
        {GenderLetter(player->FGender), GenderLetter(record->Specified("GenderId") ? record->Int("GenderId") : 0)},
        {DateToDisplayText(player->FDateOfBirth), birth == 0 ? QString() : DateToDisplayText(birth)},
    };
    for (const auto& [local, federation] : rows) {
        auto* row = new QTreeWidgetItem(lvValidate, QStringList{local, federation});
        // Upper and lower case do not count as a difference: "SMITH" and "Smith" stay black, while
        // a cell filled on one side only turns the pair red.
        const QColor colour = local.compare(federation, Qt::CaseInsensitive) == 0 ? Qt::black : Qt::red;
        row->setForeground(0, colour);
        row->setForeground(1, colour);
    }
}

void TfrmQVFJuniorValidation::Button1Click()
{
    QTreeWidgetItem* row = lvPlayer->currentItem();
    TPlayer* player = RowPlayer(row);
    if (!player || player->FValidated)
        return;
    // Uses the replies already received and makes no new call, so a player without a record keeps
    // his unmatched image.
    if (const TContract* record = FindRecord(player)) {
        CopyRecord(player, *record);
        SetRowImage(row, KImageMatched);
        // The selection has not changed, so no signal comes and the comparison has to be refreshed
        // by hand to show the copied values.
        lvPlayerSelectItem();
    }
}
