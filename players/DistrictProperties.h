#pragma once
// "District Properties": the name, code and abbreviation of a district.
#include "players/PropertiesFrame.h"

class QLineEdit;
class TDistrict;

class TfrmDistrictProperties : public TPlayersPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmDistrictProperties(QWidget* parent = nullptr);

    void SetDistrict(TDistrict* district);
    bool Store() override;

    TDistrict* District = nullptr; // not owned
    QLineEdit* edtName;
    QLineEdit* edtCode;
    QLineEdit* edtAbbreviation;
};
