#pragma once
// The plain lists the main window previews without a dialog: draws, partner wanted, players per club,
// tournament overview, event strength and notes. Each walks a record list it does not own.
#include "reports/framework/ListReportBase.h"

class TClubList;
class TDrawList;
class TEntryList;
class TEventInfoList;
class TEventList;
class TNoteList;

class TqrDraws : public TListReportBase {
  public:
    TqrDraws();
    void Init(const TDrawList* draws) { FDraws = draws; }
    // The key of the draws' group band: the current draw's event.
    QString GROUPDRAWS() const { return FGroupKey; }

    TQRBand* GroupHeaderBand1 = nullptr;
    TQRCustomLabel* lblEvent = nullptr;
    TQRCustomLabel *lblName = nullptr, *lblSize = nullptr, *lblStage = nullptr, *lblType = nullptr,
                   *lblPlayoff = nullptr, *lblConsolation = nullptr, *lblConsPlayoff = nullptr,
                   *lblQualification = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    const TDrawList* FDraws = nullptr;
    QString FGroupKey;
};

class TqrPartnerWanted : public TListReportBase {
  public:
    TqrPartnerWanted();
    void Init(const TEntryList* entries) { FEntries = entries; }

    TQRCustomLabel *lblEvent = nullptr, *lblPlayer = nullptr, *lblGender = nullptr, *lblClub = nullptr,
                   *lblCountry = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    const TEntryList* FEntries = nullptr;
};

class TqrClubList : public TListReportBase {
  public:
    TqrClubList();
    // The clubs; a null entry stands for the players without club.
    void Init(const TClubList* clubs) { FClubs = clubs; }
    int Total() const { return FTotal; }

    TQRCustomLabel *lblClub = nullptr, *lblPlayers = nullptr;
    TQRBand* SummaryBand1 = nullptr;
    TQRCustomLabel* lblTotal = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override { FTotal = 0; }

  private:
    const TClubList* FClubs = nullptr;
    int FTotal = 0;
};

class TqrOverview : public TListReportBase {
  public:
    TqrOverview();
    void Init(const TEventInfoList* rows) { FRows = rows; }
    // The words of the event statistics list for its 9th and 10th columns (the sport's own).
    QString SetsCaption = QStringLiteral("Sets");
    QString GamesCaption = QStringLiteral("Games");

    TQRCustomLabel *lblSetsHeading = nullptr, *lblGamesHeading = nullptr;
    std::vector<TQRCustomLabel*> Cells;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    const TEventInfoList* FRows = nullptr;
};

class TqrStrength : public TListReportBase {
  public:
    TqrStrength();
    void Init(const TEventList* events) { FEvents = events; }

    TQRCustomLabel *lblEvent = nullptr, *lblAvgRank = nullptr, *lblNumRanked = nullptr, *lblStrength = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    const TEventList* FEvents = nullptr;
};

class TqrNotes : public TListReportBase {
  public:
    TqrNotes();
    void Init(const TNoteList* notes) { FNotes = notes; }

    TQRCustomLabel *lblPlayer = nullptr, *lblPhoneHome = nullptr, *lblPhoneOffice = nullptr, *lblMobile = nullptr,
                   *lblModified = nullptr, *lblTimeStamp = nullptr;
    TQRMemo* memNote = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    const TNoteList* FNotes = nullptr;
};
