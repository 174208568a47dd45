/*
 * Edits the weights of one event and the scoring format of its main draw. SetEvent loads an event
 * into the controls and ApplyChanges checks them and writes them back, deriving the event's name
 * from the weights. WalkList joins the two: it stores the current event first and then loads the
 * one from the neighbouring row of LV. The buttons and, through eventFilter and FormKeyDown, the
 * Page Up and Page Down keys all end there. LV and Event belong to the caller and have to outlive
 * their use here.
 */
#include "setup/events/judo/JudoEventProperties.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kJudoEventHelpContext = 11020;
constexpr int kJudoPicturePrevious = 112;
constexpr int kJudoPictureNext = 113;

// The pointer is wrapped as void*, the type ChosenScoringFormat asks for. A null pointer is a
// valid value and stands for the tournament default.
QVariant ScoringFormatData(TScoringFormat* format)
{
    return QVariant::fromValue(static_cast<void*>(format));
}

// No selection and the default entry both give null, so callers need not tell them apart.
TScoringFormat* ChosenScoringFormat(const QComboBox* box)
{
    return box->currentIndex() < 0 ? nullptr : static_cast<TScoringFormat*>(box->currentData().value<void*>());
}

QSpinBox* JudoWeightField(QWidget* parent, const char* name)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    // 0 is part of the range because it means "no limit on this side", as JudoWeightLabel reads
    // it.
    field->setRange(0, 200);
    field->setValue(0);
    return field;
}

} // namespace

QString JudoWeightLabel(int minWeight, int maxWeight)
{
    // The test for both weights has to come first, as the later ones look at one side: 60 and 66
    // would otherwise come out as "-66 kg". With 0 and 60 this test fails and the next gives "-60
    // kg".
    if (minWeight != 0 && maxWeight != 0)
        return QStringLiteral("%1-%2 kg").arg(minWeight).arg(maxWeight);
    if (maxWeight != 0)
        return QStringLiteral("-%1 kg").arg(maxWeight);
    if (minWeight != 0)
        return QStringLiteral("+%1 kg").arg(minWeight);
    return QString();
}

TfrmJudoEventProperties::TfrmJudoEventProperties(QWidget* parent, TImageList* images)
    : TSetupForm(parent, QStringLiteral("Event Properties"))
{
    setObjectName(QStringLiteral("frmJudoEventProperties"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    resize(370, 406);
    SetHelpContext(this, kJudoEventHelpContext);
    FLayout->setContentsMargins(5, 5, 5, 5);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* grid = new QGridLayout(TabSheet1);
    edtMinWeight = JudoWeightField(TabSheet1, "edtMinWeight");
    edtMaxWeight = JudoWeightField(TabSheet1, "edtMaxWeight");
    cbScoringFormat = new QComboBox(TabSheet1);
    cbScoringFormat->setObjectName(QStringLiteral("cbScoringFormat"));
    cbScoringFormat->setMaxVisibleItems(15);
    lblMinWeight = new QLabel(QStringLiteral("Min. Weight:"), TabSheet1);
    lblMinWeight->setObjectName(QStringLiteral("lblMinWeight"));
    lblMinWeight->setBuddy(edtMinWeight);
    lblMaxWeight = new QLabel(QStringLiteral("Max. Weight:"), TabSheet1);
    lblMaxWeight->setObjectName(QStringLiteral("lblMaxWeight"));
    lblMaxWeight->setBuddy(edtMaxWeight);
    auto* lblScoring = new QLabel(QStringLiteral("Scoring:"), TabSheet1);
    lblScoring->setBuddy(cbScoringFormat);
    grid->addWidget(lblMinWeight, 0, 0);
    grid->addWidget(edtMinWeight, 0, 1);
    grid->addWidget(lblMaxWeight, 1, 0);
    grid->addWidget(edtMaxWeight, 1, 1);
    grid->addWidget(lblScoring, 2, 0);
    grid->addWidget(cbScoringFormat, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("General"));
    FLayout->addWidget(PageControl1, 1);

    // Called after the pages are in the layout, so that the footer is the last item, where the
    // code below looks for it.
    AddFooter(true, "Button1", "Button2", "Button3");
    btnPrevious = new QPushButton(this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnNext = new QPushButton(this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    for (QPushButton* button : {btnPrevious, btnNext}) {
        // Keeps Enter from walking to another event when one of these buttons has the focus.
        button->setAutoDefault(false);
        button->setIconSize(QSize(16, 16));
    }
    btnPrevious->setToolTip(QStringLiteral("Previous"));
    btnNext->setToolTip(QStringLiteral("Next"));
    btnPrevious->setIcon(images ? QIcon(images->Picture(kJudoPicturePrevious))
                                : style()->standardIcon(QStyle::SP_ArrowUp));
    btnNext->setIcon(images ? QIcon(images->Picture(kJudoPictureNext)) : style()->standardIcon(QStyle::SP_ArrowDown));
    // The footer is the last row of the frame: the walking buttons stand at its left.
    if (auto* footer = qobject_cast<QHBoxLayout*>(FLayout->itemAt(FLayout->count() - 1)->layout())) {
        // Both are inserted at position 0, so the second pushes the first to the right: the row
        // starts with Previous, then Next.
        footer->insertWidget(0, btnNext);
        footer->insertWidget(0, btnPrevious);
    }
    connect(btnPrevious, &QPushButton::clicked, this, &TfrmJudoEventProperties::btnPreviousClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmJudoEventProperties::btnNextClick);

    // FormCreate
    PageControl1->setCurrentIndex(0);
    // For other sports the weight fields are hidden but still loaded, checked and stored.
    const bool judo = ::Tournament && ::Tournament->FSport == spJudo;
    for (QWidget* w : std::initializer_list<QWidget*>{lblMinWeight, edtMinWeight, lblMaxWeight, edtMaxWeight})
        w->setVisible(judo);
    // Has to stay the first entry: SetEvent falls back to index 0 when the stage's format is not
    // in the list.
    cbScoringFormat->addItem(QStringLiteral("<Use tournament default>"), ScoringFormatData(nullptr));
    if (::Tournament)
        for (TScoringFormat* format : *::Tournament->ScoringFormats)
            cbScoringFormat->addItem(format->FName, ScoringFormatData(format));
    cbScoringFormat->setCurrentIndex(0);

    // The dialog sees Page Up and Page Down before its controls do (a spin box would step by them).
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TfrmJudoEventProperties::~TfrmJudoEventProperties() = default;

// Looked up afresh at each call, so it follows Event when the dialog walks to another row. Callers
// have to expect null.
TStage* TfrmJudoEventProperties::MainDrawStage() const
{
    return Event ? Event->FStages->ItemByStageType(stMainDraw) : nullptr;
}

// Overwrites the controls without asking, so edits have to be stored before it is called for
// another event. With null the controls keep their old contents, and ApplyChanges then refuses.
void TfrmJudoEventProperties::SetEvent(TEvent* aEvent)
{
    Event = aEvent;
    if (!Event)
        return;
    edtMinWeight->setValue(Event->FMinWeight);
    edtMaxWeight->setValue(Event->FMaxWeight);
    // The weight category plays with its main draw's scoring format; without a main draw the combo shows
    // the tournament default and stores nowhere.
    const TStage* stage = MainDrawStage();
    const int index = FindItemData(cbScoringFormat, ScoringFormatData(stage ? stage->FScoringFormat : nullptr));
    cbScoringFormat->setCurrentIndex(index < 0 ? 0 : index);
}

// Returns false when nothing was stored; WalkList then stays on the current event.
bool TfrmJudoEventProperties::ApplyChanges()
{
    if (!Event)
        return false;
    const int minWeight = edtMinWeight->value();
    const int maxWeight = edtMaxWeight->value();
    // With both at 0 the label would be empty and the event would have no name. One weight is
    // enough.
    if (minWeight == 0 && maxWeight == 0) {
        // A hidden field cannot take the focus, so in that case the message is given without one.
        ShowFieldError(QStringLiteral("Please enter a minimum or maximum weight."),
                       edtMinWeight->isVisible() ? edtMinWeight : nullptr);
        return false;
    }
    Event->FMinWeight = minWeight;
    Event->FMaxWeight = maxWeight;
    Event->FName = JudoWeightLabel(minWeight, maxWeight);
    Event->Save();
    if (TStage* stage = MainDrawStage()) {
        TScoringFormat* format = ChosenScoringFormat(cbScoringFormat);
        // The stage is saved only when its format really changes; the event above is saved in any
        // case.
        if (stage->FScoringFormat != format) {
            stage->SetScoringFormat(format);
            stage->Save();
        }
    }
    return true;
}

void TfrmJudoEventProperties::WalkList(int step)
{
    // Storing comes first, since loading the next event replaces what was typed. Without a list,
    // Previous and Next still store but stay on the event.
    if (!ApplyChanges() || !LV)
        return;
    // When there is no row to step to, the dialog stays on the event just stored. The row data has
    // to be the void* that the caller's list put in column 0.
    if (QTreeWidgetItem* next = StepListRow(LV, step))
        SetEvent(static_cast<TEvent*>(next->data(0, Qt::UserRole).value<void*>()));
}

void TfrmJudoEventProperties::btnPreviousClick()
{
    WalkList(-1);
}

void TfrmJudoEventProperties::btnNextClick()
{
    WalkList(1);
}

bool TfrmJudoEventProperties::FormKeyDown(int key)
{
    // The key counts as handled even when the weights were refused and the dialog did not move.
    if (key == Qt::Key_PageUp)
        btnPreviousClick();
    else if (key == Qt::Key_PageDown)
        btnNextClick();
    else
        return false;
    return true;
}

bool TfrmJudoEventProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out so that Page Up and Page Down on the numeric keypad work
        // too; with Shift, Ctrl or Alt the key passes on. Returning true stops the event before it
        // reaches the control.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && FormKeyDown(key->key()))
            return true;
    }
    return TSetupForm::eventFilter(watched, event);
}
