#pragma once
// The federation's printed lists, laid out at run time from a column list: one framed caption and one framed
// cell per column, closed by a blank filler column where the columns leave room. TqrQVFList prints entries
// (sign-in sheets, chip, seed and national-ranking lists, rosters, lucky losers, alternates, doubles ranking
// information, accompanying persons), doubles teams on two lines; TqrPlayerList prints players or
// withdrawals. Rows and columns belong to the caller; a report lives for one print or preview.
#include "platform/report/QuickRep.h"
#include "platform/rtl/DateTime.h"
#include "reports/framework/ListReportBase.h"
#include "reports/framework/QROrvaneLabel.h"

#include <QStringList>
#include <memory>
#include <vector>

class TEntry;
class TEntryList;
class TEvent;
class TPlayer;
class TPlayerList;
class TQROrvaneFooter;
class TQROrvaneHeader;
class TQRQVFDeadlineHeader;
class TReportColumn;
class TReportColumnList;
class TStage;
class TWithDrawal;
class TWithdrawalList;

// A label made at run time: its tag chooses the cell text (the column ID, plus 1000 for the partner's line).
class TQVFListLabel : public TQROrvaneLabel {
  public:
    int Tag = 0;
};

// Rows a page column holds: 32 portrait, 20 landscape, halved for two-line doubles rows.
int QVFListLinesPerPage(int orientation, bool doubles);

// What both lists share beyond the plain lists' frame: caption and detail bands sized for framed cells and a
// signature footer without a rule above it, left out of exports.
class TQVFListReport : public TListReportBase {
  public:
    TQVFListReport();
};

class TqrQVFList : public TQVFListReport {
  public:
    TqrQVFList();
    ~TqrQVFList() override;

    // Orientation 0 portrait, 1 landscape; sets the rows per page for the report's doubles flag.
    void SetOrientation(int orientation, bool doubles);
    // One caption label and one cell label (two for doubles) per column, a group label per column for the
    // national-ranking list, and a filler column when the columns are narrower than the band.
    void LayOutColumns(const TReportColumnList& columns);
    // The rows: the list's entries, padded with empty rows to whole pages except for the national-ranking
    // list. The list is not changed.
    void Init(const TEvent* aEvent, const TEntryList* aEntryList, bool aDoublesReport);

    // The cell text of a cell label (its tag is the column ID, plus 1000 on a doubles row's second line) for
    // the current row.
    void LabelPrint(TQRCustomLabel* sender, QString& value);
    // The nation cells of the national-ranking list's group row.
    void GroupLabelPrint(TQRCustomLabel* sender, QString& value);
    // The key of the nation group band: the first player's ranking country in the national-ranking list.
    QString GROUPQVFLIST() const { return FGroupKey; }

    TQRBand* ChildBand1 = nullptr;
    TQRQVFDeadlineHeader* QRQVFDeadlineHeader1 = nullptr;
    TQRBand* QRGroup1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter2 = nullptr;
    TQRCustomLabel* lblDummy8 = nullptr;
    TQRCustomLabel* lblDummy7 = nullptr;

    // The current row's entry, none for an empty row.
    const TEntry* Entry = nullptr;
    const TEvent* Event = nullptr;
    bool DoublesReport = false;
    const TEntryList* EntryList = nullptr;
    const TStage* Stage = nullptr;
    int ReportID = 0;
    bool ShowDeadLine = false;
    int MaxLinesPerPage = 0;

    // The labels made at run time, by band, left to right.
    std::vector<TQVFListLabel*> CaptionLabels;
    std::vector<TQVFListLabel*> CellLabels;
    std::vector<TQVFListLabel*> SecondLineLabels;
    std::vector<TQVFListLabel*> GroupLabels;
    // The rows handed out, empty ones as none.
    const std::vector<const TEntry*>& Rows() const { return FRows; }
    // Whether layout added a filler column.
    bool HasFiller() const { return FFiller != nullptr; }

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    std::vector<const TEntry*> FRows;
    std::unique_ptr<TReportColumn> FFiller;
    QString FGroupKey;
    int FRowNumber = 0;
};

class TqrPlayerList : public TQVFListReport {
  public:
    TqrPlayerList();
    ~TqrPlayerList() override;

    // Orientation 0 portrait, 1 landscape: 32 or 20 rows a page.
    void SetOrientation(int orientation);
    // One caption label and one cell label per column and a filler column when they leave room.
    void LayOutColumns(const TReportColumnList& columns);
    // The rows: players, or withdrawals for the withdrawal reports (101 to 104). For the men's and women's
    // withdrawal reports (101, 102) the header shows the tournament's first event of that gender.
    void Init(const TPlayerList* aPlayerList);
    void Init(const TWithdrawalList* aWithdrawalList);

    void LabelPrint(TQRCustomLabel* sender, QString& value);
    void GroupLabelPrint(TQRCustomLabel* sender, QString& value);
    // The key of the (empty) group band: always empty.
    QString GROUPPLAYERLIST() const { return QString(); }

    TQRBand* ChildBand1 = nullptr;
    TQRMemo* QRMemo1 = nullptr;
    TQRBand* QRGroup1 = nullptr;
    TQRCustomLabel* lblDummy8 = nullptr;
    TQRCustomLabel* lblDummy7 = nullptr;

    const TPlayer* Player = nullptr;
    const TWithDrawal* Withdrawal = nullptr;
    const TPlayerList* PlayerList = nullptr;
    const TWithdrawalList* WithdrawalList = nullptr;
    // The instruction text above the rows.
    QStringList Memo;
    int ReportID = 0;
    bool ShowTopMemo = false;
    int MaxLinesPerPage = 0;

    std::vector<TQVFListLabel*> CaptionLabels;
    std::vector<TQVFListLabel*> CellLabels;
    bool HasFiller() const { return FFiller != nullptr; }

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    std::unique_ptr<TReportColumn> FFiller;
    int FRowNumber = 0;
};

// An entry report laid out and initialised, ready to prepare: what PrintEntryReport prints. Orientation 0
// portrait, 1 landscape; title printed in capitals; the deadline line prints when showDeadline holds.
std::unique_ptr<TqrQVFList> MakeEntryReport(const TEvent* event, int reportType, const QString& freeText,
                                            const QString& place, TDateTime deadline, bool showDeadline,
                                            int orientation, const QString& footerCaption, const QString& title,
                                            const TReportColumnList& columns, const TEntryList* entryList);
// Previews (modally) or prints the entry report.
void PrintEntryReport(bool preview, const TEvent* event, int reportType, const QString& freeText, const QString& place,
                      TDateTime deadline, bool showDeadline, int orientation, const QString& footerCaption,
                      const QString& title, const TReportColumnList& columns, const TEntryList* entryList);

// A player or withdrawal report laid out and initialised; the memo text prints above the rows when showMemo
// holds.
std::unique_ptr<TqrPlayerList> MakePlayerReport(int reportType, const TPlayerList* playerList, const QString& memoText,
                                                bool showMemo, int orientation, const QString& footerCaption,
                                                const QString& title, const TReportColumnList& columns);
std::unique_ptr<TqrPlayerList> MakePlayerReport(int reportType, const TWithdrawalList* withdrawalList,
                                                const QString& memoText, bool showMemo, int orientation,
                                                const QString& footerCaption, const QString& title,
                                                const TReportColumnList& columns);
// Previews (modally) or prints the player report (players for 106 and 107, withdrawals for 101 to 104).
void PrintPlayerReport(bool preview, int reportType, const TPlayerList* playerList, const QString& memoText,
                       bool showMemo, int orientation, const QString& footerCaption, const QString& title,
                       const TReportColumnList& columns);
void PrintPlayerReport(bool preview, int reportType, const TWithdrawalList* withdrawalList, const QString& memoText,
                       bool showMemo, int orientation, const QString& footerCaption, const QString& title,
                       const TReportColumnList& columns);
