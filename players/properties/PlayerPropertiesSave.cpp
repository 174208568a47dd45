// Loading a player into the dialog, the checks while typing, the save step and the walk through the main
// window's player list.
#include "controls/AvailabilityGrid.h"
#include "federation/OrvaneSEPA.h"
#include "foundation/VersionInfo.h"
#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "players/Clubs.h"
#include "players/PlayerImages.h"
#include "players/properties/PlayerHooks.h"
#include "players/properties/PlayerProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
const QColor KInvalidColour(255, 128, 128);

// A null object, or one no longer in the list, ends at index 0, so lists used here need their
// "none" item first. The const is cast away because the items hold void* and findData compares
// with that type.
void SelectObject(QComboBox* list, const void* object)
{
    const int index = list->findData(QVariant::fromValue(const_cast<void*>(object)));
    list->setCurrentIndex(index >= 0 ? index : 0);
}

// The void* has lost its type and nothing checks T: it must be the class the list was filled with.
template <class T> T* SelectedObject(const QComboBox* list)
{
    return list->currentIndex() < 0 ? nullptr : static_cast<T*>(list->currentData().value<void*>());
}

// Zero means "no number" and shows as an empty field; the save step turns an empty field back into
// 0 with StrToIntDef.
QString NumberOrEmpty(int value)
{
    return value ? QString::number(value) : QString();
}

// QString::number writes a point whatever the locale, so it is replaced by the separator that
// DecimalOrZero expects on the way back: 72.46 shows as 72.5, or as 72,5 with a decimal comma.
QString WeightText(double value)
{
    return value == 0 ? QString()
                      : QString::number(value, 'f', 1).replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

// Empty and unreadable texts both give 0, which WeightText shows as an empty field again.
double DecimalOrZero(const QString& text)
{
    double value = 0;
    return TryStrToFloat(text.trimmed(), value) ? value : 0;
}

// The normal colour comes from the style, not from the field, whose own palette may still hold the
// red of an earlier call.
void SetInvalid(QWidget* field, bool invalid)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base,
                     invalid ? KInvalidColour : field->style()->standardPalette().color(QPalette::Base));
    field->setPalette(palette);
}

} // namespace

// --- loading

void TfrmPlayerProperties::SetPlayer(TPlayer* aPlayer)
{
    // A null player is remembered too, but the fields then keep what they showed; the methods that
    // save test for it.
    Player = aPlayer;
    PlayerAvailabilityChanged = false;
    if (!Player)
        return;
    TTournament* t = ::Tournament;
    const int organization = TournamentOrganization();
    const bool federation = IsFederationEdition(Edition());
    // Keeps the handlers that test this flag, such as edtMemberIDExit, quiet while the fields are
    // filled.
    FLoading = true;
    // The ID as loaded, kept for two questions of the save step: whether it was changed, and
    // whether the player started without one.
    StartMemberID = orgMemberID = Player->FMemberID;
    // A player just added has no name yet: the title then says what the dialog is about.
    const QString name = Player->FormatName().trimmed();
    setWindowTitle((name.isEmpty() ? QStringLiteral("Player") : name) + QLatin1Char(' ') +
                   QStringLiteral("Properties"));
    if (t && t->TournamentInformations) {
        const int infoOrganization = t->TournamentInformations->TournamentOrganization();
        chkAsianName->setEnabled(infoOrganization != 24 && infoOrganization != 121);
    }
    lblPlayerNr->setText(QString::number(Player->ID()));
    edtName->setText(Player->FName);
    edtMiddlename->setText(Player->FMiddleName);
    edtFirstName->setText(Player->FFirstName);
    // A stored gender outside the list falls back to item 0, which SavePlayer refuses, so the user
    // has to choose one.
    cbGender->setCurrentIndex(Player->FGender >= 0 && Player->FGender < cbGender->count() ? Player->FGender : 0);
    edtDOB->setText(Player->FDateOfBirth == 0 ? QString() : DateToStr(Player->FDateOfBirth));
    chkAsianName->setChecked(Player->FHasAsianName);
    edtBackNr->setText(NumberOrEmpty(Player->FBackNr));
    edtWeight->setText(WeightText(Player->FWeight));
    edtWeight2->setText(WeightText(Player->FWeight2));
    edtEntryWeight->setText(WeightText(Player->FEntryWeight));
    chkWeightChecked->setChecked(Player->FWeightChecked);

    // Reset for every player, since only the federation branch sets it and the dialog is reused by
    // Previous and Next.
    FMemberIDHidden = false;
    if (federation) {
        // A validated ID is locked. The save step reads this read-only state to decide whether it
        // may write the ID at all.
        edtMemberID->setReadOnly(Player->FValidated);
        edtMemberID->setEnabled(!Player->FValidated);
        // The field stays empty although an ID may be stored, so an empty text alone does not mean
        // that the player has none; EffectiveMemberID makes that distinction.
        FMemberIDHidden = !Player->QVFIDVisible();
        edtMemberID->setText(FMemberIDHidden ? QString() : Player->FMemberID);
    } else {
        edtMemberID->setReadOnly(false);
        edtMemberID->setEnabled(true);
        edtMemberID->setText(Player->FMemberID);
    }
    ShowMemberIDHint();
    // Called by hand because a line edit reports no change when the new text equals the old, and
    // the colour and warning must fit this player in any case.
    edtMemberIDChange();
    edtForeignID->setText(Player->FForeignID);
    SelectObject(cbClub, Player->FClub);
    chkQuad->setChecked(Player->FQuadPlayer);
    edtAddress->setText(Player->FAddress);
    edtAddress2->setText(Player->FAddress2);
    edtAddress3->setText(Player->FAddress3);
    edtPostalCode->setText(Player->FPostalCode);
    edtCity->setText(Player->FCity);
    if (UseStateList) {
        // A state that is not in the list shows as item 0, just like an empty one.
        const int index = Player->FState.isEmpty() ? 0 : cbState->findText(Player->FState);
        cbState->setCurrentIndex(index >= 0 ? index : 0);
    } else {
        edtState->setText(Player->FState);
    }
    SelectObject(cbCountry, Player->FCountry);
    edtPhoneHome->setText(Player->FPhone);
    edtPhoneOffice->setText(Player->FPhoneOffice);
    edtMobile->setText(Player->FMobile);
    edtEmail->setText(Player->FEmail);
    edtBankAccount->setText(Player->FBankAccount);
    edtBankAccountName->setText(Player->FBankAccountName);

    edtRating1->setText(Player->Rating1AsString());
    edtRating2->setText(Player->Rating2AsString());
    edtRating3->setText(Player->Rating3AsString());
    // Levels are kept in one record per type: type 1 holds the three ordinary levels, type 2 uses
    // only the first level and type 3 only the second. SavePlayer follows the same layout.
    TPlayerLevelEntry* levels = Player->FPlayerLevelEntries->FindPlayerLevelType(1);
    SelectObject(cbLevel1, levels ? levels->FLevel1 : nullptr);
    SelectObject(cbLevel2, levels ? levels->FLevel2 : nullptr);
    SelectObject(cbLevel3, levels ? levels->FLevel3 : nullptr);
    // Cleared for every player, so that Next never shows the values of the player before.
    cbLevelTennisKids->setCurrentIndex(0);
    cbLevelPadel->setCurrentIndex(0);
    edtRatingPadel->clear();
    if (organization == KOrganizationKNLTB) {
        TPlayerLevelEntry* kids = Player->FPlayerLevelEntries->FindPlayerLevelType(2);
        SelectObject(cbLevelTennisKids, kids ? kids->FLevel1 : nullptr);
        TPlayerLevelEntry* padel = Player->FPlayerLevelEntries->FindPlayerLevelType(3);
        SelectObject(cbLevelPadel, padel ? padel->FLevel2 : nullptr);
        TRatingEntry* padelRating = Player->FRatingEntries->FindRatingType(3);
        edtRatingPadel->setText(padelRating ? RatingToText(padelRating->FRating2) : QString());
    }
    edtQVRSingles->clear();
    edtQVRDoubles->clear();
    // Zero points show as an empty field.
    if (UseQVR) {
        const TPlayerQVR* qvr = Player->FTPlayerQVR.get();
        edtQVRSingles->setText(qvr->FQVRSinglesPoints == 0 ? QString() : FloatToStr(qvr->FQVRSinglesPoints));
        edtQVRDoubles->setText(qvr->FQVRDoublesPoints == 0 ? QString() : FloatToStr(qvr->FQVRDoublesPoints));
    }
    SelectObject(cbCounty, Player->FCounty);
    SelectObject(cbParaClass, Player->FParaClass);
    cbParaStatus->setCurrentIndex(Player->FParaClassStatus >= 0 && Player->FParaClassStatus < cbParaStatus->count()
                                      ? Player->FParaClassStatus
                                      : 0);
    edtRanking1->setText(NumberOrEmpty(Player->FRanking1));
    edtRanking2->setText(NumberOrEmpty(Player->FRanking2));
    edtRanking3->setText(NumberOrEmpty(Player->FRanking3));
    edtRankingPro->setText(NumberOrEmpty(Player->FSeedRankingPro));
    edtRankingJunior->setText(NumberOrEmpty(Player->FSeedRankingJunior));
    edtRGJUAK->setText(NumberOrEmpty(Player->FDTBRGJUAK));
    edtRGSEN->setText(NumberOrEmpty(Player->FDTBRGSEN));
    edtPoints1->setText(Player->Points1AsString());
    edtPoints2->setText(Player->Points2AsString());
    edtPoints3->setText(Player->Points3AsString());
    // A player without an entry date is offered today. The stored value holds the day in its whole
    // part and the time in its fraction, so the two fields show the two halves of one number.
    dtEntryDate->setDate(Player->FEntryDate == 0 ? QDate::currentDate() : DateTimeToQDate(Player->FEntryDate));
    edtEntryTime->setText(FormatDateTime(QStringLiteral("hh:nn"), Player->FEntryDate));
    cbEntryMethod->setCurrentIndex(Player->FEntryMethod == 1 ? 1 : 0);
    chkPlaysPreviousWeek->setChecked(Player->FPlaysPreviousWeek);
    PlayerMemo->setPlainText(Player->FMemo);
    mmoEntryInfo->setPlainText(Player->FOnlineEntryInfo);
    FLoading = false;
    // LoadEvents can give the grid the partner of the selected event; LoadAvailability comes after
    // it, so the partner chosen in its own list is the one that stays in the grid.
    LoadEvents();
    LoadAvailability();
    LoadPages();
}

// The federation keeps a player's ID from view until his membership is completed. The field then stays
// empty, and says so: without a word a typed ID would seem to vanish once it is saved.
void TfrmPlayerProperties::ShowMemberIDHint()
{
    // Stays empty when the ID is not hidden, which also wipes the hint of the player shown before.
    QString hint;
    if (FMemberIDHidden)
        hint = Player->FMemberID.trimmed().isEmpty()
                   ? QStringLiteral("A typed QVFID is kept, but hidden here until the membership is completed")
                   : QStringLiteral("QVFID on file, hidden until the membership is completed");
    edtMemberID->setPlaceholderText(hint);
    edtMemberID->setToolTip(hint);
}

// --- checks while typing

void TfrmPlayerProperties::edtMemberIDChange()
{
    // An empty field is never marked. The mark is only a signal to the user; the save step does
    // not repeat this format check.
    const QString id = edtMemberID->text();
    const bool invalid = !id.isEmpty() && !IsValidMemberID(id, TournamentOrganization());
    SetInvalid(edtMemberID, invalid);
    lblOngeldig->setVisible(invalid);
}

void TfrmPlayerProperties::edtMemberIDExit()
{
    // Leaving the field only warns. The same check in SavePlayer is the one that stops the saving.
    if (!FLoading)
        CheckDuplicateMemberID(edtMemberID->text());
}

void TfrmPlayerProperties::edtBankAccountChange()
{
    // Only colours the field; SavePlayer stores the account as typed.
    const QString account = edtBankAccount->text();
    SetInvalid(edtBankAccount, !account.isEmpty() && !IsValidIBAN(account));
}

void TfrmPlayerProperties::CheckNumberField(QLineEdit* field)
{
    // A text that TextToRating turns into 0 is shown in red, an empty one in black. Nothing is
    // refused here.
    const QString text = field->text();
    const bool unreadable = !text.isEmpty() && TextToRating(text) == 0;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, unreadable ? Qt::red : Qt::black);
    field->setPalette(palette);
}

bool TfrmPlayerProperties::CheckDuplicateMemberID(const QString& memberID)
{
    const QString id = memberID.trimmed();
    TTournament* t = ::Tournament;
    if (id.isEmpty() || !t)
        return false;
    QString names;
    // The player himself is skipped, or his own stored ID would count as a duplicate. All names
    // are gathered first, so that one message tells everything; "ab12 " and "AB12" count as the
    // same ID.
    for (TPlayer* other : *t->Players)
        if (other != Player && other->FMemberID.trimmed().compare(id, Qt::CaseInsensitive) == 0)
            names += QStringLiteral("\r\n") + other->FormatName();
    if (names.isEmpty())
        return false;
    MessageDlg(QStringLiteral("The following players have the same member-ID:") + names, TMsgDlgType::mtWarning, mbOK);
    return true;
}

QString TfrmPlayerProperties::EffectiveMemberID() const
{
    const QString typed = edtMemberID->text().trimmed();
    // A typed text always wins, even while the stored ID is hidden.
    if (FMemberIDHidden && typed.isEmpty() && Player)
        return Player->FMemberID;
    return typed;
}

// --- the save step

void TfrmPlayerProperties::FocusGeneral(QWidget* field)
{
    // The page is switched first, because a field on a hidden page cannot receive the focus where
    // the user sees it.
    PageControl1->setCurrentWidget(tsGeneral);
    field->setFocus();
}

// Works in two parts: all the checks first, then the writing. Every return of false comes before
// the first change to the player, and a new check has to stay up there too, or a refused save
// would leave him half changed.
bool TfrmPlayerProperties::SavePlayer()
{
    TTournament* t = ::Tournament;
    if (!Player || !t)
        return false;
    const int edition = Edition();
    const int organization = TournamentOrganization();
    const QString memberID = EffectiveMemberID();
    // These editions require an ID. A hidden stored one counts, since EffectiveMemberID returns
    // it, so the user is not asked for something already on file.
    if ((edition == 1 || edition == 2 || edition == 5 || edition == 7) && memberID.isEmpty()) {
        MessageDlg(QStringLiteral("Please enter an QVFID."), TMsgDlgType::mtError, mbOK);
        return false;
    }
    // An empty field is no date of birth; anything else must read as a date, or the typed text would be lost.
    TDateTime dateOfBirth = 0;
    const QString dobText = edtDOB->text().trimmed();
    // Day 0 of TDateTime is 30 December 1899. Earlier dates read as negative numbers and are
    // refused with the same message, while 0 itself stands for no date.
    if (!dobText.isEmpty() && (!TryStrToDate(dobText, dateOfBirth, YearOf(Now())) || dateOfBirth < 0)) {
        PageControl1->setCurrentWidget(tsGeneral);
        edtDOB->selectAll();
        edtDOB->setFocus();
        MessageDlg(QStringLiteral("Please enter a valid date of birth."), TMsgDlgType::mtError, mbOK);
        return false;
    }
    // A hidden ID is not checked: the user could neither see nor mend the clash.
    if (CheckDuplicateMemberID(edtMemberID->text())) {
        FocusGeneral(edtMemberID);
        return false;
    }
    const QString email = edtEmail->text();
    // An address is optional; only a filled field is checked, and spaces alone count as filled.
    if (!email.isEmpty() && !IsValidEmailAddress(email)) {
        MessageDlg(QStringLiteral("%1 is not a valid email address.").arg(email), TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (edtName->text().trimmed().isEmpty()) {
        FocusGeneral(edtName);
        MessageDlg(QStringLiteral("Please enter a name."), TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (organization == KOrganizationTennisAustralia && edtFirstName->text().trimmed().isEmpty()) {
        FocusGeneral(edtFirstName);
        MessageDlg(QStringLiteral("Please enter a firstname."), TMsgDlgType::mtError, mbOK);
        return false;
    }
    // Item 0 is the "no gender" choice, where SetPlayer also puts a gender it does not know.
    if (cbGender->currentIndex() <= 0) {
        FocusGeneral(cbGender);
        MessageDlg(QStringLiteral("Please enter a gender."), TMsgDlgType::mtError, mbOK);
        return false;
    }

    // The checks are over; from here on nothing returns false.
    Player->SetName(edtName->text().trimmed());
    Player->SetMiddleName(edtMiddlename->text().trimmed());
    Player->SetFirstName(edtFirstName->text().trimmed());
    Player->FGender = cbGender->currentIndex();
    Player->SetDateOfBirth(dateOfBirth);
    Player->FHasAsianName = chkAsianName->isChecked();
    // A text that is no whole number becomes 0, which SetPlayer shows as an empty field; the
    // ranking fields below work the same way.
    Player->FBackNr = StrToIntDef(edtBackNr->text().trimmed(), 0);
    Player->FQuadPlayer = chkQuad->isChecked();
    // For other sports the stored weights are left alone, whatever the fields hold.
    if (t->FSport == 13) {
        Player->FEntryWeight = DecimalOrZero(edtEntryWeight->text());
        Player->FWeight = DecimalOrZero(edtWeight->text());
        Player->FWeight2 = DecimalOrZero(edtWeight2->text());
        Player->FWeightChecked = chkWeightChecked->isChecked();
    }
    // A member ID that was only kept from view stays as it is, and so does everything that hangs on it.
    if (!edtMemberID->isReadOnly() && !(FMemberIDHidden && edtMemberID->text().trimmed().isEmpty())) {
        Player->SetMemberID(edtMemberID->text().trimmed());
        // A validation belongs to the ID it was made for. When the ID differs from the one loaded,
        // the validation and the user code are dropped.
        if (Player->FMemberID != orgMemberID) {
            Player->FForeignID.clear();
            Player->FUserCode.clear();
            Player->FValidated = false;
            Player->FValidationFlags = 0;
        }
    }
    Player->FForeignID = edtForeignID->text().trimmed();
    Player->SetClub(SelectedObject<TClub>(cbClub));
    Player->FAddress = edtAddress->text();
    Player->FAddress2 = edtAddress2->text();
    Player->FAddress3 = edtAddress3->text();
    Player->FPostalCode = edtPostalCode->text();
    Player->FCity = edtCity->text();
    // Mirrors the loading: item 0 of the list stands for no state and is stored as an empty text,
    // not as the item's caption.
    if (UseStateList)
        Player->FState = cbState->currentIndex() > 0 ? cbState->currentText() : QString();
    else
        Player->FState = edtState->text();
    Player->FCountry = SelectedObject<TCountry>(cbCountry);
    Player->FPhone = edtPhoneHome->text();
    Player->FPhoneOffice = edtPhoneOffice->text();
    Player->FMobile = edtMobile->text();
    Player->FEmail = email;

    TPlayerLevelEntry* levels = Player->FPlayerLevelEntries->FindPlayerLevelType(1);
    // A player may have no level record yet. The new one is added to the tournament's list and
    // tied to the player with SetPlayer; the type must be set as well, because the next search
    // goes by it.
    if (!levels) {
        levels = t->PlayerLevelEntries->Add();
        levels->SetPlayer(Player);
        levels->FLevelType = 1;
    }
    levels->FLevel1 = SelectedObject<TPlayerLevel>(cbLevel1);
    levels->FLevel2 = SelectedObject<TPlayerLevel>(cbLevel2);
    levels->FLevel3 = SelectedObject<TPlayerLevel>(cbLevel3);
    const bool knltb = organization == KOrganizationKNLTB;
    TPlayerLevelEntry* kids = nullptr;
    TPlayerLevelEntry* padel = nullptr;
    // Finds the player's record of this type or adds one, so the result is never null. The records
    // it adds may turn out empty and are cleared away in the loop near the end.
    auto levelEntry = [&](int levelType) {
        TPlayerLevelEntry* entry = Player->FPlayerLevelEntries->FindPlayerLevelType(levelType);
        if (!entry) {
            entry = t->PlayerLevelEntries->Add();
            entry->SetPlayer(Player);
            entry->FLevelType = levelType;
        }
        return entry;
    };
    // Outside this organisation kids and padel stay null, which the loop at the end skips, so
    // stored records of types 2 and 3 are not touched.
    if (knltb) {
        kids = levelEntry(2);
        kids->FLevel1 = SelectedObject<TPlayerLevel>(cbLevelTennisKids);
        padel = levelEntry(3);
        padel->FLevel2 = SelectedObject<TPlayerLevel>(cbLevelPadel);
    }
    if (UseQVR) {
        TPlayerQVR* qvr = Player->FTPlayerQVR.get();
        double value = 0;
        // An empty or unreadable text leaves the stored points as they are.
        if (TryStrToFloat(edtQVRSingles->text().trimmed(), value))
            qvr->FQVRSinglesPoints = value;
        if (TryStrToFloat(edtQVRDoubles->text().trimmed(), value))
            qvr->FQVRDoublesPoints = value;
        qvr->Save();
    }
    Player->FCounty = SelectedObject<TCountry>(cbCounty);
    // Where para classes are not in use, the stored class and status are kept.
    if (UseParaClasses) {
        Player->FParaClass = SelectedObject<TParaClass>(cbParaClass);
        // A list without a selection reports -1, which is raised to 0, the same value SetPlayer
        // falls back to.
        Player->FParaClassStatus = std::max(0, cbParaStatus->currentIndex());
    }
    Player->FRanking1 = StrToIntDef(edtRanking1->text().trimmed(), 0);
    Player->FRanking2 = StrToIntDef(edtRanking2->text().trimmed(), 0);
    Player->FRanking3 = StrToIntDef(edtRanking3->text().trimmed(), 0);
    Player->FSeedRankingPro = StrToIntDef(edtRankingPro->text().trimmed(), 0);
    Player->FSeedRankingJunior = StrToIntDef(edtRankingJunior->text().trimmed(), 0);
    Player->FDTBRGJUAK = StrToIntDef(edtRGJUAK->text().trimmed(), 0);
    Player->FDTBRGSEN = StrToIntDef(edtRGSEN->text().trimmed(), 0);
    // Ratings follow the pattern of the levels: one record per type, added when missing, with type
    // 1 for the three ordinary ratings.
    TRatingEntry* rating = Player->FRatingEntries->FindRatingType(1);
    if (!rating) {
        rating = t->RatingEntries->Add();
        rating->SetPlayer(Player);
        rating->FRatingType = 1;
    }
    rating->FRating1 = TextToRating(edtRating1->text());
    rating->FRating2 = TextToRating(edtRating2->text());
    rating->FRating3 = TextToRating(edtRating3->text());
    TRatingEntry* padelRating = nullptr;
    if (knltb) {
        // The padel rating has a record of its own, of type 3, and uses only the second rating,
        // which is also where SetPlayer reads it.
        padelRating = Player->FRatingEntries->FindRatingType(3);
        if (!padelRating) {
            padelRating = t->RatingEntries->Add();
            padelRating->SetPlayer(Player);
            padelRating->FRatingType = 3;
        }
        padelRating->FRating2 = TextToRating(edtRatingPadel->text());
    }
    Player->FPoints1 = TextToRating(edtPoints1->text());
    Player->FPoints2 = TextToRating(edtPoints2->text());
    Player->FPoints3 = TextToRating(edtPoints3->text());
    TDateTime time = 0;
    const QTime typed = QTime::fromString(edtEntryTime->text().trimmed(), QStringLiteral("H:mm"));
    // A time that cannot be read counts as midnight and does not stop the saving. A valid one is
    // added to the day as a fraction: 9:00 adds 0.375.
    if (typed.isValid())
        time = QTimeToDateTime(typed);
    Player->FEntryDate = QDateToDateTime(dtEntryDate->date()) + time;
    Player->FEntryMethod = std::max(0, cbEntryMethod->currentIndex());
    Player->FPlaysPreviousWeek = chkPlaysPreviousWeek->isChecked();
    Player->FBankAccount = edtBankAccount->text();
    Player->FBankAccountName = edtBankAccountName->text();
    // A federation edition hides the Fee page: its discount field was never shown, so the stored one stays.
    if (PageControl1->isTabVisible(PageControl1->indexOf(tsFee)))
        Player->FDiscount = TypedDiscount();
    Player->FMemo = PlayerMemo->toPlainText();
    Player->FNeedTVUpdate = true;
    // Applies only to a player who was loaded without an ID and has one now. The bit is added with
    // "or", so the other flags survive.
    if (edition == 8 && StartMemberID.isEmpty() && !Player->FMemberID.isEmpty())
        Player->FQVFFlagsHandled |= 128; // from now on the federation ID may be shown
    // The records added or changed above are separate objects, so saving the player is not enough;
    // each is saved by its own call below.
    Player->Save();
    rating->Save();
    if (padelRating)
        padelRating->Save();
    levels->Save();
    for (TPlayerLevelEntry* entry : {kids, padel}) {
        if (!entry)
            continue;
        // The type 2 and 3 records were made whether or not a level was chosen. Deleting the empty
        // ones keeps players without such a level from collecting blank records; the ordinary
        // levels are saved even when empty.
        if (entry->IsEmpty())
            entry->Delete();
        else
            entry->Save();
    }
    // Without a mark made since the player was loaded, the edit copy is not written back.
    if (PlayerAvailabilityChanged)
        SaveAvailability();
    return true;
}

void TfrmPlayerProperties::btnApplyClick()
{
    // The result is not needed: the dialog stays open either way.
    SavePlayer();
}

void TfrmPlayerProperties::btnOKClick()
{
    // A failed check keeps the dialog open, with the typed values still in the fields.
    if (SavePlayer())
        accept();
}

// --- the walk through the main window's list

void TfrmPlayerProperties::WalkList(int step)
{
    // Saving comes first because SetPlayer overwrites all the fields. When a check fails the walk
    // stops at this player; at either end of the list the player is still saved, but the dialog
    // stays on him.
    if (!SavePlayer())
        return;
    const TPlayerListCursor& list = MainPlayerList();
    // The list is reached through callbacks that may be unset; without them there is nowhere to
    // walk, and the button only saves.
    if (!list.SelectedRow || !list.RowCount || !list.SelectRow || !::Tournament)
        return;
    const int selected = list.SelectedRow();
    if (selected < 0)
        return;
    const int row = selected + step;
    TPlayerList* players = ::Tournament->PlayersList.get();
    // The row indexes both the window's list and PlayersList, so it must lie inside both. From row
    // 0, Previous gives -1 and stops here.
    if (row < 0 || row >= list.RowCount() || row >= players->Count())
        return;
    SetPlayer(players->GetPlayer(row));
    // Moves the selection in the main window along, since the next step starts from the row
    // selected there.
    list.SelectRow(row);
}

void TfrmPlayerProperties::btnPreviousClick()
{
    WalkList(-1);
}

void TfrmPlayerProperties::btnNextClick()
{
    WalkList(1);
}

// --- the clubs window

void TfrmPlayerProperties::btnClubClick()
{
    // Read before the list is emptied below; it is used only when the dialog has no player.
    TClub* current = SelectedObject<TClub>(cbClub);
    TfrmClub clubs(this);
    const bool chosen = clubs.exec() == QDialog::Accepted;
    // After a cancel the selection returns to the club stored with the player. A chosen club is
    // only selected here; the player gets it in the save step.
    TClub* club = chosen ? clubs.Club : (Player ? Player->FClub : current);
    // Rebuilt after a cancel as well, so the list always matches the tournament's clubs once the
    // window has closed.
    cbClub->clear();
    TTournament* t = ::Tournament;
    // Has to be the first item: SelectObject falls back to index 0, and its null pointer is what
    // the save step stores as no club.
    cbClub->addItem(QStringLiteral("<None>"), QVariant::fromValue<void*>(nullptr));
    if (t) {
        // A copy is sorted, so the order of the tournament's own list does not change. Names that
        // differ only in case keep their order from that list.
        std::vector<TClub*> sorted;
        for (TClub* c : *t->Clubs)
            sorted.push_back(c);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](TClub* a, TClub* b) { return a->FName.compare(b->FName, Qt::CaseInsensitive) < 0; });
        for (TClub* c : sorted)
            cbClub->addItem(PlayersImage(KImageClub), c->FName, QVariant::fromValue<void*>(c));
    }
    // A club that is no longer in the list ends at <None>.
    SelectObject(cbClub, club);
}
