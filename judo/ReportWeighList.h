#pragma once
// The weigh list: per weight category a two-column list of its judokas with a box to tick and two empty
// cells for the weights measured at the weigh-in. Every category starts on a page of its own with its own
// title, unless the lists are merged into one.
#include "platform/report/QuickRep.h"

class TEntryList;
class TEvent;
class TQROrvaneHeader;
class TQROrvaneFooter;

// The family the judo forms are printed in: a free face that every machine with the program has, so that a
// text measured for the preview fits the same way on paper and in a PDF.
QString JudoFormFontFamily();

// Appends the source's entries that the list does not hold yet, in the source's order.
void AddEntriesNotListed(const TEntryList& source, TEntryList& entries);
// Adds the event's entries to the list, each entry once.
void AddWeighEntries(const TEvent* event, TEntryList& entries);

class TqrWeighList : public TQuickRep {
  public:
    TqrWeighList();

    // The entries to print, not owned.
    void Init(const TEntryList* entryList);
    // The group key of the entry being printed: "0" for a merged list (and before the first entry), else the
    // ID of the entry's event. A change of the key starts a new page.
    QString GroupWeighList() const { return FGroupKey; }

    const TEntryList* EntryList = nullptr;
    int index = 0;
    // One list for all entries instead of one per category.
    bool MergeList = false;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* ColumnHeaderBand1 = nullptr;
    TQRBand* QRGroup1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRCustomLabel* lblName = nullptr;
    TQRCustomLabel* lblClub = nullptr;
    TQRCustomLabel* lblWeight = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

  private:
    QString FGroupKey = QStringLiteral("0");
};
