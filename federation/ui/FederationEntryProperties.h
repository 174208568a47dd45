#pragma once
// "Entry Properties" of the federation editions: an entry's acceptance data and the ranking values of its
// players that the federation's acceptance and seeding rules read. One dialog per family of editions: the
// professional tour (1), the juniors (2), the regional juniors (5) and the seniors, wheelchair and beach
// tours (6, 7, 8). They differ in their lists of acceptance types and sign-in statuses and in the player
// values they show; OK and Apply store the same way.
#include "players/PropertiesFrame.h"

#include <QList>

#include <utility>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TCountry;
class TEntry;
class TPlayer;

class TfrmFederationEntryProperties : public TPlayersPropertiesForm {
    Q_OBJECT
  public:
    // A text of a choice box and the value it stores.
    struct TChoice {
        const char* Text;
        int Value;
    };

    void SetEntry(TEntry* entry);
    void StoreEntry();
    bool Store() override;

    TEntry* Entry = nullptr; // not owned
    QLineEdit* edtName;
    QComboBox* cbPartner;
    QComboBox* cbAccept;
    QSpinBox* edtAcceptPosition;
    QCheckBox* chkEntered;
    QComboBox* cbSignedIn;
    QSpinBox* edtAcceptTB;
    QTreeWidget* lvStageEntries;
    QGroupBox* grpPlayer1;
    QGroupBox* grpPlayer2;

  protected:
    TfrmFederationEntryProperties(QWidget* parent, const QString& name, const QString& acceptCaption);

    // The acceptance types the dialog offers for the entry, and its sign-in statuses.
    virtual QList<TChoice> AcceptTypes(const TEntry* entry) const = 0;
    virtual QList<TChoice> SignInStatuses() const = 0;
    // The professional dialog leaves the acceptance type as it is.
    virtual bool StoresAcceptType() const { return true; }
    // The further values of the entry some dialogs show.
    virtual void SetEntryValues() {}
    virtual void StoreEntryValues() {}

    // The value fields of a player group (index 0 for player 1, 1 for player 2); each is read from and
    // written to the group's player. Names get the player number appended.
    QLineEdit* AddInteger(int index, const QString& caption, const char* name, int TPlayer::*field);
    QComboBox* AddCountry(int index, const QString& caption, const char* name, TCountry* TPlayer::*field);
    // The federation rating's singles or doubles value.
    QLineEdit* AddRating(int index, const QString& caption, const char* name, bool doubles);
    void AddSection(int index, const QString& caption);
    QFormLayout* GroupLayout(int index) const;
    // Fills a group's fields from the player.
    virtual void SetPlayer(int index, TPlayer* player);
    // The dialog stores the group's integer and country fields too (the seniors dialog only its ratings).
    virtual bool StoresPlayerValues() const { return true; }
    void showEvent(QShowEvent* event) override;

  private:
    struct TPlayerFields {
        QList<std::pair<QLineEdit*, int TPlayer::*>> Integers;
        QList<std::pair<QComboBox*, TCountry * TPlayer::*>> Countries;
        QLineEdit* QVRSingles = nullptr;
        QLineEdit* QVRDoubles = nullptr;
    };
    void StorePlayer(int index, TPlayer* player);
    // The choices, with the stored value selected; a stored value that is no choice is added under its text.
    void FillChoices(QComboBox* box, const QList<TChoice>& choices, int value, const QString& storedText);
    TPlayerFields FFields[2];
};

// Edition 1: the professional tour.
class TfrmQVFEntryProperties : public TfrmFederationEntryProperties {
    Q_OBJECT
  public:
    explicit TfrmQVFEntryProperties(QWidget* parent = nullptr);

    QCheckBox* chkProtectedRanking[2];
    QCheckBox* chkProtectedRankingD[2];

  protected:
    QList<TChoice> AcceptTypes(const TEntry* entry) const override;
    QList<TChoice> SignInStatuses() const override;
    bool StoresAcceptType() const override { return false; }
    void SetEntryValues() override;
    void StoreEntryValues() override;
    void showEvent(QShowEvent* event) override;
};

// Edition 2: the juniors.
class TfrmQVFJuniorsEntryProperties : public TfrmFederationEntryProperties {
    Q_OBJECT
  public:
    explicit TfrmQVFJuniorsEntryProperties(QWidget* parent = nullptr);

  protected:
    QList<TChoice> AcceptTypes(const TEntry* entry) const override;
    QList<TChoice> SignInStatuses() const override;
    void showEvent(QShowEvent* event) override;
};

// Edition 5: the regional juniors.
class TfrmVENDRAEntryProperties : public TfrmFederationEntryProperties {
    Q_OBJECT
  public:
    explicit TfrmVENDRAEntryProperties(QWidget* parent = nullptr);

  protected:
    QList<TChoice> AcceptTypes(const TEntry* entry) const override;
    QList<TChoice> SignInStatuses() const override;
    void showEvent(QShowEvent* event) override;
};

// Editions 6, 7 and 8: the seniors, wheelchair and beach tours. The players' ranking entries are edited in
// their own dialog; a change of partner asks first and resets the acceptance.
class TfrmQVFSeniorsEntryProperties : public TfrmFederationEntryProperties {
    Q_OBJECT
  public:
    explicit TfrmQVFSeniorsEntryProperties(QWidget* parent = nullptr);

    // The partner the box stands on; the entry itself changes on OK or Apply.
    TPlayer* SelectedPartner = nullptr;
    QTreeWidget* lvRankings[2];
    QPushButton* btnAddRanking[2];
    QPushButton* btnDeleteRanking[2];

    void FillRankings(int index);
    void AddRanking(int index);
    void DeleteRanking(int index);
    void EditRanking(int index);
    void PartnerChanged();

  protected:
    QList<TChoice> AcceptTypes(const TEntry* entry) const override;
    QList<TChoice> SignInStatuses() const override;
    void SetPlayer(int index, TPlayer* player) override;
    bool StoresPlayerValues() const override { return false; }

  private:
    TPlayer* FShown[2] = {nullptr, nullptr};
    bool FChanging = false;
};
