#include "draws/ui/LotteryWizardParts.h"

#include "foundation/DebugLog.h"
#include "platform/system/Services.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace lottery_wizard {

QString SaveDatedLog(const QString& prefix, const QStringList& lines)
{
    const QString folder = TDebugLog::Folder();
    const QString stamp =
        QStringLiteral("%1-%2").arg(prefix, Clock().CurrentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (!QDir().mkpath(folder))
        return QString();
    // A second log of the same second gets a counter after the time instead of taking the first one's
    // place; the file is made only when no file has the name, so that no log is overwritten.
    QFile file;
    for (int n = 1;; ++n) {
        file.setFileName(QDir(folder).filePath(n == 1 ? stamp + QStringLiteral(".txt")
                                                      : QStringLiteral("%1-%2.txt").arg(stamp).arg(n)));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text))
            break;
        if (!file.exists() || n >= 1000)
            return QString();
    }
    QTextStream out(&file);
    for (const QString& line : lines)
        out << line << '\n';
    return file.fileName();
}

bool AppendSimulationRow(const QString& fileName, const QStringList& fields)
{
    const QString folder = TDebugLog::Folder();
    if (!QDir().mkpath(folder))
        return false;
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << fields.join(QLatin1Char(',')) << '\n';
    return true;
}

QString CsvField(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace lottery_wizard
