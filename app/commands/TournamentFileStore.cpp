#include "app/commands/TournamentFileStore.h"

#include "database/ADODBStructure.h"
#include "database/DatabaseCompaction.h"
#include "database/Datamod.h"
#include "foundation/Archive.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Stream.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char* const PlayerDatabaseName = "zj.pd";

// A structure definition of the system archive; a missing one is an installation fault.
void LoadArchiveStructure(const QString& member, TDBStructure& structure)
{
    TMemoryStream stream;
    if (!ExtractFromSystemArchive(member, stream))
        throw Exception(QStringLiteral("The file %1 is missing from %2.").arg(member, QLatin1String(SystemArchiveName)));
    stream.SetPosition(0);
    structure.LoadFromStream(stream);
}

// Writes a member of the system archive to a file, replacing it; false when the archive lacks it.
bool ExtractArchiveMemberToFile(const QString& member, const QString& fileName)
{
    TMemoryStream stream;
    if (!ExtractFromSystemArchive(member, stream))
        return false;
    stream.SaveToFile(fileName);
    return true;
}

QString PlayerDatabaseCorruptedText()
{
    return IsQVFEdition(Edition())
               ? QStringLiteral("Your playerlist file has been corrupted.\r\nA new empty playerlist file will be "
                                "automatically created.")
               : QStringLiteral("Your player database file has been corrupted.\r\nA new empty player database will "
                                "be automatically created.");
}

// Where a damaged player database is kept: beside it, named with the moment it was found damaged.
QString DamagedPlayerDatabaseName(const QString& fileName)
{
    return fileName + QStringLiteral(".damaged-") +
           Clock().CurrentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
}
} // namespace

// The owner's write permission, not the process's access: a process of the superuser may write any file,
// yet a file its owner made read-only must not be opened for writing.
bool TTournamentFileStore::IsReadOnly(const QString& fileName)
{
    return !QFileInfo(fileName).permission(QFile::WriteOwner);
}

bool TTournamentFileStore::WriteEmptyTournament(const QString& fileName)
{
    return ExtractArchiveMemberToFile(QStringLiteral("empty.zj"), fileName) && QFileInfo::exists(fileName);
}

void TTournamentFileStore::Compact(const QString& fileName)
{
    CompactDatabaseFile(fileName, DatabasePassword());
}

QString TTournamentFileStore::CopyForUpgrade(const QString& fileName)
{
    return CopyIntoWorkFile(fileName, DatabasePassword(), &DM->ADOConnection1);
}

void TTournamentFileStore::UpgradeOnCopy(const QString& fileName, int FileVersion, bool Migrate)
{
    // The file is at every moment either the old one, which the program that wrote it still reads, or the
    // complete upgraded one: the upgrade and the conversions write to a copy, which replaces the file in one
    // rename. The file is not compacted around the upgrade: adding a column rewrites no row, and the pages
    // the conversions free are used again by later writes.
    // The copy is taken under the read lock of the data module's connection, which is then closed.
    QString work;
    try {
        work = CopyForUpgrade(fileName);
    } catch (...) {
        DM->Close();
        throw;
    }
    DM->Close();
    try {
        DM->SetTournamentFileName(work);
        UpgradeStructure();
        if (Migrate)
            DM->UpdateDataOfVersion(FileVersion);
        DM->Close();
        DM->SetTournamentFileName(fileName);
        ReplaceByWorkFile(fileName);
    } catch (...) {
        DM->Close();
        DM->SetTournamentFileName(fileName);
        TDBConnection::SetWorkCopy(work, false);
        QFile::remove(work);
        throw;
    }
    DM->Open();
}

void TTournamentFileStore::UpgradeStructure()
{
    DM->Close();
    TDBStructure structure;
    LoadArchiveStructure(QStringLiteral("zj.vds"), structure);
    // The data module's own connection makes the changes: the file's structure is read once.
    DM->Open();
    structure.UpdateMDB(DM->ADOConnection1);
    DM->OpenSettingsTables();
    WriteSettingInteger(QStringLiteral("Version"), CurrentStructureVersion);
}

void TTournamentFileStore::OpenPlayerDatabase()
{
    TDBConnection& connection = DM->ADOConnection2;
    const QString fileName = QDir(CommonAppDataFolder()).filePath(QLatin1String(PlayerDatabaseName));
    if (QFileInfo::exists(fileName)) {
        try {
            connection.Open(fileName, DatabasePassword());
            TDBQuery players(&connection);
            players.SetSQL(QStringLiteral("select * from players"));
            players.Open();
            players.First();
            players.Last();
        } catch (const EDatabaseBusy& e) {
            // Another program holds the file: it is sound, only not ours now.
            connection.Close();
            MessageDlg(QStringLiteral("The player database %1 is in use by another program and could not be "
                                      "opened.\r\n\r\n%2")
                           .arg(fileName, e.Message()),
                       TMsgDlgType::mtError, mbOK);
            return;
        } catch (const Exception&) {
            connection.Close();
            // A file that cannot be read tells nothing of its contents; it stays as it is.
            if (!QFileInfo(fileName).isReadable() || !QFile(fileName).open(QIODevice::ReadOnly)) {
                MessageDlg(QStringLiteral("The player database %1 cannot be read.").arg(fileName),
                           TMsgDlgType::mtError, mbOK);
                return;
            }
            // The damaged file is kept aside: the players in it may still be recovered.
            if (!QFile::rename(fileName, DamagedPlayerDatabaseName(fileName))) {
                MessageDlg(QStringLiteral("The player database %1 is damaged and could not be set aside.")
                               .arg(fileName),
                           TMsgDlgType::mtError, mbOK);
                return;
            }
            MessageDlg(PlayerDatabaseCorruptedText(), TMsgDlgType::mtError, mbOK);
        }
        connection.Close();
    }
    if (!QFileInfo::exists(fileName)) {
        try {
            QDir().mkpath(QFileInfo(fileName).absolutePath());
            ExtractArchiveMemberToFile(QLatin1String(PlayerDatabaseName), fileName);
            connection.Close();
            connection.Open(fileName, DatabasePassword());
        } catch (const Exception&) {
            // Without a player database the program still runs; the upgrade below reports what is wrong.
        }
    }
    UpgradePlayerDatabaseStructure();
}

void TTournamentFileStore::RecreatePlayerDatabase()
{
    const QString fileName = QDir(CommonAppDataFolder()).filePath(QLatin1String(PlayerDatabaseName));
    if (!QFileInfo::exists(fileName))
        return;
    DM->ADOConnection2.Close();
    QFile::remove(fileName);
    OpenPlayerDatabase();
}

void TTournamentFileStore::UpgradePlayerDatabaseStructure()
{
    TDBConnection& connection = DM->ADOConnection2;
    const QString fileName = QDir(CommonAppDataFolder()).filePath(QLatin1String(PlayerDatabaseName));
    connection.Close();
    TDBStructure structure;
    LoadArchiveStructure(QStringLiteral("pd.vds"), structure);
    structure.UpdateMDB(fileName, DatabasePassword());
    connection.Open(fileName, DatabasePassword());
}
