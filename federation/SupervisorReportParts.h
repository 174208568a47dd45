#pragma once
// What the supervisor's fines, fees and offences reports share: text cells and rules placed in millimetres,
// the money formats of their columns, and the contact and bank details the program is configured with.
#include "platform/rtl/Currency.h"
#include "reports/framework/TextCells.h"

class TEvent;
class TTournament;

// A word-wrapped text of fixed height; stretch lets it grow its band.
TQRMemo* AddMMMemo(TQRBand* band, const QString& name, double left, double top, double width, double height,
                   const QString& caption = {}, bool stretch = true, double points = 0, bool bold = false);
// A vertical rule over the band's height at left, and a framed box.
TQRPrintable* AddVRule(TQRBand* band, double left, double top, double height);
TQRPrintable* AddBox(TQRBand* band, double left, double top, double width, double height, double penTenths = 1);

// Two decimals, nothing for 0; and always two decimals.
QString MoneyBlankZero(Currency value);
QString MoneyPlain(Currency value);
// With thousands separators and two decimals.
QString MoneyThousands(Currency value);

// The last event of the tournament whose match type is one of the two; none when there is none.
const TEvent* LastEventOfMatchType(const TTournament* tournament, int matchType, int otherMatchType);

// The federation's contact lines and bank details blocks as configured in zj.ini, section "QVF"; a neutral
// placeholder where nothing is configured (a "\n" in a value starts a new line).
QString FinesDepartmentPhoneLine();
QString FinesDepartmentEmailLine();
QString FederationBankDetails();
QString OrganisationBankDetails();
QString RegionalBankDetails();
