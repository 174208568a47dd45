/*
 * Builds the list of candidate events, the dialog around it and the helpers that turn picked rows
 * into tournament events. Each candidate becomes an unticked row whose columns carry its values as
 * text, and PickedEventGender, PickedEventType and PickedEventNumber turn such texts back into
 * codes and numbers. TEventPickerDialog supplies the window, the fee field and the row building,
 * while a derived picker fills the list in its constructor and decides what OK does. PickEvents is
 * the entry for callers that only want the result: it looks up the registered picker and passes on
 * rows and fee once that reports success.
 */
#include "setup/events/pickers/EventPicker.h"

#include "foundation/FitColumns.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A zero in a candidate shows as a blank cell: 0 gives an empty text, 18 gives "18".
// PickedEventNumber reads the blank back as 0, so the two must stay a pair.
QString NumberText(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

void SetEventPickerColumns(QTreeWidget* list, int edition)
{
    // Column 0 is the caption and sub-text i stands in column 1 + i, so the level, sub-text 2, is
    // column 3. The six captions are padded with empty ones to 1 + 10 = 11, because the header
    // labels create the columns that the width and hiding calls below address.
    QStringList captions = {QStringLiteral("Name"),  QStringLiteral("Gender"), QStringLiteral("Type"),
                            QStringLiteral("Level"), QStringLiteral("Min"),    QStringLiteral("Max")};
    while (captions.size() < 1 + EventPickerSubTexts)
        captions << QString();
    list->setHeaderLabels(captions);
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setColumnWidth(0, 170);
    list->setColumnWidth(1, 58);
    list->setColumnWidth(2, 56);
    list->setColumnWidth(4, 35);
    list->setColumnWidth(5, 35);
    // The sub-texts past the maximum age are for the callers, not for the eye.
    for (int column = 6; column <= EventPickerSubTexts; ++column)
        list->setColumnHidden(column, true);
    // Only the view changes: the level text is still written to column 3 of every row, so code
    // reading the row finds it in this edition too.
    if (edition == 6)
        list->setColumnHidden(3, true);
}

void AddEventPickerRow(QTreeWidget* list, TImageList* images, const TEventCandidateInputs& inputs,
                       const TEventCandidate& c)
{
    // Constructing the item with the list as parent appends it at the end and makes the list its
    // owner.
    auto* item = new QTreeWidgetItem(list);
    if (images)
        item->setIcon(0, QIcon(images->Picture(EventPickerRowImage)));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The check box appears only once a check state has been set, so this line is needed even
    // though the row starts unticked.
    item->setCheckState(0, Qt::Unchecked);
    item->setText(0, CandidateCaption(inputs.Organization, inputs.Sport, c));
    // The order is a contract with whoever reads the rows by column number. A new value has to go
    // at the end, together with a larger EventPickerSubTexts, or the existing columns shift.
    const QString texts[EventPickerSubTexts] = {
        GenderName(c.Gender),    GameTypeName(c.EventType), c.Level,
        NumberText(c.MinAge),    NumberText(c.MaxAge),      NumberText(c.MinWeight),
        NumberText(c.MaxWeight), NumberText(c.ContestTime), NumberText(c.Grading),
        NumberText(c.SubGrading)};
    for (int i = 0; i < EventPickerSubTexts; ++i)
        item->setText(1 + i, texts[i]);
}

bool ReadEventPickerFee(const QString& text, Currency& fee)
{
    // Surrounding blanks are dropped before parsing. An amount the current format settings do not
    // accept gives false, and callers must then leave fee unused.
    return TryStrToCurr(text.trimmed(), fee, FormatSettings());
}

TEvent* AddPickedEvent(TTournament& tournament, const QString& name, int gender, int eventType, const QString& level,
                       int minAge, int maxAge)
{
    TEvent* event = tournament.Events->Add();
    event->FName = name;
    // A code of 0 means the picked name was not recognised, so the gender, and likewise the type
    // below, stays as Events->Add() set it up.
    if (gender != 0)
        event->FGender = gender;
    if (eventType != 0)
        event->FEventType = eventType;
    event->FMaxLevel = tournament.PlayerLevels->FindName(1, level);
    event->FMinAge = minAge;
    event->FMaxAge = maxAge;
    // The event is already in the tournament's list but has not been saved here, which lets the
    // caller set fee, seeding and draw before a single Save.
    return event;
}

void PickEvents(QWidget* parent, const std::function<void(const QList<TPickedEvent>& rows, const QString& fee)>& add)
{
    QList<TPickedEvent> rows;
    QString fee;
    const auto* picker = Launchers().Find<TEventPickerLaunch>(EventPickerLauncher);
    // The callback runs only after the picker returned true. The number of rows is not checked, so
    // add has to cope with an empty list.
    if (picker && (*picker)(parent, rows, fee))
        add(rows, fee);
}

int PickedEventGender(const QString& name, bool anyGenderAndQuad)
{
    // The order matters: a caller without the two extra genders searches just the first five
    // entries, so "Any Gender" and "Quad" must stay last. With the flag false, "quad" gives 0;
    // with it true, gdQuad.
    const std::pair<const char*, int> genders[] = {{"Men", gdMen},   {"Women", gdWomen}, {"Mixed", gdMixed},
                                                   {"Boys", gdBoys}, {"Girls", gdGirls}, {"Any Gender", gdAnyGender},
                                                   {"Quad", gdQuad}};
    const int known = anyGenderAndQuad ? int(std::size(genders)) : 5;
    for (int i = 0; i < known; ++i)
        if (name.compare(QLatin1String(genders[i].first), Qt::CaseInsensitive) == 0)
            return genders[i].second;
    return 0;
}

int PickedEventType(const QString& name)
{
    if (name.compare(QStringLiteral("Singles"), Qt::CaseInsensitive) == 0)
        return gtSingles;
    if (name.compare(QStringLiteral("Doubles"), Qt::CaseInsensitive) == 0)
        return gtDoubles;
    return 0;
}

bool PickedEventSeededSeparately(const TEvent& event)
{
    // The match type comes from the event itself, so its gender and type must be set before this
    // is asked.
    const int matchType = event.MatchType();
    return matchType == mtcMenSingles || matchType == mtcWomenSingles || matchType == mtcWomenDoubles;
}

int PickedEventNumber(const QString& text)
{
    bool ok = false;
    // The whole text must be an integer that fits an int: " 16 " gives 16, while an empty text,
    // "16.5" or a number too large gives 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

TEventPickerDialog::TEventPickerDialog(QWidget* owner, const QString& name, const QSize& size,
                                       const TEventCandidateInputs& inputs, TImageList* images)
    : QDialog(owner), FInputs(inputs), FImages(images)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Events"));
    resize(size);
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(5, 5, 5, 5);
    lvEvent = new QTreeWidget(this);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    SetEventPickerColumns(lvEvent, inputs.Edition);
    FLayout->addWidget(lvEvent, 1);
    auto* bottom = new QHBoxLayout;
    lblFee = new QLabel(QStringLiteral("Fee:"), this);
    lblFee->setObjectName(QStringLiteral("lblFee"));
    edtFee = new QLineEdit(this);
    edtFee->setObjectName(QStringLiteral("edtFee"));
    auto* Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    auto* Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    bottom->addWidget(lblFee);
    bottom->addWidget(edtFee);
    bottom->addStretch();
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    FLayout->addLayout(bottom);
    // The lambda calls the virtual method at the time of the click, when the derived picker is
    // fully built, so its own Button1Click runs. Cancel needs no such step and rejects directly.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // The field starts with a zero amount. In edition 6 it is hidden but keeps this text, and
    // ReadFee still reads it on OK.
    edtFee->setText(AmountToText(Currency(0)));
    if (inputs.Edition == 6) {
        lblFee->hide();
        edtFee->hide();
    }
}

TEventPickerDialog::~TEventPickerDialog() = default;

void TEventPickerDialog::showEvent(QShowEvent* event)
{
    // The design's gender column held "Women" but cut "Any Gender" to "Any Gen…".
    FitColumnsToContents(lvEvent);
    QDialog::showEvent(event);
}

void TEventPickerDialog::AddOwnList(QWidget* list)
{
    // The candidate list gives up its stretch so that the inserted list takes the spare height.
    // Index 1 lies between lvEvent at 0 and the row with the fee and buttons.
    FLayout->setStretchFactor(lvEvent, 0);
    FLayout->insertWidget(1, list, 1);
    // Tabbed to where it stands: after the candidates, before the fee.
    setTabOrder(lvEvent, list);
    setTabOrder(list, edtFee);
}

TEventCandidate TEventPickerDialog::AddCandidateRow(int gender, int eventType, const QString& level, int minAge,
                                                    int maxAge, int minWeight, int maxWeight, int contestTime,
                                                    int grading, int subGrading, const QString& caption)
{
    // In the order of the candidate's fields.
    const TEventCandidate c{gender,    eventType,   level,   minAge,     maxAge,  minWeight,
                            maxWeight, contestTime, grading, subGrading, caption, {}};
    AddEventPickerRow(lvEvent, FImages, FInputs, c);
    // The candidate is handed back for a picker that derives more from it, as TfrmPickEvent2 does
    // with the category name.
    return c;
}

bool TEventPickerDialog::ReadFee(Currency& fee)
{
    if (ReadEventPickerFee(edtFee->text(), fee))
        return true;
    MessageDlg(QStringLiteral("Invalid amount entered"), TMsgDlgType::mtError, mbOK);
    edtFee->setFocus();
    return false;
}

TfrmPickEvent::TfrmPickEvent(QWidget* owner, const TEventCandidateInputs& inputs, TImageList* images,
                             const TEventListSource& eventList)
    : TEventPickerDialog(owner, QStringLiteral("frmPickEvent"), QSize(432, 350), inputs, images)
{
    // The rows follow the order in which EventCandidates returns the codes. AddEvent is public, so
    // further rows can be added in the same way later.
    for (const TEventCandidate& c : EventCandidates(inputs, TEventPickerKind::Codes, eventList))
        AddEvent(c.Gender, c.EventType, c.Level, c.MinAge, c.MaxAge, c.MinWeight, c.MaxWeight, c.ContestTime, c.Grading,
                 c.SubGrading, c.Caption);
}

TfrmPickEvent::~TfrmPickEvent() = default;

void TfrmPickEvent::AddEvent(int gender, int eventType, const QString& level, int minAge, int maxAge, int minWeight,
                             int maxWeight, int contestTime, int grading, int subGrading, const QString& caption)
{
    AddCandidateRow(gender, eventType, level, minAge, maxAge, minWeight, maxWeight, contestTime, grading, subGrading,
                    caption);
}

void TfrmPickEvent::Button1Click()
{
    // The parsed amount is used only as a check and then dropped. A bad fee keeps the dialog open
    // with the ticks intact; a good one closes it, and no event is made here.
    Currency fee;
    if (ReadFee(fee))
        accept();
}
