/*
 * Decides whether a chosen file can serve as a copy of the open tournament. The open file itself
 * is turned away before the connection is touched; otherwise the file is opened read-only and its
 * stored UniCode compared, ignoring case, with the open tournament's own.
 */
#include "exchange/copies/TournamentCopy.h"

#include "database/Datamod.h"
#include "platform/db/DataSet.h"

#include <QFileInfo>

bool IsOpenTournamentFile(const QString& fileName)
{
    if (!DM)
        return false;
    // Canonical paths see through "..", doubled separators and symbolic links alike.
    const QString chosen = QFileInfo(fileName).canonicalFilePath();
    const QString open = QFileInfo(DM->TournamentFileName()).canonicalFilePath();
    // A canonical path is empty when the file does not exist, so two missing files must not count
    // as the same one.
    return !chosen.isEmpty() && chosen == open;
}

QString StoredUniCode(TDBConnection& connection)
{
    TDBQuery q(&connection);
    q.SetSQL(QStringLiteral("select Value from settings where name = :name"));
    q.Parameters().ParamByName(QLatin1String("name")).SetAsString(QStringLiteral("UniCode"));
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

TCopyCheck OpenTournamentCopy(TDBConnection& copy, const QString& fileName)
{
    if (IsOpenTournamentFile(fileName))
        return TCopyCheck::OpenFile;
    // The connection may still hold a copy chosen earlier.
    copy.Close();
    try {
        copy.OpenReadOnly(fileName);
        const QString own = ReadSettingString(QStringLiteral("UniCode"), QString());
        if (StoredUniCode(copy).compare(own, Qt::CaseInsensitive) == 0)
            return TCopyCheck::Valid;
    } catch (const std::exception&) {
        // Not one of our files, or damaged: the copy simply cannot be used.
        copy.Close();
        return TCopyCheck::Unreadable;
    }
    copy.Close();
    return TCopyCheck::OtherTournament;
}
