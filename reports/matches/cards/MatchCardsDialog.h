#pragma once
// "Match Cards": the player detail under the names, six or eight cards a page and match numbers, kept per
// file ("Show:" is shared with the score sheets and the court signs), then the cards in the preview.
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TMatchList;
class TqrMatchCards;

class TfrmMatchCards : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMatchCards(QWidget* parent = nullptr);

    TMatchList* MatchList = nullptr; // not owned: the selection's list
    int GroupType = 0;
    bool NewPageAfterGroup = false;

    // "OK": stores the choices and previews the cards.
    void Print();

    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrMatchCards& report)> Preview;

  private:
    void StoreSettings();

    QComboBox* cbShow = nullptr;
    QRadioButton* rbSix = nullptr;
    QRadioButton* rbEight = nullptr;
    QCheckBox* chkShowMatchNr = nullptr;
};
