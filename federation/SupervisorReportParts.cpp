/*
 * Supplies the building blocks the supervisor reports draw on: text, rule and box helpers, money
 * formatting, an event search and configured contact texts. The drawing helpers take millimetres
 * and convert them to the tenths that the printables use. The contact and bank texts all pass
 * through one lookup, which substitutes a placeholder for a blank setting.
 */
#include "federation/SupervisorReportParts.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"

#include <QDir>

namespace {

// Opens the settings file on every call, so an edited value shows the next time a text is
// requested. A value of spaces only is trimmed to nothing and counts as not configured.
QString Configured(const char* key, const QString& placeholder)
{
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    QString value = ini.ReadString(QStringLiteral("QVF"), QString::fromLatin1(key), QString()).trimmed();
    value.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    return value.isEmpty() ? placeholder : value;
}

} // namespace

TQRMemo* AddMMMemo(TQRBand* band, const QString& name, double left, double top, double width, double height,
                   const QString& caption, bool stretch, double points, bool bold)
{
    auto* memo = band->Add<TQRMemo>();
    memo->Name = name;
    memo->Left = left * 10;
    memo->Top = top * 10;
    memo->Width = width * 10;
    memo->Height = height * 10;
    // The size stays as given whatever the caption's length; only AutoStretch may let the text
    // take more height.
    memo->AutoSize = false;
    memo->AutoStretch = stretch;
    memo->Caption = caption;
    SetLabelPoints(memo, band->ParentReport()->Font, points, bold);
    return memo;
}

TQRPrintable* AddVRule(TQRBand* band, double left, double top, double height)
{
    auto* rule = band->Add<TQRPrintable>();
    rule->Left = left * 10;
    rule->Top = top * 10;
    // Only the left frame edge is drawn, so the printable's own width hardly matters and the
    // result is a single line.
    rule->Width = 1;
    rule->Height = height * 10;
    rule->Frame.DrawLeft = true;
    return rule;
}

TQRPrintable* AddBox(TQRBand* band, double left, double top, double width, double height, double penTenths)
{
    auto* box = band->Add<TQRPrintable>();
    box->Left = left * 10;
    box->Top = top * 10;
    box->Width = width * 10;
    box->Height = height * 10;
    box->Frame.DrawLeft = box->Frame.DrawTop = box->Frame.DrawRight = box->Frame.DrawBottom = true;
    box->Frame.Width = penTenths;
    return box;
}

QString MoneyBlankZero(Currency value)
{
    // The test is on the exact value, not on the rounded text: 0.004 is not zero and prints as
    // 0.00, while 0 prints nothing.
    return value.IsZero() ? QString() : MoneyPlain(value);
}

QString MoneyPlain(Currency value)
{
    return FloatToStrF(value.ToDouble(), ffFixed, 15, 2);
}

QString MoneyThousands(Currency value)
{
    return FloatToStrF(value.ToDouble(), ffNumber, 15, 2);
}

const TEvent* LastEventOfMatchType(const TTournament* tournament, int matchType, int otherMatchType)
{
    // The loop does not stop at a match, so a later event replaces an earlier one. The result
    // points into the tournament's own events and is valid only as long as they are.
    const TEvent* found = nullptr;
    if (tournament)
        for (const TEvent* event : *tournament->Events)
            if (event->MatchType() == matchType || event->MatchType() == otherMatchType)
                found = event;
    return found;
}

QString FinesDepartmentPhoneLine()
{
    return QStringLiteral("Telephone: ") + Configured("FinesDepartmentPhone", QStringLiteral("+00 000 000 000"));
}

QString FinesDepartmentEmailLine()
{
    return QStringLiteral("Email: ") + Configured("FinesDepartmentEmail", QStringLiteral("(not configured)"));
}

QString FederationBankDetails()
{
    return Configured("BankDetails", QStringLiteral("Bank details: (not configured)"));
}

QString OrganisationBankDetails()
{
    return Configured("OrganisationBankDetails", QStringLiteral("Bank details: (not configured)"));
}

QString RegionalBankDetails()
{
    return Configured("RegionalBankDetails", QStringLiteral("Bank details: (not configured)"));
}
