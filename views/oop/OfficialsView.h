#pragma once
// The officials page (page "TabOfficials"): the tournament's officials with a search box, the buttons that
// make the selected official umpire ("U>") or service judge ("SJ>") of the selected match, the day chooser
// with the day's scheduled matches (an official dropped on the upper or lower half of a row's officials cell
// takes that place), and the statistics of the places each official holds.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TImageList;
class TMatch;
class TMatchList;
class TOfficial;

class TOfficialsView : public QObject {
    Q_OBJECT
  public:
    // Builds the page's widgets on the page; the scheduled matches come from the list, the rows' pictures from
    // the small images (none: rows without them) and the countries' flags from the window's flag pictures.
    TOfficialsView(QWidget* page, std::function<const TMatchList*()> scheduledMatches,
                   const TImageList* smallImages = nullptr);
    ~TOfficialsView() override;

    QTreeWidget* lvOfficial() const { return FOfficials; }
    QTreeWidget* lvOfficialMatch() const { return FMatches; }
    QTreeWidget* lvOfficialStatistics() const { return FStatistics; }
    QComboBox* cbOfficialDay() const { return FDays; }
    QLineEdit* edtSearchOfficial() const { return FSearch; }
    QTabWidget* PageControl1() const { return FPageControl; }
    TOfficial* SelectedOfficial() const { return FSelectedOfficial; }

    // Lists every official of the tournament by name (last name first).
    void FillOfficials();
    // The day chooser: the tournament days in date order, today's chosen, else the first; then the match list.
    void FillDays();
    void cbOfficialDayChange();
    // Asks about each match of the official at the same time; false when declined (nothing changed).
    bool AssignOfficial(TMatch* match, TOfficial* official, int place);
    // The drop of the selected official at a point of the match list's viewport.
    void DropOfficial(const QPoint& position);
    void Button2Click();
    void Button3Click();
    // True with a match and an official; otherwise the user is told which is missing.
    bool CheckAssignment(const TMatch* match, const TOfficial* official) const;
    void ClearSelectedMatch();
    void ShowOfficialStatistics();
    // Empties the lists and the day chooser.
    void Clear();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TMatch* SelectedMatch() const;
    // The officials cells again, after an assignment or a change of the selected official (the rows stay).
    void RepaintMatches();
    // Widens the court column to its heading and the day's court names.
    void FitCourtColumn();
    void SearchOfficial(const QString& text);

    std::function<const TMatchList*()> FScheduledMatches;
    const TImageList* FSmallImages = nullptr;
    std::unique_ptr<QWidget> FOwnPage;
    QTreeWidget* FOfficials = nullptr;
    QTreeWidget* FMatches = nullptr;
    QTreeWidget* FStatistics = nullptr;
    QComboBox* FDays = nullptr;
    QLineEdit* FSearch = nullptr;
    QTabWidget* FPageControl = nullptr;
    TOfficial* FSelectedOfficial = nullptr;
};
