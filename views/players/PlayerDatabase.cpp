// The player database commands and the clubs export.
#include "views/players/PlayerDatabase.h"

#include "database/Datamod.h"
#include "database/DatamodFields.h"
#include "foundation/Helpers.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/finance/TournamentInformation.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Launchers.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/players/PlayerLaunchers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The FOrganization value that brings a County column into the player workbook. The headers and
// the rows test it separately, so both must go on using the same value.
constexpr int KOrganizationCounty = 17;

// The hourglass for the life of the object, also when an error leaves the command.
class TPlayerDatabaseWaitCursor {
  public:
    // Qt keeps override cursors on a stack, so this push needs exactly one pop. The destructor
    // does it on every way out of the scope.
    TPlayerDatabaseWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TPlayerDatabaseWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The progress window for the life of the object.
class TProgressScope {
  public:
    TProgressScope() { ShowProgressWindow(QString()); }
    ~TProgressScope() { CloseProgressWindow(); }
};

// Gives the first entry with level type 1 in list order, or nullptr when the player has no list or
// no such entry. The result points at the player's own entry, so the caller must not delete it.
TPlayerLevelEntry* LevelEntryOfType1(const TPlayer& player)
{
    if (player.FPlayerLevelEntries)
        for (TPlayerLevelEntry* entry : *player.FPlayerLevelEntries)
            if (entry->FLevelType == 1)
                return entry;
    return nullptr;
}

// The counterpart of LevelEntryOfType1 for ratings: the first entry of rating type 1, else
// nullptr. WritePlayerRow then skips the three rating fields.
TRatingEntry* RatingEntryOfType1(const TPlayer& player)
{
    if (player.FRatingEntries)
        for (TRatingEntry* entry : *player.FRatingEntries)
            if (entry->FRatingType == 1)
                return entry;
    return nullptr;
}

// Fills the record q stands on. The caller must have called Edit or Append before and must Post
// afterwards. Plain texts are written even when empty, but a missing country, level, club,
// district, county or rating entry writes nothing, so an edited record keeps what it had in those
// fields.
void WritePlayerRow(TDBQuery& q, const TPlayer& p)
{
    const auto text = [&q](const char* field, const QString& value) { SetFieldString(FieldOf(q, field), value); };
    text("MemberID", p.FMemberID);
    text("Name", p.FName);
    text("Firstname", p.FFirstName);
    text("middlename", p.FMiddleName);
    text("address", p.FAddress);
    text("address2", p.FAddress2);
    text("address3", p.FAddress3);
    text("postalcode", p.FPostalCode);
    text("city", p.FCity);
    text("state", p.FState);
    if (p.FCountry)
        text("country", p.GetStringValue(102));
    text("PhoneHome", p.FPhone);
    text("PhoneWork", p.FPhoneOffice);
    text("mobile", p.FMobile);
    text("email", p.FEmail);
    SetFieldInteger(FieldOf(q, "gender"), p.FGender);
    SetFieldDateTime(FieldOf(q, "dob"), p.FDateOfBirth);
    if (TPlayerLevelEntry* levels = LevelEntryOfType1(p)) {
        if (levels->FLevel1)
            text("level1", levels->FLevel1->FName);
        if (levels->FLevel2)
            text("level2", levels->FLevel2->FName);
        if (levels->FLevel3)
            text("level3", levels->FLevel3->FName);
    }
    if (p.FClub) {
        text("club", p.FClub->FName);
        text("clubid", p.FClub->FClubID);
        if (p.FClub->FDistrict) {
            text("district", p.FClub->FDistrict->FName);
            text("districtid", p.FClub->FDistrict->FCode);
        }
    }
    if (p.FCounty)
        text("county", p.GetStringValue(35));
    if (TRatingEntry* ratings = RatingEntryOfType1(p)) {
        SetFieldFloat(FieldOf(q, "rating1"), ratings->FRating1);
        SetFieldFloat(FieldOf(q, "rating2"), ratings->FRating2);
        SetFieldFloat(FieldOf(q, "rating3"), ratings->FRating3);
    }
    // The status is written even for a player without a para class; the class name needs one.
    if (UseParaClasses) {
        if (p.FParaClass)
            text("paraclass", p.FParaClass->FName);
        text("paraclassstatus", ParaClassStatusCode(p.FParaClassStatus));
    }
    // Stamped on new and changed records alike, so the field tells when a copy last touched the
    // record.
    SetFieldDateTime(FieldOf(q, "updated"), Now());
}

// Returns the chosen path, or an empty string, which both exports take as a cancel before they
// create a workbook.
QString ChooseWorkbook(QWidget* owner, const QString& proposed)
{
    return SaveFileNameWithExtension(owner, QString(), proposed, QLatin1String(TPlayerDatabaseCommands::XlsFilter),
                                     QStringLiteral(".xlsx"));
}

TSheetCellStyle HeaderStyle()
{
    TSheetCellStyle style;
    style.Bold = true;
    style.ThinBottomBorder = true;
    return style;
}
} // namespace

TPlayerDatabaseCommands::TPlayerDatabaseCommands(TViewHost& host, std::function<QWidget*()> window)
    : FHost(host), FWindow(std::move(window))
{
}

QString TPlayerDatabaseCommands::PlayerDatabaseFileName()
{
    return QDir(CommonAppDataFolder()).filePath(QStringLiteral("zj.pd"));
}

// Tests the same two conditions that DownloadPlayerDatabase checks again before it touches the
// file. The opener is needed because the download closes the connection and has to open it anew.
bool TPlayerDatabaseCommands::CanDownload() const
{
    return FOnOpenPlayerDatabase && Launchers().Has(DownloadMasterListName());
}

// Copies by member ID: a record with the player's ID is overwritten, otherwise one is appended.
// Answering no returns three zeros and leaves the database alone. It needs an open tournament,
// whose player list is used without a test.
TPlayerCopyCounts TPlayerDatabaseCommands::DoExportToPlayerDatabase()
{
    TPlayerCopyCounts counts;
    if (MessageDlg(QStringLiteral("Are you sure you want to copy all players of the current tournament into the "
                                  "player-database?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return counts;
    {
        // Both scope objects live in this inner block, so the hourglass and the progress window
        // are gone before the closing message appears.
        TPlayerDatabaseWaitCursor wait;
        TProgressScope progress;
        TDBQuery q(&DM->ADOConnection2);
        q.SetSQL(QStringLiteral("select * from players"));
        q.Open();
        TPlayers& players = *::Tournament->Players;
        const int count = players.Count();
        for (int i = 0; i < count; ++i) {
            const TPlayer& p = *players[i];
            // An ID of blanks counts as missing. Without an ID there is no key to find the player
            // by, and every further copy would append him again.
            if (p.FMemberID.trimmed().isEmpty())
                ++counts.NotAdded;
            else {
                // Locate also moves to the record it finds, and Edit then opens that record.
                // Append opens a new one instead. Either way the row is stored by the Post below.
                if (q.Locate(QStringLiteral("memberID"), p.FMemberID)) {
                    q.Edit();
                    ++counts.Changed;
                } else {
                    q.Append();
                    ++counts.Added;
                }
                WritePlayerRow(q, p);
                q.Post();
            }
            // With 200 players, index 50 gives 50 * 100 / 200 = 25. An empty list skips the loop,
            // so the division by zero cannot happen.
            SetProgressPosition(i * 100 / count);
        }
    }
    ShowInformation(QStringLiteral("%1 players added\r\n%2 players changed\r\n%3 players not added (No Member ID)")
                        .arg(counts.Added)
                        .arg(counts.Changed)
                        .arg(counts.NotAdded));
    return counts;
}

// The order and the conditions here must match the cells ExportPlayerDatabase writes, because that
// method counts columns by itself and does not look at the names. There are 22 columns with no
// option on and 28 with all of them: Level2, Level3, County, Rating3 and the two para columns.
QStringList TPlayerDatabaseCommands::PlayerDatabaseHeaders()
{
    const TTournament& t = *::Tournament;
    QStringList headers = {"Member ID", "Name",       "Firstname",  "Middlename", "Address", "Address2",
                           "Address3",  "Postalcode", "City",       "State",      "Country", "Phone Home",
                           "Phone Work", "Mobile",    "Email",      "Gender",     "DOB",     "Level1"};
    if (t.FUseDoublesLevel)
        headers << "Level2";
    if (t.FUseMixedLevel)
        headers << "Level3";
    headers << "Club";
    if (t.FOrganization == KOrganizationCounty)
        headers << "County";
    headers << "Rating1" << "Rating2";
    if (t.FUseMixedRating)
        headers << "Rating3";
    if (UseParaClasses)
        headers << "Para Class" << "Para Status";
    headers << "Entered";
    return headers;
}

void TPlayerDatabaseCommands::ExportPlayerDatabase()
{
    // The date text may contain separators that a file name cannot hold, so the whole proposal is
    // cleaned, not just the fixed part.
    const QString proposed = RemoveInvalidFileNameChars(QStringLiteral("Player Database") + DateToStr(Now()));
    const QString fileName = ChooseWorkbook(Window(), proposed);
    if (fileName.isEmpty())
        return;
    const TTournament& t = *::Tournament;
    TXlsxWriter book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Sheet1"));
    const QStringList headers = PlayerDatabaseHeaders();
    for (int col = 0; col < headers.size(); ++col)
        book.WriteText(sheet, 0, col, headers[col], HeaderStyle());

    TDBQuery q(&DM->ADOConnection2);
    q.SetSQL(QStringLiteral("select * from players "));
    q.Open();
    // The message does not end the command: the loop below finds no record and the workbook is
    // saved with its header row alone.
    if (q.IsEmpty())
        ShowInformation(QStringLiteral("Your player database is empty. You can fill the database by opening "
                                       "tournaments and copying the players into the database."));
    {
        TProgressScope progress;
        const int rows = q.RecordCount();
        // Row 0 holds the headers, so the records start at 1. That also lets the progress end at
        // 100: with 50 records the last row gives 50 * 100 / 50.
        int row = 1;
        for (q.First(); !q.Eof(); q.Next(), ++row) {
            // The running column of this record. The text helper moves it on after writing; cells
            // written directly must move it themselves.
            int col = 0;
            const auto text = [&](const char* field) { book.WriteText(sheet, row, col++, FieldOf(q, field).AsString()); };
            for (const char* field : {"MemberID", "Name", "Firstname", "Middlename", "Address", "Address2",
                                      "Address3", "Postalcode", "City", "State", "Country", "PhoneHome",
                                      "PhoneWork", "Mobile", "Email"})
                text(field);
            const int gender = FieldOf(q, "gender").AsInteger();
            if (gender == 1 || gender == 2)
                book.WriteText(sheet, row, col, gender == 1 ? QStringLiteral("M") : QStringLiteral("F"));
            // Moved on outside the test, so that a gender other than 1 or 2 leaves an empty cell
            // instead of shifting the birth date and everything after it to the left.
            ++col;
            TDBField& dob = FieldOf(q, "DOB");
            // A record without a birth date gets an empty cell, with the column still counted
            // below.
            if (!dob.IsNull())
                book.WriteDate(sheet, row, col, dob.AsDateTime());
            ++col;
            text("Level1");
            if (t.FUseDoublesLevel)
                text("Level2");
            if (t.FUseMixedLevel)
                text("Level3");
            text("Club");
            if (t.FOrganization == KOrganizationCounty)
                text("County");
            book.WriteNumber(sheet, row, col++, FieldOf(q, "rating1").AsFloat());
            book.WriteNumber(sheet, row, col++, FieldOf(q, "rating2").AsFloat());
            if (t.FUseMixedRating)
                book.WriteNumber(sheet, row, col++, FieldOf(q, "rating3").AsFloat());
            if (UseParaClasses) {
                text("paraclass");
                text("paraclassstatus");
            }
            // Entered means that the open tournament has a player with this member ID. It is
            // worked out during the export and is not a field of the database.
            const bool entered = t.Players->ItemByMemberID(FieldOf(q, "MemberID").AsString()) != nullptr;
            book.WriteText(sheet, row, col, entered ? QStringLiteral("Yes") : QStringLiteral("No"));
            SetProgressPosition(row * 100 / rows);
        }
    }
    // The widths are fitted once the cells are written, and before the workbook is saved.
    book.AutoFitColumns(sheet, 0, int(headers.size()) - 1);
    book.Save();
}

void TPlayerDatabaseCommands::ExportClubs()
{
    const TTournament& t = *::Tournament;
    const QString name = t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString();
    const QString fileName = ChooseWorkbook(Window(), RemoveInvalidFileNameChars(QStringLiteral("Clubs ") + name));
    if (fileName.isEmpty())
        return;
    // Decides both the headers and the cells from column 8 on: twelve columns for judo, nine
    // otherwise, where column 8 holds the memo instead of the number of players.
    const bool judo = t.FSport == spJudo;
    TXlsxWriter book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Sheet1"));
    QStringList headers = {"Club ID", "Club", "Abbreviation", "District Code", "District", "Contact", "Phone", "E-mail"};
    if (judo)
        headers << "Players" << "EntryFee" << "Paid" << "Balance";
    else
        headers << "Memo";
    for (int col = 0; col < headers.size(); ++col)
        book.WriteText(sheet, 0, col, headers[col], HeaderStyle());
    int row = 1;
    for (const TClub* club : *t.Clubs) {
        book.WriteText(sheet, row, 0, club->FClubID);
        book.WriteText(sheet, row, 1, club->FName);
        book.WriteText(sheet, row, 2, club->FAbbreviation);
        // The columns are fixed numbers here, so a club without a district leaves 3 and 4 empty
        // and the contact still lands in 5.
        if (club->FDistrict) {
            book.WriteText(sheet, row, 3, club->FDistrict->FCode);
            book.WriteText(sheet, row, 4, club->FDistrict->FName);
        }
        book.WriteText(sheet, row, 5, club->FContact);
        book.WriteText(sheet, row, 6, club->FPhone);
        book.WriteText(sheet, row, 7, club->FEmail);
        if (judo) {
            // Whole units: the stored amounts count ten-thousandths.
            const auto units = [](Currency c) { return double(c.Raw() / Currency::Scale); };
            book.WriteNumber(sheet, row, 8, club->FPlayers->Count());
            // The fraction is cut off, not rounded: an amount of 12.50 is stored as 125000 and
            // written as 12.
            book.WriteNumber(sheet, row, 9, units(club->TotalFee()));
            book.WriteNumber(sheet, row, 10, units(club->FPayments->Total()));
            book.WriteNumber(sheet, row, 11, units(club->AmountDue()));
        } else
            book.WriteText(sheet, row, 8, club->FMemo);
        ++row;
    }
    book.AutoFitColumns(sheet, 0, int(headers.size()) - 1);
    book.Save();
}

// Deletes the records but leaves the table and the file in place, so the connection stays usable.
// The hourglass starts after the question has been answered.
void TPlayerDatabaseCommands::ClearDatabase()
{
    if (MessageDlg(QStringLiteral("Are you sure you want to clear the player database?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    TPlayerDatabaseWaitCursor wait;
    DM->ADOConnection2.Execute(QStringLiteral("delete from players"));
}

// Moves the old file aside, lets the opener provide a database, runs the download, and then either
// drops the old file or puts it back. On the paths that closed the connection, the opener is
// called again before returning.
void TPlayerDatabaseCommands::DownloadPlayerDatabase()
{
    auto download = Launchers().Find<TDownloadMasterListLauncher>(DownloadMasterListName());
    if (!download || !FOnOpenPlayerDatabase)
        return;
    const QString fileName = PlayerDatabaseFileName();
    const QString kept = fileName + QStringLiteral(".old");
    // The old database stays aside until the download has brought a new one: a failed download must not
    // leave the user with an empty player database.
    bool setAside = false;
    if (QFileInfo::exists(fileName)) {
        // The connection must let go of the file first, since an open file may refuse to be
        // renamed.
        DM->ADOConnection2.Close();
        // QFile::rename does not overwrite, so a copy left from an earlier run would make the
        // renaming below fail.
        QFile::remove(kept);
        if (!QFile::rename(fileName, kept)) {
            ShowError(QStringLiteral("The player database %1 could not be replaced.").arg(fileName));
            // The connection was closed above and the file still has its old name, so it is simply
            // opened again.
            FOnOpenPlayerDatabase();
            return;
        }
        setAside = true;
    }
    // Runs before the download, so that the launcher finds an open database. With the old file
    // aside, the opener has to make a new one.
    FOnOpenPlayerDatabase();
    QString error;
    bool ok = false;
    // An exception is turned into an ordinary failure here; if it left the method, the old file
    // would stay aside.
    try {
        ok = (*download)(Window(), error);
    } catch (const Exception& e) {
        error = e.Message();
    }
    if (ok) {
        if (setAside)
            QFile::remove(kept);
        return;
    }
    // The order matters: close, delete what the failed download left, give the old file its name
    // back, then open it. When there was no old file, the newly made database stays open.
    if (setAside) {
        DM->ADOConnection2.Close();
        QFile::remove(fileName);
        QFile::rename(kept, fileName);
        FOnOpenPlayerDatabase();
    }
    ShowError(error.isEmpty() ? QStringLiteral("The player database could not be downloaded.") : error);
}
