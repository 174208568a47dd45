#pragma once
// "Import Validation": ties a junior of the federation's entry lists, whose member id the master list does
// not know, to a member of the master list. The player stands at the top; below, the members that fit the
// ticked criteria, each with its federation status. The master-list update of the import reaches the
// dialog through the junior matcher this library registers.
#include "platform/rtl/DateTime.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeView;
class QTreeWidget;
class TDBConnection;
class TPlayer;
class TJuniorMasterListModel;

class TfrmImportJuniorValidate : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmImportJuniorValidate(QWidget* parent = nullptr);
    ~TfrmImportJuniorValidate() override;

    // Prepares the dialog for the player and runs the search; the caller shows the dialog only when no
    // member was chosen by the search itself.
    void Init(TPlayer* player, bool autoSelect);
    // Searches the master list by the ticked criteria; every value is a bound parameter.
    void RefreshMasterList();

    TPlayer* Player = nullptr;
    bool AutoSelect = false;
    int AutoSelectItem = -1;
    bool InitFinished = false;
    QString SelectedMemberID;
    QString SelectedForeignID;

    QTreeWidget* lvPlayer = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* chkName = nullptr;
    QCheckBox* chkFirstName = nullptr;
    QCheckBox* chkCountry = nullptr;
    QCheckBox* chkDOB = nullptr;
    QTreeView* lvMasterlist = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* Button2 = nullptr;

    // The listed members, for the model and the tests: the visible cells, the status text, the picture's
    // index in the main window's image list, and the member's ids.
    int MemberCount() const;
    QStringList MemberCells(int row) const;
    QString MemberStatusText(int row) const;
    int MemberImageIndex(int row) const;
    QString MemberID(int row) const;
    QString MemberForeignID(int row) const;

    // Cancel and Escape: no member chosen.
    void reject() override;

  private:
    void btnOKClick();
    void Button2Click();
    struct TMember;
    const TMember& Member(int row) const;

    TDBConnection* FConnection = nullptr;
    struct TFound {
        int ID;
        QString Name, FirstName;
    };
    QVector<TFound> FFound;
    mutable QHash<int, TMember*> FMembers;
    TJuniorMasterListModel* FModel = nullptr;
};

// Registers the dialog as the junior matcher of the master-list update.
void RegisterJuniorMatcher();
