#pragma once
// The findings of the player check, one line each: member ID, name (last name first), gender, date of birth
// and the comment, under the tournament header titled "Check Players".
#include "platform/report/QuickRep.h"

class TPlayerCheckList;
class TQROrvaneFooter;
class TQROrvaneHeader;
class TQROrvaneLabel;

class TqrPlayerCheck : public TQuickRep {
  public:
    TqrPlayerCheck();
    ~TqrPlayerCheck() override;

    // Keeps the list to print; not owned.
    void Init(TPlayerCheckList* list);

    // Writes every text in the family instead of the form's face (tests pin a font installed everywhere).
    void UseFontFamily(const QString& family);

    TPlayerCheckList* PlayerCheckList = nullptr;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* ColumnHeaderBand1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQROrvaneLabel* lblMemberID = nullptr;
    TQROrvaneLabel* lblName = nullptr;
    TQROrvaneLabel* lblGender = nullptr;
    TQROrvaneLabel* lblDOB = nullptr;
    TQROrvaneLabel* lblComment = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

  private:
    TQROrvaneLabel* AddLabel(TQRBand* band, const QString& name, double left, double width);
    void QuickRepBeforePrint();
    void QuickRepNeedData(bool& moreData);

    int FIndex = 0;
};
