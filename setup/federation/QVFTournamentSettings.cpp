// The per-file settings of the federation editions' tournament dialog: read into the pages when the dialog
// opens, checked and written edition by edition at OK.
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/finance/TournamentInformation.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "setup/SetupForm.h"
#include "setup/federation/QVFEditions.h"
#include "setup/federation/QVFTournamentProperties.h"
#include "setup/times/DaysTimesPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStackedWidget>
#include <cmath>

namespace {

// Both LoadSettings and SaveSettings ask this first. The null test has to come before the
// connection test, since DM is dereferenced there.
bool QvfSettingsOpen()
{
    return DM && DM->ADOConnection1.Connected();
}

// The key is a plain Latin-1 literal, and def is what the field shows when the setting has no
// stored value.
QString QvfText(const char* key, const QString& def = QString())
{
    return ReadSettingString(QLatin1String(key), def);
}

void QvfWriteText(const char* key, const QLineEdit* edit)
{
    WriteSettingString(QLatin1String(key), edit->text());
}

// Cuts a memo setting down to what a one-line edit can show. Text stored as "a.png\r\nb.png" gives
// "a.png": section takes the part before the first line feed, and the carriage return left at its
// end is removed.
QString QvfFirstLine(const char* key)
{
    return ReadSettingMemoString(QLatin1String(key)).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
}

// Two decimals and digit grouping, in the user's number format.
QString QvfAmountText(Currency value)
{
    // With a US English locale 1234.5 becomes "1,234.50". QvfAmountValue reads with the same
    // default locale, so text written here can be parsed again at OK.
    return QLocale().toString(value.ToDouble(), 'f', 2);
}

// Two fixed decimals without grouping.
QString QvfFeeText(Currency value)
{
    QLocale locale;
    // The option is set on a local copy, so the application's default locale keeps its grouping.
    // 1234.5 becomes "1234.50" in US English.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value.ToDouble(), 'f', 2);
}

// The typed amount in the user's number format; 0 when the text is no number.
Currency QvfAmountValue(const QLineEdit* edit)
{
    bool ok = false;
    // The whole text must be a number in the user's locale: " 12.50 " passes after trimming in US
    // English, while "12 USD" fails and yields 0. Callers cannot tell a typed 0 from unreadable
    // text.
    const double value = QLocale().toDouble(edit->text().trimmed(), &ok);
    return ok ? Currency::FromDouble(value) : Currency();
}

// Turns a combo box into the number to store. With nothing chosen the caller's fallback is
// returned, because currentData would be an invalid variant there and toInt would silently make it
// 0.
int QvfChosenValue(const QComboBox* box, int none)
{
    return box->currentIndex() < 0 ? none : box->currentData().toInt();
}

QDate QvfDateOfNumber(double value)
{
    return DateTimeToQDate(value);
}
} // namespace

// Fills each date picker the edition registered in DateSettings. A key that has no stored value
// yet shows today, and that date is then stored if SaveDateSettings runs at OK.
void TfrmQVFTournamentProperties::LoadDateSettings()
{
    for (const TDateSetting& setting : DateSettings)
        setting.Edit->setDate(QvfDateOfNumber(ReadSettingFloat(QLatin1String(setting.Key), Now())));
}

// The counterpart of LoadDateSettings over the same list, so a picker added to DateSettings is
// both read and written without further code. SaveSettings calls it from within the edition's own
// case.
void TfrmQVFTournamentProperties::SaveDateSettings()
{
    for (const TDateSetting& setting : DateSettings)
        WriteSettingFloat(QLatin1String(setting.Key), QDateToDateTime(setting.Edit->date()));
}

// Fills the controls in three steps: values common to all editions, the block of the current
// edition, then the remaining common fields. The FUnlisted members are set last because they
// depend on what the combo boxes managed to select.
void TfrmQVFTournamentProperties::LoadSettings()
{
    // Without a tournament or an open settings connection the controls stay as they are.
    if (!::Tournament || !QvfSettingsOpen())
        return;
    TTournament& t = *::Tournament;
    // 1. the tournament, its week, the prize money of both tours and the hospitality
    edtTournament->setText(QvfText("Tournament"));
    dtWeekOf->setDate(QvfDateOfNumber(ReadSettingFloat(QStringLiteral("WeekOf"), Now())));
    chkAutoCompleteScore->setChecked(ReadSettingBool(QStringLiteral("AutoCompleteScore"), true));
    // The information object of a tour can be null. Then -1 is looked up instead, and no unlisted
    // value is remembered for that tour further down.
    SelectItemData(cbMensPrizeMoney, t.MensInformation ? t.MensInformation->FPrizeMoney : -1);
    SelectItemData(cbWomensPrizeMoney, t.WomensInformation ? t.WomensInformation->FPrizeMoney : -1);
    const bool mensHospitality = ReadSettingBool(QStringLiteral("HospitalityMens"), false);
    const bool womensHospitality = ReadSettingBool(QStringLiteral("HospitalityWomens"), false);
    chkMensHospitality->setChecked(mensHospitality);
    chkWomensHospitality->setChecked(womensHospitality);

    // 2. the edition's keys, dates and categories; an imported tour keeps its key
    const bool mensLocked = ReadSettingBool(QStringLiteral("ImportCompleteMens"), false);
    // The lock only makes the key field read-only for the user. Its text is still loaded here and
    // written back unchanged at OK.
    const bool womensLocked = ReadSettingBool(QStringLiteral("ImportCompleteWomens"), false);
    // Single-tour editions keep their tournament key under the men's setting too, so this one
    // value feeds the key field of whichever edition is open.
    const QString mensKey = QvfText("TournamentIDMens");
    // Shared by every edition case below except the professional one. Without stored values the
    // fields show USD and a rate of 1.
    const auto junior = [this] {
        edtJuniorCurrency->setText(QvfText("CurrencyJunior", QStringLiteral("USD")));
        edtJuniorExchangeRate->setText(
            QvfAmountText(ReadSettingCurrency(QStringLiteral("ExchangeRateJunior"), Currency(1))));
    };
    switch (FEdition) {
    case qeProfessional:
        edtMensTournamentID->setText(mensKey);
        edtMensTournamentID->setReadOnly(mensLocked);
        edtWomensTournamentID->setText(QvfText("TournamentIDWomens"));
        edtWomensTournamentID->setReadOnly(womensLocked);
        edtMensTournamentName->setText(QvfText("TournamentnameMens"));
        edtWomensTournamentName->setText(QvfText("TournamentNameWomens"));
        break;
    case qeJuniors:
        edtBoysTournamentID->setText(mensKey);
        edtBoysTournamentID->setReadOnly(mensLocked);
        // The hospitality box follows the same lock as the key, so an imported tour cannot have it
        // changed here. The box is still loaded below and written at OK.
        chkBoysHospitality->setEnabled(!mensLocked);
        edtGirlsTournamentID->setText(QvfText("TournamentIDWomens"));
        edtGirlsTournamentID->setReadOnly(womensLocked);
        chkGirlsHospitality->setEnabled(!womensLocked);
        // The boys' and girls' boxes use the same two settings as the men's and women's boxes, so
        // the values read at the top serve both pairs.
        chkBoysHospitality->setChecked(mensHospitality);
        chkGirlsHospitality->setChecked(womensHospitality);
        junior();
        break;
    case qeSeniors:
        edtSeniorTournamentID->setText(mensKey);
        edtSeniorTournamentID->setReadOnly(mensLocked);
        junior();
        // The type box shows the entry category and the category box shows the tournament type, so
        // the control names do not match the model fields one to one.
        SelectItemData(cbSeniorTournamentType, t.FEntryCategory);
        SelectItemData(cbSeniorTournamentCategory, t.FTournamentType);
        ChkShowLocationInDraws->setChecked(ReadSettingBool(QStringLiteral("ShowLocationInDraws"), false));
        break;
    case qeWheelchair:
    case qeBeach: {
        // Wheelchair and beach store the same settings and differ only in which key field and
        // category box they use.
        QLineEdit* key = FEdition == qeWheelchair ? edtWheelchairTournamentID : edtBeachTournamentID;
        key->setText(mensKey);
        key->setReadOnly(mensLocked);
        junior();
        SelectItemData(FEdition == qeWheelchair ? cbWheelChairCategory : cbBeachCategory, t.FTournamentType);
        ChkShowLocationInDraws->setChecked(ReadSettingBool(QStringLiteral("ShowLocationInDraws"), false));
        break;
    }
    case qeRegional:
        edtVendraTournamentID->setText(mensKey);
        edtVendraTournamentID->setReadOnly(mensLocked);
        // An age category that was never stored starts as 3, the same fallback SaveSettings uses
        // when nothing is chosen.
        SelectItemData(cbCategory12, ReadSettingInteger(QStringLiteral("Category12"), 3));
        SelectItemData(cbCategory14, ReadSettingInteger(QStringLiteral("Category14"), 3));
        SelectItemData(cbCategory16, ReadSettingInteger(QStringLiteral("Category16"), 3));
        junior();
        break;
    default:
        break;
    }
    LoadDateSettings();

    // 3. people, place, pictures, payment and fees
    edtManager->setText(QvfText("director"));
    edtMgrPhone->setText(QvfText("DirectorPhone"));
    edtMgrEmail->setText(QvfText("DirectorEmail"));
    edtReferee->setText(QvfText("Referee"));
    edtRefEmail->setText(QvfText("RefereeEmail"));
    edtLocation->setText(QvfText("LocationCity"));
    edtHostNation->setText(QvfText("HostNation"));
    edtLogo->setText(QvfFirstLine("TournamentLogo"));
    edtSponsorBanner->setText(QvfFirstLine("DrawBanner"));
    edtCurrency->setText(QvfText("CurrencyMens", QStringLiteral("USD")));
    const int table = ReadSettingInteger(QStringLiteral("PrizeMoneyCurrency"), 0);
    // The stored number is used as a list position. One outside the list, such as -1 or a number
    // equal to count, leaves the box without a choice instead of pointing past its end.
    cbPrizemoneyTable->setCurrentIndex(table >= 0 && table < cbPrizemoneyTable->count() ? table : -1);
    // Called directly because a combo box signals no change when its index stays the same. The
    // exchange rate is filled in afterwards, so the field ends up showing the stored rate.
    PrizeMoneyTableChanged();
    edtExchangeRate->setText(QvfAmountText(ReadSettingCurrency(QStringLiteral("ExchangeRateMens"), Currency(1))));
    edtResidentTax->setText(QvfAmountText(ReadSettingCurrency(QStringLiteral("ResidentTax"), Currency())));
    edtNonResidentTax->setText(QvfAmountText(ReadSettingCurrency(QStringLiteral("NonResidentTax"), Currency())));
    const int region = ReadSettingInteger(QStringLiteral("Region"), 0);
    // No choice is stored as -1 by SaveSettings, and this range test turns it back into no choice.
    cbRegion->setCurrentIndex(region >= 0 && region < cbRegion->count() ? region : -1);
    chkShowOfficials->setChecked(ReadSettingBool(QStringLiteral("ShowOfficials"), true));
    SelectItemData(cbFeeType, t.FFeeType);
    FeeTypeChanged();
    // A calculation other than 0 or 1 checks neither button; SaveSettings stores that state as -1.
    rbFeeEntry->setChecked(t.FFeeCalculation == 0);
    rbFeeParticipation->setChecked(t.FFeeCalculation == 1);
    edtFee1->setText(QvfFeeText(t.FFee1));
    edtFee2->setText(QvfFeeText(t.FFee2));
    edtFee3->setText(QvfFeeText(t.FFee3));
    // The prize money and fee type the lists do not offer are kept at OK (see SaveSettings).
    FUnlistedMensPrizeMoney = cbMensPrizeMoney->currentIndex() < 0 && t.MensInformation
                                  ? std::optional<int>(t.MensInformation->FPrizeMoney)
                                  : std::nullopt;
    // An index below 0 after SelectItemData means the list has no entry for the model's value. If
    // the model holds 7 and the list lacks it, 7 is remembered and written at OK, unless the user
    // picks an entry, whose value then wins.
    FUnlistedWomensPrizeMoney = cbWomensPrizeMoney->currentIndex() < 0 && t.WomensInformation
                                    ? std::optional<int>(t.WomensInformation->FPrizeMoney)
                                    : std::nullopt;
    // No null test is needed here, as the fee type sits in the tournament itself and not in a
    // separate information object.
    FUnlistedFeeType = cbFeeType->currentIndex() < 0 ? std::optional<int>(t.FFeeType) : std::nullopt;
}

// Everything that can refuse the input stands before the first write; after the rate check the
// method can only return true. A new check belongs up there too, otherwise false would no longer
// mean that nothing was written.
bool TfrmQVFTournamentProperties::SaveSettings()
{
    // This false comes without a message, unlike the one for the exchange rate.
    if (!::Tournament || !QvfSettingsOpen())
        return false;
    TTournament& t = *::Tournament;
    // 1. the exchange rate, as it will be stored
    const double rate = std::round(QvfAmountValue(edtExchangeRate).ToDouble() * 10000.0) / 10000.0;
    // Rounding to four decimals comes before the test, so a rate that would be stored as 0 is
    // refused as well: 0.00004 becomes 0, while 1.23456 becomes 1.2346 and passes. Text that is no
    // number also arrives here as 0.
    if (rate == 0) {
        // The page with the rate is opened before the message appears, so the user is left at the
        // field to correct.
        ShowPage(qpPrizeMoney);
        PageControl1->setCurrentWidget(Pages[qpPrizeMoney]);
        MessageDlg(QStringLiteral("Please enter a valid exchange rate."), TMsgDlgType::mtError, mbOK);
        return false;
    }

    // Set only after the rate check, so the error message is not shown under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out of the method, including an exception
    // from one of the writes.
    struct TCursorBack {
        ~TCursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    // 2. the tournament, its week, the slots per day and the prize money
    QvfWriteText("Tournament", edtTournament);
    WriteSettingFloat(QStringLiteral("WeekOf"), QDateToDateTime(dtWeekOf->date()));
    WriteSettingBool(QStringLiteral("AutoCompleteScore"), chkAutoCompleteScore->isChecked());
    DaysTimes->ApplyNrOfTimes();
    // A prize money the list does not offer stays as it is rather than becoming 0.
    WriteSettingInteger(QStringLiteral("PrizeMoneyMens"),
                        QvfChosenValue(cbMensPrizeMoney, FUnlistedMensPrizeMoney.value_or(0)));
    // A listed choice wins, then the unlisted value remembered by LoadSettings, and 0 only when
    // there is neither.
    WriteSettingInteger(QStringLiteral("PrizeMoneyWomens"),
                        QvfChosenValue(cbWomensPrizeMoney, FUnlistedWomensPrizeMoney.value_or(0)));

    // 3. the edition's block
    const auto junior = [this] {
        QvfWriteText("CurrencyJunior", edtJuniorCurrency);
        WriteSettingCurrency(QStringLiteral("ExchangeRateJunior"), QvfAmountValue(edtJuniorExchangeRate));
    };
    switch (FEdition) {
    case qeProfessional: {
        QvfWriteText("TournamentIDMens", edtMensTournamentID);
        QvfWriteText("TournamentIDWomens", edtWomensTournamentID);
        QvfWriteText("TournamentnameMens", edtMensTournamentName);
        QvfWriteText("TournamentNameWomens", edtWomensTournamentName);
        WriteSettingBool(QStringLiteral("HospitalityMens"), chkMensHospitality->isChecked());
        WriteSettingBool(QStringLiteral("HospitalityWomens"), chkWomensHospitality->isChecked());
        SaveDateSettings();
        QvfWriteText("CurrencyMens", edtCurrency);
        WriteSettingInteger(QStringLiteral("PrizeMoneyCurrency"), QvfChosenValue(cbPrizemoneyTable, -1));
        // Stores the rounded rate that passed the check instead of parsing the field again.
        const Currency exchangeRate = Currency::FromDouble(rate);
        WriteSettingCurrency(QStringLiteral("ExchangeRateMens"), exchangeRate);
        // The dialog has one currency and one rate for both tours, so each is written under the
        // men's and the women's key. LoadSettings reads only the men's, and the two must stay
        // equal.
        QvfWriteText("CurrencyWomens", edtCurrency);
        WriteSettingCurrency(QStringLiteral("ExchangeRateWomens"), exchangeRate);
        WriteSettingCurrency(QStringLiteral("ResidentTax"), QvfAmountValue(edtResidentTax));
        WriteSettingCurrency(QStringLiteral("NonResidentTax"), QvfAmountValue(edtNonResidentTax));
        break;
    }
    case qeJuniors:
        QvfWriteText("TournamentIDMens", edtBoysTournamentID);
        QvfWriteText("TournamentIDWomens", edtGirlsTournamentID);
        WriteSettingBool(QStringLiteral("HospitalityMens"), chkBoysHospitality->isChecked());
        WriteSettingBool(QStringLiteral("HospitalityWomens"), chkGirlsHospitality->isChecked());
        SaveDateSettings();
        junior();
        break;
    case qeSeniors:
        QvfWriteText("TournamentIDMens", edtSeniorTournamentID);
        junior();
        SaveDateSettings();
        WriteSettingBool(QStringLiteral("ShowLocationInDraws"), ChkShowLocationInDraws->isChecked());
        break;
    case qeWheelchair:
    case qeBeach: {
        QvfWriteText("TournamentIDMens", FEdition == qeWheelchair ? edtWheelchairTournamentID : edtBeachTournamentID);
        junior();
        const QComboBox* category = FEdition == qeWheelchair ? cbWheelChairCategory : cbBeachCategory;
        // With no category chosen the setting is not written, so a tournament type the list does
        // not offer survives OK.
        if (category->currentIndex() >= 0)
            WriteSettingInteger(QStringLiteral("TournamentType"), category->currentData().toInt());
        SaveDateSettings();
        WriteSettingBool(QStringLiteral("ShowLocationInDraws"), ChkShowLocationInDraws->isChecked());
        break;
    }
    case qeRegional: {
        QvfWriteText("TournamentIDMens", edtVendraTournamentID);
        const int category12 = QvfChosenValue(cbCategory12, 3);
        const int category14 = QvfChosenValue(cbCategory14, 3);
        const int category16 = QvfChosenValue(cbCategory16, 3);
        WriteSettingInteger(QStringLiteral("Category12"), category12);
        WriteSettingInteger(QStringLiteral("Category14"), category14);
        WriteSettingInteger(QStringLiteral("Category16"), category16);
        // Passes the three age categories on to the events. With category14 at 2, an event of
        // maximum age 14 and grading 3 gets 2 and is saved. An event of another maximum age is
        // compared with its own grading, so it never changes.
        for (TEvent* event : *t.Events) {
            const int grading = event->FMaxAge == 12   ? category12
                                : event->FMaxAge == 14 ? category14
                                : event->FMaxAge == 16 ? category16
                                                       : event->FGrading;
            // Only events whose grading really differs are saved, which spares a write per event
            // when the categories were left alone.
            if (grading != event->FGrading) {
                event->FGrading = grading;
                event->Save();
            }
        }
        junior();
        break;
    }
    default:
        break;
    }

    // 4. people, place, pictures, region, officials and fees
    QvfWriteText("director", edtManager);
    QvfWriteText("DirectorPhone", edtMgrPhone);
    QvfWriteText("DirectorEmail", edtMgrEmail);
    QvfWriteText("Referee", edtReferee);
    QvfWriteText("RefereeEmail", edtRefEmail);
    // The pictures are memo settings, so they need the memo writer to match the memo reader used
    // in QvfFirstLine.
    WriteSettingMemoString(QStringLiteral("TournamentLogo"), edtLogo->text());
    WriteSettingMemoString(QStringLiteral("DrawBanner"), edtSponsorBanner->text());
    QvfWriteText("LocationCity", edtLocation);
    QvfWriteText("HostNation", edtHostNation);
    WriteSettingInteger(QStringLiteral("Region"), cbRegion->currentIndex());
    WriteSettingBool(QStringLiteral("ShowOfficials"), chkShowOfficials->isChecked());
    WriteSettingInteger(QStringLiteral("FeeType"), QvfChosenValue(cbFeeType, FUnlistedFeeType.value_or(0)));
    WriteSettingInteger(QStringLiteral("FeeCalculation"),
                        rbFeeEntry->isChecked() ? 0 : (rbFeeParticipation->isChecked() ? 1 : -1));
    const std::pair<const char*, QLineEdit*> fees[] = {{"Fee1", edtFee1}, {"Fee2", edtFee2}, {"Fee3", edtFee3}};
    for (const auto& [key, edit] : fees) {
        const Currency fee = QvfAmountValue(edit);
        // Fees are stored without a sign: a typed -25 becomes 25. An empty or unreadable field
        // becomes 0.
        WriteSettingCurrency(QLatin1String(key), fee < Currency() ? -fee : fee);
    }

    // 5. the days and their slot times, behind the progress window
    ShowProgressWindow(QString());
    // Declared after cursorBack and therefore destroyed first: the progress window closes before
    // the cursor is restored, also when saving the days or times throws.
    struct TProgressBack {
        ~TProgressBack() { CloseProgressWindow(); }
    } progressBack;
    // This runs the override in TQVFDaysTimesPages, while SaveTimes comes from the base class. The
    // days are written before their slot times.
    DaysTimes->SaveDays();
    DaysTimes->SaveTimes();
    return true;
}
