#include "setup/events/pickers/EventPicker.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString NumberText(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

void SetEventPickerColumns(QTreeWidget* list, int edition)
{
    QStringList captions = {QStringLiteral("Name"), QStringLiteral("Gender"), QStringLiteral("Type"),
                            QStringLiteral("Level"), QStringLiteral("Min"), QStringLiteral("Max")};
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
    if (edition == 6)
        list->setColumnHidden(3, true);
}

void AddEventPickerRow(QTreeWidget* list, TImageList* images, const TEventCandidateInputs& inputs,
                       const TEventCandidate& c)
{
    auto* item = new QTreeWidgetItem(list);
    if (images)
        item->setIcon(0, QIcon(images->Picture(EventPickerRowImage)));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setText(0, CandidateCaption(inputs.Organization, inputs.Sport, c));
    const QString texts[EventPickerSubTexts] = {GenderName(c.Gender),    GameTypeName(c.EventType),
                                                c.Level,                 NumberText(c.MinAge),
                                                NumberText(c.MaxAge),    NumberText(c.MinWeight),
                                                NumberText(c.MaxWeight), NumberText(c.ContestTime),
                                                NumberText(c.Grading),   NumberText(c.SubGrading)};
    for (int i = 0; i < EventPickerSubTexts; ++i)
        item->setText(1 + i, texts[i]);
}

bool ReadEventPickerFee(const QString& text, Currency& fee)
{
    return TryStrToCurr(text.trimmed(), fee, FormatSettings());
}

TfrmPickEvent::TfrmPickEvent(QWidget* owner, const TEventCandidateInputs& inputs, TImageList* images,
                             const TEventListSource& eventList)
    : QDialog(owner), FInputs(inputs), FImages(images)
{
    setObjectName(QStringLiteral("frmPickEvent"));
    setWindowTitle(QStringLiteral("Events"));
    resize(432, 350);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    lvEvent = new QTreeWidget(this);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    SetEventPickerColumns(lvEvent, inputs.Edition);
    layout->addWidget(lvEvent, 1);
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
    layout->addLayout(bottom);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    edtFee->setText(AmountToText(Currency(0)));
    if (inputs.Edition == 6) {
        lblFee->hide();
        edtFee->hide();
    }
    for (const TEventCandidate& c : EventCandidates(inputs, TEventPickerKind::Codes, eventList))
        AddEvent(c.Gender, c.EventType, c.Level, c.MinAge, c.MaxAge, c.MinWeight, c.MaxWeight, c.ContestTime,
                 c.Grading, c.SubGrading, c.Caption);
}

TfrmPickEvent::~TfrmPickEvent() = default;

void TfrmPickEvent::AddEvent(int gender, int eventType, const QString& level, int minAge, int maxAge, int minWeight,
                             int maxWeight, int contestTime, int grading, int subGrading, const QString& caption)
{
    TEventCandidate c;
    c.Gender = gender;
    c.EventType = eventType;
    c.Level = level;
    c.MinAge = minAge;
    c.MaxAge = maxAge;
    c.MinWeight = minWeight;
    c.MaxWeight = maxWeight;
    c.ContestTime = contestTime;
    c.Grading = grading;
    c.SubGrading = subGrading;
    c.Caption = caption;
    AddEventPickerRow(lvEvent, FImages, FInputs, c);
}

void TfrmPickEvent::Button1Click()
{
    Currency fee;
    if (!ReadEventPickerFee(edtFee->text(), fee)) {
        MessageDlg(QStringLiteral("Invalid amount entered"), TMsgDlgType::mtError, mbOK);
        edtFee->setFocus();
        return;
    }
    accept();
}
