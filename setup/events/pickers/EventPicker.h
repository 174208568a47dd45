#pragma once
// The list of standard events that the tournament dialogs' Pick commands open: one ticked row per event to
// add, and one entry fee. The dialog adds nothing itself: the caller makes an event of every ticked row.
#include "platform/rtl/Currency.h"
#include "setup/events/pickers/StandardEvents.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QVBoxLayout;
class TEvent;
class TImageList;
class TTournament;

// Icon of the candidate rows in the main window's small pictures.
constexpr int EventPickerRowImage = 118;
// The columns of a candidate row: the caption, then the ten sub-texts (0 gender name, 1 type name, 2 level,
// 3 minimum age, 4 maximum age, 5 minimum weight, 6 maximum weight, 7 contest time, 8 grading, 9 sub-grading),
// numbers as text and empty for 0. Only the caption and the first five show.
constexpr int EventPickerSubTexts = 10;

// Adds one candidate row to a picker list; `inputs` names the organisation and sport.
void AddEventPickerRow(QTreeWidget* list, TImageList* images, const TEventCandidateInputs& inputs,
                       const TEventCandidate& c);
// The picker lists' columns, with the "Level" column hidden in the seniors edition.
void SetEventPickerColumns(QTreeWidget* list, int edition);
// The fee field's text as an amount in the user's locale; false when it is none.
bool ReadEventPickerFee(const QString& text, Currency& fee);

// One checked row of the event picker: gender, type, level, minimum and maximum age as the picker shows,
// then the weights, contest time and gradings it keeps hidden.
struct TPickedEvent {
    QString Name;
    QString Gender;
    QString Type;
    QString Level;
    QString MinAge;
    QString MaxAge;
    QString MinWeight = {};
    QString MaxWeight = {};
    QString ContestTime = {};
    QString Grading = {};
    QString SubGrading = {};
};

// The event picker of the tournament dialogs: true after OK with the checked rows and the typed fee text.
inline const QString EventPickerLauncher = QStringLiteral("Event Picker");
using TEventPickerLaunch = bool(QWidget* parent, QList<TPickedEvent>& rows, QString& fee);
// Runs the registered picker and hands its checked rows and fee text to add; nothing without a picker or
// when it was cancelled.
void PickEvents(QWidget* parent, const std::function<void(const QList<TPickedEvent>& rows, const QString& fee)>& add);

// What the tournament dialogs and the picker by category share in making an event of a picked row: a new
// event of the tournament with its name, gender, type, highest level (of the first level type, by name)
// and ages. The caller sets what its dialog adds (seeding, fee, draws) and saves it.
TEvent* AddPickedEvent(TTournament& tournament, const QString& name, int gender, int eventType, const QString& level,
                       int minAge, int maxAge);
// The gender of a picked row's gender name, case-insensitive; 0 for a name the dialog does not know. The
// plain tournament dialog knows men, women, mixed, boys and girls; the federation dialog also any gender and
// quad.
int PickedEventGender(const QString& name, bool anyGenderAndQuad);
// Singles or doubles by name, case-insensitive; 0 for any other name.
int PickedEventType(const QString& name);
// The match types a picked event of the federation editions is seeded separately in: men's and women's
// singles and women's doubles.
bool PickedEventSeededSeparately(const TEvent& event);
// A picked number column: 0 for a text that is no whole number.
int PickedEventNumber(const QString& text);

// What the two pickers' windows share: the list of candidate rows on top and the fee, "OK" and "Cancel" at
// the foot (the fee hidden in the seniors edition). A picker may put a list of its own between them.
class TEventPickerDialog : public QDialog {
    Q_OBJECT
  public:
    TEventPickerDialog(QWidget* owner, const QString& name, const QSize& size, const TEventCandidateInputs& inputs,
                       TImageList* images);
    ~TEventPickerDialog() override;

    // OK: refuses a fee that is no amount.
    virtual void Button1Click() = 0;

    QTreeWidget* lvEvent = nullptr;
    QLabel* lblFee = nullptr;
    QLineEdit* edtFee = nullptr;

  protected:
    // The rows are all in when the window shows: the columns take their texts' widths then.
    void showEvent(QShowEvent* event) override;
    // A candidate row of the given values in lvEvent; returns the candidate.
    TEventCandidate AddCandidateRow(int gender, int eventType, const QString& level, int minAge, int maxAge,
                                    int minWeight, int maxWeight, int contestTime, int grading, int subGrading,
                                    const QString& caption);
    // Places the picker's own list between the candidates and the fee; it takes the height that is left.
    void AddOwnList(QWidget* list);
    // The fee as typed; false (the user told, the fee field focused) when it is no amount.
    bool ReadFee(Currency& fee);

    TEventCandidateInputs FInputs;
    TImageList* FImages;

  private:
    QVBoxLayout* FLayout = nullptr;
};

class TfrmPickEvent : public TEventPickerDialog {
    Q_OBJECT
  public:
    TfrmPickEvent(QWidget* owner, const TEventCandidateInputs& inputs, TImageList* images = nullptr,
                  const TEventListSource& eventList = ReadEventListWorkbook);
    ~TfrmPickEvent() override;

    void AddEvent(int gender, int eventType, const QString& level, int minAge, int maxAge, int minWeight, int maxWeight,
                  int contestTime, int grading, int subGrading, const QString& caption = QString());
    void Button1Click() override;
};
