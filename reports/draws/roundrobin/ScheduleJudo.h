#pragma once
// "Print Mat Planning": the blocks of the judo event schedules with their length on the day's mats, ticked;
// OK prints the ticked blocks' events with weigh-in, start and mats on "Mat Planning".
#include "platform/report/QuickRep.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;
class TEvent;
class TEventList;
class TEventScheduleBlock;
class TQROrvaneHeader;
class TQROrvaneFooter;

class TqrScheduleJudo : public TQuickRep {
  public:
    TqrScheduleJudo();

    // The events to print, not owned; the header's title becomes "Mat Planning".
    void Init(const TEventList* eventList);
    // Writes every text of the report in the family (tests pin a font installed everywhere).
    void UseFontFamily(const QString& family);

    const TEventList* EventList = nullptr;
    TEvent* Event = nullptr;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* ColumnHeaderBand1 = nullptr;
    TQRBand* QRGroup1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRCustomLabel* lblEvent = nullptr;
    TQRCustomLabel* lblWeighTime = nullptr;
    TQRCustomLabel* lblStart = nullptr;
    TQRCustomLabel* lblCourt = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

    // The ID of the current event's block as a text.
    QString GroupScheduleJudo() const;
    // The mats of the event's placed parts, in part order.
    static QString EventMats(const TEvent* event);

  private:
    int FIndex = -1;
};

class TfrmPrintScheduleJudo : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintScheduleJudo(QWidget* parent = nullptr);

    // The minutes a block takes on its day's mats: the total spread over the mats, rounded up to a quarter
    // of an hour; -1 for a day without mats, which has no length.
    static int BlockMinutes(const TEventScheduleBlock* block);
    // "h:mm" of the minutes.
    static QString DurationText(int minutes);

    // "OK": the ticked blocks' events, each block's in display order, printed on the report.
    void Print();
    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrScheduleJudo& report)> Preview;

  private:
    QTreeWidget* lvBlocks = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
