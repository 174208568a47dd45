// The Draws page of the event dialog in the federation editions: the main draw, qualifying and
// consolation sizes and draw types that the event's draw set is built from.
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "draws/EventDraws.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "setup/events/EventProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// The constants are the values Edition() returns for the editions with their own lists and rules
// here; an edition without a case in the switches below gets no items from FillDrawLists.
constexpr int kProfessional = 1;
constexpr int kJuniors = 2;
constexpr int kRegional = 5;
constexpr int kSeniors = 6;
constexpr int kWheelchair = 7;
constexpr int kBeach = 8;

// Main draw compositions and their captions.
constexpr int kElimination = 0;
// These numbers are item data and are stored in the event's FMainDrawComposition, so an existing
// value must not be renumbered.
constexpr int kRoundRobinPlayoff = 1;
constexpr int kRoundRobin = 3;
constexpr int kRoundRobinAllPositions = 4;
constexpr int kEliminationThirdPlace = 8;
constexpr int kRoundRobinTwoPerGroup = 12;
// Qualifying compositions.
constexpr int kQualElimination = 0;
// Qualifying has its own numbering: 1 is a plain round robin here but a round robin with playoff
// in the main draw, where the plain one is 3. The two sets must not be mixed.
constexpr int kQualRoundRobin = 1;

// SelectText and cbMainDrawChange find the empty choice by this caption, so each list must use
// this one text for it.
const QString& NoneText()
{
    static const QString none = QStringLiteral("<None>");
    return none;
}

// An unknown value gives an empty string, which AnyCompositionText takes as the sign to look
// elsewhere. A composition added to a list needs a caption here, or its item shows blank.
QString CompositionText(int composition)
{
    switch (composition) {
    case kElimination:
        return QStringLiteral("Elimination");
    case kRoundRobinPlayoff:
        return QStringLiteral("Round Robin + playoff");
    case kRoundRobin:
        return QStringLiteral("Round Robin");
    case kRoundRobinAllPositions:
        return QStringLiteral("Round Robin + all positions");
    case kEliminationThirdPlace:
        return QStringLiteral("Elimination + 3/4 playoff");
    case kRoundRobinTwoPerGroup:
        return QStringLiteral("RR + Playoff(2 per group)");
    default:
        return QString();
    }
}

// The caption of a stored composition, also of one no list of this edition offers.
QString AnyCompositionText(int composition)
{
    QString text = CompositionText(composition);
    // Falls back in two steps, first to the general name of the draw format and then to the bare
    // number, so the item never shows blank.
    if (text.isEmpty())
        text = DrawFormatTypeName(composition);
    return text.isEmpty() ? QString::number(composition) : text;
}

QString QualCompositionText(int composition)
{
    switch (composition) {
    case kQualElimination:
        return QStringLiteral("Elimination");
    case kQualRoundRobin:
        return QStringLiteral("Round Robin");
    default:
        return QString::number(composition);
    }
}

// Selects the item of the value, adding it with the text when the list lacks it.
void SelectOwn(QComboBox* box, int value, const QString& text)
{
    // Looking up by value works for compositions because each value occurs once in its list; the
    // qualifying sizes need SelectText instead.
    if (box->findData(value) < 0)
        box->addItem(text, value);
    box->setCurrentIndex(box->findData(value));
}

void AddCompositions(QComboBox* box, std::initializer_list<int> compositions)
{
    for (int c : compositions)
        box->addItem(CompositionText(c), c);
}

// Appends without clearing, so FillDrawLists can put sizes for doubles between the common ones by
// calling it several times.
void AddSizes(QComboBox* box, std::initializer_list<int> sizes)
{
    for (int size : sizes)
        box->addItem(QString::number(size), size);
}

// Qualifying items: the text is the size, " > " and the qualifiers; the value the size unless given.
struct TQualItem {
    int Size;
    int Qualifiers;
    // 0 means that the item carries its Size as its value.
    int Value = 0;
};

void AddQualifying(QComboBox* box, std::initializer_list<TQualItem> items)
{
    // The empty choice comes first with value 0; LoadDrawSettings relies on index 0 being "<None>"
    // when it takes the qualifying away.
    box->addItem(NoneText(), 0);
    for (const TQualItem& item : items) {
        QString text = QString::number(item.Size);
        // GetQualifyingSize reads the number of qualifiers back from this text, so the '>' must
        // stay. {16, 4} becomes "16 > 4", while {16, 0} becomes "16" and reads back as 0
        // qualifiers.
        if (item.Qualifiers > 0)
            text += QStringLiteral(" > ") + QString::number(item.Qualifiers);
        // Items of one size share a value: "16 > 4" and "16 > 8" both carry 16. The value alone
        // therefore does not identify an item.
        box->addItem(text, item.Value != 0 ? item.Value : item.Size);
    }
}

void AddJuniorQualifying(QComboBox* box)
{
    AddQualifying(box, {{4, 2},  {8, 2},  {8, 4},  {12, 6}, {16, 2}, {16, 4}, {16, 6}, {16, 8}, {24, 2}, {24, 4},
                        {24, 6}, {24, 8}, {32, 4}, {32, 6}, {32, 8}, {48, 6}, {48, 8}, {64, 8}, {96, 8}, {128, 8}});
}

int SelectedValue(const QComboBox* box)
{
    // A box without a selection counts as 0, the same as choosing "<None>".
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

// Selects the item of the text; a stored value the lists do not offer gets an item of its own, so that
// confirming the page keeps it.
void SelectText(QComboBox* box, const QString& text, int value)
{
    // The search goes by caption because values repeat in the qualifying list: a search for 16
    // would stop at the first item of that size, whatever its number of qualifiers.
    const int index = box->findText(text);
    if (index >= 0) {
        box->setCurrentIndex(index);
        return;
    }
    box->addItem(text, value);
    box->setCurrentIndex(box->count() - 1);
}

// For lists in which each value occurs once, such as the consolation sizes. A stored 0 finds
// "<None>"; a size the list lacks is added with its number as the caption.
void SelectValue(QComboBox* box, int value)
{
    const int index = box->findData(value);
    if (index >= 0) {
        box->setCurrentIndex(index);
        return;
    }
    box->addItem(QString::number(value), value);
    box->setCurrentIndex(box->count() - 1);
}

// Selects the item of that value when the list has one; otherwise the selection stays.
void SelectIfPresent(QComboBox* box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

int FileSetting(const char* name)
{
    // Without an open database a setting reads as 0, so the rules that depend on a category take
    // their ordinary branch.
    if (!DM || !DM->ADOConnection1.Connected())
        return 0;
    return ReadSettingInteger(QLatin1String(name), 0);
}

// The regional federation's category of an event's age group.
int CategorySetting(const TEvent* event)
{
    // The age groups 12, 14 and 16 have a category setting; another maximum age gives 0, which
    // meets neither the test for a main draw of 128 nor the one for a free qualifying draw type.
    switch (event->FMaxAge) {
    case 12:
        return FileSetting("Category12");
    case 14:
        return FileSetting("Category14");
    case 16:
        return FileSetting("Category16");
    default:
        return 0;
    }
}

// The professional edition is left out: its draw type and consolation boxes stay hidden, yet they
// are still filled, loaded and read when storing, so their contents matter.
bool ShowsDrawTypes(int edition)
{
    return edition == kJuniors || edition == kRegional || edition == kSeniors || edition == kWheelchair ||
           edition == kBeach;
}

// The part is inserted into the middle of the sentence. Only Yes confirms; any other way of
// closing the message counts as a refusal.
bool ConfirmChange(const QString& part)
{
    return MessageDlg(QStringLiteral("You are about to change the size of the ") + part +
                          QStringLiteral(".\r\nThis will result in an empty draw.\r\nAre you sure you want to "
                                         "continue?"),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

} // namespace

// Builds the page once for the dialog's life. What depends on the edition is settled here; what
// depends on the event is filled by LoadDrawSettings for each event.
QWidget* TfrmEventProperties::BuildDrawsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabDraws"));
    auto* grid = new QGridLayout(page);
    // The empty third column takes the spare width, which keeps labels and boxes together at the
    // left.
    grid->setColumnStretch(2, 1);
    const auto caption = [&](const QString& text, const char* name) {
        auto* label = new QLabel(text, page);
        label->setObjectName(QLatin1String(name));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        grid->addWidget(label, grid->rowCount(), 0, 1, 2);
        return label;
    };
    // Creates the box and hands it back through the reference, returning the label. Each call
    // takes the row after the last one, so the order of the calls below is the order on the page.
    const auto row = [&](const QString& text, const char* labelName, const char* boxName, QComboBox*& box) {
        box = new QComboBox(page);
        box->setObjectName(QLatin1String(boxName));
        auto* label = new QLabel(text, page);
        label->setObjectName(QLatin1String(labelName));
        label->setBuddy(box);
        const int r = grid->rowCount();
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r, 1);
        return label;
    };
    caption(QStringLiteral("Main Draw"), "lblMainDrawCaption");
    lblMainDraw = row(QStringLiteral("Size:"), "lblMainDraw", "cbMainDraw", cbMainDraw);
    lblMainDrawComposition =
        row(QStringLiteral("Draw Type:"), "lblMainDrawComposition", "cbMainDrawComposition", cbMainDrawComposition);
    caption(QStringLiteral("Qualifying"), "lblQualifyingCaption");
    lblQualifying = row(QStringLiteral("Size:"), "lblQualifying", "cbQualifying", cbQualifying);
    lblQualComposition =
        row(QStringLiteral("Draw Type:"), "lblQualComposition", "cbQualComposition", cbQualComposition);
    lblConsolationCaption = caption(QStringLiteral("Consolation"), "lblConsolationCaption");
    lblConsolation = row(QStringLiteral("Size:"), "lblConsolation", "cbConsolation", cbConsolation);
    // The row after the last one takes the spare height, so the fields stay at the top.
    grid->setRowStretch(grid->rowCount(), 1);

    // The consolation sizes are the same for each edition and event, so they are filled here once;
    // FillDrawLists does not clear this box.
    cbConsolation->addItem(NoneText(), 0);
    AddSizes(cbConsolation, {4, 8, 16, 32, 64});
    cbConsolation->setCurrentIndex(0);

    const int edition = Edition();
    if (edition == kRegional || edition == kSeniors)
        lblConsolationCaption->setText(QStringLiteral("Bonus Draw"));
    const bool types = ShowsDrawTypes(edition);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblConsolationCaption, lblConsolation, cbConsolation, lblMainDrawComposition,
                                         cbMainDrawComposition, lblQualComposition, cbQualComposition})
        w->setVisible(types);
    if (!IsFederationEdition(edition))
        for (QWidget* w : std::initializer_list<QWidget*>{cbMainDraw, lblQualifying, cbQualifying})
            w->setVisible(false);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code
    // that selects an item must therefore call the handler itself when the dependent fields have
    // to follow.
    connect(cbMainDraw, &QComboBox::activated, this, &TfrmEventProperties::cbMainDrawChange);
    connect(cbQualifying, &QComboBox::activated, this, &TfrmEventProperties::cbQualifyingChange);
    return page;
}

// Must give exactly the captions AddQualifying makes, since SelectText compares them: 16 and 4
// give "16 > 4", 16 and 0 give "16". A difference would add a second item instead of finding the
// first.
QString TfrmEventProperties::DrawSizeText(int size, int numQualifiers) const
{
    QString text = QString::number(size);
    if (numQualifiers != 0)
        text += QStringLiteral(" > %1").arg(numQualifiers);
    return text;
}

// Takes the size from the item's data and the qualifiers from its caption. The professional item
// "24 > 8" thus gives size 32 and 8 qualifiers; "16" gives 16 and 0; no selection or "<None>"
// gives 0 and 0.
void TfrmEventProperties::GetQualifyingSize(int& size, int& numQualifiers) const
{
    size = 0;
    numQualifiers = 0;
    if (cbQualifying->currentIndex() < 0)
        return;
    size = cbQualifying->currentData().toInt();
    const QString text = cbQualifying->currentText();
    const int arrow = text.indexOf(QLatin1Char('>'));
    if (size < 1 || arrow < 0)
        return;
    bool ok = false;
    // Reads up to five characters after the arrow, blanks included; text that is no number gives
    // -1, which keeps it apart from a caption without an arrow.
    const int value = text.mid(arrow + 1, 5).trimmed().toInt(&ok);
    numQualifiers = ok ? value : -1;
}

// Refills the four lists for the edition and the loaded event. The first item added to an empty
// box becomes current, so the event's own values must be selected afterwards.
void TfrmEventProperties::FillDrawLists()
{
    const int edition = Edition();
    const bool doubles = Event->IsDoubles();
    // Previous and Next run this again in the same dialog; clearing also drops the items
    // SelectText and SelectOwn added for the event shown before.
    for (QComboBox* box : {cbMainDraw, cbQualifying, cbMainDrawComposition, cbQualComposition})
        box->clear();
    switch (edition) {
    case kProfessional:
        if (doubles)
            AddSizes(cbMainDraw, {16});
        AddSizes(cbMainDraw, {32, 48});
        cbQualifying->addItem(NoneText(), 0);
        // The value here is the draw size that holds the entries, not the number in the caption:
        // 24 entries carry 32, and 48 carry 64.
        cbQualifying->addItem(QStringLiteral("24 > 8"), 32);
        cbQualifying->addItem(QStringLiteral("32 > 8"), 32);
        cbQualifying->addItem(QStringLiteral("48 > 8"), 64);
        cbQualifying->addItem(QStringLiteral("64 > 8"), 64);
        AddCompositions(cbMainDrawComposition, {kElimination});
        cbQualComposition->addItem(QStringLiteral("Elimination"), kQualElimination);
        // Previous and Next load singles and doubles events into the same dialog.
        for (QWidget* w : std::initializer_list<QWidget*>{lblSeparateSeeding, chkSeparateSeeding})
            w->setVisible(!doubles);
        break;
    case kJuniors:
        cbMainDraw->addItem(NoneText(), 0);
        if (doubles)
            AddSizes(cbMainDraw, {8, 12});
        AddSizes(cbMainDraw, {16, 24, 32, 48, 64, 96, 128});
        AddJuniorQualifying(cbQualifying);
        AddCompositions(cbMainDrawComposition, {kElimination});
        cbQualComposition->addItem(QStringLiteral("Elimination"), kQualElimination);
        break;
    case kRegional:
        cbMainDraw->addItem(NoneText(), 0);
        // The additions for doubles are split so that the list stays in ascending order: 3, 4, 5,
        // 8, 12, 16 and so on for doubles, 8, 16 and so on for singles.
        if (doubles)
            AddSizes(cbMainDraw, {3, 4, 5});
        AddSizes(cbMainDraw, {8});
        if (doubles)
            AddSizes(cbMainDraw, {12});
        AddSizes(cbMainDraw, {16, 24, 32, 48, 64, 96});
        // The size 128 needs a category above 90 for the event's age group; with no category,
        // which reads as 0, the list ends at 96.
        if (CategorySetting(Event) > 90)
            AddSizes(cbMainDraw, {128});
        // The first item has no qualifiers; cbQualifyingChange takes that as a round robin where
        // the draw type is not free.
        AddQualifying(cbQualifying,
                      {{16, 0}, {16, 4}, {16, 8}, {24, 4}, {24, 8}, {32, 4}, {32, 8}, {48, 8}, {64, 8}, {96, 8}});
        AddCompositions(cbMainDrawComposition, {kElimination, kRoundRobinPlayoff});
        if (doubles)
            AddCompositions(cbMainDrawComposition, {kRoundRobin});
        cbQualComposition->addItem(QStringLiteral("Elimination"), kQualElimination);
        cbQualComposition->addItem(QStringLiteral("Round Robin"), kQualRoundRobin);
        break;
    case kSeniors:
        cbMainDraw->addItem(NoneText(), 0);
        AddSizes(cbMainDraw, {3, 4, 5, 6, 7, 8, 12, 16, 24, 32, 48, 64, 96, 128});
        AddJuniorQualifying(cbQualifying);
        AddCompositions(cbMainDrawComposition,
                        {kElimination, kRoundRobin, kRoundRobinPlayoff, kRoundRobinAllPositions});
        cbQualComposition->addItem(QStringLiteral("Elimination"), kQualElimination);
        break;
    case kWheelchair:
    case kBeach:
        cbMainDraw->addItem(NoneText(), 0);
        AddSizes(cbMainDraw, {2, 3, 4, 5, 6, 7, 8, 12, 16, 24, 32, 48, 64});
        if (edition == kWheelchair)
            AddQualifying(cbQualifying,
                          {{2, 1}, {4, 1}, {4, 2}, {8, 2}, {8, 4}, {16, 2}, {16, 4}, {16, 8}, {32, 4}, {32, 8}});
        else
            AddQualifying(cbQualifying, {{2, 1},
                                         {4, 1},
                                         {4, 2},
                                         {8, 2},
                                         {8, 4},
                                         {16, 1},
                                         {16, 2},
                                         {16, 4},
                                         {16, 8},
                                         {32, 4},
                                         {32, 8},
                                         {48, 8},
                                         {64, 8}});
        AddCompositions(cbMainDrawComposition, {kElimination, kEliminationThirdPlace, kRoundRobin, kRoundRobinPlayoff,
                                                kRoundRobinAllPositions});
        cbQualComposition->addItem(QStringLiteral("Elimination"), kQualElimination);
        if (edition == kBeach)
            cbQualComposition->addItem(QStringLiteral("Round Robin"), kQualRoundRobin);
        break;
    default:
        break;
    }
    // At this point "<None>" is current, so this disables the qualifying draw type until a size of
    // 8 is chosen.
    if (edition == kBeach)
        cbQualifyingChange();
}

// Loads in a fixed order: fill the lists, select the stored sizes, run the rules that depend on
// them, then show the event's own settings again where those rules chose something else.
void TfrmEventProperties::LoadDrawSettings()
{
    const int edition = Edition();
    if (!IsFederationEdition(edition) || !Event)
        return;
    TTournament* t = ::Tournament;
    if (edition == kProfessional && t) {
        // A missing information record counts as no prize money, which disables the qualifying
        // box. The amounts differ by gender: 60000 enables it for gender 2 but not for gender 1.
        const auto prizeMoney = [](const TTournamentInformation* info) { return info ? info->FPrizeMoney : 0; };
        if (Event->FGender == 1) {
            const int money = prizeMoney(t->MensInformation);
            cbQualifying->setEnabled(money == 15000 || money == 30000);
        } else if (Event->FGender == 2) {
            const int money = prizeMoney(t->WomensInformation);
            cbQualifying->setEnabled(money == 15000 || money == 30000 || money == 60000 || money == 80000 ||
                                     money == 100000);
        }
    }
    FillDrawLists();

    // These four entry numbers are offered as sizes themselves, so they are shown in place of the
    // draw size: draw size 32 with 24 entries shows 24, but with 20 entries shows 32.
    const int main = (Event->FMainMaxEntries == 12 || Event->FMainMaxEntries == 24 || Event->FMainMaxEntries == 48 ||
                      Event->FMainMaxEntries == 96)
                         ? Event->FMainMaxEntries
                         : Event->FMainDrawSize;
    SelectText(cbMainDraw, main > 0 ? DrawSizeText(main, 0) : NoneText(), main);
    // Here any stored number of entries takes precedence over the draw size. Draw size 32 with 24
    // entries and 8 qualifiers shows as "24 > 8".
    const int qualifying = Event->FQualMaxEntries != 0 ? Event->FQualMaxEntries : Event->FQualDrawSize;
    SelectText(cbQualifying, qualifying > 0 ? DrawSizeText(qualifying, Event->FQualEndSize) : NoneText(), qualifying);
    // Selecting by code does not run the handler, so separate seeding and the qualifying draw type
    // are brought in line here.
    cbQualifyingChange();
    SelectValue(cbConsolation, Event->FConsolationSize);

    const bool doubles = Event->IsDoubles();
    const auto noQualifying = [&] {
        chkSeparateSeeding->setEnabled(false);
        cbQualifying->setCurrentIndex(0);
        cbQualifying->setEnabled(false);
    };
    if ((edition == kJuniors || edition == kRegional) && doubles)
        noQualifying();
    if (edition == kRegional) {
        // In this age group an event that already has a qualifying draw keeps its choice; one
        // without cannot get it on this page.
        if (Event->FMaxAge == 12 && Event->FQualDrawSize == 0)
            noQualifying();
        cbMainDrawComposition->setEnabled(!doubles);
        if (doubles)
            cbMainDrawComposition->setCurrentIndex(0);
        else
            SelectIfPresent(cbMainDrawComposition, Event->FMainDrawComposition);
    }
    // Has to come after the main draw size is selected, since that size decides which draw types
    // are offered and whether the box is enabled.
    cbMainDrawChange();
    // The call above may have rebuilt the list and taken its first type, so the stored type is
    // selected again. A disabled box keeps the type the rules chose for now.
    if (cbMainDrawComposition->isEnabled())
        SelectIfPresent(cbMainDrawComposition, Event->FMainDrawComposition);
    if (cbQualComposition->isEnabled())
        SelectIfPresent(cbQualComposition, Event->FQualComposition);
    ShowOwnDrawSettings(main, qualifying);
}

void TfrmEventProperties::ShowOwnDrawSettings(int main, int qualifying)
{
    // The rules above choose for the user where a list lacks the event's own settings or a size implies
    // others; on loading, though, the page shows what the event has, so that OK without a change keeps its
    // draws. The lists' enabled states stay as the rules set them, and a qualifying the rules take away
    // (doubles, small draws) stays away: storing that asks first where the draws hold entries or results.
    SelectText(cbMainDraw, main > 0 ? DrawSizeText(main, 0) : NoneText(), main);
    const QString qualText = qualifying > 0 ? DrawSizeText(qualifying, Event->FQualEndSize) : NoneText();
    // A disabled box is left alone, so a qualifying that the rules took away is not brought back
    // here.
    if (cbQualifying->isEnabled() && cbQualifying->currentText() != qualText) {
        SelectText(cbQualifying, qualText, qualifying);
        cbQualifyingChange();
    }
    if (main > 0)
        SelectOwn(cbMainDrawComposition, Event->FMainDrawComposition, AnyCompositionText(Event->FMainDrawComposition));
    // The stored draw type belongs to the stored qualifying size; when the page shows another one,
    // the type chosen by the rules stays.
    if (qualifying > 0 && cbQualifying->currentText() == qualText)
        SelectOwn(cbQualComposition, Event->FQualComposition, QualCompositionText(Event->FQualComposition));
    // Selected a second time because cbMainDrawChange sets the consolation to "<None>" for main
    // draws of 7 or fewer in some editions.
    SelectValue(cbConsolation, Event->FConsolationSize);
}

// Applies the edition's rules for the chosen main draw size: which draw types it allows, which is
// preselected and, in three editions, whether qualifying is possible. It runs on the user's choice
// and while loading.
void TfrmEventProperties::cbMainDrawChange()
{
    if (cbMainDraw->currentIndex() < 0 || !Event)
        return;
    const int size = cbMainDraw->currentData().toInt();
    const int edition = Edition();
    const bool doubles = Event->IsDoubles();
    QComboBox* types = cbMainDrawComposition;
    // Replaces the whole list, which loses the former selection. An empty set leaves an enabled
    // box without items, as for "<None>".
    const auto refill = [&](std::initializer_list<int> compositions) {
        types->setEnabled(true);
        types->clear();
        AddCompositions(types, compositions);
    };
    switch (edition) {
    // This edition keeps the list from FillDrawLists and only locks or frees it, so it returns
    // before the preselection at the end. Singles up to 12 may choose at size 8 or 32, but at 16
    // are held to elimination; doubles of 3 to 5 are held to round robin.
    case kRegional: {
        types->setEnabled(false);
        const int age = Event->FMaxAge;
        if (!doubles && ((age == 12 && (size == 8 || size == 32)) ||
                         ((age == 14 || age == 16) && (size == 16 || size == 24 || size == 32))))
            types->setEnabled(true);
        else if (doubles && size >= 3 && size <= 5)
            SelectIfPresent(types, kRoundRobin);
        else
            SelectIfPresent(types, kElimination);
        return;
    }
    case kJuniors:
        if (size >= 1 && size <= 31)
            refill({kElimination});
        else if (size == 32) {
            const int category = FileSetting("Category");
            // With these two categories a draw of 32 starts on round robin with playoff, because
            // the first item of a refilled list becomes the selection.
            if (category == 116 || category == 117)
                refill({kRoundRobinPlayoff, kElimination});
            else
                refill({kElimination});
        } else if (size >= 33 && size <= 1024)
            refill({kElimination});
        else
            refill({});
        break;
    case kSeniors:
        // The order within each set matters, as the first type becomes the default: size 4 starts
        // on round robin and offers elimination second.
        if (size == 3 || size == 5)
            refill({kRoundRobin});
        else if (size == 4)
            refill({kRoundRobin, kElimination});
        else if (size == 6 || size == 7)
            refill({kRoundRobinPlayoff});
        else if (size >= 8 && size <= 1024)
            refill({kElimination});
        else
            refill({});
        break;
    case kWheelchair:
    case kBeach:
        // Sizes 6 and 8 start on elimination, while 7 offers round robin forms only. From 9 on,
        // the round robin forms are gone.
        if (size == 2)
            refill({kElimination});
        else if (size == 3 || size == 5)
            refill({kRoundRobin});
        else if (size == 4)
            refill({kRoundRobin, kElimination, kEliminationThirdPlace, kRoundRobinPlayoff});
        else if (size == 6 || size == 8)
            refill({kElimination, kEliminationThirdPlace, kRoundRobinPlayoff, kRoundRobinTwoPerGroup,
                    kRoundRobinAllPositions});
        else if (size == 7)
            refill({kRoundRobinPlayoff, kRoundRobinTwoPerGroup, kRoundRobinAllPositions});
        else if (size >= 9 && size <= 1024)
            refill({kElimination, kEliminationThirdPlace});
        else
            refill({});
        break;
    default:
        // The professional edition ends here and keeps its single draw type from FillDrawLists.
        return;
    }
    if (edition == kSeniors || edition == kWheelchair || edition == kBeach) {
        // The limit lies between 7 and 8: a main draw of 8 frees qualifying and consolation, one
        // of 7 sets both back to "<None>" and disables qualifying.
        if (size > 7) {
            cbQualifying->setEnabled(true);
            cbConsolation->setEnabled(true);
        } else {
            cbQualifying->setCurrentIndex(cbQualifying->findText(NoneText()));
            cbQualifying->setEnabled(false);
            cbConsolation->setCurrentIndex(cbConsolation->findText(NoneText()));
        }
    }
    // Preselects the first type of the new list; an empty list gets no selection, which
    // StoreDrawSettings reads as 0.
    types->setCurrentIndex(types->count() > 0 ? 0 : -1);
}

// Brings separate seeding and the qualifying draw type in line with the chosen qualifying. It also
// runs while loading, where the stored draw type is selected only afterwards.
void TfrmEventProperties::cbQualifyingChange()
{
    if (!Event)
        return;
    int size = 0;
    int qualifiers = 0;
    GetQualifyingSize(size, qualifiers);
    if (size == 0)
        chkSeparateSeeding->setChecked(false);
    else if (size > 0)
        chkSeparateSeeding->setChecked(true);
    const int edition = Edition();
    if (edition == kRegional) {
        // The draw type is free in one case only: size 16, singles, maximum age 12 and category 2.
        // With 24 instead of 16 the box is locked.
        const bool enabled = size == 16 && !Event->IsDoubles() && Event->FMaxAge == 12 && CategorySetting(Event) == 2;
        cbQualComposition->setEnabled(enabled);
        // When locked, the type follows from the caption: "16" has no qualifiers and gives round
        // robin, "16 > 4" gives elimination. "<None>" also gives round robin, but without a
        // qualifying size StoreDrawSettings does not use it.
        if (!enabled)
            SelectIfPresent(cbQualComposition, qualifiers < 1 ? kQualRoundRobin : kQualElimination);
    } else if (edition == kBeach) {
        // Only a qualifying of 8 has a choice here; any other size goes back to the first item,
        // elimination.
        cbQualComposition->setEnabled(size == 8);
        if (size != 8)
            cbQualComposition->setCurrentIndex(cbQualComposition->count() > 0 ? 0 : -1);
    }
}

// Works in three stages: read the page and bring it into the stored form, ask about changed sizes,
// then store and ask about the remaining draws that would be lost. Each refusal returns false with
// the event's settings as they were.
bool TfrmEventProperties::StoreDrawSettings()
{
    if (!IsFederationEdition(Edition()))
        return true;
    int mainSize = SelectedValue(cbMainDraw);
    // Without a main draw the box may still hold a type; it is not taken over.
    int composition = mainSize >= 1 ? SelectedValue(cbMainDrawComposition) : 0;
    int qualSize = 0;
    int qualifiers = 0;
    GetQualifyingSize(qualSize, qualifiers);
    int qualComposition = qualSize >= 1 ? SelectedValue(cbQualComposition) : 0;
    const int consolation = SelectedValue(cbConsolation);
    int mainMaxEntries = 0;
    int qualMaxEntries = 0;
    // The event keeps the draw size and the number of entries apart while the page shows one
    // number, so the values are normalized before they are compared with the stored ones.
    NormalizeMainDrawSize(mainSize, mainMaxEntries);
    NormalizeQualDrawSize(qualSize, qualifiers, qualMaxEntries);
    // Without a main draw or qualifying its other numbers mean nothing: an event that had none and still has none
    // keeps what it holds there, so an unchanged page changes nothing and asks nothing.
    if (mainSize == 0 && Event->FMainDrawSize == 0) {
        mainMaxEntries = Event->FMainMaxEntries;
        composition = Event->FMainDrawComposition;
    }
    // A main draw of the event's own size whose entries the event stores as 0 (as many as the size) is the same
    // main draw: the page keeps the stored number rather than ask to empty a draw nobody changed.
    if (mainSize == Event->FMainDrawSize && Event->FMainMaxEntries == 0 && mainMaxEntries == mainSize)
        mainMaxEntries = 0;
    if (qualSize == 0 && Event->FQualDrawSize == 0) {
        qualifiers = Event->FQualEndSize;
        qualMaxEntries = Event->FQualMaxEntries;
        qualComposition = Event->FQualComposition;
    }

    // The draws whose emptying the user has confirmed already (main draw and playoff, qualifying, consolation).
    bool mainConfirmed = false;
    bool qualifyingConfirmed = false;
    bool consolationConfirmed = false;
    // These questions depend on the event's status and on the sizes alone, not on whether the
    // draws hold anything. All of them come before the first store, so a No needs nothing undone.
    if (Event->FEventStatus >= esNoSchedule) {
        if (mainSize != Event->FMainDrawSize || mainMaxEntries != Event->FMainMaxEntries) {
            if (!ConfirmChange(QStringLiteral("Main Draw")))
                return false;
            mainConfirmed = true;
        }
        // A change of the qualifiers alone counts too: going from "16 > 4" to "16 > 8" asks,
        // although the size stays 16.
        if (qualSize != Event->FQualDrawSize || qualifiers != Event->FQualEndSize ||
            qualMaxEntries != Event->FQualMaxEntries) {
            if (!ConfirmChange(QStringLiteral("qualifying")))
                return false;
            qualifyingConfirmed = true;
        }
        if (consolation != Event->FConsolationSize) {
            if (!ConfirmChange(QStringLiteral("consolation")))
                return false;
            consolationConfirmed = true;
        }
    }
    // Serves both to detect a change and to put the event back after a refusal, so it must be
    // taken before StoreIn.
    const TEventDrawSettings before = TEventDrawSettings::Of(Event);
    // The values are matched by position and all are integers, so two in the wrong order would
    // compile without an error. The qualifying draw type stands before the qualifying sizes.
    const TEventDrawSettings after{mainSize, mainMaxEntries, composition,    qualComposition,
                                   qualSize, qualifiers,     qualMaxEntries, consolation};
    if (after == before)
        return true;

    // The event's draws follow the stored settings. A change the questions above did not cover, such as a
    // draw type, or one below their status, still deletes or empties draws: those that hold entries or
    // results are named first.
    after.StoreIn(Event);
    QStringList named;
    for (const TDraw* draw : DrawsReplacedByEventDraws(Event)) {
        // A draw without a stage is treated as a main draw, and so is any stage other than
        // qualifying and consolation when its confirmation is looked up.
        const int stageType = draw->FStage ? draw->FStage->FStageType : stMainDraw;
        const bool confirmed = stageType == stQualifying    ? qualifyingConfirmed
                               : stageType == stConsolation ? consolationConfirmed
                                                            : mainConfirmed;
        // If only the main draw type changed, no size question was asked, so a main draw with
        // entries is named here. After a confirmed size change it is not named again.
        if (!confirmed && !draw->IsEmpty())
            named << draw->FName;
    }
    if (!named.isEmpty() &&
        MessageDlg(QStringLiteral("You are about to change the draws of this event.\r\nThese draws hold entries or "
                                  "results and will be deleted or emptied:\r\n%1\r\nAre you sure you want to "
                                  "continue?")
                       .arg(named.join(QStringLiteral("\r\n"))),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) {
        // The new settings were stored only to find the affected draws; a refusal puts the former
        // ones back before the caller sees the event.
        before.StoreIn(Event);
        return false;
    }
    return true;
}
