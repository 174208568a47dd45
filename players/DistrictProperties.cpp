/*
 * Edits one district in three text fields: SetDistrict fills them from the record and Store writes
 * them back and saves it. Nothing reaches the district before Store, so leaving the form without
 * it keeps the record as it was.
 */
#include "players/DistrictProperties.h"

#include "model/players/Clubs.h"
#include "platform/rtl/SysUtils.h"

#include <QLineEdit>

TfrmDistrictProperties::TfrmDistrictProperties(QWidget* parent)
    : TPlayersPropertiesForm(parent, QStringLiteral("District Properties"))
{
    setObjectName(QStringLiteral("frmDistrictProperties"));
    setProperty("HelpContext", 6006);
    edtName = new QLineEdit(tsGeneral);
    edtName->setObjectName(QStringLiteral("edtName"));
    AddRow(tsGeneral, QStringLiteral("Name:"), edtName);
    edtCode = new QLineEdit(tsGeneral);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    AddRow(tsGeneral, QStringLiteral("Code:"), edtCode);
    edtAbbreviation = new QLineEdit(tsGeneral);
    edtAbbreviation->setObjectName(QStringLiteral("edtAbbreviation"));
    AddRow(tsGeneral, QStringLiteral("Abbreviation:"), edtAbbreviation);
    resize(340, 200);
}

// A null district empties the fields, so no text of an earlier district stays behind; Store then
// has nothing to write to.
void TfrmDistrictProperties::SetDistrict(TDistrict* district)
{
    District = district;
    edtName->setText(district ? district->FName : QString());
    edtCode->setText(district ? district->FCode : QString());
    edtAbbreviation->setText(district ? district->FAbbreviation : QString());
}

bool TfrmDistrictProperties::Store()
{
    // False tells that nothing was stored.
    if (!District)
        return false;
    District->FName = edtName->text();
    District->FCode = edtCode->text();
    District->FAbbreviation = Trim(edtAbbreviation->text());
    District->Save();
    return true;
}
