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
    const QString name = QDir(folder).filePath(
        QStringLiteral("%1-%2.txt").arg(prefix, Clock().CurrentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    if (!QDir().mkpath(folder))
        return QString();
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QTextStream out(&file);
    for (const QString& line : lines)
        out << line << '\n';
    return name;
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
