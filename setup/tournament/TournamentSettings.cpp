// The options of the tournament properties dialog: reading them from the open file (and the model) when the
// dialog opens, checking and writing them at OK.
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Progress.h"
#include "foundation/VersionInfo.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/finance/Summaries.h"
#include "model/finance/TournamentInformation.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "setup/SetupForm.h"
#include "setup/times/DaysTimesPages.h"
#include "setup/tournament/TournamentProperties.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeZone>
#include <QTreeWidget>
#include <algorithm>

namespace {
// Tells whether settings can be read or written at all. DM is tested before its connection, so a
// null data module yields false instead of being dereferenced. The readers below then return their
// fallback, and SaveSettings refuses to run.
bool SettingsOpen()
{
    return DM && DM->ADOConnection1.Connected();
}

QString ReadText(const char* key)
{
    return SettingsOpen() ? ReadSettingString(QLatin1String(key), QString()) : QString();
}

bool ReadBool(const char* key, bool def)
{
    return SettingsOpen() ? ReadSettingBool(QLatin1String(key), def) : def;
}

int ReadInt(const char* key, int def)
{
    return SettingsOpen() ? ReadSettingInteger(QLatin1String(key), def) : def;
}

// The value of the shown entry, or the fallback without one.
int ShownValue(const QComboBox* box, int fallback)
{
    // The missing selection is tested for because currentData() is then an invalid QVariant, whose
    // toInt() gives 0 and would look like a real entry with value 0.
    return box->currentIndex() < 0 ? fallback : box->currentData().toInt();
}

QString FeeText(Currency fee)
{
    // QString::number writes a point whatever the locale, so that is the character to replace.
    // 12.5 becomes "12.50" and, with a comma as separator, "12,50", which FeeValue parses back
    // with the same FormatSettings.
    QString text = QString::number(fee.ToDouble(), 'f', 2);
    text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    return text;
}

// The typed amount as a positive number; 0 for a text that is no number.
Currency FeeValue(const QString& text)
{
    Currency value;
    if (!TryStrToCurr(text.trimmed(), value, FormatSettings()))
        return Currency();
    // A minus sign is dropped, not refused: a typed "-5" is returned as 5, and SaveSettings stores
    // that without a message.
    return value < Currency() ? -value : value;
}

// "(UTC+01:00) Europe/Amsterdam": the offset and the zone's name.
QString ZoneDisplayName(int bias, const QString& id)
{
    // The bias counts minutes with the opposite sign of the offset: -60 gives "+01:00". Sign and
    // digits are built apart, so a bias of 210 gives offset -210, then 210 / 60 = 3 and 210 % 60 =
    // 30, hence "-03:30".
    const int offset = -bias;
    return QStringLiteral("(UTC%1%2:%3) %4")
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
        .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'))
        .arg(id);
}
} // namespace

// The entries carry raw pointers to the countries of the model, which must outlive them. The first
// entry carries null, which SaveSettings turns into an empty country code; it is there even
// without a tournament.
void TfrmTournamentProperties::LoadCountries()
{
    cbCountry->clear();
    cbCountry->addItem(QStringLiteral("<None>"), QVariant::fromValue<void*>(nullptr));
    if (!::Tournament)
        return;
    QList<TCountry*> countries;
    for (TCountry* country : *::Tournament->Countries)
        countries.append(country);
    std::stable_sort(countries.begin(), countries.end(),
                     [](TCountry* a, TCountry* b) { return AnsiCompareText(a->FName, b->FName) < 0; });
    for (TCountry* country : countries)
        cbCountry->addItem(country->FName, QVariant::fromValue<void*>(country));
}

void TfrmTournamentProperties::LoadStates()
{
    cbState->clear();
    if (!UseStateList)
        return;
    // Where line feeds follow the carriage returns, as in "A\r\nB", the split leaves "\nB" and
    // trimmed() takes the line feed off. A part made of blanks becomes empty only by that
    // trimming, after SkipEmptyParts has done its work, hence the removeAll.
    QStringList states = StateNames.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    for (QString& state : states)
        state = state.trimmed();
    states.removeAll(QString());
    std::stable_sort(states.begin(), states.end(),
                     [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
    // Added after the sort so that it stays at index 0, the position that LoadAddress and
    // SaveSettings treat as "no state".
    cbState->addItem(QStringLiteral("<None>"));
    cbState->addItems(states);
}

// Fills TimeZones and, from it, the combo box. LoadAddress searches both, so this has to run
// first. The key name is the item data and therefore what SaveSettings writes.
void TfrmTournamentProperties::LoadTimeZones()
{
    TimeZones = std::make_unique<TOrvaneTimeZones>(nullptr);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The zone list of the system leaves out aliases such as "Etc/UTC", which a machine may name as its own
    // zone and a file may hold: those are listed too, so that the field never starts empty.
    QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    for (const QByteArray& id : {QTimeZone::systemTimeZoneId(), ReadText("TimeZone").toUtf8()})
        if (!id.isEmpty() && !ids.contains(id))
            ids << id;
    for (const QByteArray& id : ids) {
        const QTimeZone zone(id);
        // An id that Qt cannot resolve is left out, even the one from the file; LoadAddress then
        // tries that one as a Windows name.
        if (!zone.isValid())
            continue;
        TOrvaneTimeZone* item = TimeZones->Add();
        item->FKeyName = QString::fromUtf8(id);
        // standardTimeOffset gives seconds east of UTC without daylight saving time, the bias is
        // in minutes with the sign reversed: 3600 becomes -60. In summer a zone is thus still
        // listed under its standard offset.
        item->FBias = -zone.standardTimeOffset(now) / 60;
        item->FStandardName = item->FKeyName;
        item->FDaylightName = item->FKeyName;
        item->FDisplayName = ZoneDisplayName(item->FBias, item->FKeyName);
    }
    TimeZones->Sort();
    cbTimeZone->clear();
    for (TOrvaneTimeZone* zone : *TimeZones)
        cbTimeZone->addItem(zone->FDisplayName, zone->FKeyName);
    cbTimeZone->setCurrentIndex(cbTimeZone->findData(QString::fromUtf8(QTimeZone::systemTimeZoneId())));
}

// Refreshes three of the text options from the file and leaves the other fields as they are. The
// keys are wrapped in QLatin1String so that == compares characters and not pointers.
void TfrmTournamentProperties::LoadOrganizer()
{
    for (const TTextOption& option : FTextOptions)
        if (QLatin1String(option.Key) == QLatin1String("director") ||
            QLatin1String(option.Key) == QLatin1String("DirectorPhone") ||
            QLatin1String(option.Key) == QLatin1String("DirectorEmail"))
            option.Edit->setText(ReadText(option.Key));
}

void TfrmTournamentProperties::LoadAddress()
{
    // Fields are picked by prefix, so an option added to FTextOptions with a key that begins with
    // "Location" is loaded here too.
    for (const TTextOption& option : FTextOptions)
        if (QLatin1String(option.Key).startsWith(QLatin1String("Location")))
            option.Edit->setText(ReadText(option.Key));
    const QString state = ReadText("LocationState");
    if (UseStateList) {
        const int index = state.isEmpty() ? -1 : cbState->findText(state);
        // findText gives -1 for a state the list lacks, and an empty state is set to -1 without a
        // search; both end at index 0, "<None>".
        cbState->setCurrentIndex(index > 0 ? index : 0);
    } else {
        edtState->setText(state);
    }
    TCountry* country = ::Tournament ? ::Tournament->Countries->FindOrvaneCode(ReadText("LocationCountry")) : nullptr;
    SelectItemData(cbCountry, QVariant::fromValue<void*>(country));
    if (cbCountry->currentIndex() < 0)
        cbCountry->setCurrentIndex(0);
    QString key = ReadText("TimeZone");
    // A file of the former platform keeps the zone's Windows name.
    if (!key.isEmpty() && !TimeZones->ItemByKeyName(key))
        key = QString::fromUtf8(QTimeZone::windowsIdToDefaultIanaId(key.toUtf8()));
    // When the translation gives no listed zone either, the selection stays as it was, for
    // instance on the machine's zone that LoadTimeZones chose.
    if (TimeZones->ItemByKeyName(key))
        cbTimeZone->setCurrentIndex(cbTimeZone->findData(key));
}

void TfrmTournamentProperties::LoadFees()
{
    // Callers must have a tournament loaded, as the pointer is dereferenced at once.
    TTournament& t = *::Tournament;
    t.FFeeType = ReadInt("FeeType", t.FFeeType);
    SelectItemData(cbFeeType, t.FFeeType);
    (t.FFeeCalculation == 1 ? rbFeePerParticipation : rbFeePerEntry)->setChecked(true);
    edtFee1->setText(FeeText(t.FFee1));
    edtFee2->setText(FeeText(t.FFee2));
    edtFee3->setText(FeeText(t.FFee3));
    SelectItemData(cbCurrency, ReadInt("OnlinePaymentCurrency", 0));
    if (cbCurrency->currentIndex() < 0)
        cbCurrency->setCurrentIndex(0);
    FeeTypeChanged();
}

// Fills the dialog from two sources: points, rules, fee amounts and court availability come from
// the model, the text, boolean and number options from the file. The lists of countries, states
// and time zones must be filled before, since LoadAddress selects in them.
void TfrmTournamentProperties::LoadSettings()
{
    if (!::Tournament)
        return;
    TTournament& t = *::Tournament;
    const int organization = t.FOrganization;
    for (const TTextOption& option : FTextOptions)
        option.Edit->setText(ReadText(option.Key));
    edtTournamentNr->setEnabled(!ReadBool("KNLTBDownload", false));

    if (cbTournamentType->count() > 0) {
        // Entry 0 has to be shown before the lookup below: ShownValue takes its value as the
        // default for a file without a type, and it stays selected when the stored type is not in
        // the list.
        cbTournamentType->setCurrentIndex(0);
        if (UseTournamentType)
            SelectItemData(cbTournamentType, t.FTournamentType);
        else {
            // A type list of an organisation that does not use types shows what the file holds, so that OK
            // keeps it.
            const int stored =
                FindItemData(cbTournamentType, ReadInt("TournamentType", ShownValue(cbTournamentType, 0)));
            if (stored >= 0)
                cbTournamentType->setCurrentIndex(stored);
        }
    }
    if (cbGrading->count() > 0)
        SelectItemData(cbGrading, ReadInt("TournamentGrading", 0));
    if (SettingsOpen()) {
        // The line edit gets the first line of the memo. From "a.png\r\nb.png" section() keeps
        // "a.png\r", and remove() drops the carriage return.
        edtLogo->setText(ReadSettingMemoString(QStringLiteral("TournamentLogo"))
                             .section(QLatin1Char('\n'), 0, 0)
                             .remove(QLatin1Char('\r')));
        edtBanner->setText(ReadSettingMemoString(QStringLiteral("DrawBanner"))
                               .section(QLatin1Char('\n'), 0, 0)
                               .remove(QLatin1Char('\r')));
    }
    LoadAddress();

    udMatchWon->setValue(t.FPointsMatchWon);
    udMatchDraw->setValue(t.FPointsMatchDraw);
    udMatchLost->setValue(t.FPointsMatchLost);
    cbNoLoserPointsWalkover->setChecked(t.FNoLoserPointsWalkover);
    udSetWon1->setValue(t.FPointsSetWon1);
    udSetWon2->setValue(t.FPointsSetWon2);
    udSetWon3->setValue(t.FPointsSetWon3);
    udSetDraw->setValue(t.FPointsSetDraw);
    udSetLost1->setValue(t.FPointsSetLost1);
    udSetLost2->setValue(t.FPointsSetLost2);
    udSetLost3->setValue(t.FPointsSetLost3);
    SelectItemData(cbPointsType, int(t.FPointsType));
    PointsTypeChanged();
    lbRules->clear();
    for (TRule* rule : *t.RuleList) {
        auto* item = new QListWidgetItem(rule->FCaption, lbRules);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(rule->FActive ? Qt::Checked : Qt::Unchecked);
        // The rule's ID travels with the item because SaveSettings collects the active rules from
        // the items, not from RuleList.
        item->setData(Qt::UserRole, rule->FRuleID);
    }
    SelectItemData(cbFeeType, t.FFeeType);
    (t.FFeeCalculation == 1 ? rbFeePerParticipation : rbFeePerEntry)->setChecked(true);
    edtFee1->setText(FeeText(t.FFee1));
    edtFee2->setText(FeeText(t.FFee2));
    edtFee3->setText(FeeText(t.FFee3));
    SelectItemData(cbCurrency, ReadInt("OnlinePaymentCurrency", 0));
    if (cbCurrency->currentIndex() < 0)
        cbCurrency->setCurrentIndex(0);
    FeeTypeChanged();

    for (const TBoolOption& option : FBoolOptions) {
        bool def = option.Default;
        // Changes the default alone: a value stored in the file still wins, for this organisation
        // too.
        if (option.Box == cbShowMatchNrs && organization == KOrganizationLTA)
            def = true;
        option.Box->setChecked(ReadBool(option.Key, def));
    }
    for (const TIntOption& option : FIntOptions)
        option.Box->setValue(ReadInt(option.Key, option.Default));
    // The list index itself is the stored value, unlike the boxes below, which look up item data.
    // Reordering the entries of this box would change the meaning of existing files.
    cbMixedOrder->setCurrentIndex(ReadInt("ShowWomenFirst", 2));
    SelectItemData(cbCheckIn, ReadInt("CheckIn", 0));
    SelectItemData(cbEventMaxMatchesPeriod, ReadInt("EventMaxMatchesPeriod", 0));
    SelectItemData(cbCourtAvailability, t.FCourtAvailability);
}

// Accepts an empty field or one name behind a sign: "#open" passes, "open" fails at its first
// character, and "@club#open" fails because it holds two signs. The text is not trimmed for these
// tests, so a leading blank is refused as well.
bool TfrmTournamentProperties::IsValidTwitter(const QString& text)
{
    if (text.trimmed().isEmpty())
        return true;
    if (text[0] != QLatin1Char('#') && text[0] != QLatin1Char('@'))
        return false;
    if (text.count(QLatin1Char('#')) + text.count(QLatin1Char('@')) != 1)
        return false;
    for (QChar c :
         {QLatin1Char('"'), QLatin1Char('\''), QLatin1Char(':'), QLatin1Char(';'), QLatin1Char('<'), QLatin1Char('>')})
        if (text.contains(c))
            return false;
    return true;
}

void TfrmTournamentProperties::SaveCourtAvailability()
{
    if (!::Tournament)
        return;
    // -1 marks a box without a selection; the file then keeps its value. Otherwise the number is
    // written and read back, so that the model holds what the file holds.
    const int value = ShownValue(cbCourtAvailability, -1);
    ::Tournament->FCourtAvailability = value;
    if (value >= 0 && SettingsOpen()) {
        WriteSettingInteger(QStringLiteral("CourtAvailability"), value);
        ::Tournament->FCourtAvailability = ReadSettingInteger(QStringLiteral("CourtAvailability"), 0);
    }
}

// The checks all come before the first write, so a false result means that the file's settings are
// untouched and the dialog's input still has to be corrected or a file opened.
bool TfrmTournamentProperties::SaveSettings()
{
    if (!::Tournament || !SettingsOpen())
        return false;
    TTournament& t = *::Tournament;
    if (edtTournament->text().trimmed().isEmpty()) {
        ShowPage(tpInfo);
        ShowFieldError(QStringLiteral("Please enter a name for this tournament."), edtTournament);
        return false;
    }
    if (cbTimeZone->currentIndex() < 0) {
        ShowPage(tpAddress);
        cbTimeZone->setFocus();
        MessageDlg(QStringLiteral("Not a valid time zone."), TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (!IsValidTwitter(edtTwitter->text())) {
        ShowPage(tpAddress);
        edtTwitter->setFocus();
        MessageDlg(QStringLiteral("Not a valid twitter account or hashtag."), TMsgDlgType::mtError, mbOK);
        return false;
    }
    // The trimmed text goes back into the fields, so that the address check and the later write
    // see the same text. The phone number is trimmed but not checked.
    for (QLineEdit* edit : {edtRefereeEmail, edtRefereePhone, edtDirectorEmail, edtEmail})
        edit->setText(edit->text().trimmed());
    for (QLineEdit* edit : {edtRefereeEmail, edtDirectorEmail, edtEmail})
        if (!edit->text().isEmpty() && !IsValidEmailAddress(edit->text())) {
            MessageDlg(QStringLiteral("%1 is not a valid email address.").arg(edit->text()), TMsgDlgType::mtError,
                       mbOK);
            return false;
        }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor however the method is left, by an exception too.
    // TProgressBack does the same for the progress window and, being declared later, is destroyed
    // first.
    struct TCursorBack {
        ~TCursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    for (const TTextOption& option : FTextOptions)
        WriteSettingString(QLatin1String(option.Key),
                           option.Trimmed ? option.Edit->text().trimmed() : option.Edit->text());
    if (cbTournamentType->count() > 0 && cbTournamentType->currentIndex() >= 0)
        WriteSettingInteger(QStringLiteral("TournamentType"), cbTournamentType->currentData().toInt());
    // A grading the list does not show stays as the file has it.
    if (cbGrading->currentIndex() >= 0)
        WriteSettingInteger(QStringLiteral("TournamentGrading"), cbGrading->currentData().toInt());
    WriteSettingMemoString(QStringLiteral("TournamentLogo"), edtLogo->text());
    WriteSettingMemoString(QStringLiteral("DrawBanner"), edtBanner->text());
    // Organisations other than these two get 0.0, which replaces any earlier date in the file.
    const bool previousWeek = t.FOrganization == 1 || t.FOrganization == KOrganizationKNLTB;
    WriteSettingFloat(QStringLiteral("PreviousWeekDate"), previousWeek ? DaysTimes->PreviousWeek() : 0.0);

    QString state = edtState->text();
    if (UseStateList)
        state = cbState->currentIndex() > 0 ? cbState->currentText() : QString();
    WriteSettingString(QStringLiteral("LocationState"), state);
    auto* country = static_cast<TCountry*>(cbCountry->currentData().value<void*>());
    WriteSettingString(QStringLiteral("LocationCountry"), country ? country->FOrvaneCode : QString());
    WriteSettingString(QStringLiteral("TimeZone"), cbTimeZone->currentData().toString());

    DaysTimes->ApplyNrOfTimes();
    const std::pair<const char*, QSpinBox*> points[] = {
        {"MatchPointsWon", udMatchWon}, {"MatchPointsDraw", udMatchDraw}, {"MatchPointsLost", udMatchLost},
        {"SetPointsWon1", udSetWon1},   {"SetPointsWon2", udSetWon2},     {"SetPointsWon3", udSetWon3},
        {"SetPointsDraw", udSetDraw},   {"SetPointsLost1", udSetLost1},   {"SetPointsLost2", udSetLost2},
        {"SetPointsLost3", udSetLost3}};
    for (const auto& [key, box] : points)
        WriteSettingInteger(QLatin1String(key), box->value());
    WriteSettingBool(QStringLiteral("NoLoserPointsWalkover"), cbNoLoserPointsWalkover->isChecked());
    // A points system the list does not offer stays as the file has it: standings keep counting the same way.
    if (cbPointsType->currentIndex() >= 0)
        WriteSettingInteger(QStringLiteral("PointsType"), cbPointsType->currentData().toInt());
    // The IDs of the ticked rules are joined in list order: with 3 and 7 ticked the setting is
    // "3,7", with none ticked it is empty.
    QStringList rules;
    for (int i = 0; i < lbRules->count(); ++i)
        if (lbRules->item(i)->checkState() == Qt::Checked)
            rules << QString::number(lbRules->item(i)->data(Qt::UserRole).toInt());
    WriteSettingString(QStringLiteral("StandingRules"), rules.join(QLatin1Char(',')));

    WriteSettingInteger(QStringLiteral("FeeType"), ShownValue(cbFeeType, 0));
    WriteSettingInteger(QStringLiteral("FeeCalculation"), rbFeePerParticipation->isChecked() ? 1 : 0);
    WriteSettingCurrency(QStringLiteral("Fee1"), FeeValue(edtFee1->text()));
    WriteSettingCurrency(QStringLiteral("Fee2"), FeeValue(edtFee2->text()));
    WriteSettingCurrency(QStringLiteral("Fee3"), FeeValue(edtFee3->text()));
    if (cbCurrency->currentIndex() >= 0)
        WriteSettingInteger(QStringLiteral("OnlinePaymentCurrency"), cbCurrency->currentData().toInt());

    for (const TBoolOption& option : FBoolOptions)
        WriteSettingBool(QLatin1String(option.Key), option.Box->isChecked());
    for (const TIntOption& option : FIntOptions)
        WriteSettingInteger(QLatin1String(option.Key), option.Box->value());
    WriteSettingInteger(QStringLiteral("ShowWomenFirst"), cbMixedOrder->currentIndex());
    WriteSettingInteger(QStringLiteral("CheckIn"), ShownValue(cbCheckIn, 0));
    WriteSettingInteger(QStringLiteral("ByesType"), 0);
    WriteSettingInteger(QStringLiteral("EventMaxMatchesPeriod"), ShownValue(cbEventMaxMatchesPeriod, -1));

    ShowProgressWindow(QString());
    struct TProgressBack {
        ~TProgressBack() { CloseProgressWindow(); }
    } progressBack;
    SaveCourtAvailability();
    DaysTimes->UpdateTimes();
    DaysTimes->SaveDays();
    DaysTimes->SaveTimes();
    return true;
}
