#pragma once
// A list report built the way the program's reports are: a page header with the title, a column header, a
// group header at each change of the group key, one detail band a record, and a footer "Page n of N".
// A4 with 10 mm margins holds 23 bands of 10 mm between header and footer.
#include "platform/report/QuickRep.h"

#include <QStringList>

class TTestListReport : public TQuickRep {
  public:
    // count records "Player 01", "Player 02", ... with the group key "Group <n / groupSize + 1>".
    explicit TTestListReport(int count, int groupSize = 20)
    {
        for (int i = 0; i < count; ++i) {
            Names << QStringLiteral("Player %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            Groups << QStringLiteral("Group %1").arg(i / groupSize + 1);
        }
        Font = QFont(QStringLiteral("DejaVu Sans"), 10);
        ReportTitle = QStringLiteral("Player List");
        BeforePrint = [this](TQuickRep*, bool&) { Index = -1; };
        OnNeedData = [this](TQuickRep*, bool& more) { more = ++Index < Names.size(); };

        PageHeader = AddBand(rbPageHeader);
        PageHeader->Height = 20;
        Label(PageHeader, 0, ReportTitle);
        ColumnHeader = AddBand(rbColumnHeader);
        Label(ColumnHeader, 0, QStringLiteral("Name"));
        Label(ColumnHeader, 800, QStringLiteral("Club"));
        GroupHeader = AddBand(rbGroupHeader);
        GroupHeader->OnGroupKey = [this] { return Groups.value(Index); };
        Label(GroupHeader, 0, QString())->OnPrint = [this](TQRCustomLabel*, QString& text) { text = Groups[Index]; };
        Detail = AddBand(rbDetail);
        Label(Detail, 0, QString())->OnPrint = [this](TQRCustomLabel*, QString& text) { text = Names[Index]; };
        Label(Detail, 800, QStringLiteral("Club"));
        PageFooter = AddBand(rbPageFooter);
        Label(PageFooter, 0, QString())->OnPrint = [this](TQRCustomLabel*, QString& text) {
            text = QStringLiteral("Page %1 of %2").arg(PageNumber()).arg(QRPrinter().PageCount());
        };
    }

    TQRCustomLabel* Label(TQRBand* band, double left, const QString& caption)
    {
        auto* label = band->Add<TQRCustomLabel>();
        label->Left = left;
        label->Top = 10;
        label->Width = 700;
        label->Height = 60;
        label->Caption = caption;
        return label;
    }

    QStringList Names;
    QStringList Groups;
    int Index = -1;
    TQRBand* PageHeader;
    TQRBand* ColumnHeader;
    TQRBand* GroupHeader;
    TQRBand* Detail;
    TQRBand* PageFooter;
};

// The texts of a recorded page in drawing order.
inline QStringList PageTexts(const TQRPrinter& printer, int page)
{
    QStringList texts;
    for (const TCanvasOp* op : printer.Page(page).Texts())
        texts << op->Text;
    return texts;
}
