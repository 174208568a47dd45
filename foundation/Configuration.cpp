/*
 * Keeps the program's options in one object and moves them to and from an options store, with a
 * group per sport. A single table ties stored names to the object's fields, and Load and Save both
 * walk it, so one row makes an option both read and written. Load also sets the sport that Save
 * writes to, so it must run first. The last used sport lies in the group with the empty name.
 * ReadSettingsFiles stands apart: it collects switches from ini files into a plain value and
 * leaves the options object alone.
 */
#include "foundation/Configuration.h"

#include "foundation/Helpers.h"
#include "foundation/ShellHelpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"
#include "platform/system/OptionsStore.h"

#include <QDir>
#include <variant>
#include <vector>

namespace {

// The organisation whose tournaments carry the LTA account values.
constexpr int kLTAOrganization = 17;

} // namespace

// Editions without a case of their own, such as 3 and 4, share the code "ZJ". The constructor
// hands the code to the options store, so changing a text here changes what the store is opened
// with.
QString EditionCode(int edition)
{
    switch (edition) {
    case 1:
        return QStringLiteral("QVFZJ");
    case 2:
        return QStringLiteral("QVFJZJ");
    case 5:
        return QStringLiteral("VDZJ");
    case 6:
        return QStringLiteral("QVFSZJ");
    case 7:
        return QStringLiteral("QVFWZJ");
    case 8:
        return QStringLiteral("QVFBZJ");
    default:
        return QStringLiteral("ZJ");
    }
}

// One stored value: its name when read, its name when saved, where it lives in the object and how it is
// kept. The list is in the order in which Load reads.
struct TConfigurationValue {
    using TMember = std::variant<QString TConfiguration::*, int TConfiguration::*, bool TConfiguration::*,
                                 TColor TConfiguration::*>;
    // Load uses this name and Save uses SavedName. Where a row's two names differ, they differ
    // only in letter case, as in FormWidth and formWidth.
    const char* Name;
    const char* SavedName;
    // The alternative held here also selects the conversion between text and field. Only a row
    // with a QString member may have a MissingText, because the reader fetches that alternative
    // with std::get, which throws for the others.
    TMember Member;
    // The text a missing value gets; null keeps what the object holds.
    const char* MissingText = nullptr;
    // From "CountryCode" on a value that cannot be read is skipped on its own; before, it ends the reading.
    bool ReadAlone = false;
    // Sends the value through the store's ReadSecret and WriteSecret. The writer checks this only
    // for QString members, so a secret value has to be a text.
    bool Secret = false;
    // Load and Save pass over such a row unless LTAValuesApply holds, so a save for another
    // organisation does not write these values.
    bool LTAOnly = false;
};

struct TConfigurationValues {
    static const std::vector<TConfigurationValue>& List();
};

// Built on the first call and shared from then on. Position matters to Load: a row without
// ReadAlone that cannot be read stops the later rows of its kind, so the higher such a row stands,
// the more rows depend on it.
const std::vector<TConfigurationValue>& TConfigurationValues::List()
{
    using C = TConfiguration;
    // Rows are filled by position, in the order of the struct's fields. The LTAPassword row ends
    // in nullptr, true, true, true: no MissingText, read alone, secret, LTA only. Swapping two
    // flags in the struct would compile and change what the rows mean.
    static const std::vector<TConfigurationValue> values = {
        {"TournamentFolder", "TournamentFolder", &C::TournamentFolder},
        {"BackupFolder", "BackupFolder", &C::BackupFolder},
        {"Tournament1", "Tournament1", &C::Tournament1},
        {"TournamentFileName1", "TournamentFileName1", &C::TournamentFileName1},
        {"Tournament2", "Tournament2", &C::Tournament2},
        {"TournamentFileName2", "TournamentFileName2", &C::TournamentFileName2},
        {"Tournament3", "Tournament3", &C::Tournament3},
        {"TournamentFileName3", "TournamentFileName3", &C::TournamentFileName3},
        {"Maximized", "Maximized", &C::Maximized},
        {"MatchFields", "MatchFields", &C::MatchFields},
        {"EntryFields", "EntryFields", &C::EntryFields},
        {"EntryOrder", "EntryOrder", &C::EntryOrder},
        {"PlayerFields", "PlayerFields", &C::PlayerFields},
        {"PlayerOrder", "PlayerOrder", &C::PlayerOrder},
        {"Event4", "Event4", &C::Event4, "2,4,0,0,0,0,0"},
        {"Event6", "Event6", &C::Event6, "1,4,0,0,2,2,3"},
        {"Event8", "Event8", &C::Event8, "1,8,0,0,0,0,0"},
        {"Event16", "Event16", &C::Event16, "1,16,0,0,0,0,0"},
        {"Event32", "Event32", &C::Event32, "1,32,0,0,0,0,0"},
        {"Event64", "Event64", &C::Event64, "1,64,0,0,0,0,0"},
        {"Event128", "Event128", &C::Event128, "1,128,0,0,0,0,0"},
        {"Event256", "Event256", &C::Event256, "1,256,0,0,0,0,0"},
        {"PrintShowScheduledMatches", "PrintShowScheduledMatches", &C::FPrintShowScheduledMatches},
        {"PrintColorDraw", "PrintColorDraw", &C::PrintColorDraw},
        {"PrintGroupDraws", "PrintGroupDraws", &C::PrintGroupDraws},
        {"PrintSections", "PrintSections", &C::PrintSections},
        {"PrintSectionsSingles", "PrintSectionsSingles", &C::PrintSectionsSingles},
        {"PrintSectionsDoubles", "PrintSectionsDoubles", &C::PrintSectionsDoubles},
        {"BmpDir", "BmpDir", &C::FBmpDir},
        {"FormWidth", "formWidth", &C::FormWidth},
        {"FormHeight", "formHeight", &C::FormHeight},
        {"ShowMatchColors", "ShowMatchColors", &C::ShowMatchColors},
        {"MatchLine", "MatchLine", &C::MatchLine},
        {"ShowMatchFlags", "ShowMatchFlags", &C::ShowMatchFlags},
        {"ShowMatchSearch", "ShowMatchSearch", &C::ShowMatchSearch},
        {"clWedstrijdNW", "clWedstrijdNW", &C::clWedstrijdNW},
        {"clWedstrijdNWS", "clWedstrijdNWS", &C::clWedstrijdNWS},
        {"clWedstrijdWS", "clWedstrijdWS", &C::clWedstrijdWS},
        {"clWedstrijdWSS", "clWedstrijdWSS", &C::clWedstrijdWSS},
        {"clWedstrijdAW", "clWedstrijdAW", &C::clWedstrijdAW},
        {"clWedstrijdAWS", "clWedstrijdAWS", &C::clWedstrijdAWS},
        {"clWedstrijdPL", "clWedstrijdPL", &C::clWedstrijdPL},
        {"clWedstrijdPLS", "clWedstrijdPLS", &C::clWedstrijdPLS},
        {"clWedstrijdBT", "clWedstrijdBT", &C::clWedstrijdBT},
        {"SetScreenSize", "SetScreenSize", &C::SetScreenSize},
        {"WColWidths", "WColWidths", &C::WColWidths},
        {"MatchColWidth1", "MatchColWidth1", &C::MatchColWidth1},
        {"MatchColWidth2", "MatchColWidth2", &C::MatchColWidth2},
        {"MatchColWidth3", "MatchColWidth3", &C::MatchColWidth3},
        {"RestTime", "RestTime", &C::RestTime},
        {"SinglesBeforeDoubles", "SinglesBeforeDoubles", &C::SinglesBeforeDoubles},
        {"SchemaFontNaam", "SchemaFontNaam", &C::SchemaFontNaam},
        {"SchemaFontGrootte", "SchemaFontGrootte", &C::SchemaFontGrootte},
        {"NaamDisplay", "NaamDisplay", &C::NaamDisplay},
        {"LastNameFormat", "LastNameFormat", &C::LastNameFormat},
        {"FirstNameFormat", "FirstNameFormat", &C::FirstNameFormat},
        {"DatumDisplay", "DatumDisplay", &C::DatumDisplay},
        {"TimeFormat", "TimeFormat", &C::TimeFormat},
        {"ScoresheetShading", "ScoreSheetShading", &C::ScoreSheetShading},
        {"CountryCode", "CountryCode", &C::CountryCode, nullptr, true},
        {"PhonePrefix", "PhonePrefix", &C::PhonePrefix, nullptr, true},
        {"PhoneComport", "PhoneComport", &C::PhoneComport, nullptr, true},
        {"UseProxy", "UseProxy", &C::UseProxy, nullptr, true},
        {"ProxyAddress", "ProxyAddress", &C::ProxyAddress, nullptr, true},
        {"ProxyPort", "ProxyPort", &C::ProxyPort, nullptr, true},
        {"LTAUSerName", "LTAUserName", &C::LTAUsername, nullptr, true, false, true},
        {"LTAPassword", "LTAPassword", &C::LTAPassword, nullptr, true, true, true},
        {"LTARemember", "LTARemember", &C::LTARemember, nullptr, true, false, true},
        {"UpdateCableNews", "UpdateCableNews", &C::UpdateCableNews, nullptr, true},
        {"CableNewsIP", "CableNewsIP", &C::CableNewsIP, nullptr, true},
        {"CableNewsEnabled", "CableNewsEnabled", &C::CableNewsEnabled, nullptr, true},
        {"CableNewsPort", "CableNewsPort", &C::CableNewsPort, nullptr, true},
        {"EmailMethod", "EmailMethod", &C::EmailMethod, nullptr, true},
        {"FromEmail", "FromEmail", &C::FromEmail, nullptr, true},
        {"MailServer", "MailServer", &C::MailServer, nullptr, true},
        {"MailPort", "MailPort", &C::MailPort, nullptr, true},
        {"MailLogin", "MailLogin", &C::MailLogin, nullptr, true},
        {"MailSSL", "MailSSL", &C::MailSSL, nullptr, true},
        {"MailAccount", "MailAccount", &C::MailAccount, nullptr, true},
        {"MailPassword", "MailPassword", &C::MailPassword, nullptr, true, true},
        {"PlayerWidth", "PlayerWidth", &C::PlayerWidth, nullptr, true},
        {"PlayerHeight", "PlayerHeight", &C::PlayerHeight, nullptr, true},
    };
    return values;
}

namespace {

// Reads one value into the object; raises EConvertError for a text of the wrong kind. group is null when
// neither the sport's group nor the file exists, so that every value counts as missing.
void ReadConfigurationValue(TConfiguration& config, const TOptionsStore& store, const QString* group,
                            const TConfigurationValue& value)
{
    // A missing value is no error. The field then keeps what it holds, which after a change of
    // sport is the value used for the previous sport; the Event rows go back to their MissingText
    // instead.
    const QString name = QString::fromLatin1(value.Name);
    std::optional<QString> text;
    if (group)
        text = value.Secret ? store.ReadSecret(*group, name) : store.Read(*group, name);
    if (!text) {
        if (value.MissingText)
            config.*std::get<QString TConfiguration::*>(value.Member) = QString::fromLatin1(value.MissingText);
        return;
    }
    // Each conversion finishes before the assignment, so a text that raises leaves the field as it
    // was. A bool is read as a number: 0 is false, any other whole number is true, and a word does
    // not convert.
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(config.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                config.*member = *text;
            else if constexpr (std::is_same_v<T, int>)
                config.*member = StrToInt(*text);
            else if constexpr (std::is_same_v<T, bool>)
                config.*member = StrToInt(*text) != 0;
            else
                config.*member = StringToColor(*text);
        },
        value.Member);
}

void WriteConfigurationValue(const TConfiguration& config, TOptionsStore& store, const QString& group,
                             const TConfigurationValue& value)
{
    const QString name = QString::fromLatin1(value.SavedName);
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(config.*member)>;
            if constexpr (std::is_same_v<T, QString>) {
                if (value.Secret)
                    store.WriteSecret(group, name, config.*member);
                else
                    store.Write(group, name, config.*member);
            } else if constexpr (std::is_same_v<T, TColor>) {
                store.Write(group, name, ColorToString(config.*member));
            } else {
                store.Write(group, name, config.*member);
            }
        },
        value.Member);
}

} // namespace

// FStore is built from FEditionCode, and members are initialised in the order in which the class
// declares them, so FEditionCode has to be declared first. An empty folder selects
// OptionsFolder(). The table's values are not read here; that waits for Load.
TConfiguration::TConfiguration(const QString& folder)
    : FEditionCode(EditionCode(Edition())),
      FStore(std::make_unique<TOptionsStore>(FEditionCode, folder.isEmpty() ? OptionsFolder() : folder))
{
}

// Defined here because a unique_ptr can delete a TOptionsStore only where that type is complete.
TConfiguration::~TConfiguration() = default;

const QString& TConfiguration::OptionsFileName() const
{
    return FStore->FileName();
}

// False while no organisation source is set. Load and Save each ask once per run, so the answer
// cannot change halfway through the table.
bool TConfiguration::LTAValuesApply() const
{
    return FOrganizationSource && FOrganizationSource() == kLTAOrganization;
}

void TConfiguration::SetFixedValues()
{
    // These styles are not the user's choice: every load sets them, whatever the file holds. The status
    // squares of the match lists are: the options offer them, so a load keeps what the user chose.
    DatumDisplay = 3;
    TimeFormat = 3;
    NaamDisplay = 0;
    LastNameFormat = 2;
    FirstNameFormat = 0;
    // Has no row in the table, so neither Load nor Save moves it through the store.
    UnderlinePaymentDue = true;
}

void TConfiguration::Load(const QString& aSportName)
{
    // Set first, since the Save below writes to this sport's group.
    SportName = aSportName;
    QString group = aSportName;
    // A sport with its own group is read from it. Without one, but with a top group, the object's
    // values are saved under the sport's name and the top is read afterwards, so what comes from
    // there reaches the sport's group only at the next Save. With neither, readFrom is null: the
    // Event rows get their default texts and the other fields stay until the fixed values are set.
    bool haveGroup = FStore->GroupExists(group);
    if (!haveGroup && FStore->GroupExists(QString())) {
        // A sport used for the first time keeps what the object holds in a group of its own and takes over
        // any values found on the file's top.
        Save();
        group.clear();
        haveGroup = true;
    }
    const QString* readFrom = haveGroup ? &group : nullptr;
    const bool lta = LTAValuesApply();
    // Set by the first unreadable row without ReadAlone. If LastNameFormat holds a word instead of
    // a number, FirstNameFormat, DatumDisplay, TimeFormat and ScoresheetShading are not read
    // either, while reading goes on from CountryCode.
    bool blockEnded = false;
    for (const TConfigurationValue& value : TConfigurationValues::List()) {
        if (value.LTAOnly && !lta)
            continue;
        if (!value.ReadAlone && blockEnded)
            continue;
        try {
            ReadConfigurationValue(*this, *FStore, readFrom, value);
        } catch (const Exception&) {
            if (!value.ReadAlone)
                blockEnded = true;
        }
    }
    // Comes after the loop to override what the file held, and before the two display styles,
    // which copy its results: both are 3 after a load.
    SetFixedValues();
    DateDisplayStyle = uint8_t(DatumDisplay);
    TimeDisplayStyle = uint8_t(TimeFormat);
}

void TConfiguration::Save()
{
    // Before the first Load there is no sport, and an empty name would send the values to the top
    // group.
    if (SportName.isEmpty())
        return;
    const bool lta = LTAValuesApply();
    for (const TConfigurationValue& value : TConfigurationValues::List())
        if (!value.LTAOnly || lta)
            WriteConfigurationValue(*this, *FStore, SportName, value);
    FStore->Flush();
    DateDisplayStyle = uint8_t(DatumDisplay);
    TimeDisplayStyle = uint8_t(TimeFormat);
    // Cleared last, so a write or flush that raises leaves the flag as it was.
    FChanged = false;
}

// With A, B, C listed, opening D gives D, A, B. Opening B gives B, A, C, since the third place is
// left alone, and opening C gives C, A, B. Opening A again only renews its tournament name and the
// spelling of its path, as paths are compared without regard to case. Only the object changes;
// storing the list takes a Save.
void TConfiguration::AddRecentFile(const QString& TournamentName, const QString& FileName)
{
    if (FileName.compare(TournamentFileName1, Qt::CaseInsensitive) != 0) {
        if (FileName.compare(TournamentFileName2, Qt::CaseInsensitive) != 0) {
            Tournament3 = Tournament2;
            TournamentFileName3 = TournamentFileName2;
        }
        Tournament2 = Tournament1;
        TournamentFileName2 = TournamentFileName1;
    }
    Tournament1 = TournamentName;
    TournamentFileName1 = FileName;
}

// Gives -1 when the number is missing or cannot be read, so callers need no exception handling for
// a damaged value.
int TConfiguration::GetLastUsedSport() const
{
    try {
        return FStore->ReadInteger(QString(), QStringLiteral("SportID")).value_or(-1);
    } catch (const Exception&) {
        return -1;
    }
}

void TConfiguration::SetLastUsedSport(int SportID)
{
    // Without a top group nothing is written; this call does not create one.
    if (!FStore->GroupExists(QString()))
        return;
    FStore->Write(QString(), QStringLiteral("SportID"), SportID);
    FStore->Flush();
}

// One object shared by all callers, built on the first call. The stored options are in it only
// after Load.
TConfiguration& Configuration()
{
    static TConfiguration configuration;
    return configuration;
}

TSettingsFileValues ReadSettingsFiles()
{
    TSettingsFileValues values;
    const QDir programFolder(ProgramFolder());
    const TIniFile zj(programFolder.filePath(QStringLiteral("zj.ini")));
    values.SplashTime = zj.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("SplashTime"), 3000);
    values.ExternalFeed = zj.ReadBool(QStringLiteral("MAIN"), QStringLiteral("ExternalFeed"), false);
    values.ExternalFeedFolder = zj.ReadString(QStringLiteral("MAIN"), QStringLiteral("ExternalFeedFolder"), QString());
    values.ShowForeignID = zj.ReadBool(QStringLiteral("MAIN"), QStringLiteral("ShowForeignID"), false);
    values.OverRuleApplicationDomain =
        zj.ReadBool(QStringLiteral("MAIN"), QStringLiteral("OverRuleApplicationDomain"), false);
    values.OrvaneDebug = zj.ReadBool(QStringLiteral("Orvane"), QStringLiteral("OrvaneDebug"), false);
    values.QVFExportResults = zj.ReadBool(QStringLiteral("QVF"), QStringLiteral("ExportResults"), false);
    values.QVFUSTAResults = zj.ReadBool(QStringLiteral("QVF"), QStringLiteral("USTAResults"), false);
    values.QVFHideWarning = zj.ReadBool(QStringLiteral("QVF"), QStringLiteral("HideWarning"), false);
    values.LiveScoresEnabled = zj.ReadBool(QStringLiteral("LiveScores"), QStringLiteral("Enabled"), false);
    values.LiveScoresServer =
        zj.ReadString(QStringLiteral("LiveScores"), QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    values.TestVersion = zj.ReadBool(QStringLiteral("ORVANE"), QStringLiteral("Testversion"), false);
    values.TempServer = zj.ReadBool(QStringLiteral("ORVANE"), QStringLiteral("Tempserver"), false);
    values.DevVersion = zj.ReadBool(QStringLiteral("ORVANE"), QStringLiteral("dev_version"), false);
    values.ZJSLogging = zj.ReadBool(QStringLiteral("ORVANE"), QStringLiteral("ZJS_Logging"), false);
    // Other editions do not open qvf.ini, and ShowMatchID keeps its initial value.
    if (IsFederationEdition(Edition())) {
        const TIniFile qvf(programFolder.filePath(QStringLiteral("qvf.ini")));
        values.ShowMatchID = qvf.ReadBool(QStringLiteral("QVF"), QStringLiteral("ShowMatchID"), false);
    }
    // The file name is appended without a separator, so the folder text has to end in one.
    const TIniFile settings(GetMakerDataFolder() + QStringLiteral("zjsettings.ini"));
    values.AllowCourtPlan = settings.ReadBool(QStringLiteral("MAIN"), QStringLiteral("AllowCourtPlan"), false);
    // Organisations are numbered from 0 up; any other value would pick no organisation's profile yet pass
    // for one, so it counts as 0 and the log says which value was set aside.
    const QString main = QStringLiteral("MAIN");
    const QString organizationKey = QStringLiteral("Organization");
    if (settings.ValueExists(main, organizationKey)) {
        // The default of -1 lies in the refused range. A value of 17 is taken over; -3 adds a line
        // to IgnoredSettings and leaves Organization at its initial value. A missing key leaves it
        // there too, but without a line.
        const int organization = settings.ReadInteger(main, organizationKey, -1);
        if (organization >= 0)
            values.Organization = organization;
        else
            values.IgnoredSettings << QStringLiteral("zjsettings.ini: Organization=%1 is not a whole number at or "
                                                     "above 0; organisation 0 is used")
                                          .arg(settings.ReadString(main, organizationKey, QString()));
    }
    return values;
}
