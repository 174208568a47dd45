// Reading the online settings of the tournament file into the "Tournament Online" dialog and writing them back.
#include "online/ui/Publish.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/PublishTournament.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTime>
#include <QTreeWidget>
#include <cmath>
#include <limits>

namespace {
constexpr int kConfirmed = 1;
constexpr int kIdeal = 5;
// Days between the default close of entry and the first tournament day: a start on 20 June gives 6
// June.
constexpr int kFirstDayLead = 14;
// Handed to the settings reader as its default, so that a missing key can be told from a stored 0.
// NaN equals no number, itself included, hence the std::isnan() test below.
const double kAbsent = std::numeric_limits<double>::quiet_NaN();

// Ties the number that a row of lvDisplayOptions carries in its user data to the settings key
// behind it.
struct TOption {
    int Number;
    const char* Key;
};
// Loading and storing both look options up here by number and not by row, so the order of the rows
// does not matter; a row whose number is not listed is neither loaded nor stored.
const TOption kDisplayOptions[] = {{1, "ShowOnlineFlags"},     {2, "ShowOnlineStates"},     {3, "ShowOnlineClubs"},
                                   {4, "ShowOnlineRanking"},   {5, "ShowOnlineRating"},     {6, "ShowOnlineLevel"},
                                   {7, "OnlineReferee"},       {8, "OnlineHidePlayers"},    {9, "PublishFirstTimesOnly"}};

QString Key(const char* name)
{
    return QString::fromLatin1(name);
}

// A stored number, or the default only when the file has none: a stored 0 (midnight) is a value.
double StoredFloat(const char* name, double def)
{
    const double value = ReadSettingFloat(Key(name), kAbsent);
    return std::isnan(value) ? def : value;
}

// Dates count 0 as not set: no tournament runs on the first day of the calendar.
double StoredDate(const char* name, double def)
{
    // A missing key also arrives as 0 here and so takes the same default; DateOf() keeps the day
    // and drops any time of day.
    const double value = StoredFloat(name, 0);
    return value == 0 ? def : DateOf(value);
}

QString LongText(const char* name)
{
    TStringList lines;
    ReadSettingMemo(Key(name), lines);
    QStringList text;
    for (int i = 0; i < lines.Count(); ++i)
        text << lines.Strings(i);
    return text.join(QLatin1Char('\n'));
}

void WriteLongText(const char* name, const QString& text)
{
    TStringList lines;
    // Splitting an empty string yields one empty line, so without this test an empty text would be
    // stored as a blank line instead of no lines.
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines.Add(line);
    WriteSettingMemo(Key(name), lines);
}

// A time of day typed as hours and minutes; the default when the text is none.
double TimeFromText(const QString& text, double def)
{
    // Formats are tried in turn: "9:5" is refused by H:mm but read by H:m as 9:05. Text that fits
    // none, such as an empty field or "25:00", falls through to the default.
    for (const char* format : {"H:mm", "H:m", "HH:mm"}) {
        const QTime time = QTime::fromString(text.trimmed(), QLatin1String(format));
        if (time.isValid())
            return EncodeTime(time.hour(), time.minute(), 0, 0);
    }
    return def;
}

QDate AsDate(double value)
{
    return DateTimeToQDate(value);
}

double FromDate(const QDateEdit* edit)
{
    return QDateToDateTime(edit->date());
}

int TextAsNumber(const QComboBox* list, int def)
{
    bool ok = false;
    const int value = list->currentText().toInt(&ok);
    return ok ? value : def;
}

// Picks the item whose caption is the number. With captions 1 to 4, a value of 9 and a default of
// 2, the first search gives -1 and the second selects "2"; if both fail, the index -1 leaves
// nothing selected.
void SelectText(QComboBox* list, int value, int def)
{
    int index = list->findText(QString::number(value));
    if (index < 0)
        index = list->findText(QString::number(def));
    list->setCurrentIndex(index);
}

// Picks the first item whose data equals the value, comparing as doubles so that numbers and dates
// go through the same code. Without a match the fallback index is used: 0 for the first item, -1
// for no selection.
void SelectObject(QComboBox* list, double value, int fallback = 0)
{
    int index = -1;
    for (int i = 0; i < list->count() && index < 0; ++i)
        if (list->itemData(i).toDouble() == value)
            index = i;
    list->setCurrentIndex(index >= 0 ? index : fallback);
}

// The counterpart of SelectObject(): the item data as a whole number, and 0 when nothing is
// selected or the item has no numeric data.
int Selected(const QComboBox* list)
{
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

bool OneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
} // namespace

// Loads the controls from the settings, putting defaults where a key is missing, and then lets the
// entry and provider rules act on them. Without an open tournament the sport and the first day are
// 0. For one old payment choice it writes to the settings as well.
void TfrmPublish::ShowSettings()
{
    const TTournament* t = ::Tournament;
    const int org = Organization();
    const int sport = t ? int(t->FSport) : 0;
    const int edition = Edition();
    // 0 stands for an unknown first day, and the defaults and checks built on it test for that.
    const double firstDay = t && t->TournamentDays->Count() > 0 ? DateOf(t->TournamentDays->GetItem(0)->FDate) : 0;
    const double today = DateOf(Date());

    // General
    const int scheduled = ReadSettingInteger(Key("PublishScheduledMatches"), 0);
    cbScheduledMatches->setCurrentIndex(scheduled >= 0 && scheduled < cbScheduledMatches->count() ? scheduled : 0);
    memDescription->setPlainText(LongText("PublishDescription"));
    chkAutoUpload->setChecked(ReadSettingBool(Key("AutoUploadResults"), false));
    for (int i = 0; i < lvDisplayOptions->count(); ++i) {
        QListWidgetItem* item = lvDisplayOptions->item(i);
        const int number = item->data(Qt::UserRole).toInt();
        for (const TOption& option : kDisplayOptions)
            if (option.Number == number) {
                bool on = ReadSettingBool(Key(option.Key), false);
                // Editions 5 to 8 show this option ticked whatever the file says, so a later store
                // writes it as true unless the user unticks it.
                if (number == 1 && edition >= 5 && edition <= 8)
                    on = true;
                item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            }
    }

    // Online Entry: stored as the entry's number, read back as its place in the list.
    const int entry = std::abs(ReadSettingInteger(Key("OnlineEntry"), org == 16 ? 0 : 1));
    // A negative number counts by its size, so -2 shows item 2; a place beyond the list shows the
    // first item.
    cbOnlineEntry->setCurrentIndex(entry < cbOnlineEntry->count() ? entry : 0);
    // Example: with today 10 June and a first day of 20 June, the default close is 6 June and the
    // default start is pulled from 10 to 6 June too.
    const double final = StoredDate("FinalEntry", firstDay != 0 ? firstDay - kFirstDayLead : today);
    // A tournament that starts within the lead has its default final entry before today: the default start
    // follows it, or the dialog's own defaults would be refused when it is closed.
    const double start = StoredDate("StartEntry", std::min(today, final));
    const double startTime = StoredFloat("StartEntryTime", 0);
    // One minute before midnight, so that the closing day itself still counts for entry.
    const double finalTime = StoredFloat("FinalEntryTime", EncodeTime(23, 59, 0, 0));
    edtStartEntry->setDate(AsDate(start));
    edtStartEntryTime->setText(TimeToHHNN(startTime));
    edtFinalEntry->setDate(AsDate(final));
    edtFinalEntryTime->setText(TimeToHHNN(finalTime));
    edtWithdrawal->setDate(AsDate(StoredDate("WithdrawalDate", final)));
    edtWithdrawalTime->setText(TimeToHHNN(StoredFloat("WithdrawalTime", finalTime)));
    const int maxEntries = ReadSettingInteger(Key("MaxEntries"), sport == spBadminton ? 3 : 2);
    SelectText(cbMaxEntries, maxEntries >= 1 && maxEntries <= 12 ? maxEntries : 2, 2);
    const int perKind = OneOf(sport, {spTennis, spPadel}) ? 2 : 1;
    SelectText(cbMaxSingles, ReadSettingInteger(Key("MaxSinglesEntries"), perKind), perKind);
    SelectText(cbMaxDoubles, ReadSettingInteger(Key("MaxDoublesEntries"), perKind), perKind);
    SelectText(cbMaxMixed, ReadSettingInteger(Key("MaxMixedEntries"), perKind), perKind);
    chkMemberID->setChecked(ReadSettingBool(Key("OnlineMemberID"), true));
    chkShowExtras->setChecked(ReadSettingBool(Key("ShowOnlineExtras"), true));
    chkPreviousWeek->setChecked(ReadSettingBool(Key("OnlineShowPreviousWeek"), false));
    chkOneAgeGroup->setChecked(ReadSettingBool(Key("OnlineEnterOneageGroup"), false));
    chkPartnerRequired->setChecked(ReadSettingBool(Key("PartnerRequired"), false));
    chkShowRemarks->setChecked(ReadSettingBool(Key("ShowOnlineRemarks"), true));

    // Online Results
    const int results = OnlineResultsChoice();
    cbOnlineResults->setCurrentIndex(results >= 0 && results < cbOnlineResults->count() ? results : 0);
    edtOnlineResultsPassword->setText(ReadSettingString(Key("OnlineResultsPassword"), QString()));

    // Regulations and availability
    memRegulations->setPlainText(LongText("Regulations"));
    SelectObject(cbMaxDaysNotAvailable, ReadSettingInteger(Key("MaxDaysNotAvailable"), 0));
    SelectObject(cbWorkingTimes, ReadSettingInteger(Key("SettingWeekDaysFinishWork"), 0));
    SelectObject(cbFreeUntil, DateOf(StoredFloat("AvailabilityFreeUntil", 0)));

    // Payments
    if (!OneOf(org, {1, KOrganizationKNLTB}) && ReadSettingInteger(Key("OnlineSEPAIncasso"), 0) == 1) {
        ShowInformation(QStringLiteral("LET OP!!!\r\n\r\nVanaf deze versie is SEPA INCASSO niet langer beschikbaar.\r\n"
                                       "De betaalmethode is nu omgezet naar iDeal."));
        // Both keys are rewritten before the payment method is read below, so the list already
        // shows the new method. With the old key at 0 the notice does not return the next time,
        // even if the dialog is cancelled.
        WriteSettingInteger(Key("OnlineSEPAIncasso"), 0);
        WriteSettingInteger(Key("OnlinePaymentMethod"), kIdeal);
    }
    // The fallback -1 leaves the list without a selection when the stored method is not on offer;
    // the test after the rules relies on that.
    SelectObject(cbOnlinePaymentMethod, ReadSettingInteger(Key("OnlinePaymentMethod"), 0), -1);
    // The currencies depend on the provider, so the list must be filled after the method is chosen
    // and before the stored currency is looked up in it.
    FillCurrencies(ProviderNumber());
    SelectObject(cbCurrency, ReadSettingInteger(Key("OnlinePaymentCurrency"), 0));
    edtPaypalEmail->setText(ReadSettingString(Key("PaypalEmail"), QString()));
    edtPaypalCertificate->setText(ReadSettingString(Key("PaypalCertificate"), QString()));
    edtDescriptor->setText(ReadSettingString(Key("Descriptor"), QString()));
    const int sepa = ReadSettingInteger(Key("OnlineSEPAIncasso"), 0);
    cbSEPAIncasso->setCurrentIndex(sepa >= 0 && sepa < cbSEPAIncasso->count() ? sepa : 0);
    edtStripeAccountName->setText(ReadSettingString(Key("SettingStripeAccountName"), QString()));
    edtStripeAccount->setText(ReadSettingString(Key("SettingStripeAccount"), QString()));
    chkEarlyBird->setChecked(ReadSettingBool(Key("SettingEarlyBirdEnabled"), false));
    edtEarlyBirdDate->setEnabled(chkEarlyBird->isChecked());
    edtEarlyBirdAmount->setEnabled(chkEarlyBird->isChecked());
    edtEarlyBirdDate->setDate(AsDate(StoredDate("EarlyBirdDate", today - 1)));
    edtEarlyBirdAmount->setText(
        QString::number(ReadSettingCurrency(Key("EarlyBirdAmount"), Currency()).ToDouble(), 'f', 2));

    // Factsheet
    edtFactsheet->setText(ReadSettingMemoString(Key("FactsheetFile")));

    // The rules run after the controls above have received their stored values.
    ApplyOnlineEntryRules();
    ApplyProviderRules();
    if (OneOf(org, {KOrganizationTennisAustralia, KOrganizationLTA}) && cbOnlinePaymentMethod->currentIndex() < 0) {
        // For these two organisations an unselected method becomes the first one, and the provider
        // rules run again because the provider has changed under them.
        cbOnlinePaymentMethod->setCurrentIndex(0);
        ApplyProviderRules();
    }
    // This replaces the currency loaded above; a list without AUD keeps its selection.
    if (org == KOrganizationTennisAustralia)
        for (int i = 0; i < cbCurrency->count(); ++i)
            if (cbCurrency->itemText(i) == QLatin1String("AUD"))
                cbCurrency->setCurrentIndex(i);
}

// Reads the controls back under the keys that ShowSettings() loads. A refused value brings its
// page to the front, and false tells the caller that nothing was stored.
bool TfrmPublish::StoreSettings()
{
    TTournament* t = ::Tournament;
    const int org = Organization();

    // Every check first: a refused value leaves the file as it was.
    if (Selected(cbOnlineResults) == 1 && edtOnlineResultsPassword->text().size() < 8) {
        // The password is counted as typed, blanks included: 7 characters are refused, 8 pass.
        ShowError(QStringLiteral(
            "You have enabled online results, but your password should be at least 8 characters long."));
        pcPublish->setCurrentWidget(tsOnlineResults);
        return false;
    }
    const double startDate = DateOf(FromDate(edtStartEntry));
    const double startTime = TimeFromText(edtStartEntryTime->text(), 0);
    const double finalDate = DateOf(FromDate(edtFinalEntry));
    const double finalTime = TimeFromText(edtFinalEntryTime->text(), EncodeTime(23, 59, 0, 0));
    const double withdrawalDate = DateOf(FromDate(edtWithdrawal));
    const double withdrawalTime = TimeFromText(edtWithdrawalTime->text(), EncodeTime(23, 59, 0, 0));
    // Day and time add up to one number, since the time is a fraction of a day: 18:00 adds 0.75.
    // This lets the checks below compare whole moments.
    const double start = startDate + startTime;
    const double end = finalDate + finalTime;
    // Without a separate deadline the withdrawal equals the close of entry, so the order check
    // between the two cannot fail.
    const double withdrawal = UseWithdrawalDeadline ? withdrawalDate + withdrawalTime : end;
    const double firstDay = t && t->TournamentDays->Count() > 0 ? DateOf(t->TournamentDays->GetItem(0)->FDate) : 0;
    const bool entryOn = cbOnlineEntry->currentIndex() > 0;
    // Dates are checked only when the page is shown and an entry choice other than the first is
    // selected; otherwise they are stored unchecked.
    if (PageVisible(tsOnlineEntry) && entryOn) {
        QString errors;
        if (start > end)
            errors += QStringLiteral("The final entry date cannot be before the start entry date.\r");
        if (end > withdrawal)
            errors += QStringLiteral("The withdraw date cannot be before the final entry date.\r");
        if (firstDay != 0) {
            // The first day counts from midnight: a close on the evening before passes, while
            // 00:01 on the day itself is refused.
            if (start > firstDay)
                errors += QStringLiteral("The start entry date cannot be after the start of the tournament.\r");
            if (end > firstDay)
                errors += QStringLiteral("The close entry date cannot be after the start of the tournament.\r");
            if (withdrawal > firstDay)
                errors += QStringLiteral("The withdraw date cannot be after the start of the tournament.\r");
            // Whole days are compared, so a withdrawal some hours after the close on the same day
            // still brings the question.
            if (org == KOrganizationTennisAustralia && DateOf(withdrawal) == DateOf(end) &&
                !AskYesNo(QStringLiteral("Your withdrawal date is the same as the final entry date. Are you sure you "
                                         "want to publish now?")))
                return false;
        }
        if (!errors.isEmpty()) {
            ShowError(errors);
            pcPublish->setCurrentWidget(tsOnlineEntry);
            return false;
        }
    }
    Currency earlyBird;
    // Zero is accepted and a negative amount refused; the parsed amount is kept for the write
    // further down.
    if (UseEarlyBird && (!Currency::TryParse(edtEarlyBirdAmount->text().trimmed(), earlyBird) || earlyBird < Currency())) {
        ShowError(QStringLiteral("Invalid early bird amount entered"));
        pcPublish->setCurrentWidget(tsPayments);
        return false;
    }

    // General
    WriteSettingInteger(Key("PublishScheduledMatches"), std::max(0, cbScheduledMatches->currentIndex()));
    WriteLongText("PublishDescription", memDescription->toPlainText());
    WriteSettingBool(Key("AutoUploadResults"), chkAutoUpload->isChecked());
    // The open tournament holds a copy of this setting, which has to change along with the file.
    if (t)
        t->FAutoUploadResults = chkAutoUpload->isChecked();
    for (int i = 0; i < lvDisplayOptions->count(); ++i) {
        const QListWidgetItem* item = lvDisplayOptions->item(i);
        for (const TOption& option : kDisplayOptions)
            if (option.Number == item->data(Qt::UserRole).toInt())
                WriteSettingBool(Key(option.Key), item->checkState() == Qt::Checked);
    }

    // Online Entry
    WriteSettingInteger(Key("OnlineEntry"), Selected(cbOnlineEntry));
    // When the checks above ran, the start is already on or before the closing day. When they were
    // skipped, a start of 12 June with a close of 10 June is stored as 10 June.
    WriteSettingFloat(Key("StartEntry"), std::min(startDate, finalDate));
    WriteSettingFloat(Key("StartEntryTime"), startTime);
    WriteSettingFloat(Key("FinalEntry"), finalDate);
    WriteSettingFloat(Key("FinalEntryTime"), finalTime);
    // A deadline that is not in use leaves the stored date and time untouched.
    if (UseWithdrawalDeadline) {
        WriteSettingFloat(Key("WithdrawalDate"), withdrawalDate);
        WriteSettingFloat(Key("WithdrawalTime"), withdrawalTime);
    }
    WriteSettingInteger(Key("MaxEntries"), TextAsNumber(cbMaxEntries, 2));
    WriteSettingInteger(Key("MaxSinglesEntries"), TextAsNumber(cbMaxSingles, 2));
    WriteSettingInteger(Key("MaxDoublesEntries"), TextAsNumber(cbMaxDoubles, 2));
    WriteSettingInteger(Key("MaxMixedEntries"), TextAsNumber(cbMaxMixed, 2));
    WriteSettingBool(Key("OnlineMemberID"), chkMemberID->isChecked());
    WriteSettingBool(Key("ShowOnlineExtras"), chkShowExtras->isChecked());
    WriteSettingBool(Key("OnlineShowPreviousWeek"), chkPreviousWeek->isChecked());
    WriteSettingBool(Key("OnlineEnterOneageGroup"), chkOneAgeGroup->isChecked());
    WriteSettingBool(Key("PartnerRequired"), chkPartnerRequired->isChecked());
    WriteSettingBool(Key("ShowOnlineRemarks"), chkShowRemarks->isChecked());
    if (UseEarlyBird) {
        WriteSettingBool(Key("SettingEarlyBirdEnabled"), chkEarlyBird->isChecked());
        WriteSettingFloat(Key("EarlyBirdDate"), DateOf(FromDate(edtEarlyBirdDate)));
        WriteSettingCurrency(Key("EarlyBirdAmount"), earlyBird);
    }

    // Online Results
    WriteSettingInteger(Key("OnlineResults"), Selected(cbOnlineResults));
    WriteSettingString(Key("OnlineResultsPassword"), edtOnlineResultsPassword->text());

    // Availability
    WriteSettingInteger(Key("MaxDaysNotAvailable"), TextAsNumber(cbMaxDaysNotAvailable, 0));
    WriteSettingInteger(Key("SettingWeekDaysFinishWork"), Selected(cbWorkingTimes));
    WriteSettingFloat(Key("AvailabilityFreeUntil"),
                      cbFreeUntil->currentIndex() < 0 ? 0.0 : cbFreeUntil->currentData().toDouble());

    // Regulations
    WriteLongText("Regulations", memRegulations->toPlainText().trimmed());

    // Events: only a changed tick is saved.
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvEvents->topLevelItem(i);
        // The row carries the event as an untyped pointer, so it must have been put in as a
        // TEvent* for this cast to hold; a row without one is skipped.
        auto* event = static_cast<TEvent*>(item->data(0, Qt::UserRole).value<void*>());
        const bool allowed = item->checkState(0) == Qt::Checked;
        if (event && event->FAllowOnlineEntry != allowed) {
            event->FAllowOnlineEntry = allowed;
            event->Save();
        }
    }

    // Payments
    WriteSettingInteger(Key("OnlinePaymentMethod"), ProviderNumber());
    WriteSettingInteger(Key("OnlinePaymentType"), kConfirmed);
    WriteSettingInteger(Key("OnlinePaymentCurrency"), Selected(cbCurrency));
    WriteSettingString(Key("PaypalEmail"), edtPaypalEmail->text().trimmed());
    WriteSettingString(Key("PaypalCertificate"), edtPaypalCertificate->text().trimmed());
    WriteSettingString(Key("Descriptor"), edtDescriptor->text().trimmed());
    // Organisations without this choice store 0, so the conversion in ShowSettings() finds nothing
    // to convert for them again.
    WriteSettingInteger(Key("OnlineSEPAIncasso"),
                        OneOf(org, {1, KOrganizationKNLTB}) ? std::max(0, cbSEPAIncasso->currentIndex()) : 0);
    WriteSettingString(Key("SettingStripeAccountName"), edtStripeAccountName->text().trimmed());
    WriteSettingString(Key("SettingStripeAccount"), edtStripeAccount->text().trimmed());
    if (org == 69)
        WriteSettingMemoString(Key("FactsheetFile"), edtFactsheet->text().trimmed());
    return true;
}
