#pragma once
// What the plain list reports share: the tournament header on every page, the footer line under a rule,
// one detail row per record and the record position. Positions are layout pixels at 96 dpi.
#include "platform/report/QuickRep.h"

#include <QString>

#include <span>

class TQROrvaneHeader;
class TQROrvaneFooter;

class TListReportBase : public TQuickRep {
  public:
    TListReportBase(const QString& title, QPageLayout::Orientation orientation);

    // Writes every text of the report in the family (tests pin a font installed everywhere).
    void UseFontFamily(const QString& family);

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* ColumnHeaderBand1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

    // The header title.
    QString Title;

  protected:
    // A one-line cell at left/top with the width (layout pixels); right-aligned cells are given the left
    // edge of their box.
    TQRCustomLabel* AddCell(TQRBand* band, const QString& name, int left, int width, const QString& caption = {},
                            bool right = false, bool bold = false, int top = 0);
    // A heading cell of the column header band.
    TQRCustomLabel* AddHeading(const QString& name, int left, int width, const QString& caption, bool right = false);

    // One column: its heading, its detail cell "lbl<Name>" and, where the column has one, a second cell under
    // it on another band (a total, a sub-row).
    struct TListColumn {
        const char* Name;
        const char* Caption;
        int Left, Width;
        bool Right;
        TQRCustomLabel** Cell;
        TQRCustomLabel** SecondCell;
    };
    // The second cells go on secondBand, named by secondPattern (%1 the column's name), bold with their top
    // where given.
    void AddColumns(std::span<const TListColumn> columns, TQRBand* secondBand = nullptr,
                    const QString& secondPattern = {}, bool secondBold = false, int secondTop = 0);

    // The number of records and the filling of the detail cells from one; the group key where a report groups.
    virtual int RecordCount() const = 0;
    virtual void FillRecord(int index) = 0;
    // Called before the first record of each pass.
    virtual void StartRecords() {}

    int index = 0;
};

// Layout pixels (96 per inch) in tenths of a millimetre.
double LayoutTenths(int pixels);

class QDialog;
class QHBoxLayout;
class QPushButton;

// The "OK" (default, "Button1") and "Cancel" ("Button2", rejects) row of the list reports' small dialogs,
// right-aligned; the caller connects OK.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);
