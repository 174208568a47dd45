#pragma once
// The federation's paper lists of one event: what each report type lists and how, which lists each edition
// offers, their titles, the checks before printing, the empty rows of the sign-in sheets and the texts of
// the withdrawal reports. The list dialog reads these; they need no window.
#include <QList>
#include <QString>

class TEntryList;
class TEvent;

// How the rows of a list are ordered.
enum class TQVFListOrder {
    SignIn, // the federation order, or names when "Alphabetical" is chosen
    Chip,   // main-draw chips
    QChip,  // qualifying chips
    Name,
    LuckyLoser,
    AcceptMethod,
    StatusAcceptMethod,
    QStatusAcceptMethod,
    QVFOrder,
    Consolation, // the regional federation's seeding order, else the federation order
    StageEntry,  // as the stage holds them
    SeedSeniorPoints,
    NationalRanking,
    Withdrawal, // as the tournament records them
    PlayerName,
};

// Which block stands between the page header and the columns.
enum class TQVFListBlock { None, Deadline, Memo };

struct TQVFListType {
    int Type = 0;
    // The stage types whose stage entries make the rows, in this order.
    QList<int> StageTypes;
    // The stage whose values the cells show; 0 for none.
    int ListStage = 0;
    TQVFListOrder Order = TQVFListOrder::StageEntry;
    bool Landscape = false;
    TQVFListBlock Block = TQVFListBlock::None;
    QString FooterCaption;
};

// The report type's row of the table; nil for a number that is no report type.
const TQVFListType* QVFListType(int type);
// The sign-in sheets, which are padded with empty rows for the players who sign in on site.
bool IsQVFSignInReport(int type);
// The chip lists list only the stage entries that carry a chip.
bool IsQVFChipReport(int type);

// One line of the dialog's report list.
struct TQVFReportItem {
    int Type = 0;
    QString Caption;
    bool operator==(const TQVFReportItem&) const = default;
};
// The lists the edition offers, in the dialog's order; some organisations add the consolation sign-ins.
QList<TQVFReportItem> QVFReportItems(int edition, int organization);

// The controls each report type uses.
bool QVFDeadlineEnabled(int type);
bool QVFFreeTextEnabled(int type);
bool QVFSignInOptionsEnabled(int type);

// The dialog's fixed texts by edition.
QString QVFListCaption(int edition);
QString QVFSignInOrderCaption(int edition);
QString QVFDefaultPlace(int edition);
// The deadline's default time of day as a fraction of the day.
double QVFDefaultDeadlineTime(int edition);

// The choices of the Show column: caption and its number, as stored in the file.
struct TQVFShowItem {
    QString Caption;
    int Object = 0;
    bool operator==(const TQVFShowItem&) const = default;
};
QList<TQVFShowItem> QVFShowItems(int organization);

// The first reason the list cannot be printed for the event, or empty when it can.
QString QVFEntryListCheck(int edition, int organization, const TEvent* event, int type);

// The title over the list: the event line and the list's name, separated by a carriage return. The
// report prints it in capitals.
QString QVFEntryListTitle(int edition, const TEvent& event, int type);
QString QVFPlayerListTitle(int type);

// Appends the empty rows a list gets before printing: the sign-in sheets are filled to the pages asked
// for (20 rows a page, 10 for doubles) and an empty lucky-loser list gets one row to write in.
void PadQVFEntryRows(TEntryList& list, int type, int signInPages, bool doubles);

// The instructions over a withdrawal report; empty for the other types. The federation's mailboxes come
// from the program's configuration.
QString QVFWithdrawalMemo(int type);
QString QVFJuniorsMailbox();
QString QVFSeniorsMailbox();

// The proposed file of an exported list, and a sheet name the workbook takes for the event.
QString QVFExportFileName(const QString& reportCaption, const QString& eventName);
QString QVFEntrySheetName(const QString& eventName);
