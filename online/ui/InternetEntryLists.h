#pragma once
// The sorting of a downloaded online entries reply into the seven lists of the entries wizard, without any
// widget: the wizard shows what this hands it, and tests read the same. Also the sign-in download, which reads
// the same reply but writes the sign-in and acceptance of the entries straight into the tournament.
#include "online/XZJSync.h"
#include "platform/rtl/Currency.h"

#include <QList>
#include <QStringList>
#include <functional>

class TPlayer;

// The lists, in the order the wizard takes them in.
enum TInternetEntryList {
    ielNew,
    ielExisting,
    ielDeleted,
    ielWithdrawn,
    ielNotPaid,
    ielGroupEntries,
    ielNotPaidGroupEntries,
    ielCount
};

// Pictures of the main window's small image list.
constexpr int InternetLogProgress = 107;
constexpr int InternetLogNotice = 110;
constexpr int InternetLogError = 109;
constexpr int InternetEntryMale = 172;
constexpr int InternetEntryFemale = 173;

// What the group lists' columns show after the name.
enum TGroupColumnTag {
    gcName = 1,
    gcDivision = 2,
    gcWeight = 3,
    gcPartner = 4,
    gcEvent = 5,
    gcGender = 6,
    gcDOB = 7,
    gcGroup = 8
};

// One row of a list: the record (entrant lists) or the group entry (group lists) of the reply it stands for.
struct TInternetEntryItem {
    TXMLNode* Node = nullptr;
    TInternetEntryList List = ielNew;
    bool Checked = false;
    QString Caption;
    QStringList SubItems;
    int ImageIndex = InternetEntryMale;
};

class TInternetEntrySorter {
  public:
    // The reply must outlive the sorter; the list of deleted online players is read only.
    TInternetEntrySorter(TXZJSync& reply, const QStringList& deletedInternetPlayers);

    // Online payments are checked (the per-file settings OnlinePaymentType 1, OnlinePaymentMethod above 0).
    bool PaymentChecks = false;
    // The tags of the group lists' columns after the first.
    QList<int> GroupColumnTags;

    std::function<void(const QString& line, int imageIndex)> OnLog;
    std::function<void(const TInternetEntryItem& item)> OnItem;

    // The entries on the server: one per entrant record, one per group entry of a registration; whether a
    // registration with group entries is among them.
    int CountReplyEntries(bool& hasGroupEntries) const;
    // Sorts every record, last to first, then logs the counts.
    void Classify();

    // The group list columns of a sport: the name first.
    static QList<int> GroupColumnsOfSport(int sport);
    // A player's name as the lists show it: "Last, First Middle".
    static QString EntrantCaption(const TXZJSync& reply, TXMLNode* person);

    // The fee of an entrant record appended to it as TotalEntryFee, and read back; written and read with a
    // point whatever the user's number format, so that the paid test is the same everywhere.
    void AddTotalEntryFee(TXMLNode* record) const;
    void AddGroupTotalEntryFee(TXMLNode* record) const;
    Currency TotalEntryFee(TXMLNode* record) const;

  private:
    void ClassifyEntrant(TXMLNode* record);
    void ClassifyRegistration(TXMLNode* record);
    void EntryToListView(TXMLNode* record);
    void GroupEntryToListView(TXMLNode* groupEntry, bool notPaid);
    bool HasPaymentTwin(const TPlayer* player, TXMLNode* line) const;
    Currency PaymentLinesTotal(TXMLNode* record) const;
    void Log(const QString& line, int imageIndex) const;

    TXZJSync& FReply;
    const QStringList& FDeleted;
    int FNew = 0;
    int FExisting = 0;
    int FDeletedCount = 0;
    int FWithdrawn = 0;
    int FNotPaid = 0;
    int FNoEvent = 0;
    bool FAcceptanceNotice = false;
};

// The fee text as appended to a record: as few decimals as needed, with a point.
QString TotalEntryFeeText(Currency fee);

// The sign-in download: the entries of the reply's records that signed in online get sign-in status 9, and
// their accept type and position when they have none; the count of entries marked. The tournament log gets
// the download.
int TakeOnlineSignIns(const TXZJSync& reply);
