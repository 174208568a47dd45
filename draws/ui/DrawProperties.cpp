/*
 * Shows one draw's settings and applies the edited values, either in place or by building the draw
 * anew. The type decides the sizes on offer, and type and size decide the playoff and consolation
 * lists, so changes run from TypeChanged through FillSizes to UpdateControls. FUpdating mutes the
 * combo signals while code fills or selects lines. SetDraw must supply the draw before ApplyDraw
 * can do anything. ApplyDraw validates, asks, reshapes the draw through DM, reloads it, and
 * finally reconnects rows of other draws to its new links.
 */
#include "draws/ui/DrawProperties.h"

#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "draws/ui/DrawDialogParts.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

using namespace draw_dialogs;

namespace {

// The code handed to the tournament's UpdateStatus before a draw's shape changes.
constexpr int DrawChangeStatus = 201;
// The two organisation numbers for which the Grading page is shown, each with its own list of
// gradings.
constexpr int GradingOrganization1 = 64;
constexpr int GradingOrganization2 = 131;

// Both round robin types are resized in place: ApplyDraw neither rebuilds them nor asks for a
// confirmation when just their size changes.
bool IsRoundRobinType(int type)
{
    return type == dtRoundRobin || type == dtRoundRobinHomeAndAway;
}

// The draw size before ">" of a qualifying draw's size text, or the whole text's number.
int DrawSizeOf(const QString& sizeText)
{
    // "32 > 8" gives 32 and "16" gives 16, since section returns the whole text when there is no
    // ">".
    return sizeText.section(QLatin1Char('>'), 0, 0).trimmed().toInt();
}

void AddSizes(QComboBox* combo, std::initializer_list<int> sizes)
{
    for (const int size : sizes)
        combo->addItem(QString::number(size), size);
}

void AddSizeRange(QComboBox* combo, int from, int to, int step = 1)
{
    // The upper end is included when the steps meet it: 4 to 32 in steps of 4 gives eight lines,
    // the last one 32.
    for (int size = from; size <= to; size += step)
        combo->addItem(QString::number(size), size);
}

// Offers the value with its text when the list lacks it: a draw made under another organisation, sport or
// edition keeps what it is, and the dialog shows it as it is.
void OfferValue(QComboBox* combo, int value, const QString& text)
{
    // The search goes by value, so a value already listed keeps its own text. An empty text shows
    // the bare number.
    if (combo->findData(value) < 0)
        combo->addItem(text.isEmpty() ? QString::number(value) : text, value);
}

// The bits of the columns the list does not show (the organisation's profile hides them).
int UnlistedColumns(const QTreeWidget* list, int mask)
{
    // Each listed column's bit is struck from the mask. With mask 96 and a list that shows bit 32
    // but not 64, the result is 64.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        mask &= ~list->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return mask;
}

// Restores the arrow when the apply ends, whichever way.
struct TBusyCursor {
    // Message boxes opened during the apply appear while this cursor is set.
    TBusyCursor() { SetScreenCursor(Qt::WaitCursor); }
    ~TBusyCursor() { SetScreenCursor(Qt::ArrowCursor); }
};

} // namespace

// Builds the pages, fills the lists that depend on organisation and sport alone, and connects the
// signals last. Organisation and sport are read at construction, so these lists keep following the
// tournament that was open then.
TfrmDrawProperties::TfrmDrawProperties(QWidget* parent)
    : QDialog(parent), DrawColumns(std::make_unique<TDrawColumns>(nullptr))
{
    setObjectName(QStringLiteral("frmDrawProperties"));
    setWindowTitle(QStringLiteral("Draw Properties"));
    DrawColumns->Init();
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    auto* general = new QWidget(PageControl);
    general->setObjectName(QStringLiteral("tsGeneral"));
    PageControl->addTab(general, QStringLiteral("General"));
    auto* form = new QFormLayout(general);
    lblEvent = new QLabel(general);
    lblEvent->setObjectName(QStringLiteral("lblEvent"));
    form->addRow(lblEvent);
    edtName = new QLineEdit(general);
    edtName->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("Name:"), edtName);
    cbType = NamedCombo(general, "cbType");
    form->addRow(QStringLiteral("Type:"), cbType);
    cbSize = NamedCombo(general, "cbSize");
    form->addRow(QStringLiteral("Size:"), cbSize);
    cbStage = NamedCombo(general, "cbStage");
    form->addRow(QStringLiteral("Stage:"), cbStage);
    // The label is kept along with its combo so that UpdateControls can grey or hide the two
    // together.
    const auto labelled = [general, form](const QString& text, QLabel*& label, QComboBox*& combo, const char* name) {
        label = new QLabel(text, general);
        combo = NamedCombo(general, name);
        form->addRow(label, combo);
    };
    labelled(QStringLiteral("Consolation:"), lblConsolation, cbConsolation, "cbConsolation");
    labelled(QStringLiteral("Last feed-in:"), lblLastFeedIn, cbLastFeedIn, "cbLastFeedIn");
    labelled(QStringLiteral("Playoff:"), lblPlayoffSize, cbPlayoffSize, "cbPlayoffSize");
    labelled(QStringLiteral("Cons. Playoff:"), lblConsolationPlayoffSize, cbConsolationPlayoffSize,
             "cbConsolationPlayoffSize");
    labelled(QStringLiteral("Rounds:"), lblDrawRounds, cbDrawRounds, "cbDrawRounds");
    udPosition = new QSpinBox(general);
    udPosition->setObjectName(QStringLiteral("udPosition"));
    // The spin box clamps to this range, so a position above 1000 would show as 1000.
    udPosition->setRange(0, 1000);
    form->addRow(QStringLiteral("Position:"), udPosition);

    auto* layoutPage = new QWidget(PageControl);
    layoutPage->setObjectName(QStringLiteral("tsLayout"));
    PageControl->addTab(layoutPage, QStringLiteral("Layout"));
    auto* layoutForm = new QFormLayout(layoutPage);
    cbFooter = NamedCombo(layoutPage, "cbFooter");
    layoutForm->addRow(QStringLiteral("Footer:"), cbFooter);
    lvColumns = new QTreeWidget(layoutPage);
    lvColumns->setObjectName(QStringLiteral("lvColumns"));
    lvColumns->setHeaderHidden(true);
    lvColumns->setRootIsDecorated(false);
    layoutForm->addRow(QStringLiteral("Columns:"), lvColumns);

    tsGrading = new QWidget(PageControl);
    tsGrading->setObjectName(QStringLiteral("tsGrading"));
    PageControl->addTab(tsGrading, QStringLiteral("Grading"));
    auto* gradingForm = new QFormLayout(tsGrading);
    cbGrading = NamedCombo(tsGrading, "cbGrading");
    gradingForm->addRow(QStringLiteral("Grading:"), cbGrading);

    const TButtonRow row = AddButtonRow(this, layout);
    btnApply = row.btnApply;
    btnCancel = row.btnCancel;
    btnOK = row.btnOK;

    // The fixed lists.
    const int org = DialogOrganization();
    const int sport = DialogSport();
    // Elimination must stay the first line: UpdateControls recognises it by index 0 when it opens
    // the consolation playoff.
    cbType->addItem(QStringLiteral("Elimination"), int(dtElimination));
    cbType->addItem(QStringLiteral("Round Robin"), int(dtRoundRobin));
    if (org != KOrganizationLTA) {
        cbType->addItem(QStringLiteral("Monrad"), int(dtMonrad));
        cbType->addItem(QStringLiteral("Round Robin - Home and Away"), int(dtRoundRobinHomeAndAway));
    }
    cbType->addItem(QStringLiteral("Compass"), int(dtCompass));
    cbType->addItem(QStringLiteral("Qualifying Draw"), int(dtQualifying));
    cbType->addItem(QStringLiteral("Matchplay"), int(dtMatchplay));
    if (org != KOrganizationLTA)
        cbType->addItem(QStringLiteral("Continuous Feed-in"), int(dtContinuousFeedIn));
    if (org == KOrganizationTennisAustralia)
        cbType->addItem(QStringLiteral("AMT"), int(dtAMT));
    if (org == 16)
        cbType->addItem(QStringLiteral("Ranking System 16/5"), int(dtRankingSystem16_5));
    if (sport == spBadminton || sport == spTableTennis)
        cbType->addItem(QStringLiteral("Swiss Ladder"), int(dtSwissLadder));
    if (sport == spBadminton || sport == 11 || sport == 16)
        cbType->addItem(QStringLiteral("Double Elimination"), int(dtDoubleElimination));
    if (sport == spTableTennis)
        cbType->addItem(QStringLiteral("Progressive Knockout"), int(dtProgressiveKnockout));
    cbType->setCurrentIndex(0);

    cbLastFeedIn->addItem(QString(), 0);
    for (const int round : {64, 32, 16})
        cbLastFeedIn->addItem(QString::asprintf("R%d", round), round);
    cbLastFeedIn->addItem(QStringLiteral("QF"), 8);
    cbLastFeedIn->addItem(QStringLiteral("SF"), 4);
    cbLastFeedIn->addItem(QStringLiteral("Final"), 2);
    // The plain numbers repeat the values 0, 2, 4 and 8 of the lines above. A search by value
    // finds the first match, so 8 selects "QF" and not "8".
    for (int round = 0; round <= 15; ++round)
        cbLastFeedIn->addItem(QString::number(round), round);
    cbConsolationPlayoffSize->addItem(QStringLiteral("<None>"), 0);
    cbConsolationPlayoffSize->addItem(QString::asprintf("Top %d", 4), 4);
    AddSizeRange(cbDrawRounds, 1, 8);
    cbFooter->addItem(QStringLiteral("<None>"), 0);
    cbFooter->addItem(QStringLiteral("Seeding"), 1);
    cbGrading->addItem(QStringLiteral("<None>"), 0);
    if (org == GradingOrganization1) {
        cbGrading->addItem(QStringLiteral("Normal"), 1);
        cbGrading->addItem(QStringLiteral("SM2"), 2);
        cbGrading->addItem(QStringLiteral("SM1"), 3);
    } else if (org == GradingOrganization2) {
        // The values run on from 11: "G1" is 11, "G4" is 14 and "U10 G4" is 18. The order of the
        // texts is therefore part of the stored meaning.
        int value = 11;
        for (const char* text : {"G1", "G2", "G3", "G4", "U10 G1", "U10 G2", "U10 G3", "U10 G4"})
            cbGrading->addItem(QLatin1String(text), value++);
    }
    // Hiding the page does not empty the combo; ApplyDraw still reads the grading from it.
    PageControl->setTabVisible(PageControl->indexOf(tsGrading),
                               org == GradingOrganization1 || org == GradingOrganization2);
    FillDrawColumnList(lvColumns, *DrawColumns, 0);
    // Fills the size list and the lists that depend on it once, before any signal is connected.
    TypeChanged();

    connect(cbType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            TypeChanged();
    });
    // The playoff combo is left out because no other control depends on its value.
    for (QComboBox* combo : {cbSize, cbConsolation, cbLastFeedIn, cbConsolationPlayoffSize})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!FUpdating)
                UpdateControls();
        });
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyDraw(); });
    // Apply leaves the dialog open, while OK closes it when ApplyDraw succeeds. After a refusal
    // the user can correct the input.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ApplyDraw())
            accept();
    });
}

// Defined where TDrawColumns is complete, as the unique_ptr needs for deleting it.
TfrmDrawProperties::~TfrmDrawProperties() = default;

// "32 > 8" gives 8. A text without ">" or without a number after it gives -1, which is below every
// real end size.
int TfrmDrawProperties::EndSizeOf(const QString& sizeText)
{
    const int at = sizeText.indexOf(QLatin1Char('>'));
    if (at < 0)
        return -1;
    bool ok = false;
    const int value = sizeText.mid(at + 1).trimmed().toInt(&ok);
    return ok ? value : -1;
}

void TfrmDrawProperties::FillSizes(int type)
{
    // The former value is put back at the end, so a call made while FUpdating is already set does
    // not unmute the signals too early.
    const bool wasUpdating = std::exchange(FUpdating, true);
    cbSize->clear();
    int selected = -1;
    switch (type) {
    case dtElimination:
        AddSizes(cbSize, {2, 4, 8, 16, 32, 64, 128, 256, 512});
        selected = 32;
        break;
    case dtMonrad:
        AddSizes(cbSize, {4, 8, 16, 32, 64, 128});
        selected = 16;
        break;
    case dtCompass:
        AddSizes(cbSize, {4, 8, 16, 32});
        if (DialogOrganization() != KOrganizationLTA)
            AddSizes(cbSize, {64});
        selected = 4;
        break;
    case dtQualifying:
        // Several lines share one value: "32 > 16" and "32 > 8" both carry 32. The end size lives
        // in the text alone, which is why the first line is chosen by index and not by value.
        for (const QString& text : QualifyingSizeTexts())
            cbSize->addItem(text, DrawSizeOf(text));
        cbSize->setCurrentIndex(0);
        break;
    case dtMatchplay:
        AddSizeRange(cbSize, 4, 32, 4);
        selected = 20;
        break;
    case dtContinuousFeedIn:
        AddSizes(cbSize, {16, 32});
        selected = 16;
        break;
    case dtAMT:
        AddSizes(cbSize, {32, 64});
        selected = 32;
        break;
    case dtRankingSystem16_5:
        AddSizes(cbSize, {16});
        selected = 16;
        break;
    case dtProgressiveKnockout:
        AddSizes(cbSize, {8, 16, 32});
        selected = 8;
        break;
    case dtSwissLadder:
        AddSizeRange(cbSize, 6, 100);
        selected = 16;
        break;
    case dtDoubleElimination:
        AddSizes(cbSize, {4, 8, 16, 32, 64});
        selected = 4;
        break;
    // These types offer no sizes; the draw's own size may still be added below.
    case dtNone:
    case 16:
        break;
    // Round robins, and any type without a case of its own, get 2 to 48 with 5 preselected.
    default:
        AddSizeRange(cbSize, 2, 48);
        selected = 5;
        break;
    }
    if (selected > 0)
        SelectComboValue(cbSize, selected);
    // Adds the size the draw already has when the list lacks it. A round robin of 60 lies outside
    // 2 to 48 and gets an extra line here, so that SetDraw can select it.
    if (Draw && type == Draw->FDrawType && OwnSizeIndex() < 0)
        cbSize->addItem(Draw->DrawSizeString(), Draw->FDrawSize);
    FUpdating = wasUpdating;
}

// Text and value must both match. For a qualifying draw "32 > 8" the value 32 alone would already
// stop at "32 > 16".
int TfrmDrawProperties::OwnSizeIndex() const
{
    if (!Draw)
        return -1;
    const QString own = Draw->DrawSizeString();
    for (int i = 0; i < cbSize->count(); ++i)
        if (cbSize->itemText(i) == own && cbSize->itemData(i).toInt() == Draw->FDrawSize)
            return i;
    return -1;
}

bool TfrmDrawProperties::ShowsOwnShape() const
{
    // The test for a selected line is needed: with nothing selected and no own line, both indexes
    // are -1 and would count as equal.
    return Draw && ComboValue(cbType, 0) == Draw->FDrawType && cbSize->currentIndex() >= 0 &&
           cbSize->currentIndex() == OwnSizeIndex();
}

void TfrmDrawProperties::TypeChanged()
{
    FillSizes(ComboValue(cbType, 0));
    UpdateControls();
}

// Rebuilds the playoff and consolation lists for the chosen type and size, puts the earlier
// choices back where they are still offered, and sets which controls are enabled. Disabled combos
// end on their first line, so ApplyDraw reads 0 from them.
void TfrmDrawProperties::UpdateControls()
{
    // Clearing and filling the combos emits their change signals, which would otherwise call this
    // method again halfway through.
    const bool wasUpdating = std::exchange(FUpdating, true);
    const int org = DialogOrganization();
    const int type = ComboValue(cbType, 0);
    const int size = ComboValue(cbSize, 0);
    // Both choices are noted before the lists are cleared, because clearing loses the selection.
    const int playoffBefore = ComboValue(cbPlayoffSize, 0);
    const int consolationBefore = ComboValue(cbConsolation, 0);
    // The draw's own settings stay offered, and their lists open, while its own type and size are chosen,
    // even where this organisation's or sport's lists lack them: an unchanged OK then leaves the draw as it is.
    const bool own = ShowsOwnShape();
    const int ownConsolation = own ? Draw->FConsolation : int(ctNone);
    const int ownPlayoff = own ? Draw->FPlayOffSize : 0;
    const auto topText = [](int top) { return QString::asprintf("Top %d", top); };

    const bool swiss = type == dtSwissLadder;
    lblDrawRounds->setVisible(swiss);
    cbDrawRounds->setVisible(swiss);
    if (!swiss)
        cbDrawRounds->setCurrentIndex(0);
    else if (own && Draw->FDrawRounds > 0)
        OfferValue(cbDrawRounds, Draw->FDrawRounds, QString());

    // Leaves "<None>" as the first line, the one a disabled playoff combo falls back to.
    const auto noPlayoff = [this] {
        cbPlayoffSize->clear();
        cbPlayoffSize->addItem(QStringLiteral("<None>"), 0);
        cbPlayoffSize->setCurrentIndex(0);
    };
    const auto addTop = [this](int top) { cbPlayoffSize->addItem(QString::asprintf("Top %d", top), top); };
    if (type == dtElimination) {
        noPlayoff();
        cbPlayoffSize->setEnabled(size >= 4);
        if (size >= 4) {
            // A playoff is offered up to the draw size itself: size 16 gets 4, 8 and 16, or just 4
            // under the LTA organisation.
            for (const int playoff : {4, 8, 16, 32, 64})
                if (size > playoff - 1 && (playoff == 4 || org != KOrganizationLTA))
                    cbPlayoffSize->addItem(PlayOffPlacesText(playoff), playoff);
        }
        cbConsolation->clear();
        cbConsolation->addItem(QStringLiteral("<None>"), int(ctNone));
        cbConsolation->addItem(QStringLiteral("First Round"), int(ctFirstRound));
        cbConsolation->addItem(QStringLiteral("First Match"), int(ctFirstMatch));
        cbConsolation->addItem(QStringLiteral("Full Feed-In"), int(ctFullFeedIn));
        cbConsolation->addItem(QStringLiteral("Custom"), int(ctCustom));
        if (org != KOrganizationLTA)
            cbConsolation->addItem(QStringLiteral("Triple Plate"), int(ctTriplePlate));
        if (DialogSport() == spJudo) {
            cbConsolation->addItem(QStringLiteral("Repechage (Semi finalist)"), int(ctRepechageSemiFinalist));
            cbConsolation->addItem(QStringLiteral("Repechage (All rounds)"), int(ctRepechageAllRounds));
        }
        if (ownConsolation != ctNone)
            OfferValue(cbConsolation, ownConsolation, ConsolationTypeName(ownConsolation));
        // When the earlier consolation is gone from the new list nothing is selected; it then
        // counts as 0 and is moved to the first line further down.
        SelectComboValue(cbConsolation, consolationBefore);
        const int consolation = ComboValue(cbConsolation, 0);
        // Triple Plate replaces the places list with its own. At size 64 it offers "Top 4" and
        // "Top 8"; below 64 the combo is disabled and ends on "<None>".
        if (consolation == ctTriplePlate) {
            noPlayoff();
            if (size > 3)
                addTop(4);
            if (size > 63)
                addTop(8);
            cbPlayoffSize->setEnabled(size >= 64);
        } else if (consolation == ctRepechageSemiFinalist || consolation == ctRepechageAllRounds) {
            cbPlayoffSize->setEnabled(false);
        }
        // The draw's own playoff reopens a list the rules above have closed. Such a list is first
        // reduced to "<None>", so it offers nothing but that and the own value.
        if (ownPlayoff > 0) {
            if (!cbPlayoffSize->isEnabled())
                noPlayoff();
            cbPlayoffSize->setEnabled(true);
            OfferValue(cbPlayoffSize, ownPlayoff,
                       consolation == ctTriplePlate ? topText(ownPlayoff) : PlayOffPlacesText(ownPlayoff));
        }
        // Below 8 entries no consolation can be chosen, unless the draw already has one.
        if (size < 8 && ownConsolation == ctNone) {
            cbConsolation->setEnabled(false);
            cbConsolation->setCurrentIndex(0);
        } else {
            cbConsolation->setEnabled(true);
        }
    } else if (type == dtQualifying) {
        const int endSize = EndSizeOf(cbSize->currentText());
        // A playoff is offered where it exceeds the number of qualifiers. "32 > 8" gives "Top 16"
        // and "Top 32", while "32 > 2" also gives "Top 4" and "Top 8". Other sizes, such as 128,
        // get no playoff.
        if (size == 4 || size == 8 || size == 16 || size == 32 || size == 64) {
            noPlayoff();
            cbPlayoffSize->setEnabled(true);
            if (size > 3 && endSize < 4)
                addTop(4);
            if (size > 7 && endSize < 8)
                addTop(8);
            if (size > 15 && endSize < 16)
                addTop(16);
            if (size >= 32 && endSize < 32)
                addTop(32);
        } else {
            cbPlayoffSize->setEnabled(false);
        }
        if (ownPlayoff > 0) {
            if (!cbPlayoffSize->isEnabled())
                noPlayoff();
            cbPlayoffSize->setEnabled(true);
            OfferValue(cbPlayoffSize, ownPlayoff, topText(ownPlayoff));
        }
        // Closed first and reopened below, either for the organisation that offers it or for a
        // consolation the draw already has.
        cbConsolation->setEnabled(false);
        const bool offered = org == KOrganizationTennisAustralia && size > 3;
        if (offered || ownConsolation != ctNone) {
            cbConsolation->setEnabled(true);
            cbConsolation->clear();
            cbConsolation->addItem(QStringLiteral("<None>"), int(ctNone));
            if (offered) {
                cbConsolation->addItem(QStringLiteral("Full Feed-In"), int(ctFullFeedIn));
                cbConsolation->addItem(QStringLiteral("Custom"), int(ctCustom));
            }
            if (ownConsolation != ctNone)
                OfferValue(cbConsolation, ownConsolation, ConsolationTypeName(ownConsolation));
            SelectComboValue(cbConsolation, consolationBefore);
        }
    } else {
        // For the remaining types both lists stay closed. ApplyDraw does not read them then but
        // keeps the draw's own values if the type is unchanged.
        cbPlayoffSize->setEnabled(false);
        cbConsolation->setEnabled(false);
    }

    if (cbConsolation->currentIndex() < 0 && cbConsolation->count() > 0)
        cbConsolation->setCurrentIndex(0);
    // Keeps the user's playoff across a change of size or consolation as long as the new list
    // still has it.
    if (cbPlayoffSize->isEnabled() && cbPlayoffSize->findData(playoffBefore) >= 0)
        SelectComboValue(cbPlayoffSize, playoffBefore);
    const int consolation = ComboValue(cbConsolation, 0);
    // ownConsolation differs from ctNone only when ShowsOwnShape was true, which requires a draw,
    // so Draw can be read here.
    const bool ownConsolationPlayoff =
        ownConsolation != ctNone && consolation == ownConsolation && Draw->FConsolationPlayOffSize > 0;
    if (ownConsolationPlayoff)
        OfferValue(cbConsolationPlayoffSize, Draw->FConsolationPlayOffSize, topText(Draw->FConsolationPlayOffSize));
    cbConsolationPlayoffSize->setEnabled(
        (cbType->currentIndex() == 0 && consolation != ctNone && consolation != ctTriplePlate) ||
        ownConsolationPlayoff);
    cbLastFeedIn->setEnabled(consolation == ctFullFeedIn);
    // This reset is what makes a closed setting count as none; without it a choice made for an
    // earlier type or size would be applied unseen.
    for (QComboBox* combo : {cbConsolation, cbLastFeedIn, cbPlayoffSize, cbConsolationPlayoffSize})
        if (!combo->isEnabled())
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    // A full feed-in needs a last round, so the blank line, or no line at all, is replaced by the
    // quarter-final.
    if (cbLastFeedIn->isEnabled() && cbLastFeedIn->currentIndex() <= 0)
        SelectComboValue(cbLastFeedIn, 8);
    lblPlayoffSize->setEnabled(cbPlayoffSize->isEnabled());
    lblConsolation->setEnabled(cbConsolation->isEnabled());
    lblLastFeedIn->setEnabled(cbLastFeedIn->isEnabled());
    lblConsolationPlayoffSize->setEnabled(cbConsolationPlayoffSize->isEnabled());
    FUpdating = wasUpdating;
}

// Selects in order of dependence: type, then size, then consolation, then playoff, with the
// dependent lists rebuilt between the steps. A null draw is stored, which makes ApplyDraw return
// false, and the controls stay as they are.
void TfrmDrawProperties::SetDraw(TDraw* aDraw)
{
    Draw = aDraw;
    if (!aDraw)
        return;
    FUpdating = true;
    edtName->setText(aDraw->FName);
    lblEvent->setText(aDraw->FEvent ? aDraw->FEvent->FullName() : QString());
    cbStage->clear();
    if (aDraw->FEvent)
        for (TStage* stage : *aDraw->FEvent->FStages)
            if (stage->CanHaveDraws())
                cbStage->addItem(stage->FName, ObjectVariant(stage));
    // A stage that was not listed leaves the combo without a selection, and ApplyDraw then asks
    // for one.
    cbStage->setCurrentIndex(cbStage->findData(ObjectVariant(aDraw->FStage)));
    // A draw made under another organisation, sport or edition shows its own type, size and settings.
    OfferValue(cbType, int(aDraw->FDrawType), DrawTypeName(aDraw->FDrawType));
    if (aDraw->FGrading != 0)
        OfferValue(cbGrading, aDraw->FGrading, QString());
    SelectComboValue(cbType, int(aDraw->FDrawType));
    FUpdating = false;
    // The type was selected with the signals muted, so the size list has to be filled by an
    // explicit call.
    TypeChanged();
    // The size is chosen before the lists that depend on it, which offer the draw's own settings only for
    // its own type and size.
    FUpdating = true;
    // FillSizes has made sure that the own size has a line. Selecting by index keeps "32 > 8"
    // apart from other lines of value 32.
    cbSize->setCurrentIndex(OwnSizeIndex());
    FUpdating = false;
    UpdateControls();
    FUpdating = true;
    SelectComboValue(cbDrawRounds, aDraw->FDrawRounds);
    SelectComboValue(cbConsolation, aDraw->FConsolation);
    SelectComboValue(cbConsolationPlayoffSize, aDraw->FConsolationPlayOffSize);
    SelectComboValue(cbLastFeedIn, aDraw->GetLastFeedInRound());
    FUpdating = false;
    // Runs with the draw's consolation selected, because the playoff list depends on it: Triple
    // Plate brings its own lines. The playoff is therefore selected after this call.
    UpdateControls();
    FUpdating = true;
    SelectComboValue(cbPlayoffSize, aDraw->FPlayOffSize);
    udPosition->setValue(aDraw->FPosition);
    SelectComboValue(cbFooter, aDraw->FFooter);
    FillDrawColumnList(lvColumns, *DrawColumns, aDraw->FColumns);
    SelectComboValue(cbGrading, aDraw->FGrading);
    FUpdating = false;
}

// Reads the controls, checks them and asks before it touches anything: each return of false comes
// before the first change, so a refused apply leaves the draw as it was. After that it either
// rebuilds the draw or changes it in place, and finally stores the plain settings and repairs
// links.
bool TfrmDrawProperties::ApplyDraw()
{
    if (!Draw)
        return false;
    TBusyCursor busy;
    const QString name = edtName->text().trimmed();
    if (name.isEmpty()) {
        MessageDlg(QStringLiteral("Please enter a name for this draw"), TMsgDlgType::mtError, mbOK);
        edtName->setFocus();
        return false;
    }
    const int type = ComboValue(cbType, int(dtElimination));
    const int size = ComboValue(cbSize, 0);
    // The end size is 0 for every type but qualifying, and -1 for a qualifying size whose text
    // names none.
    const int endSize = type == dtQualifying ? EndSizeOf(cbSize->currentText()) : 0;
    const int rounds = type == dtSwissLadder ? ComboValue(cbDrawRounds, 0) : 0;
    auto* stage = cbStage->currentIndex() >= 0 ? VariantObject<TStage>(cbStage->currentData()) : nullptr;
    if (!stage) {
        MessageDlg(QStringLiteral("Please select a stage for this draw."), TMsgDlgType::mtError, mbOK);
        return false;
    }
    // All four stay 0 when the draw changes to a type other than elimination or qualifying.
    int playoff = 0, consolation = 0, consolationPlayoff = 0, lastFeedIn = 0;
    if (type == Draw->FDrawType && type != dtElimination && type != dtQualifying) {
        // The dialog offers these for knock-outs and qualifying draws only; a draw of another type keeps its own.
        playoff = Draw->FPlayOffSize;
        consolation = Draw->FConsolation;
        consolationPlayoff = Draw->FConsolationPlayOffSize;
        lastFeedIn = Draw->GetLastFeedInRound();
    } else if (type == dtElimination || type == dtQualifying) {
        playoff = ComboValue(cbPlayoffSize, 0);
        consolation = ComboValue(cbConsolation, 0);
        if (consolation != ctNone) {
            consolationPlayoff = ComboValue(cbConsolationPlayoffSize, 0);
            // The feed-in cannot start above the draw size: R64 chosen for a draw of 32 becomes
            // 32.
            lastFeedIn = std::min(ComboValue(cbLastFeedIn, 0), size);
        }
    }
    // Columns the organisation's profile does not list stay as the draw has them.
    const int columns = CheckedDrawColumns(lvColumns) | UnlistedColumns(lvColumns, Draw->FColumns);
    if (!ConsolationPlayOffAllowed(consolation, playoff, consolationPlayoff, lastFeedIn, size)) {
        MessageDlg(QStringLiteral("The combination of playoffsize and consolation you have selected is not possible."),
                   TMsgDlgType::mtError, mbOK);
        return false;
    }

    // The differences are taken now, while the draw still holds its old values; the steps below
    // overwrite these fields and rely on the flags.
    const bool typeChanged = type != Draw->FDrawType;
    const bool sizeChanged = size != Draw->FDrawSize;
    const bool endSizeChanged = endSize != Draw->FDrawEndSize;
    // Rounds count for the Swiss ladder alone; for other types the dialog's 0 is not treated as a
    // change.
    const bool roundsChanged = type == dtSwissLadder && rounds != Draw->FDrawRounds;
    const bool playoffOrConsolationChanged = playoff != Draw->FPlayOffSize || consolation != Draw->FConsolation;
    const bool consolationChanged = consolation != Draw->FConsolation;
    const bool lastFeedInChanged = lastFeedIn != Draw->GetLastFeedInRound();
    const bool consolationPlayoffChanged = consolationPlayoff != Draw->FConsolationPlayOffSize;

    const auto confirm = [](const char* what) {
        return MessageDlg(QStringLiteral("You are about to change the %1 of this draw.\r\nThis will result in an empty "
                                         "new draw.\r\nAre you sure you want to continue?")
                              .arg(QLatin1String(what)),
                          TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes;
    };
    // At most one question appears. A change of type covers all that follows from it, and a
    // consolation change asks only when the draw already has a consolation to lose.
    if (typeChanged) {
        if (!confirm("type"))
            return false;
    } else if (!IsRoundRobinType(type) && sizeChanged) {
        if (!confirm("size"))
            return false;
    } else if (Draw->FConsolation != ctNone && (consolationChanged || lastFeedInChanged)) {
        if (!confirm("consolation"))
            return false;
    }

    const bool anyChange = typeChanged || sizeChanged || endSizeChanged || roundsChanged ||
                           playoffOrConsolationChanged || consolationChanged || lastFeedInChanged ||
                           consolationPlayoffChanged;
    TTournament* tournament = Draw->GetTournament();
    // Reported before the first change, while the draw still has its old shape.
    if (anyChange && tournament)
        tournament->UpdateStatus(DrawChangeStatus, Draw);
    // Going from 32 to 64 in an elimination draw rebuilds it, while a round robin going from 5 to
    // 6 is resized in place.
    const bool rebuild = typeChanged || ((sizeChanged || endSizeChanged) && !IsRoundRobinType(type));

    // Rows of other draws that took a place of this draw, to take the new link of that place afterwards.
    std::vector<std::pair<int, TMatch*>> linkedRows;
    // Collected before the links are deleted, since the way from a place to its rows runs through
    // the link. Rows of this draw are left out because a rebuild deletes them.
    for (TLink* link : *Draw->FLinks)
        for (TMatch* row : *link->FMatches)
            if (row->FDraw != Draw)
                linkedRows.emplace_back(link->FSourceRanking, row);
    // Compared with the new count at the end to decide whether the old places still correspond to
    // the new ones.
    const int linksBefore = Draw->FLinks->Count();

    // A full feed-in that runs to the semi-final (4) or beyond, such as the final (2), gets no
    // consolation playoff, so a chosen "Top 4" is dropped here.
    if (consolation == ctFullFeedIn && lastFeedIn <= 4)
        consolationPlayoff = 0;
    bool rowsChanged = false;
    if (rebuild) {
        Draw->FDrawLoading = true;
        // Rows and links are copied into vectors first, so the loops do not walk the draw's own
        // lists while their items are being deleted.
        const std::vector<TMatch*> rows(Draw->FMatches->begin(), Draw->FMatches->end());
        for (TMatch* row : rows)
            row->Delete();
        const std::vector<TLink*> links(Draw->FLinks->begin(), Draw->FLinks->end());
        for (TLink* link : links)
            link->Delete();
        // The new shape must be on the draw before CreateDraw and the calls after it, because they
        // receive nothing but the draw.
        Draw->FDrawType = TDrawType(type);
        Draw->FDrawSize = size;
        Draw->FDrawEndSize = endSize;
        Draw->FDrawRounds = rounds;
        Draw->FPlayOffSize = playoff;
        Draw->FConsolation = consolation;
        Draw->FConsolationPlayOffSize = consolationPlayoff;
        Draw->FLastFeedInRound = lastFeedIn;
        Draw->SetStage(stage);
        Draw->FDrawLoading = false;
        Draw->Save();
        // The main rows come first, then the consolation, then its playoff, and the links last,
        // when all parts of the draw have been created.
        DM->CreateDraw(Draw);
        if (consolation != ctNone)
            DM->AddConsolation(Draw);
        if (consolationPlayoff > 0)
            DM->AddConsolationPlayoff(Draw);
        DM->AddLinks(Draw);
        rowsChanged = true;
    } else {
        // A size change arrives here for round robins only, since any other type with a new size
        // was rebuilt. Elimination and qualifying draws come for a playoff or consolation change,
        // the Swiss ladder for its rounds.
        if (sizeChanged || playoffOrConsolationChanged || roundsChanged) {
            if (type == dtElimination || IsRoundRobinType(type) || type == dtQualifying || type == dtSwissLadder) {
                Draw->FDrawSize = size;
                Draw->FDrawEndSize = endSize;
                Draw->FPlayOffSize = playoff;
                Draw->FDrawRounds = rounds;
                Draw->Save();
                // The draw still carries its old consolation at this point; the next step
                // exchanges it.
                DM->ResizeDraw(Draw);
                rowsChanged = true;
            } else {
                MessageDlg(QStringLiteral("cannot handle change of this drawtype"), TMsgDlgType::mtInformation, mbOK);
            }
        }
        if (consolationChanged || lastFeedInChanged) {
            Draw->RemoveConsolation();
            // The draw must still hold the old playoff size here, since it tells whether there is
            // a consolation playoff to remove. The new value is stored afterwards.
            if (Draw->FConsolationPlayOffSize > 0)
                Draw->RemoveConsolationPlayoff();
            Draw->FConsolation = consolation;
            Draw->FLastFeedInRound = lastFeedIn;
            Draw->FConsolationPlayOffSize = consolationPlayoff;
            Draw->Save();
            if (consolation != ctNone)
                DM->AddConsolation(Draw);
            if (consolationPlayoff > 0)
                DM->AddConsolationPlayoff(Draw);
            rowsChanged = true;
        } else if (consolationPlayoffChanged) {
            if (Draw->FConsolationPlayOffSize > 0)
                Draw->RemoveConsolationPlayoff();
            Draw->FConsolationPlayOffSize = consolationPlayoff;
            Draw->Save();
            if (consolationPlayoff > 0)
                DM->AddConsolationPlayoff(Draw);
            rowsChanged = true;
        }
        // The links of a draw whose shape stays are kept: the rows they feed keep what they hold.
        if (anyChange) {
            Draw->RemoveLinks();
            DM->AddLinks(Draw);
        }
    }
    // The rows written to the file become the draw's matches before anything else reads them.
    if (rowsChanged)
        DM->LoadDraw(Draw);

    // From here on the settings are stored on every apply, whether or not the shape changed.
    Draw->FName = name;
    Draw->SetStage(stage);
    Draw->SetPosition(udPosition->value());
    Draw->FFooter = ComboValue(cbFooter, 0);
    Draw->SetColumns(columns);
    Draw->FPlayOffSize = playoff;
    // With no grading selected the draw keeps the one it has.
    if (cbGrading->currentIndex() >= 0)
        Draw->FGrading = ComboValue(cbGrading, 0);
    Draw->Save();
    // The names are generated again after the draw's name, stage and position have been set.
    for (TLink* link : *Draw->FLinks) {
        link->GenerateName();
        link->Save();
    }

    // Old places are matched to new links when their number is unchanged, or for round robins even
    // when it is not. With four links before and after, the row that took place 2 gets the new
    // link of ranking 2; after a change from four to eight, rows of an elimination draw are not
    // reconnected.
    if (Draw->FLinks->Count() > 0 && (Draw->FLinks->Count() == linksBefore || IsRoundRobinType(type)))
        for (const auto& [ranking, row] : linkedRows)
            if (TLink* link = Draw->FLinks->FindRanking(ranking); link && !row->FLink) {
                row->SetLink(link);
                row->Save();
            }
    // This method raises the flag but does not lower it, so it also covers earlier applies in the
    // same dialog.
    if (consolationChanged || lastFeedInChanged)
        ConsolationChanged = true;
    return true;
}

void TfrmDrawProperties::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // Ctrl+Alt+Shift+F5 adds Progressive Knockout to the types whatever the sport. The mask
    // ignores other modifiers, such as the keypad flag, and the key is not passed on to QDialog.
    if (event->key() == Qt::Key_F5 && (event->modifiers() & all) == all) {
        cbType->addItem(QStringLiteral("Progressive Knockout"), int(dtProgressiveKnockout));
        return;
    }
    QDialog::keyPressEvent(event);
}
