#pragma once
// The federation's offences report of one gender: every code violation and entry offence, in the sections
// A to E of the federation, with code, date, reason, appeal, fine and notes, and the signature box.
#include "platform/report/QuickRep.h"

class TCodeViolation;
class TCodeViolationList;
class TEvent;
class TQROrvaneHeader;
class TTournamentInformation;

// The caption of a report section ("A" to "E") in the edition; empty for anything else.
QString QVFReportSectionCaption(const QString& section, int edition);
// The code column: the report code in editions 2 and 6 (in edition 2 behind the penalty step's prefix), the
// short offence code in the others.
QString QVFViolationCodeText(TCodeViolation& violation, int edition);
// The reason code, the violation's tournament key and, for reason 3, the tournament ID of the record.
QString QVFViolationReasonText(const TCodeViolation& violation, const TTournamentInformation* information);

class TqrQVFCodeViolationList : public TQuickRep {
  public:
    TqrQVFCodeViolationList();

    // The violations (not owned; an empty entry prints "No offences recorded") and the header's event.
    void Init(const TCodeViolationList* list, const TEvent* event);

    const TCodeViolationList* CodeViolationList = nullptr;
    // The men's or women's record of the current row's player.
    const TTournamentInformation* TournamentInformation = nullptr;

    TQRBand* PageHeaderBand1;
    TQROrvaneHeader* QROrvaneHeader1;
    TQRBand* GroupHeaderBand1;
    TQRCustomLabel* lblSection;
    TQRCustomLabel* lblHeadFine;
    TQRBand* DetailBand1;
    TQRCustomLabel *lblMemberID, *lblName, *lblNat, *lblDate, *lblCode, *lblAppeal, *lblFine;
    TQRMemo *memReason, *memNotes;
    TQRBand* PageFooterBand1;
    TQRCustomLabel* lblSignature;

  private:
    int index = 0;
    QString FSection;
};
